// The ends of a level and what they leave in the profile, the best times, the high
// scores and the level data: won, lost, game over, the previous level, and the faults
// of a profile that names no level or of no profile at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ProfileLevelStatisticsBase.h"
#include "framework/windows/GUILevelCompleteWindowBase.h"
#include "tests/framework/ScreenFlowFixture.h"

namespace {

using frameworktest::TestProfile;
using GameFramework::LevelKey;
using GameFramework::LevelState;
using GameFramework::ProfileBase;
using GameFramework::WindowId;
using R = GameFramework::WindowResult;

// Fixture for the ends of a level, played through the screen flow with Ann's profile.
class LevelEndTest : public frameworktest::ScreenFlowFixture {
protected:
    // Ann's level running for `seconds` of frames of 20 ms, then won with `score`.
    void WinLevel(const LevelKey& key, int score, int seconds = 0) {
        // Making the level current first matches what the flow expects when a level starts.
        Profile().SetCurrentLevel(key);
        GameFramework::GameLogicBase& logic = StartLevel(key);
        // Each frame advances virtual time by 20000 and runs one engine frame, 50 frames per
        // second. For example, 3 seconds gives 150 frames, and the level's time grows over them.
        for (int frame = 0; frame < seconds * 50; ++frame) {
            platform::seam::AdvanceVirtualTime(20000);
            game_->GetEngine()->BeginFrame();
            game_->GetEngine()->EndFrame();
        }
        logic.SetScore(score);
        logic.SetState(LevelState::Won);
        // The flow reacts to the won state during this frame.
        game_->RunFrame();
    }

    // Ann's profile as its file holds it now.
    std::unique_ptr<TestProfile> Saved() const {
        // Loads a new profile object from Ann's file, so checks see what was written and not the
        // object in memory.
        return std::make_unique<TestProfile>(ProfileBase::kLoadProfile, Profile().GetFileName(),
                                             game_->GetProfileManager()->GetFolder());
    }

    // The start window answered with "play", then the level loading window.
    void PlayFromStart() {
        game_->FindWindow("start")->Open(WindowId::MainMenu);
        Report("start", R::Play);
    }
};

// Winning level 0-1 moves Ann to level 1-0 and adds the level's score of 9 to the game score. The
// level's time is stored in the profile's statistics and in the manager's best times. The level
// complete window then opens, while the level logic and the now inactive display remain.
TEST_F(LevelEndTest, WinningALevelMovesTheProfileOnAndSavesItAll) {
    MakeFlowGame();
    WinLevel(LevelKey{0, 1}, 9, 3);
    const TestProfile& ann = Profile();
    EXPECT_EQ((LevelKey{1, 0}), ann.GetCurrentLevel());
    EXPECT_EQ((LevelKey{1, 0}), ann.GetMaxLevel());
    EXPECT_FALSE(ann.IsCompleted());
    EXPECT_TRUE(ann.IsGameInProgress());
    EXPECT_EQ(9, ann.GetGameScore());
    EXPECT_EQ(0, game_->GetGameLogic()->GetScore()) << "the level's score went to the game's";
    const std::unique_ptr<TestProfile> saved = Saved();
    EXPECT_EQ((LevelKey{1, 0}), saved->GetCurrentLevel());
    EXPECT_EQ(9, saved->GetGameScore()) << "written with the statistics at the latest";
    EXPECT_TRUE(saved->IsGameInProgress());
    ASSERT_EQ(1u, saved->GetLevelStatistics().size());
    EXPECT_EQ((LevelKey{0, 1}), saved->GetLevelStatistics()[0]->level);
    const float time = game_->GetGameLogic()->GetTime();
    EXPECT_GT(time, 0.0f);
    EXPECT_FLOAT_EQ(time, saved->GetLevelStatistics()[0]->time);
    ASSERT_EQ(1u, game_->GetProfileManager()->GetBestTimes().size());
    EXPECT_EQ(L"Ann", game_->GetProfileManager()->GetBestTimes()[0]->name);
    EXPECT_FLOAT_EQ(time, game_->GetProfileManager()->GetBestTimes()[0]->time);

    EXPECT_EQ((std::vector<std::string>{"level_complete from 17"}), Entries("open "));
    const auto& complete = dynamic_cast<const GameFramework::GUILevelCompleteWindowBase&>(*game_->FindWindow("level_complete"));
    EXPECT_EQ((LevelKey{0, 1}), complete.GetLevel());
    EXPECT_FLOAT_EQ(time, complete.GetLevelTime());
    EXPECT_NE(nullptr, game_->GetGameLogic()) << "the level complete window ends the level";
    EXPECT_TRUE(game_->FindLooks("level_display")->IsOpen());
    EXPECT_FALSE(dynamic_cast<GameFramework::GUIGameLogicWindowBase&>(*game_->FindWindow("level_display")).IsActive());
}

// The last level, 1-1, stays current when won. The profile is marked completed, and the game is no
// longer in progress.
TEST_F(LevelEndTest, WinningTheLastLevelKeepsItCurrentAndEndsTheGame) {
    MakeFlowGame();
    Profile().SetGameInProgress(true);
    WinLevel(LevelKey{1, 1}, 1);
    const std::unique_ptr<TestProfile> saved = Saved();
    EXPECT_EQ((LevelKey{1, 1}), saved->GetCurrentLevel());
    EXPECT_EQ((LevelKey{1, 1}), saved->GetMaxLevel());
    EXPECT_TRUE(saved->IsCompleted());
    EXPECT_FALSE(saved->IsGameInProgress());
}

TEST_F(LevelEndTest, TheGameScoreWrapsAtOneByte) {
    MakeFlowGame();
    // A level score of 300 leaves a game score of 300 - 256 = 44.
    WinLevel(LevelKey{0, 0}, 300);
    EXPECT_EQ(44, Profile().GetGameScore());
}

TEST_F(LevelEndTest, ALostLevelEndsTheGameInProgressAndOpensGameOverOverTheLevel) {
    MakeFlowGame();
    Profile().SetGameInProgress(true);
    // Counting the writes before the loss shows that losing writes the profile exactly once.
    const int writes = Profile().writes;
    StartLevel(LevelKey{0, 0}).SetState(LevelState::Lost);
    game_->RunFrame();
    EXPECT_FALSE(Saved()->IsGameInProgress());
    EXPECT_EQ(writes + 1, Profile().writes);
    EXPECT_EQ((std::vector<std::string>{"game_over from 17"}), Entries("open "));
    // The level logic stays, and the inactive display remains under the game over window.
    EXPECT_NE(nullptr, game_->GetGameLogic());
    EXPECT_FALSE(dynamic_cast<GameFramework::GUIGameLogicWindowBase&>(*game_->FindWindow("level_display")).IsActive());
}

TEST_F(LevelEndTest, GameOverWithoutAnyScoreOpensTheMainMenu) {
    MakeFlowGame();
    StartLevel(LevelKey{0, 0});
    game_->FindWindow("game_over")->Open(WindowId::GameLogic);
    game_->RunFrame();
    // Clearing the journal after the frame leaves only what the report opens to be compared.
    journal_.clear();
    // With no score entered, finishing game over opens the main menu, adds nothing to mode 0 of
    // the table, and ends the level logic.
    Report("game_over", R::Finished);
    EXPECT_EQ((std::vector<std::string>{"main_menu from 25"}), Entries("open "));
    EXPECT_EQ(0u, game_->GetHighScoresTable()->GetCount(0));
    EXPECT_EQ(nullptr, game_->GetGameLogic());
}

// The first level's data is not destroyed when the second start begins. It is destroyed only at
// the third start.
TEST_F(LevelEndTest, ALevelsDataLivesUntilTheStartAfterTheNextOne) {
    MakeFlowGame();
    PlayFromStart();
    Report("level_display", R::GoToLevelMenu);
    Report("level_menu", R::GoToLeaveLevel);
    Report("leave_level", R::GoToStart);
    EXPECT_TRUE(Entries("~level_data").empty());
    PlayFromStart();
    EXPECT_TRUE(Entries("~level_data").empty()) << "the first level's data is the previous one now";
    Report("level_display", R::GoToLevelMenu);
    Report("level_menu", R::GoToLeaveLevel);
    Report("leave_level", R::GoToStart);
    PlayFromStart();
    // Entries returns the text after the prefix, so the one entry left is "_1".
    EXPECT_EQ((std::vector<std::string>{"_1"}), Entries("~level_data"));
    EXPECT_NE(nullptr, game_->GetPreviousLevelData());
}

// Going back from 1-0 reaches 0-1, the last level of the stage before. The logic ends, the display
// closes, and the start window opens.
TEST_F(LevelEndTest, ReturningToThePreviousLevelCrossesAStage) {
    MakeFlowGame();
    Profile().SetCurrentLevel(LevelKey{1, 0});
    StartLevel(LevelKey{1, 0});
    game_->OnReturnToPreviousLevel();
    EXPECT_EQ((LevelKey{0, 1}), Profile().GetCurrentLevel());
    EXPECT_EQ(nullptr, game_->GetGameLogic());
    EXPECT_FALSE(game_->FindLooks("level_display")->IsOpen());
    EXPECT_EQ((std::vector<std::string>{"start from 6"}), Entries("open "));
}

// The missing level 5-9 logs a warning. Play falls back to 0-0, and that level is written to the
// profile file.
TEST_F(LevelEndTest, AProfilesLevelThatDoesNotExistBecomesTheFirstLevel) {
    MakeFlowGame();
    Profile().SetCurrentLevel(LevelKey{5, 9});
    PlayFromStart();
    EXPECT_TRUE(LoggedProblem(Vantor::MessageKind::Warning, "Screen flow: the profile's level 5-9 does not exist, playing from level 0-0"));
    EXPECT_EQ((LevelKey{0, 0}), Saved()->GetCurrentLevel());
    ASSERT_NE(nullptr, game_->GetGameLogic());
    EXPECT_EQ((LevelKey{0, 0}), game_->GetGameLogic()->GetLevelEntry()->key);
}

TEST_F(LevelEndTest, WithoutALevelInTheFirstStageTheFirstLevelThatExistsIsPlayed) {
    // The first stage has no level, so the first level that exists is 1-0.
    home_.folder.WriteFile("data/levels/levels.xml", "<levels><stage/><stage><level/></stage></levels>");
    MakeFlowGame();
    PlayFromStart();
    EXPECT_TRUE(LoggedProblem(Vantor::MessageKind::Warning,
                              "Screen flow: the profile's level 0-0 does not exist, playing from level 1-0"));
    EXPECT_EQ((LevelKey{1, 0}), Saved()->GetCurrentLevel());
    ASSERT_NE(nullptr, game_->GetGameLogic());
    EXPECT_EQ((LevelKey{1, 0}), game_->GetGameLogic()->GetLevelEntry()->key);
}

TEST_F(LevelEndTest, PlayingAfterTheLastProfileWasDeletedGoesBackToTheWelcomeWindow) {
    MakeFlowGame();
    // Deleting the only profile leaves no current profile, which the main menu's Play must handle.
    game_->GetProfileManager()->DeleteProfile(kPlayer);
    ASSERT_EQ(nullptr, game_->GetProfileManager()->GetCurrentProfile());
    game_->FindWindow("main_menu")->Open(WindowId::DeleteProfile);
    game_->RunFrame();
    journal_.clear();
    // With no profile, Play logs an error, closes the main menu and opens the welcome window
    // instead.
    Report("main_menu", R::Play);
    EXPECT_TRUE(LoggedProblem(Vantor::MessageKind::Error, "Screen flow (main menu): no current profile, back to the welcome window"));
    EXPECT_EQ((std::vector<std::string>{"welcome from 6"}), Entries("open "));
    EXPECT_FALSE(game_->FindLooks("main_menu")->IsOpen());
    EXPECT_TRUE(game_->FindLooks("welcome")->IsOpen());
}

}  // namespace
