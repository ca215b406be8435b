// The game base's screen flow: one handler per window, turning the window's result into
// closing it, opening the next window from it and changing the game's state.

#include <vector>

#include "engine/gui/GUIManager.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameBase.h"
#include "framework/GameLogicBase.h"
#include "framework/HighScoresTable.h"
#include "framework/LevelEntry.h"
#include "framework/LevelManagerBase.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileLevelStatisticsBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/Tutorial.h"
#include "framework/windows/GUIContinueGameLogicWindowBase.h"
#include "framework/windows/GUIDeleteProfileWindowBase.h"
#include "framework/windows/GUIExitWindowBase.h"
#include "framework/windows/GUIGameCompleteWindowBase.h"
#include "framework/windows/GUIGameLogicGameExitWindowBase.h"
#include "framework/windows/GUIGameLogicMenuExitWindowBase.h"
#include "framework/windows/GUIGameLogicMenuWindowBase.h"
#include "framework/windows/GUIGameLogicPauseWindowBase.h"
#include "framework/windows/GUIGameLogicRestartWindowBase.h"
#include "framework/windows/GUIGameLogicWindowBase.h"
#include "framework/windows/GUIGameOverWindowBase.h"
#include "framework/windows/GUIHelpWindowBase.h"
#include "framework/windows/GUIHighScoresWindowBase.h"
#include "framework/windows/GUILevelCompleteWindowBase.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "framework/windows/GUILogosWindowBase.h"
#include "framework/windows/GUIMainMenuWindowBase.h"
#include "framework/windows/GUINewProfileWindowBase.h"
#include "framework/windows/GUIOptionsWindowBase.h"
#include "framework/windows/GUIProfileNameConflictWindowBase.h"
#include "framework/windows/GUIProfilesWindowBase.h"
#include "framework/windows/GUIRenameProfileWindowBase.h"
#include "framework/windows/GUIStageCompleteWindowBase.h"
#include "framework/windows/GUIStartGameLogicWindowBase.h"
#include "framework/windows/GUIWelcomeWindowBase.h"
#include "tools/DataKeeper.h"

namespace GameFramework {

namespace {

// Closes the window and opens the next one from `source`.
void Switch(GUIFrameworkWindow* from, GUIFrameworkWindow* to, WindowId source) {
    // The source id tells the opened window which window led to it; the window closes before the
    // next one opens.
    from->Close();
    to->Open(source);
}

// A game in progress ends, saved at once.
void EndGameInProgress(ProfileBase& profile) {
    // Returns early so that nothing is saved when no game is in progress.
    if (!profile.IsGameInProgress()) return;
    profile.SetGameInProgress(false);
    profile.Save();
}

// Formats a key as "stage-level", so stage 2, level 5 gives "2-5" for the warnings below.
std::string KeyText(const LevelKey& key) {
    return Vantor::ToString(static_cast<unsigned int>(key.stage), 0) + "-" +
           Vantor::ToString(static_cast<unsigned int>(key.level), 0);
}

}  // namespace

void GameBase::OnLogosWindow() {
    // Any other result leaves the logos window open, so this handler acts again on a later result.
    if (logosWindow_->GetResult() != WindowResult::Finished) return;
    logosWindow_->Close();
    gameLoadingWindow_->OpenWith(WindowId::Logos, gameData_);
}

void GameBase::OnGameLoadingWindow() {
    if (gameLoadingWindow_->GetResult() != WindowResult::Finished) return;
    gameLoadingWindow_->Close();
    // The remaining windows are created only once the game data has finished loading, so none of
    // them exist before this point.
    CreateWindows();
    // Without any profile the player starts at the welcome window; otherwise the main menu opens.
    if (profileManager_->GetProfiles().empty())
        welcomeWindow_->Open(WindowId::GameLoading);
    else
        mainMenuWindow_->Open(WindowId::GameLoading);
    cursor_->Show(true);
}

void GameBase::OnWelcomeWindow() {
    switch (welcomeWindow_->GetResult()) {
    case WindowResult::GoToMainMenu: Switch(welcomeWindow_, mainMenuWindow_, WindowId::Welcome); break;
    case WindowResult::GoToExit: Switch(welcomeWindow_, exitWindow_, WindowId::Welcome); break;
    default: break;
    }
}

void GameBase::OnExitWindow() {
    switch (exitWindow_->GetResult()) {
    case WindowResult::GoToWelcome: Switch(exitWindow_, welcomeWindow_, WindowId::Exit); break;
    case WindowResult::GoToMainMenu: Switch(exitWindow_, mainMenuWindow_, WindowId::Exit); break;
    case WindowResult::GoToNewProfile:
        exitWindow_->Close();
        // The new-profile window gets false from here and from the name conflict window, and true
        // from the profiles and delete windows.
        newProfileWindow_->OpenWith(WindowId::Exit, false);
        break;
    // No window is closed here; the engine is only asked to exit.
    case WindowResult::QuitProgram: engine_->RequestExit(); break;
    default: break;
    }
}

void GameBase::OnMainMenuWindow() {
    switch (mainMenuWindow_->GetResult()) {
    case WindowResult::GoToExit: Switch(mainMenuWindow_, exitWindow_, WindowId::MainMenu); break;
    case WindowResult::GoToProfiles: Switch(mainMenuWindow_, profilesWindow_, WindowId::MainMenu); break;
    case WindowResult::GoToHighScores:
        mainMenuWindow_->Close();
        // With nullptr no entry is handed over; ShowFinalScore passes the inserted entry instead,
        // which is also nullptr when the score did not stay in the table.
        highScoresWindow_->OpenWith(WindowId::MainMenu, nullptr);
        break;
    case WindowResult::GoToOptions: Switch(mainMenuWindow_, optionsWindow_, WindowId::MainMenu); break;
    case WindowResult::GoToHelp: Switch(mainMenuWindow_, helpWindow_, WindowId::MainMenu); break;
    case WindowResult::Play: {
        ProfileBase* profile = ProfileFor(mainMenuWindow_, WindowId::MainMenu, "main menu");
        // ProfileFor has already reopened the welcome window, so the handler only returns.
        if (!profile) return;
        mainMenuWindow_->Close();
        // A game in progress leads to the continue window, which chooses between keeping and
        // resetting progress; otherwise progress is reset at once.
        if (profile->IsGameInProgress()) {
            continueGameLogicWindow_->Open(WindowId::MainMenu);
        } else {
            profile->ResetGameProgress();
            startGameLogicWindow_->Open(WindowId::MainMenu);
        }
        break;
    }
    default: break;
    }
}

void GameBase::OnProfilesWindow() {
    switch (profilesWindow_->GetResult()) {
    case WindowResult::GoToMainMenu: Switch(profilesWindow_, mainMenuWindow_, WindowId::Profiles); break;
    case WindowResult::GoToNewProfile:
        profilesWindow_->Close();
        newProfileWindow_->OpenWith(WindowId::Profiles, true);
        break;
    case WindowResult::GoToRenameProfile:
        profilesWindow_->Close();
        // The selected name is read after Close, so the profiles window must still hold it when
        // closed.
        renameProfileWindow_->OpenWith(WindowId::Profiles, true, profilesWindow_->GetProfileName());
        break;
    case WindowResult::GoToDeleteProfile:
        profilesWindow_->Close();
        deleteProfileWindow_->OpenWith(WindowId::Profiles, profilesWindow_->GetProfileName());
        break;
    default: break;
    }
}

void GameBase::OnGameLogicLoadingWindow() {
    if (gameLogicLoadingWindow_->GetResult() != WindowResult::Finished) return;
    // This is reached after OnStartGameLogicWindow has built levelData_ through LoadLevel.
    ProfileBase* profile = ProfileFor(gameLogicLoadingWindow_, WindowId::GameLogicLoading, "level loading");
    if (!profile) return;
    gameLogicLoadingWindow_->Close();
    cursor_->Show(true);
    // Falls back to the first level when the profile points at a level the manager lacks.
    const LevelKey key = PlayableLevelOf(*profile);
    // The old level logic is deleted before a new one is made; deleting nullptr does nothing.
    delete gameLogic_;
    // The logic starts from the profile's stored progress, which OnLevelWon updates after each won
    // level.
    gameLogic_ = CreateGameLogic(levelManager_->GetStage(key.stage), levelManager_->GetLevel(key),
                                 profile->GetProgress());
    gameLogicWindow_->OpenWith(WindowId::GameLogicLoading, gameLogic_);
}

void GameBase::OnNewProfileWindow() {
    switch (newProfileWindow_->GetResult()) {
    case WindowResult::NameAlreadyUsed:
        Switch(newProfileWindow_, profileNameConflictWindow_, WindowId::NewProfile);
        break;
    case WindowResult::GoToProfiles: Switch(newProfileWindow_, profilesWindow_, WindowId::NewProfile); break;
    case WindowResult::GoToExit: Switch(newProfileWindow_, exitWindow_, WindowId::NewProfile); break;
    default: break;
    }
}

void GameBase::OnRenameProfileWindow() {
    switch (renameProfileWindow_->GetResult()) {
    case WindowResult::NameAlreadyUsed:
        Switch(renameProfileWindow_, profileNameConflictWindow_, WindowId::RenameProfile);
        break;
    case WindowResult::GoToProfiles: Switch(renameProfileWindow_, profilesWindow_, WindowId::RenameProfile); break;
    default: break;
    }
}

void GameBase::OnDeleteProfileWindow() {
    switch (deleteProfileWindow_->GetResult()) {
    case WindowResult::GoToProfiles: Switch(deleteProfileWindow_, profilesWindow_, WindowId::DeleteProfile); break;
    case WindowResult::GoToNewProfile:
        deleteProfileWindow_->Close();
        newProfileWindow_->OpenWith(WindowId::DeleteProfile, true);
        break;
    default: break;
    }
}

void GameBase::OnProfileNameConflictWindow() {
    switch (profileNameConflictWindow_->GetResult()) {
    case WindowResult::GoToNewProfile:
        profileNameConflictWindow_->Close();
        newProfileWindow_->OpenWith(WindowId::ProfileNameConflict, false);
        break;
    case WindowResult::GoToRenameProfile:
        profileNameConflictWindow_->Close();
        // After a conflict the rename window is reopened with false and an empty name.
        renameProfileWindow_->OpenWith(WindowId::ProfileNameConflict, false, L"");
        break;
    default: break;
    }
}

void GameBase::OnStartGameLogicWindow() {
    switch (startGameLogicWindow_->GetResult()) {
    case WindowResult::GoToMainMenu:
        Switch(startGameLogicWindow_, mainMenuWindow_, WindowId::StartGameLogic);
        break;
    case WindowResult::Play:
        // The profile must be checked before LoadLevel, because LoadLevel dereferences the current
        // profile without testing it.
        if (!ProfileFor(startGameLogicWindow_, WindowId::StartGameLogic, "start")) return;
        LoadLevel();
        startGameLogicWindow_->Close();
        // The loading window gets the level data LoadLevel has just created.
        gameLogicLoadingWindow_->OpenWith(WindowId::StartGameLogic, levelData_);
        break;
    default: break;
    }
}

void GameBase::OnContinueGameLogicWindow() {
    switch (continueGameLogicWindow_->GetResult()) {
    case WindowResult::ContinueGame:
        // Continuing keeps the profile's progress and current level, so the start window resumes
        // where the game stopped.
        Switch(continueGameLogicWindow_, startGameLogicWindow_, WindowId::ContinueGameLogic);
        break;
    case WindowResult::GoToStart: {
        ProfileBase* profile = ProfileFor(continueGameLogicWindow_, WindowId::ContinueGameLogic, "continue");
        if (!profile) return;
        // Starting over ends the saved game in progress and resets progress before the start
        // window opens.
        EndGameInProgress(*profile);
        profile->ResetGameProgress();
        Switch(continueGameLogicWindow_, startGameLogicWindow_, WindowId::ContinueGameLogic);
        break;
    }
    case WindowResult::GoToMainMenu:
        Switch(continueGameLogicWindow_, mainMenuWindow_, WindowId::ContinueGameLogic);
        break;
    default: break;
    }
}

void GameBase::OnHighScoresWindow() {
    if (highScoresWindow_->GetResult() == WindowResult::GoToMainMenu)
        Switch(highScoresWindow_, mainMenuWindow_, WindowId::HighScores);
}

void GameBase::OnOptionsWindow() {
    if (optionsWindow_->GetResult() == WindowResult::GoToMainMenu)
        Switch(optionsWindow_, mainMenuWindow_, WindowId::Options);
}

void GameBase::OnHelpWindow() {
    if (helpWindow_->GetResult() == WindowResult::GoToMainMenu) Switch(helpWindow_, mainMenuWindow_, WindowId::Help);
}

void GameBase::OnGameLogicWindow() {
    switch (gameLogicWindow_->GetResult()) {
    // Each overlay opens only when CanOpenOverLevel allows it; otherwise the result is ignored.
    case WindowResult::GoToLevelMenu: OpenOverLevel(gameLogicMenuWindow_); break;
    case WindowResult::Pause: OpenOverLevel(gameLogicPauseWindow_); break;
    case WindowResult::GoToExit: OpenOverLevel(gameLogicGameExitWindow_); break;
    default: break;
    }
}

void GameBase::OnGameLogicPauseWindow() {
    // Other results leave the pause window open.
    if (gameLogicPauseWindow_->GetResult() == WindowResult::ResumeLevel) ResumeLevel(gameLogicPauseWindow_, "pause");
}

void GameBase::OnGameLogicMenuWindow() {
    switch (gameLogicMenuWindow_->GetResult()) {
    case WindowResult::ResumeLevel: ResumeLevel(gameLogicMenuWindow_, "level menu"); break;
    case WindowResult::GoToLeaveLevel:
        Switch(gameLogicMenuWindow_, gameLogicMenuExitWindow_, WindowId::GameLogicMenu);
        break;
    case WindowResult::GoToRestart:
        Switch(gameLogicMenuWindow_, gameLogicRestartWindow_, WindowId::GameLogicMenu);
        break;
    default: break;
    }
}

void GameBase::OnGameLogicMenuExitWindow() {
    switch (gameLogicMenuExitWindow_->GetResult()) {
    case WindowResult::GoToLevelMenu:
        Switch(gameLogicMenuExitWindow_, gameLogicMenuWindow_, WindowId::GameLogicMenuExit);
        break;
    case WindowResult::GoToMainMenu:
        // Leaving ends the level, deleting its logic, before the main menu or start window opens.
        LeaveLevel(gameLogicMenuExitWindow_, mainMenuWindow_, WindowId::GameLogicMenuExit);
        break;
    case WindowResult::GoToStart:
        LeaveLevel(gameLogicMenuExitWindow_, startGameLogicWindow_, WindowId::GameLogicMenuExit);
        break;
    default: break;
    }
}

void GameBase::OnGameLogicRestartWindow() {
    switch (gameLogicRestartWindow_->GetResult()) {
    case WindowResult::GoToLevelMenu:
        Switch(gameLogicRestartWindow_, gameLogicMenuWindow_, WindowId::GameLogicRestart);
        break;
    // The restart window can also lead on to game over, and game over back to the restart window.
    case WindowResult::GoToGameOver:
        Switch(gameLogicRestartWindow_, gameOverWindow_, WindowId::GameLogicRestart);
        break;
    case WindowResult::GoToStart:
        LeaveLevel(gameLogicRestartWindow_, startGameLogicWindow_, WindowId::GameLogicRestart);
        break;
    default: break;
    }
}

void GameBase::OnGameLogicGameExitWindow() {
    switch (gameLogicGameExitWindow_->GetResult()) {
    case WindowResult::ResumeLevel: ResumeLevel(gameLogicGameExitWindow_, "quit from level"); break;
    case WindowResult::QuitProgram: engine_->RequestExit(); break;
    default: break;
    }
}

void GameBase::OnLevelWon() {
    // A null window means no window is closed if the profile is missing; the level is still ended
    // by ProfileFor.
    ProfileBase* profile = ProfileFor(nullptr, WindowId::GameLogic, "level won");
    if (!profile) return;
    // The level window stops taking input while the level complete window shows; the logic stays
    // alive so later windows can read it.
    gameLogicWindow_->SetActive(false);
    const LevelKey played = gameLogic_->GetLevelEntry()->key;
    const LevelKey next = levelManager_->GetNextLevel(played);
    // GetNextLevel returns the played key itself at the end of the game, so next == played marks
    // the last level.
    const bool last = next == played;
    profile->SetCurrentLevel(next);
    profile->SetMaxLevel(next, last);
    profile->SetProgress(static_cast<std::uint8_t>(gameLogic_->GetProgress()));
    profile->AddGameScore(gameLogic_->GetScore());
    gameLogic_->SetScore(0);
    // On the last level the game in progress ends; otherwise it is marked in progress and saved
    // once, the first time it is set.
    if (last) {
        EndGameInProgress(*profile);
    } else if (!profile->IsGameInProgress()) {
        profile->SetGameInProgress(true);
        profile->Save();
    }
    // The best time is recorded under the played level, not under the next one stored in the
    // profile.
    profileManager_->RecordBestTime(played, profile->GetName(), profile->GetMode(), gameLogic_->GetTime());
    ProfileLevelStatisticsBase* statistics = profile->CreateLevelStatistics();
    FillLevelStatistics(*statistics);
    profile->AddLevelStatistics(statistics);
    // The level is not ended here; LeaveLevel ends it when the level complete or stage complete
    // window moves on.
    levelCompleteWindow_->OpenWith(WindowId::GameLogic, played, gameLogic_->GetTime());
}

void GameBase::OnReturnToPreviousLevel() {
    ProfileBase* profile = ProfileFor(nullptr, WindowId::MainMenu, "return to the previous level");
    if (!profile) return;
    // Only a running level can give a previous level; without one the current level is kept and
    // only the start window opens.
    if (LevelLogicFor("return to the previous level")) {
        profile->SetCurrentLevel(levelManager_->GetPreviousLevel(gameLogic_->GetLevelEntry()->key));
        EndLevel();
    }
    startGameLogicWindow_->Open(WindowId::MainMenu);
}

// The window id given here is the one the welcome window opens with if no profile exists.
void GameBase::OnLevelLost() {
    ProfileBase* profile = ProfileFor(nullptr, WindowId::GameLogic, "level lost");
    if (!profile) return;
    gameLogicWindow_->SetActive(false);
    // Ending the game in progress makes the next Play from the main menu reset progress instead of
    // offering to continue.
    EndGameInProgress(*profile);
    // The level logic stays alive under the game over window, so its unbanked score can be added
    // there.
    gameOverWindow_->Open(WindowId::GameLogic);
}

void GameBase::OnLevelCompleteWindow() {
    switch (levelCompleteWindow_->GetResult()) {
    case WindowResult::GoToStart:
        LeaveLevel(levelCompleteWindow_, startGameLogicWindow_, WindowId::LevelComplete);
        break;
    case WindowResult::GoToStageComplete: {
        // Without a level logic the stage is the one of the level the window was opened for.
        const GameLogicBase* logic = LevelLogicFor("level complete");
        const LevelKey played = logic ? logic->GetLevelEntry()->key : levelCompleteWindow_->GetLevel();
        // The level is read before the window closes, and the level logic is not ended here.
        levelCompleteWindow_->Close();
        stageCompleteWindow_->OpenWith(WindowId::LevelComplete, played);
        break;
    }
    default: break;
    }
}

void GameBase::OnStageCompleteWindow() {
    switch (stageCompleteWindow_->GetResult()) {
    case WindowResult::GoToStart:
        LeaveLevel(stageCompleteWindow_, startGameLogicWindow_, WindowId::StageComplete);
        break;
    case WindowResult::GoToGameComplete:
        // The level is ended before the game complete window opens.
        LeaveLevel(stageCompleteWindow_, gameCompleteWindow_, WindowId::StageComplete);
        break;
    default: break;
    }
}

void GameBase::OnGameCompleteWindow() {
    if (gameCompleteWindow_->GetResult() != WindowResult::Finished) return;
    ProfileBase* profile = ProfileFor(gameCompleteWindow_, WindowId::GameComplete, "game complete");
    if (!profile) return;
    gameCompleteWindow_->Close();
    // Only the profile's game score counts here, since OnLevelWon banked every won level's score
    // into it.
    ShowFinalScore(*profile, profile->GetGameScore(), WindowId::GameComplete);
}

void GameBase::OnGameOverWindow() {
    switch (gameOverWindow_->GetResult()) {
    case WindowResult::Finished: {
        ProfileBase* profile = ProfileFor(gameOverWindow_, WindowId::GameOver, "game over");
        if (!profile) return;
        gameOverWindow_->Close();
        const GameLogicBase* logic = LevelLogicFor("game over");
        // The running level's score, not yet banked, is added to the profile's game score;
        // EndLevel comes after, since it deletes the logic read here.
        ShowFinalScore(*profile, profile->GetGameScore() + (logic ? logic->GetScore() : 0), WindowId::GameOver);
        EndLevel();
        break;
    }
    // The level stays alive while the restart window shows.
    case WindowResult::GoToRestart: Switch(gameOverWindow_, gameLogicRestartWindow_, WindowId::GameOver); break;
    default: break;
    }
}

// Order matters: the source window closes, the level ends, then the next window opens.
void GameBase::LeaveLevel(GUIFrameworkWindow* from, GUIFrameworkWindow* to, WindowId source) {
    from->Close();
    EndLevel();
    to->Open(source);
}

// Resetting gameLogic_ to nullptr lets ProfileFor, LevelLogicFor and the handlers above see that
// no level runs.
void GameBase::EndLevel() {
    gameLogicWindow_->Close();
    delete gameLogic_;
    gameLogic_ = nullptr;
}

void GameBase::LoadLevel() {
    // Level data is kept one step back: the data before the previous one is deleted, the current
    // becomes the previous, and new data is built.
    delete previousLevelData_;
    previousLevelData_ = levelData_;
    // Precondition: a current profile exists, since it is dereferenced without a check.
    const LevelKey key = PlayableLevelOf(*profileManager_->GetCurrentProfile());
    levelData_ = CreateGameLogicData(levelManager_->GetStage(key.stage), levelManager_->GetLevel(key));
    std::vector<std::wstring> lists;
    levelManager_->GetLevelResourceLists(key, lists);
    // Each resource list the manager names for this level is loaded into the new level data.
    for (const std::wstring& list : lists) levelData_->LoadResourceList(list, false);
}

// Returns the current profile, or recovers: logs an error, closes the given window if any, ends a
// running level and opens the welcome window with id. Callers must return at once on nullptr.
ProfileBase* GameBase::ProfileFor(GUIFrameworkWindow* window, WindowId id, const char* handler) {
    ProfileBase* profile = profileManager_->GetCurrentProfile();
    if (profile) return profile;
    Vantor::MessageManager::Instance()->PrintError(std::string("Screen flow (") + handler +
                                                   "): no current profile, back to the welcome window");
    if (window) window->Close();
    if (gameLogic_) EndLevel();
    welcomeWindow_->Open(id);
    return nullptr;
}

GameLogicBase* GameBase::LevelLogicFor(const char* handler) {
    // Only logs; callers test the returned pointer and skip the level step when it is nullptr.
    if (!gameLogic_)
        Vantor::MessageManager::Instance()->PrintError(std::string("Screen flow (") + handler + "): no level runs");
    return gameLogic_;
}

LevelKey GameBase::PlayableLevelOf(ProfileBase& profile) {
    const LevelKey key = profile.GetCurrentLevel();
    // A profile at level 3-7 when the manager has no such level is moved to the first level; the
    // change is not saved here.
    if (levelManager_->GetLevel(key)) return key;
    const LevelKey first = levelManager_->GetFirstLevel();
    Vantor::MessageManager::Instance()->PrintWarning("Screen flow: the profile's level " + KeyText(key) +
                                                     " does not exist, playing from level " + KeyText(first));
    profile.SetCurrentLevel(first);
    return first;
}

void GameBase::ShowFinalScore(ProfileBase& profile, std::int32_t score, WindowId id) {
    // A zero score skips the table and goes straight to the main menu.
    if (score == 0) {
        mainMenuWindow_->Open(id);
        return;
    }
    // The profile's mode is the table's key, so each mode keeps its own list; Insert returns
    // nullptr when the score falls beyond the table's limit.
    highScoresWindow_->OpenWith(id, highScoresTable_->Insert(profile.GetName(), profile.GetMode(), score));
}

bool GameBase::CanOpenOverLevel() const {
    // The display's results are answered a frame late. A level that has ended since is
    // answered later in this pass; a hint that has started since takes the mouse, at once
    // or in the tutorial window's next update.
    if (gameLogic_ && gameLogic_->GetState() != LevelState::Running) return false;
    // An overlay is also refused while the tutorial is active or any window holds exclusive input.
    return !(tutorial_ && tutorial_->IsActive()) && Vantor::GUIManager::Instance()->GetExclusiveInputList().empty();
}

void GameBase::OpenOverLevel(GUIFrameworkWindow* window) {
    if (!CanOpenOverLevel()) return;
    // The level window is deactivated and the logic paused while the overlay shows; ResumeLevel
    // undoes both steps.
    gameLogicWindow_->SetActive(false);
    window->Open(WindowId::GameLogic);
    if (GameLogicBase* logic = LevelLogicFor("level display")) logic->Pause(true);
}

void GameBase::ResumeLevel(GUIFrameworkWindow* window, const char* handler) {
    window->Close();
    gameLogicWindow_->SetActive(true);
    // Without a running level the window still closes and the level window is reactivated.
    if (GameLogicBase* logic = LevelLogicFor(handler)) logic->Pause(false);
}

}  // namespace GameFramework
