#pragma once
// The game object opened to the tests: its windows and objects, a dispatch pass as the
// frame runs it, and a window's result set directly and answered.

#include <memory>
#include <string>

#include "framework/GUIFrameworkWindow.h"
#include "framework/windows/GUIContinueGameLogicWindowBase.h"
#include "framework/windows/GUIExitWindowBase.h"
#include "framework/windows/GUIGameLogicGameExitWindowBase.h"
#include "framework/windows/GUIGameLogicMenuExitWindowBase.h"
#include "framework/windows/GUIGameLogicMenuWindowBase.h"
#include "framework/windows/GUIGameLogicPauseWindowBase.h"
#include "framework/windows/GUIGameLogicRestartWindowBase.h"
#include "framework/windows/GUIGameLogicWindowBase.h"
#include "framework/windows/GUIGameOverWindowBase.h"
#include "framework/windows/GUIHighScoresWindowBase.h"
#include "framework/windows/GUILevelCompleteWindowBase.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "framework/windows/GUILogosWindowBase.h"
#include "framework/windows/GUIMainMenuWindowBase.h"
#include "framework/windows/GUIStageCompleteWindowBase.h"
#include "framework/windows/GUIStartGameLogicWindowBase.h"
#include "framework/windows/GUITutorialWindowBase.h"
#include "framework/windows/GUIWelcomeWindowBase.h"
#include "game/Game.h"
#include "game/screens/GUIIntroductionWindow.h"

namespace gameobjecttest {

class GameProbe : public Morvane::Game {
public:
    using Game::Game;

    static constexpr const wchar_t* kMaker = L"Dremlock";
    static constexpr const wchar_t* kGameName = L"Morvane";

    // The game as the loader makes it, over the installation in the folder.
    static std::unique_ptr<GameProbe> Make(const std::wstring& installPath) {
        return std::make_unique<GameProbe>(kMaker, kGameName, 102, L"SOFTWARE\\Dremlock\\Morvane", installPath,
                                           L"default", 0u);
    }

    using GameBase::continueGameLogicWindow_;
    using GameBase::exitWindow_;
    using GameBase::gameLoadingWindow_;
    using GameBase::gameLogicGameExitWindow_;
    using GameBase::gameLogicLoadingWindow_;
    using GameBase::gameLogicMenuExitWindow_;
    using GameBase::gameLogicMenuWindow_;
    using GameBase::gameLogicPauseWindow_;
    using GameBase::gameLogicRestartWindow_;
    using GameBase::gameLogicWindow_;
    using GameBase::gameOverWindow_;
    using GameBase::guiSoundManager_;
    using GameBase::highScoresWindow_;
    using GameBase::levelCompleteWindow_;
    using GameBase::logosWindow_;
    using GameBase::mainMenuWindow_;
    using GameBase::optionsWindow_;
    using GameBase::profilesWindow_;
    using GameBase::stageCompleteWindow_;
    using GameBase::startGameLogicWindow_;
    using GameBase::tutorialWindow_;
    using GameBase::welcomeWindow_;
    using Game::dayCompleteWindow_;
    using Game::finalWindow_;
    using Game::houseWindow_;
    using Game::introductionWindow_;
    using Game::mechanicWindow_;
    using Game::meetingWindow_;
    using Game::menuBackground_;
    using Game::menuWindowManager_;
    using Game::resetProfileWindow_;
    using Game::upgradeWindow_;

    // One dispatch pass and the reset after it, as the frame runs them.
    void Pass() {
        DispatchWindowResults();
        ResetWindowResults();
    }
    // The window reports the result, which the next pass answers.
    void Report(GameFramework::GUIFrameworkWindow* window, GameFramework::WindowResult result) {
        window->Report(result);
        Pass();
    }
};

}  // namespace gameobjecttest
