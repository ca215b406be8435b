// Plays seeds of the random player by hand, each in a fresh home over the built data
// set, and says what each covered:
//   game_random_play [--seeds FIRST-LAST] [--frames N] [--cheats-after N] [--trails FOLDER]
//                    [--data FOLDER] [--keep-trails 1]
// A seed's trail is kept in the trails folder when it found a fault (or when the
// sanitizers ended the program in its middle); the trails of clean seeds are removed
// unless asked to be kept.
// The exit code is 1 when any seed found a fault, or when the seeds together left a
// screen of the game unreached.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/Clock.h"
#include "platform/FailureInjection.h"
#include "platform/WinUserSeams.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tests/game/random/RandomRun.h"
#include "tests/game/random/ScreenTable.h"

namespace {

struct Arguments {
    std::uint32_t first = 1;
    std::uint32_t last = 1;
    randomplay::RunOptions options;
    std::filesystem::path trails = ".";
    std::filesystem::path data = MORVANE_DATA_SET_FOLDER;
    bool keepTrails = false;
};

bool Parse(int count, char** values, Arguments& arguments) {
    for (int i = 1; i + 1 < count; i += 2) {
        const std::string name = values[i];
        const std::string value = values[i + 1];
        if (name == "--seeds") {
            const std::size_t dash = value.find('-');
            arguments.first = static_cast<std::uint32_t>(std::stoul(value.substr(0, dash)));
            arguments.last = dash == std::string::npos ? arguments.first
                                                       : static_cast<std::uint32_t>(std::stoul(value.substr(dash + 1)));
        } else if (name == "--frames") {
            arguments.options.frames = static_cast<unsigned>(std::stoul(value));
        } else if (name == "--cheats-after") {
            arguments.options.player.cheatsAfter = static_cast<unsigned>(std::stoul(value));
        } else if (name == "--trails") {
            arguments.trails = value;
        } else if (name == "--data") {
            arguments.data = value;
        } else if (name == "--keep-trails") {
            arguments.keepTrails = value == "1";
        } else {
            return false;
        }
    }
    return count % 2 == 1;
}

}  // namespace

int main(int count, char** values) {
    Arguments arguments;
    if (!Parse(count, values, arguments)) {
        std::fprintf(stderr,
                     "usage: %s [--seeds FIRST-LAST] [--frames N] [--cheats-after N] [--trails FOLDER] [--data FOLDER] "
                     "[--keep-trails 1]\n",
                     values[0]);
        return 2;
    }
    std::filesystem::create_directories(arguments.trails);
    platform::seam::UseVirtualClock();
    std::map<std::string, unsigned> screens;
    unsigned frames = 0;
    unsigned faults = 0;
    for (std::uint32_t seed = arguments.first; seed <= arguments.last; ++seed) {
        platform::seam::ResetWindowing();
        randomplay::RunOptions options = arguments.options;
        options.seed = seed;
        const std::filesystem::path trail = arguments.trails / ("seed_" + std::to_string(seed) + ".trail");
        randomplay::RunResult result;
        {
            const enginetest::EngineFolder home;
            randomplay::RandomRun run(options, arguments.data.parent_path(), home.folder.Path() / "scratch", trail);
            result = run.Play();
        }
        platform::seam::ClearInjectedFailures();
        frames += result.frames;
        std::string seen;
        for (const auto& [screen, screenFrames] : result.visited) {
            screens[screen] += screenFrames;
            seen += " " + screen;
        }
        std::printf("seed %u: %u frames, %u starts, %u display switches, %zu screens:%s\n", seed, result.frames,
                    result.starts, result.displaySwitches, result.visited.size(), seen.c_str());
        for (const randomplay::Fault& fault : result.faults) std::printf("  FAULT %s\n", fault.ToText().c_str());
        faults += static_cast<unsigned>(result.faults.size());
        if (result.faults.empty() && !arguments.keepTrails) std::filesystem::remove(trail);
        std::fflush(stdout);
    }
    std::printf("%u frames, %u faults; frames per screen:", frames, faults);
    for (const auto& [screen, screenFrames] : screens) std::printf(" %s %u", screen.c_str(), screenFrames);
    std::printf("\n");
    std::string unreached;
    for (const std::string& screen : randomplay::ScreenTable::Reachable())
        if (!screens.count(screen)) unreached += " " + screen;
    if (!unreached.empty()) std::printf("never reached:%s\n", unreached.c_str());
    return faults == 0 && unreached.empty() ? 0 : 1;
}
