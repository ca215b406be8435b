/*
 * Saves and loads the game's part of a player profile after the framework's part, in one field
 * order that WriteBody and ReadBody share. Reading refuses a negative day, money or qualification,
 * a day or last build day past kLargestDay, and a non-finite mood, throwing Vantor::FileError. It
 * drops unnamed house upgrades with a warning. DropNamesMissingFrom filters both name lists
 * against the data set after a load.
 */
#include "game/Profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/kernel/FileBinary.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "game/GameData.h"

namespace Morvane {

namespace {

template <typename Value>
void WriteValue(Vantor::FileBinary& file, const Value& value) {
    // Writes the value's raw bytes, so the file uses this machine's byte order and type size;
    // ReadValue reads them back the same way.
    file.Write(&value, sizeof(Value), 1);
}

template <typename Value>
void ReadValue(Vantor::FileBinary& file, Value& value) {
    file.Read(&value, sizeof(Value), 1);
}

// Days, money and points never go below 0 in play, nor a day beyond the last one: a
// file that says so is damaged.
void ReadCount(Vantor::FileBinary& file, std::int32_t& value, const char* field,
               std::int32_t largest = std::numeric_limits<std::int32_t>::max()) {
    ReadValue(file, value);
    // For example, a day read as -1 throws with a message naming "day" and its range of 0 to
    // 2147483646.
    if (value < 0 || value > largest)
        throw Vantor::FileError("Incorrect profile: \"" + std::string(field) + "\" must be from 0 to " +
                                std::to_string(largest) + ", not " + std::to_string(value));
}

// Erases the names the data set does not know, each with a warning naming the file.
template <class IsKnown>
void DropUnknown(std::vector<std::string>& names, const std::string& kind, const std::string& file,
                 IsKnown isKnown) {
    // std::erase_if keeps the remaining names in their order.
    std::erase_if(names, [&](const std::string& name) {
        if (isKnown(name)) return false;
        Vantor::MessageManager::Instance()->PrintWarning("Unknown " + kind + " \"" + name + "\" in \"" + file +
                                                         "\" file ignored");
        return true;
    });
}

}  // namespace

Profile::Profile(int mode, const std::wstring& text, const std::wstring& folder)
    : ProfileBase(folder, kMagic, kVersion) {
    // Called from the constructor, so this runs Profile's own Open, not that of a further derived
    // class.
    Open(mode, text);
}

void Profile::SetStartValues() {
    flags_ = 0;
    day_ = 0;
    money_ = 0;
    mood_ = kStartMood;
    qualification_ = 0;
    lastMachineDay_ = 0;
    lastBuildDay_ = 0;
    dayResult_ = DayResult{};
    playsCounter_ = 0;
}

void Profile::Open(int mode, const std::wstring& text) {
    SetStartValues();
    ProfileBase::Open(mode, text);
}

void Profile::Reset() {
    SetStartValues();
    machines_.clear();
    houseUpgrades_.clear();
    // Saves right away, so the cleared lists and start values reach the file.
    Save();
}

bool Profile::IsHouseUpgradeBuilt(const std::string& text) const {
    // Any built name inside the text is enough: with "porch" built, "upgrade_porch_roof" counts as
    // built, and with nothing built, nothing does.
    return std::any_of(houseUpgrades_.begin(), houseUpgrades_.end(),
                       [&text](const std::string& name) { return text.find(name) != std::string::npos; });
}

void Profile::DropNamesMissingFrom(const GameData& data) {
    // The path is used only in the warnings.
    const std::string file = Vantor::ToNarrow(GetFilePath(GetFileName()));
    DropUnknown(machines_, "machine", file,
                [&data](const std::string& name) { return data.FindAutomaticMachine(name) != nullptr; });
    DropUnknown(houseUpgrades_, "house upgrade", file, [&data](const std::string& name) {
        const auto& upgrades = data.GetHouseUpgrades();
        return std::any_of(upgrades.begin(), upgrades.end(),
                           [&name](const auto& upgrade) { return upgrade->name == name; });
    });
}

void Profile::WriteBody(Vantor::FileBinary& file) {
    // The fields here and in ReadBody must keep the same order and types. lastMachineDay_,
    // dayResult_ and playsCounter_ are not written, so they keep their start values after a load.
    ProfileBase::WriteBody(file);
    WriteValue(file, flags_);
    WriteValue(file, day_);
    WriteValue(file, money_);
    WriteValue(file, mood_);
    WriteValue(file, qualification_);
    file.WriteStringList(machines_);
    file.WriteStringList(houseUpgrades_);
    WriteValue(file, lastBuildDay_);
}

void Profile::ReadBody(Vantor::FileBinary& file) {
    ProfileBase::ReadBody(file);
    ReadValue(file, flags_);
    ReadCount(file, day_, "day", kLargestDay);
    ReadCount(file, money_, "money");
    ReadValue(file, mood_);
    // Any finite mood is accepted, including negative values or values above 1; only NaN and
    // infinities are refused.
    if (!std::isfinite(mood_))
        throw Vantor::FileError("Incorrect profile: \"mood\" must be a finite number, not " + std::to_string(mood_));
    ReadCount(file, qualification_, "qualification");
    file.ReadStringList(machines_);
    file.ReadStringList(houseUpgrades_);
    // An empty name occurs in every text: it would count every upgrade as built.
    if (std::erase(houseUpgrades_, std::string()) > 0)
        Vantor::MessageManager::Instance()->PrintWarning("House upgrade without a name in \"" +
                                                         Vantor::ToNarrow(GetFilePath(GetFileName())) +
                                                         "\" file ignored");
    ReadCount(file, lastBuildDay_, "last build day", kLargestDay);
}

}  // namespace Morvane
