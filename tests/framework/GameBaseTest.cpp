// The game object: what initialisation leaves behind, where the engine and the player
// data write their files, the engine's settings, and what destruction deletes in
// which order, also when initialisation fails or ends before the windows exist.

#include "framework/GameBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/kernel/Console.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/EngineSettings.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/Window.h"
#include "framework/GUIFrameworkWindow.h"
#include "tests/framework/TestGameFixture.h"
#include "tools/DataKeeper.h"
#include "tools/ResourceLoadEntry.h"

namespace {

using frameworktest::TestGameFixture;
using GameFramework::WindowId;

using GameBaseTest = TestGameFixture;

// MakeGame builds the game without its other windows. Only the logos window is opened, with the
// game as its source. Welcome and tutorial windows do not exist yet, and the loading window exists
// but is hidden.
TEST_F(GameBaseTest, InitialisationOpensOnlyTheLogosWindowFromTheGameWithTheConsoleDisabled) {
    frameworktest::TestGame& game = MakeGame();
    EXPECT_EQ(std::vector<std::string>{"logos from 1"}, Entries("open "));
    EXPECT_EQ(WindowId::Game, game.FindWindow("logos")->GetSource());
    EXPECT_TRUE(game.FindLooks("logos")->IsVisible());
    EXPECT_FALSE(game.FindLooks("game_loading")->IsVisible());
    EXPECT_EQ(nullptr, game.FindWindow("welcome"));
    EXPECT_EQ(nullptr, game.GetTutorialWindow());
    EXPECT_FALSE(Vantor::Console::Instance()->IsEnabled());
    EXPECT_EQ(std::wstring(L"Test Game Title"), Vantor::Window::Instance()->GetTitle());

    // Only the additional resource list stays queued, as one pending entry keyed "ui/extra".
    const auto& pending = game.GetGameData()->GetPendingEntries();
    ASSERT_EQ(1u, pending.size()) << "the additional list is queued";
    EXPECT_EQ("ui/extra", pending[0]->key);
    // The shader user found for a key of the loaded basic list differs from the one for the queued
    // key.
    EXPECT_NE(game.GetGameData()->GetShaderUser("ui/quad"), game.GetGameData()->GetShaderUser("ui/extra"))
        << "the basic list is loaded, the additional one is not";
}

// game_.reset() destroys the game first, so the log, the configuration and the player data files
// exist by the time the files are checked. The user data folder is the distributor's folder, then
// the game's, then "default".
TEST_F(GameBaseTest, LogAndConfigurationLieInTheGamesFolderAndPlayerDataInTheDistributorsFolder) {
    MakeGame();
    EXPECT_EQ(home_.root + L"\\user\\Test Maker\\Test Game\\default", game_->GetUserDataFolder());
    game_.reset();
    const std::filesystem::path folder = home_.folder.Path() / kGameFolder;
    EXPECT_TRUE(std::filesystem::exists(folder / "Test Game.html"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Test Game.ini"));
    EXPECT_TRUE(std::filesystem::exists(folder / "default" / "high_scores.hsf"));
    EXPECT_TRUE(std::filesystem::exists(folder / "default" / "profiles.pmf"));
}

TEST_F(GameBaseTest, TheStartRemovesWhatSavesCutShortLeftAndNothingElse) {
    // Mended: a kill while a new profile's file was put in place left its temporary file
    // in the profiles folder for good.
    const std::string game = kGameFolder;
    // Each leftover follows the pattern "~" + base name + "_" + extension + ".saving", such as
    // "~profiles_pmf.saving" for profiles.pmf. The kept files differ from it: "~anna.prf.saving"
    // has a dot where the underscore goes, and the others end in ".txt".
    const std::vector<std::string> leftovers = {game + "/~Test Game_ini.saving", game + "/default/~profiles_pmf.saving",
                                                game + "/default/~high_scores_hsf.saving",
                                                game + "/default/profiles/~anna_12345678901_prf.saving"};
    const std::vector<std::string> kept = {game + "/default/profiles/~anna.prf.saving",
                                           game + "/default/profiles/anna.prf.saving.txt",
                                           game + "/default/~notes.saving.txt"};
    for (const std::string& file : leftovers) home_.folder.WriteFile(file, "part of a save");
    for (const std::string& file : kept) home_.folder.WriteFile(file, "the player's");
    MakeGame();
    // Every leftover is gone, and every kept file still holds its bytes.
    for (const std::string& file : leftovers) EXPECT_FALSE(std::filesystem::exists(home_.folder.Path() / file)) << file;
    for (const std::string& file : kept) EXPECT_EQ(home_.folder.ReadFile(file), "the player's") << file;
    const std::vector<std::string> warnings = enginetest::TakeWarnings(*Vantor::MessageManager::Instance());
    // The names are written in lower case, as the warnings spell them; "~Test Game_ini.saving"
    // appears as "~test game_ini.saving".
    for (const char* name : {"~test game_ini.saving", "~profiles_pmf.saving", "~high_scores_hsf.saving",
                             "~anna_12345678901_prf.saving"})
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string& warning) {
                                    // A warning counts when it starts with "Unfinished save " and
                                    // holds the name directly followed by a quote and " removed".
                                    // Each name must be counted exactly once, which rules out both
                                    // a missing warning and a repeated one.
                                    return warning.starts_with("Unfinished save ") &&
                                           warning.find(std::string(name) + "\" removed") != std::string::npos;
                                }),
                  1)
            << name;
}

// The qualified call runs GameBase's FillEngineSettings and not any override in TestGame. The
// values must therefore come from the game's table as the base class reads it.
TEST_F(GameBaseTest, EngineSettingsTakeTheTablesValues) {
    frameworktest::TestGame& game = MakeGame();
    Vantor::EngineSettings settings;
    game.GameBase::FillEngineSettings(settings);
    const std::wstring folder = home_.root + L"\\user\\Test Maker\\Test Game";
    EXPECT_EQ(L"Test Game", settings.title);
    EXPECT_EQ(102, settings.version);
    EXPECT_EQ(home_.root, settings.baseFolder);
    EXPECT_TRUE(settings.saveConfigAtExit);
    EXPECT_EQ(L"Test Game", settings.configName);
    EXPECT_TRUE(settings.logEnabled);
    EXPECT_FALSE(settings.logFlush);
    EXPECT_EQ(folder + L"\\default", settings.logFolder) << "filled after the distributor was added";
    EXPECT_EQ(L"Test Game", settings.logName);
    EXPECT_TRUE(settings.usePacks);
    EXPECT_EQ(L"data", settings.dataFolder);
    // 16777216 bytes is 2^24, which is 16 MiB.
    EXPECT_EQ(16777216u, settings.packCacheLimit);
    EXPECT_EQ(0, settings.iconId);
    EXPECT_FALSE(settings.forceDefaultMode);
    EXPECT_EQ("1024x768x32", settings.displayMode);
    EXPECT_FALSE(settings.forceDefaultFullscreen);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_FALSE(settings.exactVideoMode);
    EXPECT_FALSE(settings.stencilBufferWanted);
    EXPECT_TRUE(settings.centreWindow);
    EXPECT_FALSE(settings.use3DSound);
    // The version 102 appears in the title as "1.02".
    EXPECT_EQ(L"Test Game 1.02", game.GetEngine()->GetTitleWithVersion()) << "the record reached the engine";
}

// Destroying a game with all its windows first logs every window in the exact order listed. After
// them come the cursor, the tutorial, and then the profile manager, the level manager and the game
// data.
TEST_F(GameBaseTest, DestructionDeletesTheWindowsThenTheManagersInTheirOrder) {
    MakeGameWithWindows();
    game_.reset();
    const std::vector<std::string> expected{
        "level_complete", "stage_complete", "game_complete", "game_over", "quit_from_level", "restart",
        "leave_level", "level_menu", "pause", "level_display", "help", "options", "high_scores", "continue",
        "start", "name_conflict", "profiles", "new_profile", "rename_profile", "delete_profile", "main_menu",
        "exit", "welcome", "level_loading", "game_loading", "logos", "cursor", "tutorial", "profile_manager",
        "level_manager", "game_data"};
    EXPECT_EQ(expected, Entries("~"));
}

// Without MakeGameWithWindows, only the loading window, the logos window, the cursor and the three
// managers were made. Only these are logged as destroyed, in the same relative order.
TEST_F(GameBaseTest, DestructionBeforeTheWindowsExistDeletesOnlyWhatWasMade) {
    MakeGame();
    game_.reset();
    const std::vector<std::string> expected{"game_loading", "logos", "cursor", "profile_manager", "level_manager",
                                            "game_data"};
    EXPECT_EQ(expected, Entries("~"));
}

// The factory throws while the level manager is being made. The exception leaves MakeGame
// unchanged, and the journal stays empty.
TEST_F(GameBaseTest, AFailingFactoryLeavesNothingBehindAndTheErrorGoesOn) {
    EXPECT_THROW(MakeGame({.throwInLevelManager = true}), std::runtime_error);
    EXPECT_TRUE(journal_.empty()) << "nothing of the game was made";
    // The engine is gone: a new one (and a whole game) can be made in its place.
    MakeGame();
    EXPECT_EQ(std::vector<std::string>{"logos from 1"}, Entries("open "));
}

}  // namespace
