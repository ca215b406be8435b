// The whole game played by the seeded random player on the headless backend over the
// built data set, each play in a fresh home: a few seeds for a bounded number of frames
// find no fault; from each of a few prepared homes a seed reaches its screens, and
// together they reach every screen of the game; and faults planted through the run's seam
// are found, and their seed finds them again at the same frame. And the player on its
// own, shown made-up screens.
// A play's trail is written beside the test program and left there when it found a fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/CharacterInfo.h"
#include "game/GameData.h"
#include "game/HouseUpgradeInfo.h"
#include "game/MachineUpgradeInfo.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "platform/Clock.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tests/game/object/GameProbe.h"
#include "tests/game/random/PlayerStep.h"
#include "tests/game/random/RandomPlayer.h"
#include "tests/game/random/RandomRun.h"
#include "tests/game/random/ScreenTable.h"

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

TEST(RandomPlayerTest, BringsItsWindowBackBeforeItPointsAfterADisplaySwitch) {
    for (const bool minimised : {false, true}) {
        RandomPlayer player(3, {});
        PlayerView view;
        view.screen = "game_logic_pause";
        view.pointerWanted = true;
        view.minimised = minimised;
        view.focused = minimised;
        EXPECT_EQ(player.Next(view).kind, minimised ? PlayerStep::Kind::Restore : PlayerStep::Kind::FocusGained);
    }
}

TEST(RandomPlayerTest, EndsADayEarlyOnlyWhileItsClockRuns) {
    for (const bool dayOver : {false, true}) {
        RandomPlayer player(5, {});
        PlayerView view;
        view.screen = "day";
        view.cheatMode = true;
        view.dayOver = dayOver;
        unsigned ends = 0;
        for (unsigned frame = 0; frame < 2000; ++frame) {
            view.frame = frame;
            const PlayerStep step = player.Next(view);
            if (step.kind == PlayerStep::Kind::Key && step.key == "F10") ++ends;
        }
        EXPECT_EQ(ends > 0, !dayOver) << ends << " presses";
    }
}

// Where a bounded play starts from, the home prepared before it, and the screens its
// seed reaches. Together the starting points reach every screen of the game.
struct StartingPoint {
    const char* name;
    std::uint32_t seed;
    unsigned frames;
    unsigned cheatsAfter;
    bool headForTheEnd;
    std::vector<std::pair<std::string, float>> leanings;
    std::function<void(gameobjecttest::GameProbe&)> prepare;
    std::vector<std::string> screens;
};

// Named by its name in the test's listing.
void PrintTo(const StartingPoint& point, std::ostream* out) { *out << point.name; }

// The story bits of a player who has met the owner and been greeted.
constexpr std::uint32_t kStoryStarted = 0x1 | 0x2;
// And who has been offered machines, bought the first and been told about building.
constexpr std::uint32_t kBuilding = kStoryStarted | 0x4 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100;
// And who has bought every machine and built the whole house: saving for the trip is on.
constexpr std::uint32_t kSavingForTheTrip = kBuilding | 0x200 | 0x400 | 0x800;
constexpr unsigned kMachinesOfAFullCafe = 15;

Morvane::ProfileManager& Profiles(gameobjecttest::GameProbe& game) {
    return *static_cast<Morvane::ProfileManager*>(game.GetProfileManager());
}

// The named players, saved; the first one current, with the story's bits, day and money.
Morvane::Profile& AddPlayers(gameobjecttest::GameProbe& game, std::initializer_list<const wchar_t*> names,
                             std::uint32_t flags, int day, int money) {
    Morvane::ProfileManager& profiles = Profiles(game);
    for (const wchar_t* name : names) profiles.CreateProfileIfMissing(name);
    auto& player = static_cast<Morvane::Profile&>(*profiles.FindProfile(*names.begin()));
    profiles.SelectProfile(&player, true);
    player.SetFlag(flags);
    player.SetDay(day);
    player.SetMoney(money);
    player.Save();
    return player;
}

// A player some days in has seen every tutorial hint.
void SeenEveryHint(Morvane::Profile& player) {
    for (unsigned hint = 0; hint < Morvane::Profile::kShownBitCount; ++hint) player.SetShownBit(hint, true);
    player.Save();
}

// The player's purchases: the first machines of the purchase list and the first house
// upgrades, from the game's definitions.
void Buy(gameobjecttest::GameProbe& game, Morvane::Profile& player, std::size_t machines, std::size_t upgrades) {
    auto& data = static_cast<Morvane::GameData&>(*game.GetGameData());
    data.LoadAll();
    const auto& machineList = data.GetCharacter().machineUpgrades;
    ASSERT_GE(machineList.size(), machines);
    for (std::size_t i = 0; i < machines; ++i) player.AddMachine(machineList[i]->name);
    const auto& house = data.GetHouseUpgrades();
    for (std::size_t i = 0; i < std::min(upgrades, house.size()); ++i) player.AddHouseUpgrade(house[i]->name);
    player.Save();
}

// From the main menu to the start of a day and on to the day, with few turns to the
// players' windows.
const std::vector<std::pair<std::string, float>> kToTheDay = {
    {"window_main_menu/window/start", 4.0f},
    {"window_main_menu/window/change_player", 0.1f},
    {"window_start_game/window/play", 4.0f},
    {"window_start_game/window/back", 0.3f},
};
// To the day as above, where the player leaves the day's menu, minimise and display
// buttons mostly alone, so that a day runs to its end.
const std::vector<std::pair<std::string, float>> kToTheDaysEnd = [] {
    std::vector<std::pair<std::string, float>> leanings = kToTheDay;
    for (const char* button : {"window_game_logic/menu", "window_game_logic/minimize", "window_game_logic/fullscreen"})
        leanings.emplace_back(button, 0.2f);
    return leanings;
}();
// To the day as above, and on to the windows over it.
const std::vector<std::pair<std::string, float>> kToTheDaysWindows = [] {
    std::vector<std::pair<std::string, float>> leanings = kToTheDay;
    for (const char* button : {"window_game_logic/menu", "window_game_logic/close"})
        leanings.emplace_back(button, 3.0f);
    return leanings;
}();
// To the start of a day and on to its mechanic, upgrades and house.
const std::vector<std::pair<std::string, float>> kToTheShops = {
    {"window_main_menu/window/start", 4.0f},
    {"window_main_menu/window/change_player", 0.1f},
    {"window_start_game/window/button_0", 4.0f},
    {"window_start_game/window/button_1", 4.0f},
    {"window_start_game/window/play", 0.3f},
    {"window_start_game/window/back", 0.3f},
};
// To the players' windows, with few days started.
const std::vector<std::pair<std::string, float>> kToThePlayers = {
    {"window_main_menu/window/start", 0.2f},
    {"window_main_menu/window/change_player", 4.0f},
    {"window_profiles/window/create", 3.0f},
};

// The names the player types, most of them taken by the players of a full home.
constexpr std::initializer_list<const wchar_t*> kPlayers = {L"Ann", L"Bo", L"Mira Holt", L"Zed", L"Kim 2", L"x"};

const StartingPoint kStartingPoints[] = {
    // A fresh home: the logos, the comic, the first player's name, the meeting and the
    // first day with its hints.
    {"first_run", 21, 3000, 100000, true, kToTheDay, nullptr,
     {"logos", "comic", "game_loading", "welcome", "main_menu", "meeting", "start_game", "day", "day_hint",
      "game_logic_menu", "game_logic_menu_exit"}},
    // Several players: the profiles' windows and a new name that clashes with one of them.
    {"several_players", 22, 2000, 100000, true, kToThePlayers,
     [](gameobjecttest::GameProbe& game) { AddPlayers(game, kPlayers, kStoryStarted, 2, 100); },
     {"main_menu", "profiles", "new_profile", "rename_profile", "delete_profile", "profile_name_conflict"}},
    // A player with money some days in, two machines and a part of the house built: the
    // mechanic, the upgrades and the house.
    {"buying", 23, 2000, 100000, true, kToTheShops,
     [](gameobjecttest::GameProbe& game) {
         Morvane::Profile& player = AddPlayers(game, {L"Ann"}, kBuilding, 6, 3000);
         SeenEveryHint(player);
         Buy(game, player, 2, 1);
     },
     {"start_game", "mechanic", "upgrade", "house"}},
    // A player some days in who cheats to end the day early: the day's end and its results.
    {"day_end", 24, 4000, 50, false, kToTheDaysEnd,
     [](gameobjecttest::GameProbe& game) {
         Morvane::Profile& player = AddPlayers(game, {L"Ann"}, kStoryStarted, 3, 200);
         SeenEveryHint(player);
     },
     {"start_game", "day", "level_complete", "day_complete"}},
    // The same player in the day's windows: pause, menu, restart and quitting.
    {"day_windows", 26, 3000, 100000, true, kToTheDaysWindows,
     [](gameobjecttest::GameProbe& game) {
         Morvane::Profile& player = AddPlayers(game, {L"Ann"}, kStoryStarted, 3, 200);
         SeenEveryHint(player);
     },
     {"day", "game_logic_pause", "game_logic_menu", "game_logic_menu_exit", "game_logic_restart",
      "game_logic_game_exit"}},
    // A player with the money for the trip: the end of the story, its high score, the
    // reset that starts the game over, and the options and the exit question on the way.
    {"trip_due", 25, 2000, 100000, true, kToTheDay,
     [](gameobjecttest::GameProbe& game) {
         Morvane::Profile& player = AddPlayers(game, {L"Ann"}, kSavingForTheTrip, 40, 5000);
         SeenEveryHint(player);
         Buy(game, player, kMachinesOfAFullCafe, SIZE_MAX);
     },
     {"final", "high_scores", "reset_profile", "meeting", "options", "exit"}},
};

class StartingPointTest : public RandomPlayTest, public testing::WithParamInterface<StartingPoint> {};

TEST_P(StartingPointTest, ItsSeedReachesItsScreensWithoutAFault) {
    RunOptions options;
    options.seed = GetParam().seed;
    options.frames = GetParam().frames;
    options.player.cheatsAfter = GetParam().cheatsAfter;
    options.player.headForTheEnd = GetParam().headForTheEnd;
    options.player.leanings = GetParam().leanings;
    options.prepare = GetParam().prepare;
    const RunResult result = Play(options);
    for (const Fault& fault : result.faults) ADD_FAILURE() << fault.ToText();
    for (const std::string& screen : GetParam().screens)
        EXPECT_TRUE(result.visited.count(screen)) << "never on the screen " << screen;
}

INSTANTIATE_TEST_SUITE_P(Points, StartingPointTest, testing::ValuesIn(kStartingPoints),
                         [](const testing::TestParamInfo<StartingPoint>& info) {
                             return std::string(info.param.name);
                         });

TEST(StartingPointsTest, TogetherReachEveryScreenOfTheGame) {
    std::set<std::string> reached;
    for (const StartingPoint& point : kStartingPoints) reached.insert(point.screens.begin(), point.screens.end());
    for (const std::string& screen : ScreenTable::Reachable())
        EXPECT_TRUE(reached.count(screen)) << "no starting point reaches " << screen;
}

// A fault planted after each frame through the run's seam, and the check that finds it.
struct Planted {
    const char* name;
    std::function<std::function<void(gameobjecttest::GameProbe&)>()> make;
    const char* check;
    float stuckSeconds;
};

void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.name; }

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
