#pragma once
// The game object over the data set make_data built for the test run, in a private
// home on the headless backend (or the sdl one) and the virtual clock. The tests reach
// it through its probe, set a window's result directly and run dispatch passes as the
// frame does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/ProfileManagerBase.h"
#include "platform/Clock.h"
#include "platform/WinPaths.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tests/game/object/GameProbe.h"
#include "tools/DataKeeper.h"

namespace gameobjecttest {

class GameObjectFixture : public enginetest::EngineObjectTest {
protected:
    // The game's settings, log and profiles, below the user-data folder.
    static constexpr const char* kGameFolder = "user/Dremlock/Morvane";

    // The game's own configuration, written before the game is made.
    void WriteSettings(const std::string& lines) {
        home_.folder.WriteFile(std::string(kGameFolder) + "/Morvane.ini", lines);
    }

    void SetUp() override {
        EngineObjectTest::SetUp();
        platform::seam::SetVirtualTime(0);
        ASSERT_TRUE(std::filesystem::is_directory(DataFolder())) << "make_data has not built " << DataFolder();
    }
    void TearDown() override {
        game_.reset();
        EngineObjectTest::TearDown();
    }

    static std::filesystem::path DataFolder() { return MORVANE_DATA_SET_FOLDER; }
    // The folder holding "data": the installation.
    static std::wstring InstallPath() { return platform::ToWindowsPath(DataFolder().parent_path().string()); }

    GameProbe& MakeGame(const std::wstring& installPath = InstallPath()) {
        game_ = GameProbe::Make(installPath);
        return *game_;
    }

    // From the logos (and on a first run the comic) through the loading, with every
    // resource loaded at once: the menus' first window is open.
    GameProbe& MakeGameWithWindows() {
        GameProbe& game = MakeGame();
        game.Report(game.logosWindow_, GameFramework::WindowResult::Finished);
        if (game.introductionWindow_) game.Report(game.introductionWindow_, GameFramework::WindowResult::Finished);
        game.GetGameData()->LoadAll();
        game.Report(game.gameLoadingWindow_, GameFramework::WindowResult::Finished);
        return game;
    }

    std::unique_ptr<GameProbe> game_;
};

// The same under the test run's X server, running the game's own frames on the virtual
// clock, in a window rather than over the whole display.
class GameObjectSdlFixture : public GameObjectFixture {
protected:
    void SetUp() override {
        // Mesa's shader cache writer, still busy when the program ends, can crash the leak
        // checker's walk over the threads.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        if (!realClock_) platform::seam::UseVirtualClock();
        GameObjectFixture::SetUp();
        WriteSettings("v_fullscreen 0\n");
    }

    // Set before SetUp, for a game timed as a player's: on the real clock.
    bool realClock_ = false;
};

}  // namespace gameobjecttest
