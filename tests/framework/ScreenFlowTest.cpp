// The screen flow's routing: for every window and every result it knows, which window
// closes, which opens from which window with which arguments, and what changes in the
// level, the level data, the profile, the high scores and the exit command; results a
// handler does not know change nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/GUIManager.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/HighScoreEntry.h"
#include "framework/Tutorial.h"
#include "framework/windows/GUIDeleteProfileWindowBase.h"
#include "framework/windows/GUIHighScoresWindowBase.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "framework/windows/GUINewProfileWindowBase.h"
#include "framework/windows/GUIProfilesWindowBase.h"
#include "framework/windows/GUIRenameProfileWindowBase.h"
#include "framework/windows/GUIStageCompleteWindowBase.h"
#include "tests/framework/ScreenFlowFixture.h"

namespace {

using frameworktest::FlowState;
using frameworktest::TestGame;
using GameFramework::LevelKey;
using GameFramework::LevelState;
using GameFramework::WindowId;
using GameFramework::WindowResult;
using R = GameFramework::WindowResult;

// What a step changes besides the windows shown.
enum Change : unsigned {
    // Each value is one bit so a row can combine changes, as kNewGame | kEndsGame and kHighScore |
    // kEndsLevel do; kNothing leaves every level and profile check comparing after with before.
    kNothing = 0,
    kEndsLevel = 1,       // the level logic is gone
    kMakesLevel = 2,      // a new level logic runs
    kPausesLevel = 4,     // paused, the level display inactive
    kResumesLevel = 8,    // running, the level display active
    // With this bit the level data after the step must be non-null and differ from the pointer
    // before it; without it the pointer must not change at all.
    kMakesLevelData = 16,
    kNewGame = 32,        // progress and game score of a new game, in memory
    kEndsGame = 64,       // the game-in-progress flag cleared and saved
    kHighScore = 128,     // one entry more
    // Compared for equality with the exit flag after dispatch, so every row without this bit also
    // checks that no exit was asked for.
    kExits = 256,
};

// Where the row starts: no level, a running level under its display, or a level paused
// under a window opened over the display.
enum class Level { None, Running, Paused };

// One row of the routing table: the window that reports, the result it reports, the window
// expected to open, and the state the step starts from.
struct Route {
    const char* window;
    WindowResult result;
    const char* opens;  // null: none
    // Printed as an integer in the journal's "open <name> from <source>" entry; rows that open
    // nothing pass WindowId{0}, which is never compared.
    WindowId source;
    unsigned changes = kNothing;
    Level level = Level::None;
    // False where the reporting window is expected to stay shown: level_display under the window
    // it opens, and the rows that quit the program.
    bool closes = true;
    // Written into the profile by Arrange before the step, so it selects between the twin rows of
    // main_menu's Play and continue's GoToStart.
    bool gameInProgress = true;
    // The arguments the opened window got.
    std::function<void(const TestGame&)> arguments = nullptr;
};

// Looks a window up by name and views it as the given class so argument checks can call that
// class's getters; the named window must exist and be of that class.
template <class Window>
const Window& As(const TestGame& game, const char* name) {
    return *dynamic_cast<const Window*>(game.FindWindow(name));
}

const std::vector<Route>& Routes() {
    // Some rows share a window and result and differ only in gameInProgress. main_menu's Play
    // opens continue when a game is in progress, and start with a new game when not. continue's
    // GoToStart adds kEndsGame only when a game is in progress.
    static const std::vector<Route> routes{
        {"welcome", R::GoToMainMenu, "main_menu", WindowId::Welcome},
        {"welcome", R::GoToExit, "exit", WindowId::Welcome},
        {"exit", R::GoToWelcome, "welcome", WindowId::Exit},
        {"exit", R::GoToMainMenu, "main_menu", WindowId::Exit},
        {"exit", R::GoToNewProfile, "new_profile", WindowId::Exit, kNothing, Level::None, true, true,
         [](const TestGame& game) {
             // From the exit window the new profile window is not asked to clear; the rows from
             // profiles and delete_profile expect a clear.
             EXPECT_FALSE(As<GameFramework::GUINewProfileWindowBase>(game, "new_profile").IsClearRequested());
         }},
        {"exit", R::QuitProgram, nullptr, WindowId{0}, kExits, Level::None, false},
        {"main_menu", R::GoToExit, "exit", WindowId::MainMenu},
        {"main_menu", R::GoToProfiles, "profiles", WindowId::MainMenu},
        {"main_menu", R::GoToHighScores, "high_scores", WindowId::MainMenu, kNothing, Level::None, true, true,
         [](const TestGame& game) {
             // The main menu opens high scores with no entry to highlight; only the game_complete
             // and game_over rows pass one.
             EXPECT_EQ(nullptr, As<GameFramework::GUIHighScoresWindowBase>(game, "high_scores").GetEntryToShow());
         }},
        {"main_menu", R::GoToOptions, "options", WindowId::MainMenu},
        {"main_menu", R::GoToHelp, "help", WindowId::MainMenu},
        {"main_menu", R::Play, "continue", WindowId::MainMenu},
        {"main_menu", R::Play, "start", WindowId::MainMenu, kNewGame, Level::None, true, false},
        {"profiles", R::GoToMainMenu, "main_menu", WindowId::Profiles},
        {"profiles", R::GoToNewProfile, "new_profile", WindowId::Profiles, kNothing, Level::None, true, true,
         [](const TestGame& game) {
             // Opened from the profiles list, the new profile window is asked to start empty.
             EXPECT_TRUE(As<GameFramework::GUINewProfileWindowBase>(game, "new_profile").IsClearRequested());
         }},
        {"profiles", R::GoToRenameProfile, "rename_profile", WindowId::Profiles, kNothing, Level::None, true, true,
         [](const TestGame& game) {
             // Arrange set the profiles window's name to Bob, so rename and delete both receive
             // that name.
             EXPECT_EQ(L"Bob", As<GameFramework::GUIRenameProfileWindowBase>(game, "rename_profile").GetProfileName());
         }},
        {"profiles", R::GoToDeleteProfile, "delete_profile", WindowId::Profiles, kNothing, Level::None, true, true,
         [](const TestGame& game) {
             EXPECT_EQ(L"Bob", As<GameFramework::GUIDeleteProfileWindowBase>(game, "delete_profile").GetProfileName());
         }},
        {"level_loading", R::Finished, "level_display", WindowId::GameLogicLoading, kMakesLevel, Level::None, true,
         true,
         [](const TestGame& game) {
             // The display must be handed the very logic the game now owns, not a copy or an older
             // one.
             EXPECT_EQ(game.GetGameLogic(),
                       As<GameFramework::GUIGameLogicWindowBase>(game, "level_display").GetGameLogic());
             // The key comes from the current level Arrange stored in Ann's profile, since the row
             // starts with no level.
             EXPECT_EQ((LevelKey{0, 1}), game.GetGameLogic()->GetLevelEntry()->key);
             // Arrange set progress 4 and saved it, so the new logic takes the profile's progress
             // rather than kStartProgress.
             EXPECT_EQ(4, game.GetGameLogic()->GetProgress()) << "the profile's";
             // The cursor shows once the level display has opened.
             EXPECT_TRUE(game.GetCursor()->IsShown());
         }},
        {"new_profile", R::NameAlreadyUsed, "name_conflict", WindowId::NewProfile},
        {"new_profile", R::GoToProfiles, "profiles", WindowId::NewProfile},
        {"new_profile", R::GoToExit, "exit", WindowId::NewProfile},
        {"rename_profile", R::NameAlreadyUsed, "name_conflict", WindowId::RenameProfile},
        {"rename_profile", R::GoToProfiles, "profiles", WindowId::RenameProfile},
        {"delete_profile", R::GoToProfiles, "profiles", WindowId::DeleteProfile},
        {"delete_profile", R::GoToNewProfile, "new_profile", WindowId::DeleteProfile, kNothing, Level::None, true, true,
         [](const TestGame& game) {
             // Coming from delete_profile, the form is cleared as it is from the profiles list.
             EXPECT_TRUE(As<GameFramework::GUINewProfileWindowBase>(game, "new_profile").IsClearRequested());
         }},
        {"name_conflict", R::GoToNewProfile, "new_profile", WindowId::ProfileNameConflict, kNothing, Level::None, true,
         true,
         [](const TestGame& game) {
             // Returning from a name conflict keeps what was typed, so no clear is asked for.
             EXPECT_FALSE(As<GameFramework::GUINewProfileWindowBase>(game, "new_profile").IsClearRequested());
         }},
        {"name_conflict", R::GoToRenameProfile, "rename_profile", WindowId::ProfileNameConflict, kNothing,
         Level::None, true, true,
         [](const TestGame& game) {
             // Arrange opened rename_profile with Cid and closed it while the profiles window held
             // Bob. Cid here shows the conflict route reopens the window without taking the
             // profiles window's name.
             EXPECT_EQ(L"Cid", As<GameFramework::GUIRenameProfileWindowBase>(game, "rename_profile").GetProfileName())
                 << "the name of the last opening stays";
         }},
        {"start", R::GoToMainMenu, "main_menu", WindowId::StartGameLogic},
        {"start", R::Play, "level_loading", WindowId::StartGameLogic, kMakesLevelData, Level::None, true, true,
         [](const TestGame& game) {
             // The loading window is handed the level data this step created (kMakesLevelData) as
             // the keeper it fills.
             EXPECT_EQ(game.GetLevelData(), As<GameFramework::GUILoadingWindowBase>(game, "level_loading").GetDataKeeper());
         }},
        {"continue", R::ContinueGame, "start", WindowId::ContinueGameLogic},
        {"continue", R::GoToStart, "start", WindowId::ContinueGameLogic, kNewGame | kEndsGame},
        {"continue", R::GoToStart, "start", WindowId::ContinueGameLogic, kNewGame, Level::None, true, false},
        {"continue", R::GoToMainMenu, "main_menu", WindowId::ContinueGameLogic},
        {"high_scores", R::GoToMainMenu, "main_menu", WindowId::HighScores},
        {"options", R::GoToMainMenu, "main_menu", WindowId::Options},
        {"help", R::GoToMainMenu, "main_menu", WindowId::Help},
        {"level_display", R::GoToLevelMenu, "level_menu", WindowId::GameLogic, kPausesLevel, Level::Running, false},
        {"level_display", R::Pause, "pause", WindowId::GameLogic, kPausesLevel, Level::Running, false},
        {"level_display", R::GoToExit, "quit_from_level", WindowId::GameLogic, kPausesLevel, Level::Running, false},
        {"pause", R::ResumeLevel, nullptr, WindowId{0}, kResumesLevel, Level::Paused},
        {"level_menu", R::ResumeLevel, nullptr, WindowId{0}, kResumesLevel, Level::Paused},
        {"level_menu", R::GoToLeaveLevel, "leave_level", WindowId::GameLogicMenu, kNothing, Level::Paused},
        {"level_menu", R::GoToRestart, "restart", WindowId::GameLogicMenu, kNothing, Level::Paused},
        {"leave_level", R::GoToLevelMenu, "level_menu", WindowId::GameLogicMenuExit, kNothing, Level::Paused},
        {"leave_level", R::GoToMainMenu, "main_menu", WindowId::GameLogicMenuExit, kEndsLevel, Level::Paused},
        {"leave_level", R::GoToStart, "start", WindowId::GameLogicMenuExit, kEndsLevel, Level::Paused},
        {"restart", R::GoToLevelMenu, "level_menu", WindowId::GameLogicRestart, kNothing, Level::Paused},
        {"restart", R::GoToGameOver, "game_over", WindowId::GameLogicRestart, kNothing, Level::Paused},
        {"restart", R::GoToStart, "start", WindowId::GameLogicRestart, kEndsLevel, Level::Paused},
        {"quit_from_level", R::ResumeLevel, nullptr, WindowId{0}, kResumesLevel, Level::Paused},
        {"quit_from_level", R::QuitProgram, nullptr, WindowId{0}, kExits, Level::Paused, false},
        {"level_complete", R::GoToStart, "start", WindowId::LevelComplete, kEndsLevel, Level::Paused},
        {"level_complete", R::GoToStageComplete, "stage_complete", WindowId::LevelComplete, kNothing, Level::Paused,
         true, true,
         [](const TestGame& game) {
             // The finished stage is named by Ann's current level, (0, 1).
             EXPECT_EQ((LevelKey{0, 1}), As<GameFramework::GUIStageCompleteWindowBase>(game, "stage_complete").GetLevel());
         }},
        {"stage_complete", R::GoToStart, "start", WindowId::StageComplete, kEndsLevel, Level::Paused},
        {"stage_complete", R::GoToGameComplete, "game_complete", WindowId::StageComplete, kEndsLevel, Level::Paused},
        {"game_complete", R::Finished, "high_scores", WindowId::GameComplete, kHighScore, Level::None, true, true,
         [](const TestGame& game) {
             // This row starts with no level, so the entry carries only Ann's name and the game
             // score of 7 from Arrange.
             const GameFramework::HighScoreEntry* entry =
                 As<GameFramework::GUIHighScoresWindowBase>(game, "high_scores").GetEntryToShow();
             // ASSERT returns from the lambda before a null entry is dereferenced.
             ASSERT_NE(nullptr, entry);
             EXPECT_EQ(L"Ann", entry->name);
             EXPECT_EQ(7, entry->score);
         }},
        {"game_over", R::Finished, "high_scores", WindowId::GameOver, kHighScore | kEndsLevel, Level::Paused, true,
         true,
         [](const TestGame& game) {
             // This row starts with a paused level whose score Arrange set to 250, so the entry
             // holds 7 + 250 = 257.
             const GameFramework::HighScoreEntry* entry =
                 As<GameFramework::GUIHighScoresWindowBase>(game, "high_scores").GetEntryToShow();
             ASSERT_NE(nullptr, entry);
             EXPECT_EQ(7 + 250, entry->score) << "the game's score and the level's, not wrapped";
         }},
        {"game_over", R::GoToRestart, "restart", WindowId::GameOver, kNothing, Level::Paused},
    };
    // A function-local static, built on first use and shared by every test in this file.
    return routes;
}

// Arrange gives each row the same profile and level start; Dispatch stands for one frame's result
// handling.
class ScreenFlowTest : public frameworktest::ScreenFlowFixture {
protected:
    // The row's start: Ann at level (0, 1) with progress 4 and a game score of 7, the
    // row's window open (from the main menu) and the row's level.
    void Arrange(const Route& route) {
        // A fresh game per row; each row resets game_ at its end, so no state leaks between rows.
        MakeFlowGame();
        GameFramework::ProfileManagerBase* profiles = game_->GetProfileManager();
        // Bob gives the profiles, rename and delete windows a second profile whose name they can
        // carry.
        profiles->CreateProfileIfMissing(L"Bob");
        profiles->SelectProfile(profiles->FindProfile(kPlayer), true);
        frameworktest::TestProfile& ann = Profile();
        ann.SetCurrentLevel(LevelKey{0, 1});
        // Progress is reset before setting it, so the game score is exactly 7 whatever the profile
        // held before.
        ann.ResetGameProgress();
        ann.SetProgress(4);
        ann.AddGameScore(7);
        ann.SetGameInProgress(route.gameInProgress);
        // Saved before the step's snapshot, so this write is already in before.profileWrites and
        // only the step's own writes show in the difference.
        ann.Save();
        // Bob is the name the profiles window hands to rename_profile and delete_profile.
        dynamic_cast<GameFramework::GUIProfilesWindowBase&>(*game_->FindWindow("profiles")).SetProfileName(L"Bob");
        // Opening with Cid and closing again leaves the rename window remembering a name that
        // differs from the profiles window's Bob, which the name_conflict row relies on.
        dynamic_cast<GameFramework::GUIRenameProfileWindowBase&>(*game_->FindWindow("rename_profile"))
            .OpenWith(WindowId::Profiles, true, L"Cid");
        game_->FindWindow("rename_profile")->Close();
        if (route.level != Level::None) {
            // The level score of 250 is what the game_over row adds to the game score of 7.
            StartLevel(LevelKey{0, 1}).SetScore(250);
            if (route.level == Level::Paused) {
                // A paused start needs both the logic paused and the display inactive, which is
                // exactly what a kPausesLevel step produces, so kResumesLevel rows can check both
                // change back.
                game_->GetGameLogic()->Pause(true);
                dynamic_cast<GameFramework::GUIGameLogicWindowBase&>(*game_->FindWindow("level_display")).SetActive(false);
            }
        }
        // Every level_display row starts a running level, so that window is not opened here; every
        // other window is opened as if from the main menu.
        if (std::string(route.window) != "level_display") game_->FindWindow(route.window)->Open(WindowId::MainMenu);
        // The frame lets the opens take effect before the snapshot. Clearing the journal
        // afterwards leaves Entries("open ") holding only what the dispatch opens.
        game_->RunFrame();
        journal_.clear();
    }

    // One dispatch pass and its reset.
    void Dispatch() {
        // Results are reset after this one pass, so each report is handled once.
        // TheLevelLoadingWindowIsAnswered... instead runs a second pass without the reset.
        game_->DispatchWindowResults();
        game_->ResetWindowResults();
    }
};

// The result is printed as its integer value, since the enum has no printer.
std::string Describe(const Route& route) {
    return std::string(route.window) + " reporting " + std::to_string(static_cast<int>(route.result));
}

TEST_F(ScreenFlowTest, EveryRouteClosesOpensAndChangesWhatItsRowSays) {
    for (const Route& route : Routes()) {
        SCOPED_TRACE(Describe(route));
        Arrange(route);
        const FlowState before = Take();
        game_->FindWindow(route.window)->Report(route.result);
        Dispatch();
        const FlowState after = Take();

        // The expected shown set is derived from the row. For leave_level with GoToMainMenu, it
        // erases leave_level, inserts main_menu and, through kEndsLevel, erases level_display.
        std::set<std::string> shown = before.shown;
        if (route.closes) shown.erase(route.window);
        if (route.opens) shown.insert(route.opens);
        if (route.changes & kEndsLevel) shown.erase("level_display");
        if (route.changes & kMakesLevel) shown.insert("level_display");
        EXPECT_EQ(shown, after.shown);
        // Exactly one open is expected, with the row's source, and none when the row opens
        // nothing.
        const std::vector<std::string> opened = Entries("open ");
        if (route.opens) {
            EXPECT_EQ((std::vector<std::string>{std::string(route.opens) + " from " +
                                                 std::to_string(static_cast<int>(route.source))}),
                      opened);
            // Argument checks run only after the open check, on the window the step just opened.
            if (route.arguments) route.arguments(*game_);
        } else {
            EXPECT_TRUE(opened.empty());
        }

        // kEndsLevel is tested first, so game_over's kHighScore | kEndsLevel expects no logic
        // after. Only rows that neither end nor make a level compare the level's state.
        if (route.changes & kEndsLevel) {
            EXPECT_EQ(nullptr, after.logic);
        } else if (route.changes & kMakesLevel) {
            EXPECT_NE(nullptr, after.logic);
        } else {
            EXPECT_EQ(before.logic, after.logic);
            if (after.logic) {
                const bool pauses = route.changes & kPausesLevel, resumes = route.changes & kResumesLevel;
                // Pausing expects Paused, resuming Running, anything else the state before. For
                // level_display's Pause row this is Running to Paused, with the display going
                // inactive.
                EXPECT_EQ(pauses ? LevelState::Paused : resumes ? LevelState::Running : before.levelState,
                          after.levelState);
                EXPECT_EQ(pauses ? false : resumes ? true : before.displayActive, after.displayActive);
            }
        }
        if (route.changes & kMakesLevelData) {
            EXPECT_NE(nullptr, after.levelData);
            EXPECT_NE(before.levelData, after.levelData);
        } else {
            EXPECT_EQ(before.levelData, after.levelData);
        }
        // No row touches the previous level data.
        EXPECT_EQ(before.previousLevelData, after.previousLevelData);

        const bool newGame = route.changes & kNewGame;
        // A new game zeroes the score of 7 and resets progress 4 to kStartProgress; every other
        // row keeps both.
        EXPECT_EQ(newGame ? 0 : before.gameScore, after.gameScore);
        EXPECT_EQ(newGame ? GameFramework::ProfileBase::kStartProgress : before.progress, after.progress);
        EXPECT_EQ((route.changes & kEndsGame) ? false : before.gameInProgress, after.gameInProgress);
        // For continue's GoToStart with a game in progress this is one more write; its twin row
        // without a game in progress expects none.
        EXPECT_EQ(before.profileWrites + ((route.changes & kEndsGame) ? 1 : 0), after.profileWrites)
            << "the profile is written only when the game in progress ends";
        // Even a new game keeps Ann's current level (0, 1).
        EXPECT_EQ(before.currentLevel, after.currentLevel);
        EXPECT_EQ(before.highScores + ((route.changes & kHighScore) ? 1 : 0), after.highScores);
        EXPECT_EQ(bool(route.changes & kExits), after.exit);
        // Dropping the game makes the next Arrange build a new one.
        game_.reset();
        journal_.clear();
    }
}

TEST_F(ScreenFlowTest, ResultsAHandlerDoesNotKnowChangeNothing) {
    std::set<std::string> windows;
    // The set keeps each window once, however many rows it has.
    for (const Route& route : Routes()) windows.insert(route.window);
    for (const std::string& window : windows) {
        std::set<WindowResult> known;
        Route start{};
        for (const Route& route : Routes()) {
            if (route.window != window) continue;
            known.insert(route.result);
            // The last row of a window decides its start. For continue that is GoToMainMenu with a
            // game in progress; for level_display it is a running level.
            start = route;
        }
        // One start per window. Every unknown result is reported into that same state, so a change
        // made by one value would also fail the checks of the next.
        Arrange(start);
        // Each integer from 0 to 32 is reported, except the results the window's rows list.
        for (int value = 0; value <= 32; ++value) {
            const WindowResult result = static_cast<WindowResult>(value);
            if (known.count(result)) continue;
            SCOPED_TRACE(window + " reporting " + std::to_string(value));
            const FlowState before = Take();
            game_->FindWindow(window)->Report(result);
            Dispatch();
            const FlowState after = Take();
            EXPECT_EQ(before.shown, after.shown);
            // The journal is not cleared between values, so this stays empty only if no value of
            // this window opened anything.
            EXPECT_TRUE(Entries("open ").empty());
            EXPECT_EQ(before.logic, after.logic);
            EXPECT_EQ(before.levelState, after.levelState);
            EXPECT_EQ(before.levelData, after.levelData);
            EXPECT_EQ(before.profileWrites, after.profileWrites);
            EXPECT_EQ(before.gameScore, after.gameScore);
            EXPECT_EQ(before.highScores, after.highScores);
            EXPECT_FALSE(after.exit);
        }
        game_.reset();
        journal_.clear();
    }
}

TEST_F(ScreenFlowTest, ALevelDisplayResultOfTheFrameAHintTookTheMouseInOpensNothing) {
    // The key went down while nothing held the mouse; the level went on and started a
    // hint in the same frame, which takes the mouse at once (highlights) or in the
    // tutorial window's next update (waiting for its delay). A window opened over the
    // level now would take no click ever.
    for (const bool highlighted : {true, false}) {
        for (const R result : {R::GoToLevelMenu, R::Pause, R::GoToExit}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(result) << (highlighted ? " highlighted" : " waiting"));
            // This row is only a start for Arrange: a running level under its display, with no
            // game state flags.
            Arrange(Route{"level_display", result, nullptr, WindowId::GameLogic, kNothing, Level::Running, false});
            // A non-empty exclusive input list is the highlighted case, where the hint holds the
            // mouse already. Otherwise a hint is started that takes the mouse in the tutorial
            // window's next update.
            if (highlighted)
                Vantor::GUIManager::Instance()->GetExclusiveInputList().push_back(nullptr);
            else
                game_->GetTutorial()->StartHint(3, 100.0f);
            const FlowState before = Take();
            game_->FindWindow("level_display")->Report(result);
            Dispatch();
            const FlowState after = Take();
            // Nothing opens, and the level keeps running under an active display.
            EXPECT_TRUE(Entries("open ").empty());
            EXPECT_EQ(before.shown, after.shown);
            EXPECT_EQ(before.levelState, after.levelState);
            EXPECT_TRUE(
                dynamic_cast<GameFramework::GUIGameLogicWindowBase&>(*game_->FindWindow("level_display")).IsActive());
            // GUIManager is a singleton, so the list is emptied before the next pass or test sees
            // it.
            Vantor::GUIManager::Instance()->GetExclusiveInputList().clear();
            game_.reset();
            journal_.clear();
        }
    }
}

TEST_F(ScreenFlowTest, ALevelDisplayResultOfTheFrameTheLevelEndedOpensNothingOverTheEnd) {
    // The key went down in the frame the level was won or lost. A window opened over the
    // finished level would put the display back to work when the player leaves it, under
    // the level's end; its buttons would then answer a level that is gone.
    for (const LevelState end : {LevelState::Won, LevelState::Lost}) {
        for (const R result : {R::GoToLevelMenu, R::Pause, R::GoToExit}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(result) << " " << static_cast<int>(end));
            Arrange(Route{"level_display", result, nullptr, WindowId::GameLogic, kNothing, Level::Running, false});
            // The level ends in the same frame, after Arrange, just before the key's result is
            // dispatched.
            game_->GetGameLogic()->SetState(end);
            game_->FindWindow("level_display")->Report(result);
            Dispatch();
            // The end window opens in place of the window the key asked for.
            EXPECT_EQ(Entries("open "),
                      std::vector<std::string>{end == LevelState::Won ? "level_complete from 17" : "game_over from 17"});
            // The display stays inactive under the end window.
            EXPECT_FALSE(
                dynamic_cast<GameFramework::GUIGameLogicWindowBase&>(*game_->FindWindow("level_display")).IsActive());
            game_.reset();
            journal_.clear();
        }
    }
}

TEST_F(ScreenFlowTest, LogosAndGameLoadingLeadToTheWelcomeWindowOrTheMainMenu) {
    for (const bool withProfile : {false, true}) {
        SCOPED_TRACE(withProfile ? "a profile on disk" : "no profile yet");
        TestGame& game = MakeGame();
        if (withProfile) game.GetProfileManager()->CreateProfileIfMissing(L"Ann");
        journal_.clear();
        // Finishing the logos opens the game loading window, fed with the game data, before any
        // other window exists.
        Report("logos", R::Finished);
        EXPECT_FALSE(game.FindLooks("logos")->IsOpen());
        EXPECT_EQ(game.GetGameData(), As<GameFramework::GUILoadingWindowBase>(game, "game_loading").GetDataKeeper());
        EXPECT_EQ(nullptr, game.FindWindow("main_menu")) << "the windows come when loading has finished";
        EXPECT_FALSE(game.GetCursor()->IsShown());
        // Bounded at 200 frames, so a load that never finishes fails at the ASSERT instead of
        // hanging the test.
        for (int frame = 0; frame < 200 && !game.FindWindow("main_menu"); ++frame) game.RunFrame();
        ASSERT_NE(nullptr, game.FindWindow("main_menu"));
        // One more frame closes the loading window and opens the first window.
        game.RunFrame();
        EXPECT_FALSE(game.FindLooks("game_loading")->IsOpen());
        // With a profile on disk the main menu comes first; without one, the welcome window.
        const char* first = withProfile ? "main_menu" : "welcome";
        EXPECT_EQ((std::vector<std::string>{"game_loading from 2", std::string(first) + " from 3"}), Entries("open "));
        EXPECT_TRUE(game.FindLooks(first)->IsOpen());
        // The cursor hidden during loading shows with the first window.
        EXPECT_TRUE(game.GetCursor()->IsShown());
        game_.reset();
        journal_.clear();
    }
}

TEST_F(ScreenFlowTest, TheLevelLoadingWindowIsAnsweredInTheSecondPassOfTheStartsFrame) {
    MakeFlowGame();
    game_->FindWindow("start")->Open(WindowId::MainMenu);
    game_->RunFrame();
    journal_.clear();
    // Play creates the level data and opens level_loading, but no logic yet.
    game_->FindWindow("start")->Report(R::Play);
    game_->DispatchWindowResults();
    game_->ResetWindowResults();
    EXPECT_EQ(nullptr, game_->GetGameLogic());
    EXPECT_TRUE(game_->FindLooks("level_loading")->IsOpen());
    // A second pass within the same frame, with no new report from the test, brings the logic up.
    // The loading window's answer is handled in this pass.
    game_->DispatchWindowResults();
    EXPECT_NE(nullptr, game_->GetGameLogic());
    // Both opens, in order, each from the window before it.
    EXPECT_EQ((std::vector<std::string>{"level_loading from 15", "level_display from 16"}), Entries("open "));
    EXPECT_FALSE(game_->FindLooks("level_loading")->IsOpen());
    EXPECT_TRUE(game_->FindLooks("level_display")->IsOpen());
}

}  // namespace
