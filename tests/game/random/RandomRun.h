#pragma once
// One seed's play of the whole game: the game object made over the installation as the
// loader makes it, on the virtual clock, with the random player's input injected before
// each frame. When the game asks to exit it is deleted and started again over the same
// home folder, as a player starting it again. After every frame the checks look at the
// game; the first frame with a fault ends the play. The platform's home seams must
// point at the home folder before the play.
//
// Everything the player gave and saw is written to the trail as it happens; the same
// seed and options play the same frames again, and find the same fault at the same
// frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/random/Fault.h"
#include "tests/game/random/RandomPlayer.h"

namespace gameobjecttest {
class GameProbe;
}

namespace randomplay {

struct RunOptions {
    std::uint32_t seed = 1;
    unsigned frames = 5000;
    PlayerOptions player;
    // Game seconds a screen may be kept before it counts as one with no way out.
    float stuckSeconds = 300.0f;
    // Parts of the error lines the play provokes on purpose.
    std::vector<std::string> expectedErrors;
    // A test's seam, called after each frame with the game: plants a fault.
    std::function<void(gameobjecttest::GameProbe&)> plant;
    // A test's seam, called once before the play with a start of the game that plays no
    // frame: prepares the home (profiles and their progress) that the play then starts over.
    std::function<void(gameobjecttest::GameProbe&)> prepare;
};

struct RunResult {
    unsigned frames = 0;
    unsigned starts = 0;
    unsigned displaySwitches = 0;
    // Frames on each screen, by name.
    std::map<std::string, unsigned> visited;
    std::vector<Fault> faults;
};

class RandomRun {
public:
    // The game's data folder lies below the installation folder; the scratch folder
    // takes copies of the player's files; the trail is written to the path (none when
    // empty).
    RandomRun(RunOptions options, std::filesystem::path installation, std::filesystem::path scratch,
              std::filesystem::path trail);
    ~RandomRun();
    RandomRun(const RandomRun&) = delete;
    RandomRun& operator=(const RandomRun&) = delete;

    RunResult Play();

private:
    struct Session;

    void Start();
    void End();
    PlayerView View(unsigned frame);
    std::optional<PlayerStep> Serve(unsigned frame);
    void Check(unsigned frame, const PlayerStep& step, float seconds);
    void Report(unsigned frame, const std::string& check, const std::string& text);

    RunOptions options_;
    std::filesystem::path installation_;
    std::unique_ptr<Session> session_;
    RunResult result_;
};

}  // namespace randomplay
