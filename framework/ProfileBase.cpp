/*
 * Keeps one player's profile in a ".prf" file under the profiles folder: name, mode, progress,
 * score, current and furthest level, per-level statistics, shown bits and whether a game is in
 * progress. Open either creates a profile, choosing a free file name from the name's letters, or
 * loads one by file name. Rename, SetCurrentLevel, SetMaxLevel, SetShownBit and AddLevelStatistics
 * save the whole file at once through PlayerFile. WriteBody and ReadBody must keep the same field
 * order, as the file holds the fields one after another. sidePath_ is the profile's path without
 * its extension, deleted along with the file.
 */
#include "framework/ProfileBase.h"

#include <iterator>

#include "engine/kernel/ContainerHelpers.h"
#include "engine/kernel/Error.h"
#include "engine/kernel/FileBinary.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/StringHelpers.h"
#include "framework/FileHeader.h"
#include "framework/PlayerFile.h"
#include "framework/PlayerFileFields.h"
#include "framework/ProfileLevelStatisticsBase.h"

namespace GameFramework {

namespace {

const wchar_t kExtension[] = L".prf";
// The most letters of the name a file name keeps: only the file system's limit cuts them.
constexpr std::size_t kLongestLetters = PlayerFile::kLongestName - (std::size(kExtension) - 1);
// Random digits fill a file name of fewer letters up to this many characters before its
// extension; the tries to find a free one.
constexpr std::size_t kDigitFilledLength = 16;
constexpr int kFileNameTries = 1024;
// Mode, stage and level bytes and the time.
constexpr std::uint32_t kStatisticsRecordSize = 7;

wchar_t RandomDigit() { return static_cast<wchar_t>(Vantor::RandomRange(L'0', L'9')); }

// A byte the read does not fill stays 0.
std::uint8_t ReadByte(Vantor::FileBinary& file) {
    std::uint8_t value = 0;
    file.Read(&value, 1, 1);
    return value;
}

void WriteByte(Vantor::FileBinary& file, std::uint8_t value) { file.Write(&value, 1, 1); }

// A key is two bytes, stage first; WriteKey keeps the same order.
void ReadKey(Vantor::FileBinary& file, LevelKey& key) {
    key.stage = ReadByte(file);
    key.level = ReadByte(file);
}

void WriteKey(Vantor::FileBinary& file, const LevelKey& key) {
    WriteByte(file, key.stage);
    WriteByte(file, key.level);
}

bool SameLevel(const ProfileLevelStatisticsBase& a, const ProfileLevelStatisticsBase& b) {
    return a.mode == b.mode && a.level == b.level;
}

}  // namespace

ProfileBase::ProfileBase(const std::wstring& folder, const std::string& magic, std::int32_t version)
    : header_(new FileHeader(magic, version)), folder_(folder) {}

ProfileBase::~ProfileBase() {
    Vantor::DeleteAllAndClear(levelStatistics_);
    delete header_;
}

// Does not save; Create saves after calling it.
void ProfileBase::ResetGameProgress() {
    progress_ = kStartProgress;
    gameScore_ = 0;
}

ProfileLevelStatisticsBase* ProfileBase::CreateLevelStatistics() { return new ProfileLevelStatisticsBase; }

std::wstring ProfileBase::GetFilePath(const std::wstring& fileName) const {
    return folder_ + L"\\profiles\\" + fileName;
}

void ProfileBase::Open(int mode, const std::wstring& text) {
    if (mode == kCreateProfile)
        Create(text);
    else
        Load(text);
}

void ProfileBase::Create(const std::wstring& typedName) {
    name_ = Vantor::Trimmed(typedName);
    mode_ = 0;
    gameInProgress_ = false;
    currentLevel_ = LevelKey{};
    maxLevel_ = LevelKey{};
    completed_ = false;
    ResetGameProgress();
    // Must follow the assignment of name_, which ChooseFileName reads.
    SetFileName(ChooseFileName());
    Save();
}

void ProfileBase::Load(const std::wstring& fileName) {
    SetFileName(fileName);
    PlayerFile file(*header_, GetFilePath(fileName_));
    try {
        file.Read([this](Vantor::FileBinary& stream) { ReadBody(stream); });
    } catch (const Vantor::FileError& error) {
        // Out of the profiles' way, a damaged file or one of another version is never
        // taken for a new profile's nor written over, and the player still has it.
        if (!file.SetAside(error))
            Vantor::MessageManager::Instance()->PrintError(error.TextNaming(GetFilePath(fileName_)));
        // Records read before the failure are dropped, so a failed load leaves no statistics
        // behind.
        Vantor::DeleteAllAndClear(levelStatistics_);
        // The file's fault has already been logged by SetAside or just above.
        throw Vantor::Error("");
    }
}

void ProfileBase::SetFileName(const std::wstring& fileName) {
    fileName_ = fileName;
    sidePath_ = GetFilePath(fileName_);
    // The profile's path with its extension changed to empty; DeleteFiles removes it along with
    // the profile file.
    Vantor::FileManager::ChangeExtension(sidePath_, L"");
}

std::wstring ProfileBase::ChooseFileName() const {
    std::wstring letters;
    // Only a to z survive lowering, at most kLongestLetters of them: "Jo 2!" gives "jo".
    for (wchar_t character : Vantor::ToLower(name_))
        if (character >= L'a' && character <= L'z' && letters.size() < kLongestLetters) letters += character;
    // Letters that leave no room for digits give the same name at every try.
    const bool hasDigits = letters.size() < kDigitFilledLength - 1;
    // "jo" becomes "jo_" and 13 random digits, 16 characters, then ".prf"; after 1024 taken names
    // the numbered form is used.
    for (int attempt = 0; attempt < (hasDigits ? kFileNameTries : 1); ++attempt) {
        std::wstring candidate = letters;
        if (hasDigits) {
            candidate += L'_';
            while (candidate.size() < kDigitFilledLength) candidate += RandomDigit();
        }
        candidate += kExtension;
        if (!IsFileNameTaken(candidate)) return candidate;
    }
    return FreeNumberedFileName(letters);
}

std::wstring ProfileBase::FreeNumberedFileName(const std::wstring& letters) const {
    // Counting ends at a free name long before the numbers run out.
    for (unsigned long long number = 0;; ++number) {
        const std::wstring suffix = L'_' + std::to_wstring(number);
        // The letters are cut so the suffix fits: 239 letters and number 7 keep 237 letters and
        // add "_7".
        const std::wstring candidate = letters.substr(0, kLongestLetters - suffix.size()) + suffix + kExtension;
        if (!IsFileNameTaken(candidate)) return candidate;
    }
}

bool ProfileBase::IsFileNameTaken(const std::wstring& fileName) const {
    return Vantor::FileManager::Instance()->Exists(GetFilePath(fileName));
}

bool ProfileBase::Save() {
    // A new PlayerFile for every save, writing the whole body again.
    return PlayerFile(*header_, GetFilePath(fileName_)).Write([this](Vantor::FileBinary& file) { WriteBody(file); });
}

void ProfileBase::Rename(const std::wstring& name) {
    name_ = Vantor::Trimmed(name);
    Save();
}

void ProfileBase::DeleteFiles() {
    Vantor::FileManager::DeleteFile(GetFilePath(fileName_));
    Vantor::FileManager::DeleteFile(sidePath_);
}

// Either way the profile owns the record: it is merged into the existing one for the same mode and
// level and deleted, or appended.
void ProfileBase::AddLevelStatistics(ProfileLevelStatisticsBase* record) {
    bool merged = false;
    for (ProfileLevelStatisticsBase* existing : levelStatistics_) {
        if (!SameLevel(*existing, *record)) continue;
        existing->Merge(*record);
        merged = true;
        break;
    }
    if (merged)
        delete record;
    else
        levelStatistics_.push_back(record);
    Save();
}

void ProfileBase::SetCurrentLevel(const LevelKey& key) {
    if (key == currentLevel_) return;
    currentLevel_ = key;
    Save();
}

void ProfileBase::SetMaxLevel(const LevelKey& key, bool completed) {
    // The furthest level only moves forward by LevelKey's ordering: an earlier key is ignored, and
    // the same key only when completed is false.
    if (key < maxLevel_ || (key == maxLevel_ && !completed)) return;
    maxLevel_ = key;
    completed_ = completed;
    Save();
}

void ProfileBase::SetShownBit(unsigned n, bool value) {
    if (n >= kShownBitCount || IsShownBitSet(n) == value) return;
    // n = 10 sets bit 2 of byte 1.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (n % 8));
    if (value)
        shownBits_[n / 8] |= bit;
    else
        shownBits_[n / 8] &= static_cast<std::uint8_t>(~bit);
    Save();
}

bool ProfileBase::IsShownBitSet(unsigned n) const {
    return n < kShownBitCount && (shownBits_[n / 8] >> (n % 8) & 1) != 0;
}

void ProfileBase::WriteBody(Vantor::FileBinary& file) {
    PlayerFileFields::WriteName(file, name_);
    WriteByte(file, mode_);
    WriteByte(file, progress_);
    WriteByte(file, gameScore_);
    WriteKey(file, currentLevel_);
    WriteKey(file, maxLevel_);
    WriteByte(file, completed_ ? 1 : 0);
    const std::uint32_t count = static_cast<std::uint32_t>(levelStatistics_.size());
    // The count precedes the records so ReadBody knows how many to read.
    file.Write(&count, sizeof(count), 1);
    for (const ProfileLevelStatisticsBase* record : levelStatistics_) WriteLevelStatistics(file, *record);
    // The shown bits are written whole, one byte per 8 bits.
    file.Write(shownBits_, 1, sizeof(shownBits_));
    WriteByte(file, gameInProgress_ ? 1 : 0);
}

void ProfileBase::ReadBody(Vantor::FileBinary& file) {
    name_ = PlayerFileFields::ReadName(file);
    mode_ = ReadByte(file);
    progress_ = ReadByte(file);
    gameScore_ = ReadByte(file);
    ReadKey(file, currentLevel_);
    ReadKey(file, maxLevel_);
    completed_ = ReadByte(file) != 0;
    // The record size handed to ReadCount is what WriteLevelStatistics writes per record.
    const std::uint32_t count = PlayerFileFields::ReadCount(file, kStatisticsRecordSize);
    for (std::uint32_t i = 0; i < count; ++i) {
        levelStatistics_.push_back(CreateLevelStatistics());
        ReadLevelStatistics(file, *levelStatistics_.back());
    }
    file.Read(shownBits_, 1, sizeof(shownBits_));
    gameInProgress_ = ReadByte(file) != 0;
}

void ProfileBase::WriteLevelStatistics(Vantor::FileBinary& file, const ProfileLevelStatisticsBase& record) {
    WriteByte(file, record.mode);
    WriteKey(file, record.level);
    // Together with the mode byte and the two key bytes this must fill kStatisticsRecordSize.
    file.Write(&record.time, sizeof(record.time), 1);
}

void ProfileBase::ReadLevelStatistics(Vantor::FileBinary& file, ProfileLevelStatisticsBase& record) {
    record.mode = ReadByte(file);
    ReadKey(file, record.level);
    file.Read(&record.time, sizeof(record.time), 1);
}

}  // namespace GameFramework
