#pragma once
// The player's files load back as the game holds them, after every save. After a frame
// in which a profile file, the profile index or the high-score table changed on disk,
// a copy of the player-data folder's files is loaded by a profile manager and a
// high-score table of its own: every profile file must load, the index must name the
// current player, each saved profile must hold what the game's profile holds, and the
// table must hold the game's entries.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gameobjecttest {
class GameProbe;
}

namespace randomplay {

class SavedFiles {
public:
    // The copies are loaded below the scratch folder.
    explicit SavedFiles(std::filesystem::path scratch) : scratch_(std::move(scratch)) {}

    std::vector<std::string> Check(const gameobjecttest::GameProbe& game);

private:
    // The player's files below the player-data folder, by their path relative to it.
    static std::map<std::string, std::string> Read(const std::filesystem::path& folder);
    std::vector<std::string> LoadBack(const gameobjecttest::GameProbe& game, const std::vector<std::string>& changed);

    std::filesystem::path scratch_;
    std::map<std::string, std::string> files_;
};

}  // namespace randomplay
