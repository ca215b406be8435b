#pragma once
// The written record of a seed's play: what the player gave before each frame, the
// screens it led to, the game's starts and display switches, and the faults found. Each
// line reaches the file at once, so that a run the sanitizers end leaves its trail up to
// the step that ended it.

#include <filesystem>
#include <fstream>
#include <string>

namespace randomplay {

class RunTrail {
public:
    // No file for an empty path: the lines go nowhere.
    explicit RunTrail(const std::filesystem::path& path);

    void Line(const std::string& text);
    void Line(unsigned frame, const std::string& text);

private:
    std::ofstream file_;
};

}  // namespace randomplay
