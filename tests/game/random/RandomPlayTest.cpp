// The whole game played by the seeded random player on the headless backend over the
// built data set, each play in a fresh home: a few seeds for a bounded number of frames
// find no fault, and faults planted through the run's seam are found, and their seed
// finds them again at the same frame.
// A play's trail is written beside the test program and left there when it found a fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "platform/Clock.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tests/game/object/GameProbe.h"
#include "tests/game/random/RandomRun.h"

namespace randomplay {
namespace {

class RandomPlayTest : public enginetest::EngineObjectTest {
protected:
    void SetUp() override {
        EngineObjectTest::SetUp();
        platform::seam::UseVirtualClock();
        ASSERT_TRUE(std::filesystem::is_directory(MORVANE_DATA_SET_FOLDER)) << "make_data has not built the data set";
    }

    // Named after the test as well as the seed: tests running at the same time may play
    // the same seed.
    static std::filesystem::path TrailOf(const RunOptions& options) {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        return "random_play_" + test + "_seed_" + std::to_string(options.seed) + ".trail";
    }

    // The seed's play in the fixture's home, emptied first; the trail stays only when the
    // play found a fault.
    RunResult Play(const RunOptions& options) {
        std::filesystem::remove_all(home_.folder.Path() / "user");
        RandomRun run(options, std::filesystem::path(MORVANE_DATA_SET_FOLDER).parent_path(),
                      home_.folder.Path() / "scratch", TrailOf(options));
        RunResult result = run.Play();
        std::string screens;
        for (const auto& [screen, frames] : result.visited) screens += " " + screen + ":" + std::to_string(frames);
        std::printf("seed %u: %u frames, %u starts, %u display switches; frames per screen:%s\n", options.seed,
                    result.frames, result.starts, result.displaySwitches, screens.c_str());
        if (result.faults.empty()) std::filesystem::remove(TrailOf(options));
        return result;
    }
};

class RandomSeedTest : public RandomPlayTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomSeedTest, PlaysItsFramesWithoutAFault) {
    RunOptions options;
    options.seed = GetParam();
    options.frames = 1200;
    options.player.cheatsAfter = 600;
    for (const Fault& fault : Play(options).faults) ADD_FAILURE() << fault.ToText();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSeedTest, testing::Values(11u, 12u));

// A fault planted after each frame through the run's seam, and the check that finds it.
struct Planted {
    const char* name;
    std::function<std::function<void(gameobjecttest::GameProbe&)>()> make;
    const char* check;
    float stuckSeconds;
};

const Planted kPlanted[] = {
    // A handler that loses the logos' end: the screen stays empty for good.
    {"no way out",
     [] {
         return [](gameobjecttest::GameProbe& game) {
             if (game.logosWindow_ && game.logosWindow_->GetResult() == GameFramework::WindowResult::Finished)
                 game.logosWindow_->Report(GameFramework::WindowResult::None);
         };
     },
     "screen", 30.0f},
    // A payment that takes one more than the first player has.
    {"money underflow",
     [] {
         return [paid = false](gameobjecttest::GameProbe& game) mutable {
             auto* profiles = static_cast<Morvane::ProfileManager*>(game.GetProfileManager());
             Morvane::Profile* player = profiles ? profiles->GetCurrent() : nullptr;
             if (paid || !player) return;
             player->SetMoney(player->GetMoney() - 1);
             player->Save();
             paid = true;
         };
     },
     "range", 300.0f},
};

class PlantedFaultTest : public RandomPlayTest, public testing::WithParamInterface<Planted> {};

TEST_P(PlantedFaultTest, IsFoundAndItsSeedFindsItAgain) {
    RunOptions options;
    options.seed = 7;
    options.frames = 3000;
    options.stuckSeconds = GetParam().stuckSeconds;
    options.plant = GetParam().make();
    const RunResult first = Play(options);
    ASSERT_FALSE(first.faults.empty());
    EXPECT_EQ(first.faults[0].check, GetParam().check) << first.faults[0].ToText();
    std::ifstream file(TrailOf(options));
    const std::string trail{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(trail.find("seed 7"), std::string::npos);
    EXPECT_NE(trail.find("FAULT " + first.faults[0].ToText()), std::string::npos);
    EXPECT_NE(trail.find(std::to_string(first.faults[0].frame) + " "), std::string::npos) << "the steps up to it";

    options.plant = GetParam().make();
    const RunResult again = Play(options);
    EXPECT_EQ(again.faults, first.faults);
    EXPECT_EQ(again.frames, first.frames);
    std::filesystem::remove(TrailOf(options));
}

INSTANTIATE_TEST_SUITE_P(Faults, PlantedFaultTest, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<Planted>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace randomplay
