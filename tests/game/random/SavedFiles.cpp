#include "tests/game/random/SavedFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/kernel/StringHelpers.h"
#include "framework/GameBase.h"
#include "framework/HighScoreEntry.h"
#include "framework/HighScoresTable.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "platform/WinPaths.h"
#include "tests/game/object/GameProbe.h"

namespace randomplay {

namespace {

namespace fs = std::filesystem;

constexpr const char* kIndex = "profiles.pmf";
constexpr const char* kHighScores = "high_scores.hsf";
constexpr const char* kProfiles = "profiles";

std::string Quoted(const std::wstring& text) { return "\"" + Vantor::ToNarrow(text) + "\""; }

// Reads the whole file in binary. A file that cannot be opened yields an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The saved fields of two profiles of the same name that differ, by name (the day of the
// last machine purchase is not saved).
std::vector<std::string> Differences(const Morvane::Profile& held, const Morvane::Profile& saved) {
    std::vector<std::string> fields;
    // The generic lambda compares each field with that field's own operator!=. Vectors of machines
    // and upgrades differ if their order differs.
    auto compare = [&](const char* field, auto heldValue, auto savedValue) {
        if (heldValue != savedValue) fields.push_back(field);
    };
    compare("flags", held.GetFlags(), saved.GetFlags());
    compare("day", held.GetDay(), saved.GetDay());
    compare("money", held.GetMoney(), saved.GetMoney());
    compare("mood", held.GetMood(), saved.GetMood());
    compare("qualification", held.GetQualification(), saved.GetQualification());
    compare("machines", held.GetMachines(), saved.GetMachines());
    compare("house upgrades", held.GetHouseUpgrades(), saved.GetHouseUpgrades());
    compare("last build day", held.GetLastBuildDay(), saved.GetLastBuildDay());
    return fields;
}

// File names match without regard to case. The first match wins, and nullptr means no profile has
// the name.
const GameFramework::ProfileBase* WithFile(const std::vector<GameFramework::ProfileBase*>& profiles,
                                           const std::wstring& fileName) {
    for (const GameFramework::ProfileBase* profile : profiles)
        if (Vantor::ToLower(profile->GetFileName()) == Vantor::ToLower(fileName)) return profile;
    return nullptr;
}

std::vector<std::string> CompareHighScores(const GameFramework::HighScoresTable& held,
                                           const GameFramework::HighScoresTable& saved) {
    std::vector<std::string> faults;
    // Only table key 0 is compared. Different counts end the check at once, since comparing entry
    // by entry would pair the wrong entries.
    if (held.GetCount(0) != saved.GetCount(0)) {
        faults.push_back("the high-score table holds " + std::to_string(held.GetCount(0)) + " entries, its file " +
                         std::to_string(saved.GetCount(0)));
        return faults;
    }
    for (int i = 0; i < static_cast<int>(held.GetCount(0)); ++i) {
        const GameFramework::HighScoreEntry& a = *held.GetEntry(0, i);
        const GameFramework::HighScoreEntry& b = *saved.GetEntry(0, i);
        // Entries are compared in order, by name and score, and numbered from one: index 0 is
        // reported as "high score 1".
        if (a.name != b.name || a.score != b.score)
            faults.push_back("high score " + std::to_string(i + 1) + " is " + Quoted(a.name) + " " +
                             std::to_string(a.score) + ", its file says " + Quoted(b.name) + " " + std::to_string(b.score));
    }
    return faults;
}

}  // namespace

std::map<std::string, std::string> SavedFiles::Read(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const char* name : {kIndex, kHighScores})
        if (fs::is_regular_file(folder / name)) files.emplace(name, ReadBytes(folder / name));
    std::error_code error;
    // The error_code overload makes a missing profiles folder give an empty listing instead of
    // throwing. The keys use "profiles/" with a forward slash and also serve as paths below the
    // scratch folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / kProfiles, error))
        if (entry.is_regular_file() && entry.path().extension() == ".prf")
            files.emplace(std::string(kProfiles) + "/" + entry.path().filename().string(), ReadBytes(entry.path()));
    return files;
}

std::vector<std::string> SavedFiles::Check(const gameobjecttest::GameProbe& game) {
    const std::optional<std::string> folder = platform::ToHostPath(game.GetUserDataFolder());
    // Without the folder, the profile manager or the table, nothing is checked, and files_ keeps
    // the previous snapshot.
    if (!folder || !game.GetProfileManager() || !game.GetHighScoresTable()) return {};
    std::map<std::string, std::string> files = Read(*folder);
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : files) {
        const auto before = files_.find(name);
        // A file counts as changed when it is new or its bytes differ.
        if (before == files_.end() || before->second != bytes) changed.push_back(name);
    }
    // Removed files are not in changed, but they still force a load-back, so the index and
    // current-player checks run.
    const bool removed = std::any_of(files_.begin(), files_.end(), [&](const auto& file) { return !files.count(file.first); });
    // The snapshot is replaced before LoadBack, because LoadBack writes files_ out as the copy.
    files_ = std::move(files);
    if (changed.empty() && !removed) return {};
    return LoadBack(game, changed);
}

std::vector<std::string> SavedFiles::LoadBack(const gameobjecttest::GameProbe& game,
                                              const std::vector<std::string>& changed) {
    // The scratch folder is emptied first, so files removed from the game's folder do not linger
    // in the copy.
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / kProfiles);
    for (const auto& [name, bytes] : files_) std::ofstream(scratch_ / name, std::ios::binary) << bytes;
    const std::wstring copy = platform::ToWindowsPath(scratch_.string());

    std::vector<std::string> faults;
    const auto& held = static_cast<const Morvane::ProfileManager&>(*game.GetProfileManager());
    const Morvane::ProfileManager saved(nullptr, copy);
    // If the copy holds an index but its manager reports a first run, the index is taken as not
    // loaded back.
    if (files_.count(kIndex) && saved.IsFirstRun()) faults.push_back("the profile index does not load back");
    const GameFramework::ProfileBase* current = held.GetCurrentProfile();
    const GameFramework::ProfileBase* savedCurrent = saved.GetCurrentProfile();
    // Only checked while the game has a current player. The index must name that same player.
    if (current && (!savedCurrent || savedCurrent->GetName() != current->GetName()))
        faults.push_back("the profile index names " + (savedCurrent ? Quoted(savedCurrent->GetName()) : "no player") +
                         ", the game's current player is " + Quoted(current->GetName()));

    for (const std::string& name : changed) {
        // Prefix test: only names starting with the profiles folder name go on to the profile
        // checks.
        if (name.rfind(kProfiles, 0) != 0) continue;
        const std::wstring fileName = Vantor::ToWide(fs::path(name).filename().string());
        const auto* heldProfile = static_cast<const Morvane::Profile*>(WithFile(held.GetProfiles(), fileName));
        const auto* savedProfile = static_cast<const Morvane::Profile*>(WithFile(saved.GetProfiles(), fileName));
        // A changed file that no profile in the game has is skipped.
        if (!heldProfile) continue;
        if (!savedProfile) {
            faults.push_back("the profile file " + name + " of " + Quoted(heldProfile->GetName()) + " does not load back");
            continue;
        }
        if (savedProfile->GetName() != heldProfile->GetName())
            faults.push_back("the profile file " + name + " names " + Quoted(savedProfile->GetName()) + ", the game " +
                             Quoted(heldProfile->GetName()));
        for (const std::string& field : Differences(*heldProfile, *savedProfile))
            faults.push_back("the profile file " + name + " of " + Quoted(heldProfile->GetName()) + " holds another " +
                             field + " than the game");
    }

    // The high-score copy is loaded only when its file changed, with the game's per-key entry
    // count.
    if (std::find(changed.begin(), changed.end(), kHighScores) != changed.end()) {
        const GameFramework::HighScoresTable savedTable(GameFramework::GameBase::kHighScoresPerKey, copy);
        for (std::string& fault : CompareHighScores(*game.GetHighScoresTable(), savedTable)) faults.push_back(fault);
    }
    return faults;
}

}  // namespace randomplay
