// The start-of-day window: its displays, the arrow, the forwarding of sources, the story
// told once per event over successive openings, the advice, the dialogue's steps and
// balloons, the buttons, the cheat keys and the count-ups' timing and sounds.

#include "game/screens/GUIStartGameLogicWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "engine/kernel/Console.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/Model.h"
#include "engine/render/ShaderDescriptor.h"
#include "framework/WindowId.h"
#include "framework/WindowResult.h"
#include "game/ProfileManager.h"
#include "game/screens/GUICharacterWindow.h"
#include "game/screens/GUIParticlesEffect.h"
#include "game/screens/GUITextBalloonWindow.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUIWindowControl.h"
#include "platform/WinUser.h"
#include "platform/WinUserSeams.h"
#include "tests/game/screens/StartGameBench.h"

namespace {

using GameFramework::WindowId;
using GameFramework::WindowResult;
using Morvane::GUIStartGameLogicWindow;
using Morvane::Profile;
using testing::ElementsAre;


// Fixture over the bench. Each check reads the window's controls by path. The window always shows
// counts and bars on a 0 to 10 scale, so 10 means a full bar and 5 means half.
class GUIStartGameLogicWindowTest : public screenstest::StartGameBench {
protected:
    // Reads how far the progress model's animation stands. The tests compare this against 10 times
    // the fraction shown, so 0.5 of a level reads as 5.
    float BarPosition(const std::string& path) const {
        return Control(path).GetWindow()->GetModel()->GetAnimationControl()->GetPosition();
    }
    // The count-ups' sounds ("13" to "19") started since the last call.
    std::vector<std::string> CountSounds() {
        // Draining TakePlayedEffects here means the next call only sees effects started after this
        // one.
        std::vector<std::string> sounds;
        for (const std::string& effect : TakePlayedEffects())
            if (effect >= "13" && effect <= "19") sounds.push_back(effect);
        return sounds;
    }
    // The flags of Anna's file as the next start reads them.
    std::uint32_t SavedFlags() const {
        // A separate manager over the same user folder reads the saved file, not the fixture's
        // profile in memory. So a flag counts here only once the window has written it.
        Morvane::ProfileManager reread(audio_.get(), home_.root + L"\\user");
        reread.SelectProfile(reread.FindProfile(L"Anna"), false);
        return reread.GetCurrent()->GetFlags();
    }
    // The sheet of these qualification levels after a day that brought the player from
    // the points to the points plus the tips, with nothing else to count.
    void OpenAfterADayOfTips(const std::string& levels, int points, int tips) {
        // Fifteen machines are on sale so the café side has nothing to offer or count. Only the
        // qualification sheet under test varies.
        MakeStartWindow(Character(levels, Machines(15)));
        // The story's qualification is the value at the end of the day. With points 50 and tips
        // 60, the window derives the start as 110 minus 60, which is 50.
        SetStory(kQuietFlags, 1, 0, points);
        // Tips also feed the money count, whose start is taken as the stored money less sales and
        // tips.
        Anna().GetDayResult().tips = tips;
        Anna().GetDayResult().foodSales = 0;
        // day.mood is the mood before the day. The window only counts the mood when it differs
        // from the current mood, as ADayCountsWhatChanged checks.
        Anna().GetDayResult().mood = 0.5f;
        // Setting the end value after SetStory puts the profile at points plus tips, so the count
        // runs from the old points up to this value.
        Anna().SetQualification(points + tips);
        // Opening from DayComplete is what starts the count-ups. Openings from Game show the
        // values as they stand.
        OpenFrom(WindowId::DayComplete);
    }
    // The qualification panel as a level whose next one is out of reach shows it.
    void ExpectAFullBarWithoutFigures() const {
        // The panel itself stays enabled, and only its figures go.
        EXPECT_TRUE(Enabled("/window/experience_progress"));
        // 10 is the top of the 0 to 10 scale, so the bar is drawn full.
        EXPECT_FLOAT_EQ(BarPosition("/window/experience_progress/progress"), 10.0f);
        EXPECT_FALSE(Enabled("/window/experience_progress/text"));
        EXPECT_FALSE(Control("/window/experience_progress/text").IsShown());
        EXPECT_FALSE(Enabled("/window/experience_max"));
    }
    // Every balloon of the dialogue clicked away until it ends; the events' keys said.
    std::vector<std::wstring> TellToTheEnd() {
        std::vector<std::wstring> said;
        // Ends when the window reports no dialogue. A dialogue that has already ended returns an
        // empty list.
        while (window_->IsDialogueRunning()) {
            Morvane::GUITextBalloonWindow* balloon = nullptr;
            // Waits for whichever balloon turns active. It also stops when the dialogue ends
            // between steps, so the last step doesn't hang the loop.
            RunUntil([&] {
                // Owner first, then girl: when both speak at once the girl's balloon wins. One
                // click closes both, as DialogueStepsFollowTheTextTable shows.
                for (Morvane::GUITextBalloonWindow* b : {window_->GetOwnerBalloon(), window_->GetGirlBalloon()})
                    if (b && b->active) balloon = b;
                return balloon != nullptr || !window_->IsDialogueRunning();
            });
            // Stops when no balloon came up, or when a check has already failed, so a stuck
            // dialogue can't loop for ever.
            if (!balloon || HasFailure()) break;
            said.push_back(Said(*balloon));
            ClickAway(*balloon);
            RunUntil([&] { return !balloon->active; });
            // One more frame lets the window move on to the next step before the next wait starts.
            Frame();
        }
        return said;
    }
};

// --- Displays ---

TEST_F(GUIStartGameLogicWindowTest, TheMoodShowsFifthsAndTheBuildingStatusKeepsTheMoodsColour) {
    // Each case resets the profile, opens from Game so nothing counts up, then closes. It waits
    // for the menu lock before the next opening.
    MakeStartWindow();
    struct Case {
        float mood;
        std::vector<std::string> houses;
        const char* moodKey;
        const char* statusKey;
        Vantor::Color colour;
    };
    // The mood key is the mood in fifths, with 1.0 capped at mood_4: 0.2 gives 1 and 0.0 gives 0.
    // The third case has all three house upgrades, so the status key changes to building_status_5
    // while its colour stays the red of mood 0.
    const Case cases[] = {{0.2f, {}, "start_game/mood_1", "start_game/building_status_1", {1.0f, 127.0f / 255, 0, 1}},
                          {1.0f, {}, "start_game/mood_4", "start_game/building_status_4", {0, 1, 0, 1}},
                          {0.0f, {"roof", "chimney", "garden"}, "start_game/mood_0", "start_game/building_status_5",
                           {1, 0, 0, 1}}};
    for (const Case& test : cases) {
        Anna().Reset();
        // The mood is the fifth argument and the built houses the sixth.
        SetStory(kQuietFlags | 0x100 | 0x200, 1, 0, 0, test.mood, test.houses);
        OpenFrom(WindowId::Game);
        EXPECT_EQ(Text("/window/mood_progress/text").keys, test.moodKey);
        EXPECT_EQ(Text("/window/building_status").keys, test.statusKey);
        const Vantor::Color& colour = Text("/window/building_status").colour;
        EXPECT_FLOAT_EQ(colour.x, test.colour.x);
        EXPECT_FLOAT_EQ(colour.y, test.colour.y);
        EXPECT_FLOAT_EQ(colour.z, test.colour.z);
        // For example, 0.2 gives 2 on the 0 to 10 bar.
        EXPECT_FLOAT_EQ(BarPosition("/window/mood_progress/progress"), test.mood * 10.0f);
        window_->Close();
        // Without this wait the next Open could find the menus still locked by the closing.
        RunUntil([&] { return menus_->IsLockFree(); });
    }
}

// Each star holds three machines. 14 machines fill stars 0 to 3 with 12, and the 2 left over put
// the fifth bar at 2 of 3, which is 6.67 on the 0 to 10 scale.
TEST_F(GUIStartGameLogicWindowTest, FifteenMachinesFillFiveStarsAndFourteenLeaveTheFifthBarAtTwoThirds) {
    MakeStartWindow();
    // The second argument is the number of machines owned.
    SetStory(kQuietFlags | 0x400, 14, 0);
    OpenFrom(WindowId::Game);
    for (int star = 0; star < 4; ++star) {
        EXPECT_TRUE(Enabled("/window/cafe_" + std::to_string(star) + "/full"));
        EXPECT_FLOAT_EQ(BarPosition("/window/cafe_" + std::to_string(star) + "/progress"), 10.0f);
    }
    EXPECT_FALSE(Enabled("/window/cafe_4/full"));
    // A tolerance is used because two thirds can't be held exactly as a float.
    EXPECT_NEAR(BarPosition("/window/cafe_4/progress"), 10.0f * 2.0f / 3.0f, 1e-4f);
    window_->Close();
    // Names m0 to m13 are taken by the 14 in the story, so m14 makes 15, and 15 over 3 fills all
    // five stars.
    Anna().AddMachine("m14");
    OpenFrom(WindowId::Game);
    EXPECT_TRUE(Enabled("/window/cafe_4/full"));
    EXPECT_FLOAT_EQ(BarPosition("/window/cafe_4/progress"), 10.0f);
}

// With the default sheet, 150 points is past the level starting at 100. The bar shows 50 of the
// 100 to the next level, so it reads 5, and star 0 is full while star 1 is not.
TEST_F(GUIStartGameLogicWindowTest, TheQualificationBarCountsWithinItsLevelAndTheTopLevelShowsTheMaximum) {
    MakeStartWindow();
    SetStory(kQuietFlags, 1, 0, 150);
    OpenFrom(WindowId::Game);
    EXPECT_TRUE(Enabled("/window/star_experience_0/full"));
    EXPECT_FALSE(Enabled("/window/star_experience_1/full"));
    // Shows (150 - 100) / (200 - 100) times 10, which is 5.
    EXPECT_FLOAT_EQ(BarPosition("/window/experience_progress/progress"), 5.0f);
    EXPECT_EQ(ShownText(Text("/window/experience_progress/text")), L"50 / 100");
    EXPECT_FALSE(Enabled("/window/experience_max"));
    window_->Close();
    // 300 reaches the last level, which has no next threshold. The progress panel is swapped for
    // the maximum display, and three stars show as full.
    Anna().SetQualification(300);
    OpenFrom(WindowId::Game);
    EXPECT_FALSE(Enabled("/window/experience_progress"));
    EXPECT_TRUE(Enabled("/window/experience_max"));
    EXPECT_TRUE(Enabled("/window/star_experience_2/full"));
    EXPECT_FALSE(Enabled("/window/star_experience_3/full"));
}

// An empty sheet gives no threshold at all. 40 points then counts as level 0 and as the top level
// at once.
TEST_F(GUIStartGameLogicWindowTest, WithoutThresholdsTheTopStateShowsAndAnEmptySpanIsAFullBar) {
    // Mended: no threshold used to read past the list; an empty span divided by zero.
    MakeStartWindow(Character("", Machines(15)));
    SetStory(kQuietFlags, 1, 0, 40);
    OpenFrom(WindowId::Game);
    EXPECT_TRUE(Enabled("/window/experience_max"));
    EXPECT_FALSE(Enabled("/window/experience_progress"));
    // The level is derived from the points alone, so it can be checked without reading a control.
    EXPECT_EQ(window_->GetQualificationLevel(40), 0u);
}

// The sheet goes 0, 100, 0, 100, and the day brings 50 up to 110. The count crosses 100 into level
// 1, whose next threshold of 0 is not above 100.
TEST_F(GUIStartGameLogicWindowTest, ALevelWhoseNextThresholdIsNotAboveItsOwnShowsAFullBar) {
    OpenAfterADayOfTips("<a tips=\"0\"/><b tips=\"100\"/><c tips=\"0\"/><d tips=\"100\"/>", 50, 60);
    // The star of level 1 fills at 100; level 1 ends where it starts.
    EXPECT_TRUE(RunUntil([&] { return Enabled("/window/star_experience_0/full"); }, 5.0f));
    EXPECT_FLOAT_EQ(BarPosition("/window/experience_progress/progress"), 10.0f);
    // The shown value must stay a number even though the span of level 1 is zero.
    EXPECT_TRUE(std::isfinite(window_->GetQualificationCount().shown));
}

// The qualification levels (tips) of a sheet whose next level is out of reach at 40 points.
class NextLevelOutOfReachTest : public GUIStartGameLogicWindowTest, public testing::WithParamInterface<const char*> {};

// Both sheets stop at a level whose next one the window treats as out of reach at 40 points. The
// bar is full with no figures, and star 0 stays empty.
TEST_P(NextLevelOutOfReachTest, ShowsAFullBarAndNoFigures) {
    // Mended: the second threshold below 0 showed "40 / 4294967295"; the first below 0
    // showed "-4294967251 / -4294967136" running past the bar.
    MakeStartWindow(Character(GetParam(), Machines(15)));
    SetStory(kQuietFlags, 1, 0, 40);
    OpenFrom(WindowId::Game);
    ExpectAFullBarWithoutFigures();
    EXPECT_FALSE(Enabled("/window/star_experience_0/full"));
}

// Each string is passed to Character as the sheet of thresholds for one run of
// ShowsAFullBarAndNoFigures.
INSTANTIATE_TEST_SUITE_P(Thresholds, NextLevelOutOfReachTest,
                         testing::Values("<a tips=\"0\"/><b tips=\"-1\"/><c tips=\"5\"/>",
                                         "<a tips=\"-5\"/><b tips=\"160\"/>"));

// The day brings 50 up to 110 over 0, 100 and -200. The count passes 100 into level 1, whose next
// threshold lies below it.
TEST_F(GUIStartGameLogicWindowTest, CountingUpToALevelWhoseNextIsOutOfReachHidesTheFiguresAndFillsTheBar) {
    OpenAfterADayOfTips("<a tips=\"0\"/><b tips=\"100\"/><c tips=\"-200\"/>", 50, 60);
    // Before the count runs, the window shows level 0 with its figures: 50 of 100.
    EXPECT_EQ(ShownText(Text("/window/experience_progress/text")), L"50 / 100");
    // The count must end within 10 s, or the checks after it would read a bar still moving.
    ASSERT_TRUE(RunUntil([&] { return !window_->GetQualificationCount().running; }, 10.0f));
    EXPECT_TRUE(Enabled("/window/star_experience_0/full"));
    // The figures fade out: the target of the fade is hidden while the panel stays shown.
    EXPECT_FALSE(Control("/window/experience_progress/text").IsTargetShown());
    EXPECT_TRUE(Control("/window/experience_progress").IsShown());
    EXPECT_FLOAT_EQ(BarPosition("/window/experience_progress/progress"), 10.0f);
    window_->Close();
    RunUntil([&] { return menus_->IsLockFree(); });
    // The next opening shows the level as it stands, then a level in reach shows its
    // figures again.
    OpenFrom(WindowId::Game);
    // A later opening from Game reads the level straight from the points, so the figures stay off
    // with no count-up.
    EXPECT_FALSE(Enabled("/window/experience_progress/text"));
    window_->Close();
    RunUntil([&] { return menus_->IsLockFree(); });
    // 40 is back in level 0, whose next threshold of 100 is above it, so the figures come back.
    Anna().SetQualification(40);
    OpenFrom(WindowId::Game);
    EXPECT_TRUE(Enabled("/window/experience_progress/text"));
    EXPECT_EQ(ShownText(Text("/window/experience_progress/text")), L"40 / 100");
}

// Each case sets up a story for which the window aims at one target. It then checks the arrow's
// place and turn.
TEST_F(GUIStartGameLogicWindowTest, TheArrowStandsAtEachTargetTurnedAboutItsMiddle) {
    MakeStartWindow();
    struct Case {
        int target;
        std::uint32_t flags;
        int machines;
        int money;
        std::vector<std::string> houses;
        WindowId source;
        Vantor::Vector2 position;
        float angle;
    };
    // Targets 4 and 5 differ only by money and the roof, so those decide between them. Targets 1
    // and 3 differ only in the saved flags.
    const Case cases[] = {
        {1, 0x1 | 0x2 | 0x4, 1, 0, {}, WindowId::Game, {191, 355}, 5.75f},
        {3, kQuietFlags | 0x40, 1, 0, {}, WindowId::Game, {191, 134}, 5.75f},
        {4, kQuietFlags | 0x20 | 0x100, 1, 400, {"roof"}, WindowId::Game, {558, 119}, 9.95f},
        {5, kQuietFlags | 0x20 | 0x100, 1, 100, {}, WindowId::Game, {558, 147}, 9.95f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.target);
        Anna().Reset();
        SetStory(test.flags, test.machines, test.money, 0, 0.9f, test.houses);
        OpenFrom(test.source);
        // The arrow reaches its target over time, so the test waits up to 2 s for it.
        ASSERT_TRUE(RunUntil([&] { return window_->GetArrowTarget() == test.target; }, 2.0f));
        // One more frame lets the model's bounding box follow the new place before it is read.
        Frame();
        const GUITools::GUIWindowControl& arrow = window_->GetArrow();
        EXPECT_EQ(arrow.GetPosition().x, test.position.x);
        EXPECT_EQ(arrow.GetPosition().y, test.position.y);
        EXPECT_FLOAT_EQ(window_->GetArrowAngle(), test.angle);
        // The turn is about the quad's middle: the box's centre stays the window's centre.
        const Vantor::Vector3& centre = arrow.GetWindow()->GetModel()->GetBoundingBox().centre;
        // The box centre sits 48 from the position on both axes whatever the angle, so the turn
        // leaves the middle where it was.
        EXPECT_NEAR(centre.x, test.position.x + 48.0f, 0.5f);
        EXPECT_NEAR(centre.y, test.position.y + 48.0f, 0.5f);
        EXPECT_FALSE(arrow.GetWindow()->IsRectangleHitTest());
        window_->Close();
        RunUntil([&] { return menus_->IsLockFree(); });
    }
    // Target 2: a day that raised the qualification level.
    Anna().Reset();
    // The stored points are the day's end value. 120 less the 40 tips starts the count at 80, so
    // the count passes 100.
    SetStory(kQuietFlags, 1, 0, 120);
    Anna().GetDayResult().tips = 40;
    OpenFrom(WindowId::DayComplete);
    ASSERT_TRUE(RunUntil([&] { return window_->GetArrowTarget() == 2; }, 2.0f));
    // Only the height is checked for this target.
    EXPECT_EQ(window_->GetArrow().GetPosition().y, 234.0f);
}

// --- Opening: sources and story ---

TEST_F(GUIStartGameLogicWindowTest, ANewPlayerMeetsTheOwnerFirstAndIsThenGreetedWithOnlyPlayAndBack) {
    MakeStartWindow();
    // Open from MainMenu sets the result at once and leaves the window closed. The result isn't
    // marked as seen yet, so the menus can still take it.
    window_->Open(WindowId::MainMenu);
    EXPECT_EQ(window_->GetResult(), WindowResult::GoToMeeting);
    EXPECT_FALSE(window_->IsResultSeen());
    EXPECT_FALSE(window_->IsOpen());
    EXPECT_EQ(SavedFlags(), 0x1u);
    // Coming back from the meeting shows the greeting in the owner's short balloon and saves one
    // more flag bit.
    OpenFrom(WindowId::Meeting);
    EXPECT_EQ(Said(*window_->GetOwnerBalloon()), L"Welcome to the cafe!");
    EXPECT_EQ(window_->GetOwnerBalloon(), &window_->GetOwnerShortBalloon());
    EXPECT_TRUE(Enabled("/window/play"));
    EXPECT_TRUE(Enabled("/window/back"));
    EXPECT_FALSE(Enabled("/window/button_0"));
    EXPECT_FALSE(Enabled("/window/button_1"));
    EXPECT_TRUE(window_->GetPlayHint().IsActive());
    // The saved flags go from 0x1 to 0x3 with the greeting, so the greeting isn't given again.
    EXPECT_EQ(SavedFlags(), 0x3u);
}

// These sources never show the window. Their result is forwarded and stays readable for one frame
// only.
TEST_F(GUIStartGameLogicWindowTest, SourcesThatDoNotShowTheWindowForwardTheirResults) {
    MakeStartWindow();
    SetStory(kQuietFlags, 1, 0);
    struct Case {
        WindowId source;
        WindowResult result;
    };
    for (const Case& test : {Case{WindowId::GameLogicRestart, WindowResult::Play},
                             Case{WindowId::LevelComplete, WindowResult::GoToDayComplete}}) {
        window_->Open(test.source);
        WindowResult seen = WindowResult::None;
        // frameStep runs inside each Frame, so seen holds the result during that frame.
        frameStep = [&] { seen = window_->GetResult(); };
        Frame();
        EXPECT_EQ(seen, test.result);
        Frame();
        // The result is cleared after the first frame, so a second read gets None.
        EXPECT_EQ(seen, WindowResult::None) << "once";
        EXPECT_FALSE(window_->IsOpen());
    }
    frameStep = nullptr;
    // The result is set by Open itself, with no frame run. The girl is also put in her standing
    // animation for the upgrade window.
    window_->Open(WindowId::Mechanic);
    EXPECT_EQ(window_->GetResult(), WindowResult::GoToUpgrade);
    EXPECT_EQ(window_->GetGirl().GetCurrent(), "girl_stand");
    // 0x1000 is the bit the trip event saves, as TheTripEndsInTheFinalWindow checks. With it set,
    // an opening from the main menu leads to a profile reset.
    Anna().SetFlag(0x1000);
    window_->Open(WindowId::MainMenu);
    EXPECT_EQ(window_->GetResult(), WindowResult::GoToResetProfile);
}

TEST_F(GUIStartGameLogicWindowTest, WithoutAPlayerTheWindowStaysClosedWithOneErrorLine) {
    MakeStartWindow();
    // Passing nullptr leaves the manager with no current profile.
    profiles_->SelectProfile(nullptr, false);
    window_->Open(WindowId::MainMenu);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"The start of the day has no player to show"});
    Frames(3);
    EXPECT_FALSE(window_->IsOpen());
    EXPECT_EQ(window_->GetResult(), WindowResult::None);
}

// The second machine costs 200, so money of exactly 200 is enough. The offer takes the long owner
// balloon, and play is locked until the player upgrades.
TEST_F(GUIStartGameLogicWindowTest, MoneyEqualToTheSecondMachinesCostOffersTheMachinesAndLocksPlay) {
    MakeStartWindow();
    // No machine owned and flags 0x1 | 0x2 mean the greeting has been given but the offer not yet.
    SetStory(0x1 | 0x2, 0, 200);
    OpenFrom(WindowId::Game);
    EXPECT_EQ(window_->GetOwnerBalloon(), &window_->GetOwnerLongBalloon());
    EXPECT_EQ(Said(*window_->GetOwnerBalloon()), L"You can buy a machine now.");
    EXPECT_TRUE(Enabled("/window/button_0"));
    EXPECT_FALSE(Enabled("/window/play"));
    EXPECT_FALSE(Enabled("/window/button_1"));
    EXPECT_TRUE(window_->IsPlayLocked());
    EXPECT_EQ(window_->GetArrowWantedTarget(), GUIStartGameLogicWindow::kUpgradeArrow);
    // The offer adds the 0x4 bit to the saved flags.
    EXPECT_EQ(SavedFlags(), 0x7u);
}

// With one machine on sale there is no second cost to compare, so even 100000 coins gives no
// offer. The flags stay at 0x3.
TEST_F(GUIStartGameLogicWindowTest, WithoutASecondMachineForSaleTheOfferNeverComes) {
    // Mended: the offer used to read the second entry of a shorter list.
    MakeStartWindow(Character(DefaultThresholds(), Machines(1)));
    // No machine is owned, so the only machine for sale is the first.
    SetStory(0x1 | 0x2, 0, 100000);
    OpenFrom(WindowId::Game);
    EXPECT_EQ(SavedFlags(), 0x3u);
    EXPECT_TRUE(Enabled("/window/play"));
}

// 2147483647 is the largest 32-bit int. Both the money and the threshold must be printed digit for
// digit.
TEST_F(GUIStartGameLogicWindowTest, TheLargestMoneyAndTipsAcceptedShowTheirWholeFigures) {
    // Mended: the figures went through floats of 2^31 into ints ("-2147483648").
    MakeStartWindow(Character("<a tips=\"0\"/><b tips=\"2147483647\"/>", Machines(15)));
    // A million points stays below the second threshold, so the figures show rather than the
    // maximum.
    SetStory(kQuietFlags, 1, 2147483647, 1000000);
    OpenFrom(WindowId::Game);
    EXPECT_EQ(ShownText(Text("/window/money/text")), L"2147483647 coins");
    EXPECT_EQ(ShownText(Text("/window/experience_progress/text")), L"1000000 / 2147483647");
    EXPECT_FALSE(Enabled("/window/experience_max"));
}

// A value counts up only if the day changed it. Money changes with sales or tips, qualification
// with tips, and mood when the day's mood differs from the current one.
TEST_F(GUIStartGameLogicWindowTest, ADayCountsWhatChanged) {
    MakeStartWindow();
    struct Case {
        int sales;
        int tips;
        float moodBefore;
        bool money;
        bool qualification;
        bool mood;
    };
    // The second case changes the mood by 0.00005, which does not start the mood count.
    for (const Case& test : {Case{0, 50, 0.5f, false, true, false}, Case{80, 0, 0.50005f, true, false, false},
                             Case{80, 10, 0.3f, true, true, true}}) {
        Anna().Reset();
        SetStory(kQuietFlags, 1, 500, 20, 0.5f);
        Morvane::DayResult& day = Anna().GetDayResult();
        day.foodSales = test.sales;
        day.tips = test.tips;
        day.mood = test.moodBefore;
        OpenFrom(WindowId::DayComplete);
        EXPECT_EQ(window_->GetMoneyCount().running, test.money);
        EXPECT_EQ(window_->GetQualificationCount().running, test.qualification);
        EXPECT_EQ(window_->GetMoodCount().running, test.mood);
        if (test.money) {
            // The money count starts at the stored 500 less the day's sales and tips. For example,
            // 500 - 80 - 10 is 410 in the third case.
            EXPECT_FLOAT_EQ(window_->GetMoneyCount().start, 500.0f - test.sales - test.tips);
        }
        window_->Close();
        RunUntil([&] { return menus_->IsLockFree(); });
    }
}

TEST_F(GUIStartGameLogicWindowTest, BuyingAcrossAMultipleOfThreeTellsTheNewCafeClass) {
    // The event's step zero needs a text, or its dialogue would end in the first frame, as
    // AnEventWithoutStepZeroEndsInTheFirstShownFrame shows.
    WriteStartTexts({{"start_game/owner_cafe_class_changed_1_0", "A finer cafe!"}});
    MakeStartWindow();
    struct Case {
        int before;
        int after;
        const char* event;
    };
    // Each café class spans three machines. Going from 2 to 4 crosses 3 and tells class 1. Going
    // from 3 to 5 stays below 6 and tells nothing.
    for (const Case& test : {Case{2, 4, "cafe_class_changed_1"}, Case{3, 5, ""}}) {
        Anna().Reset();
        SetStory(kQuietFlags | 0x8, test.before, 0);
        OpenFrom(WindowId::Game);
        // The 0x8 bit has the first click go straight to the upgrade window rather than the
        // mechanic.
        EXPECT_EQ(Click("/window/button_0"), WindowResult::GoToUpgrade);
        window_->Close();
        for (int i = test.before; i < test.after; ++i) Anna().AddMachine("m" + std::to_string(i));
        OpenFrom(WindowId::Upgrade);
        // A case with an empty event name expects no dialogue.
        EXPECT_EQ(window_->IsDialogueRunning(), *test.event != '\0');
        if (*test.event) {
            EXPECT_EQ(window_->GetEventName(), test.event);
        }
        window_->Close();
        RunUntil([&] { return menus_->IsLockFree(); });
    }
}

// Each step of progress is followed by one opening. The test records the event told, or the
// owner's balloon text, and the saved flags after it.
TEST_F(GUIStartGameLogicWindowTest, TheStoryIsToldOnceEventByEventOverSuccessiveOpenings) {
    std::map<std::string, std::string> texts;
    const std::vector<std::string> events = {"first_upgrade", "start_build", "first_build",
                                             "cafe_last_upgrade_without_house", "house_last_build_with_cafe", "trip"};
    // Each event gets a step-zero text so its dialogue runs instead of ending at once.
    for (const std::string& event : events) texts["start_game/owner_" + event + "_0"] = "#" + event + "#";
    WriteStartTexts(texts);
    MakeStartWindow();
    // Each step of the café's progress, then one opening after it.
    const std::vector<std::function<void()>> progress = {
        [&] {},
        [&] { Anna().SetMoney(200); },
        [&] { Anna().AddMachine("m0"); },
        [&] { Anna().SetFlag(0x40); },
        [&] { Anna().AddHouseUpgrade("roof"); },
        [&] { for (int i = 1; i < 15; ++i) Anna().AddMachine("m" + std::to_string(i)); },
        [&] {
            Anna().AddHouseUpgrade("chimney");
            Anna().AddHouseUpgrade("garden");
        },
        [&] { Anna().SetMoney(4000); },
        [&] { Anna().SetMoney(5000); },
    };
    // Flags 0x1 with nothing owned make the first opening give the greeting.
    SetStory(0x1, 0, 0);
    std::vector<std::string> told;
    std::vector<std::uint32_t> flags;
    for (const auto& step : progress) {
        step();
        Anna().Save();
        OpenFrom(WindowId::Game);
        // An event is named only while its dialogue runs. Otherwise the test records the owner's
        // plain line, if any.
        if (window_->IsDialogueRunning()) told.push_back(window_->GetEventName());
        else if (window_->GetOwnerBalloon()) told.push_back(Vantor::ToNarrow(Said(*window_->GetOwnerBalloon())));
        flags.push_back(SavedFlags());
        if (window_->IsDialogueRunning()) TellToTheEnd();
        // Leaving as the player does: the balloons kept open go with the click.
        if (Enabled("/window/back")) {
            EXPECT_EQ(Click("/window/back"), WindowResult::GoToMainMenu);
        }
        window_->Close();
        // The time in the other windows before the next opening: the balloons go.
        ASSERT_TRUE(RunUntil([&] {
            return !window_->GetOwnerShortBalloon().active && !window_->GetOwnerLongBalloon().active &&
                   !window_->GetGirlShortBalloon().active && !window_->GetGirlLongBalloon().active;
        }));
    }
    // Money of 4000 gives the reminder, so the trip needs 1000 more. At 5000 the trip is told.
    EXPECT_THAT(told, ElementsAre("Welcome to the cafe!", "You can buy a machine now.", "first_upgrade", "start_build",
                                  "first_build",
                                  "cafe_last_upgrade_without_house", "house_last_build_with_cafe",
                                  "Save 1000 more for the trip.", "trip"));
    // Each event adds bits to the saved flags. The reminder adds none, so 0xF77 repeats, and the
    // trip adds 0x1000.
    EXPECT_THAT(flags, ElementsAre(0x3u, 0x7u, 0x17u, 0x77u, 0x177u, 0x577u, 0xF77u, 0xF77u, 0x1F77u));
    // Nothing is told twice.
    OpenFrom(WindowId::Game);
    EXPECT_FALSE(window_->IsDialogueRunning());
}

// The window either suggests building, suggests an upgrade, or shows the play hint when it
// suggests neither.
TEST_F(GUIStartGameLogicWindowTest, TheAdviceWeighsMachinesHouseAndMood) {
    MakeStartWindow();
    struct Case {
        const char* name;
        int money;
        float mood;
        std::vector<std::string> houses;
        int lastPurchaseDay;
        bool build;
        bool upgrade;
    };
    // m1 (200) is the next machine; the chimney (50) follows the roof, the garden costs 80.
    const Case cases[] = {
        {"nothing built: any house upgrade", 250, 0.9f, {}, -5, true, false},
        {"a machine affordable, good mood", 250, 0.5f, {"roof"}, -5, false, true},
        {"a machine affordable, bad mood", 250, 0.2f, {"roof"}, -5, true, false},
        {"a machine unlocked, not affordable", 150, 0.5f, {"roof"}, -5, false, false},
        {"unlocked, after a recent purchase", 150, 0.5f, {"roof"}, 3, true, false},
        {"nothing affordable", 10, 0.1f, {"roof"}, -5, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Anna().Reset();
        SetStory(kQuietFlags | 0x20 | 0x100, 1, test.money, 0, test.mood, test.houses);
        // With the current day set to 4, a last purchase on day 3 counts as recent and day -5 does
        // not.
        Anna().SetDay(4);
        Anna().SetLastMachineDay(test.lastPurchaseDay);
        OpenFrom(WindowId::Game);
        EXPECT_EQ(window_->IsBuildSuggested(), test.build);
        EXPECT_EQ(window_->IsUpgradeSuggested(), test.upgrade);
        // The play hint is active exactly when neither suggestion is.
        EXPECT_EQ(window_->GetPlayHint().IsActive(), !test.build && !test.upgrade);
        window_->Close();
        RunUntil([&] { return menus_->IsLockFree(); });
    }
}

// --- Dialogue ---

TEST_F(GUIStartGameLogicWindowTest, DialogueStepsFollowTheTextTable) {
    // Step lengths straddle the balloon limits. The owner takes the long balloon at 42 characters
    // and the short one at 41. The girl takes the long one at 40 and the short one at 39.
    const std::string owner42(42, 'o');
    WriteStartTexts({{"start_game/owner_first_upgrade_0", owner42},
                     {"start_game/girl_first_upgrade_0", std::string(40, 'g')},
                     {"start_game/girl_first_upgrade_1", "Only me."},
                     {"start_game/owner_first_upgrade_2", std::string(41, 'o')},
                     {"start_game/girl_first_upgrade_2", std::string(39, 'g')}});
    MakeStartWindow();
    SetStory(0x1 | 0x2 | 0x4, 1, 0);
    OpenFrom(WindowId::Game);
    ASSERT_TRUE(window_->IsDialogueRunning());
    EXPECT_FALSE(Enabled("/window/play"));
    // Balloons are chosen in the first shown frame, not in Open.
    Frame();
    // Step 0: both speak at once, 42 and 40 characters take the long balloons.
    EXPECT_EQ(window_->GetOwnerBalloon(), &window_->GetOwnerLongBalloon());
    EXPECT_EQ(window_->GetGirlBalloon(), &window_->GetGirlLongBalloon());
    EXPECT_EQ(window_->GetOwner().GetCurrent(), "owner_look");
    // With the frame before, this makes about 1.5 s after opening.
    RunFor(1.4f);
    EXPECT_FLOAT_EQ(window_->GetOwnerBalloon()->GetBalloonWindow()->GetAlpha(), 0.0f) << "after 1.5 s";
    ClickAway(*window_->GetOwnerBalloon());
    EXPECT_FALSE(window_->GetGirlBalloon()->shown) << "one key closes both";
    // Step 1: the girl alone.
    ASSERT_TRUE(RunUntil([&] { return window_->GetDialogueStep() == 2; }, 2.0f));
    EXPECT_EQ(Said(*window_->GetGirlBalloon()), L"Only me.");
    EXPECT_EQ(window_->GetGirlBalloon(), &window_->GetGirlShortBalloon());
    EXPECT_FALSE(window_->GetOwnerBalloon()->active);
    ClickAway(*window_->GetGirlBalloon());
    // Step 2: 41 and 39 characters take the short ones.
    ASSERT_TRUE(RunUntil([&] { return window_->GetDialogueStep() == 3; }, 2.0f));
    EXPECT_EQ(window_->GetOwnerBalloon(), &window_->GetOwnerShortBalloon());
    EXPECT_EQ(window_->GetGirlBalloon(), &window_->GetGirlShortBalloon());
    ClickAway(*window_->GetOwnerBalloon());
    ASSERT_TRUE(RunUntil([&] { return !window_->IsDialogueRunning(); }, 2.0f));
    EXPECT_EQ(window_->GetOwner().GetCurrent(), "owner_stand");
    EXPECT_TRUE(Enabled("/window/play"));
    EXPECT_TRUE(Enabled("/window/back"));
    EXPECT_TRUE(Control("/window/play").IsTargetShown());
}

// The table has no owner_first_upgrade_0 text, so the dialogue has no step zero. The window ends
// it in its first frame and leaves the owner's animation alone.
TEST_F(GUIStartGameLogicWindowTest, AnEventWithoutStepZeroEndsInTheFirstShownFrame) {
    MakeStartWindow();
    SetStory(0x1 | 0x2 | 0x4, 1, 0);
    // The owner is put in a different animation first, so any step that ran would show as a
    // change.
    window_->GetOwner().SetCharacter("girl_stand");
    OpenFrom(WindowId::Game);
    EXPECT_TRUE(window_->IsDialogueRunning());
    Frame();
    // A single frame is enough to end the dialogue.
    EXPECT_FALSE(window_->IsDialogueRunning());
    EXPECT_TRUE(Enabled("/window/play"));
    EXPECT_TRUE(Control("/window/back").IsTargetShown());
    EXPECT_EQ(window_->GetOwner().GetCurrent(), "girl_stand") << "no step was told";
    EXPECT_EQ(window_->GetArrowWantedTarget(), GUIStartGameLogicWindow::kNoArrow);
}

// The trip needs all the house and machine flags, 15 machines, 5000 coins and three house
// upgrades.
TEST_F(GUIStartGameLogicWindowTest, TheTripEndsInTheFinalWindow) {
    WriteStartTexts({{"start_game/owner_trip_0", "Off we go!"}});
    MakeStartWindow();
    // The mood of 0.5 with no day result means nothing counts up before the dialogue.
    SetStory(kQuietFlags | 0x20 | 0x100 | 0x200 | 0x400 | 0x800, 15, 5000, 0, 0.5f, {"roof", "chimney", "garden"});
    OpenFrom(WindowId::Game);
    ASSERT_EQ(window_->GetEventName(), "trip");
    // The trip's bit is saved when the trip is told, before the dialogue is clicked through.
    EXPECT_EQ(SavedFlags() & 0x1000u, 0x1000u);
    RunUntil([&] { return window_->GetOwnerBalloon() && window_->GetOwnerBalloon()->active; });
    WindowResult seen = WindowResult::None;
    // The hook keeps the first result that isn't None, since a result lasts only one frame.
    frameStep = [&] {
        if (window_->GetResult() != WindowResult::None) seen = window_->GetResult();
    };
    ClickAway(*window_->GetOwnerBalloon());
    ASSERT_TRUE(RunUntil([&] { return seen != WindowResult::None; }, 2.0f));
    EXPECT_EQ(seen, WindowResult::GoToFinal);
    EXPECT_FALSE(Enabled("/window/play"));
}

// The greeting is clicked away by leaving with Back. The next opening has no greeting to give, so
// its balloon is no longer in use and must still fade out.
TEST_F(GUIStartGameLogicWindowTest, ABalloonPutOutOfUseWhileFadingOutStillGoes) {
    // Mended: the next opening used to leave it half faded on the screen for good.
    MakeStartWindow();
    SetStory(0x1, 0, 0);
    OpenFrom(WindowId::Game);
    const Morvane::GUITextBalloonWindow& greeting = window_->GetOwnerShortBalloon();
    // The balloon must be fully shown before it fades out.
    ASSERT_TRUE(RunUntil([&] { return greeting.GetBalloonWindow()->GetAlpha() == 1.0f; }));
    EXPECT_EQ(Click("/window/back"), WindowResult::GoToMainMenu);
    window_->Close();
    ASSERT_TRUE(RunUntil([&] { return menus_->IsLockFree(); }));
    OpenFrom(WindowId::Game);
    // With flags now at 0x3, the greeting isn't given again, so no owner balloon is in use.
    EXPECT_EQ(window_->GetOwnerBalloon(), nullptr);
    // Within a second the old greeting stops being active and is hidden.
    EXPECT_TRUE(RunUntil([&] { return !greeting.active; }, 1.0f));
    EXPECT_FALSE(greeting.GetBalloonWindow()->IsVisible());
}

// --- Buttons ---

TEST_F(GUIStartGameLogicWindowTest, TheFirstUpgradeClickMeetsTheMechanicAndOnlyTheUpgradeWindowKeepsTheGirl) {
    MakeStartWindow();
    SetStory(kQuietFlags, 1, 0);
    OpenFrom(WindowId::Game);
    // Leaving for the mechanic clears both characters' animations.
    EXPECT_EQ(Click("/window/button_0"), WindowResult::GoToMechanic);
    EXPECT_EQ(SavedFlags() & 0x8u, 0x8u);
    EXPECT_EQ(window_->GetGirl().GetCurrent(), "");
    EXPECT_EQ(window_->GetOwner().GetCurrent(), "");
    window_->Close();
    RunUntil([&] { return menus_->IsLockFree(); });
    OpenFrom(WindowId::Game);
    // Only this route keeps the girl standing. The upgrade hint is off once she has gone to the
    // upgrade window.
    EXPECT_EQ(Click("/window/button_0"), WindowResult::GoToUpgrade);
    EXPECT_EQ(window_->GetGirl().GetCurrent(), "girl_stand");
    EXPECT_FALSE(window_->GetUpgradeHint().IsActive());
}

// Building is suggested each day. Each click on Play against that advice raises the plays counter,
// and the fourth opening locks Play.
TEST_F(GUIStartGameLogicWindowTest, PlayingThreeTimesAgainstTheAdviceLocksPlayUntilBuilding) {
    MakeStartWindow();
    // Money of 100 is below the 200 of the next machine, so building, not an upgrade, is
    // suggested.
    SetStory(kQuietFlags | 0x20, 1, 100, 0, 0.9f);
    for (int day = 1; day <= 3; ++day) {
        OpenFrom(WindowId::Game);
        ASSERT_TRUE(window_->IsBuildSuggested());
        ASSERT_TRUE(Enabled("/window/play"));
        EXPECT_EQ(Click("/window/play"), WindowResult::Play);
        EXPECT_EQ(Anna().GetPlaysCounter(), day);
        window_->Close();
        RunUntil([&] { return menus_->IsLockFree(); });
    }
    OpenFrom(WindowId::Game);
    EXPECT_FALSE(Enabled("/window/play"));
    EXPECT_TRUE(window_->IsPlayLocked());
    EXPECT_EQ(Click("/window/button_1"), WindowResult::GoToHouse);
    // Going to the house resets the plays counter.
    EXPECT_EQ(Anna().GetPlaysCounter(), 0);
    // Opened from Game, the mood count starts at the stored 0.9, since no day changed it.
    EXPECT_EQ(window_->GetMoodCount().start, 0.9f);
}

// The keys act only while the console is enabled. Each change is written to the saved profile.
TEST_F(GUIStartGameLogicWindowTest, CheatKeysChangeMoneyQualificationAndMoodOnlyInCheatMode) {
    MakeStartWindow();
    SetStory(kQuietFlags, 1, 999, 150, 0.5f);
    OpenFrom(WindowId::Game);
    auto press = [&](std::initializer_list<unsigned> keys) {
        for (unsigned key : keys) platform::seam::InjectKeyDown(key);
        Frame();
        for (unsigned key : keys) platform::seam::InjectKeyUp(key);
        Frame();
    };
    // With the console disabled F1 is ignored and the money stays at 999.
    Vantor::Console::Instance()->SetEnabled(false);
    press({VK_F1});
    EXPECT_EQ(Anna().GetMoney(), 999) << "not in cheat mode";
    Vantor::Console::Instance()->SetEnabled(true);
    Text("/window/money/text").SetParameter(L"MONEY", L"stale");
    // Shift with F1 leaves the money at 999 but still redraws the text, which clears the stale
    // parameter.
    press({VK_LSHIFT, VK_F1});
    EXPECT_EQ(Anna().GetMoney(), 999);
    Frame();
    EXPECT_EQ(ShownText(Text("/window/money/text")), L"999 coins") << "redrawn all the same";
    // F1, F2 and F3 pressed together add 1110 in all: 999 becomes 2109.
    press({VK_F1, VK_F2, VK_F3});
    EXPECT_EQ(Anna().GetMoney(), 2109);
    // Shift with F2 takes 100: 2109 becomes 2009.
    press({VK_LSHIFT, VK_F2});
    EXPECT_EQ(Anna().GetMoney(), 2009);
    // F4 adds 100 points: 150 becomes 250.
    press({VK_F4});
    EXPECT_EQ(Anna().GetQualification(), 250);
    // Shift with F6 sets the mood to 0, and the mood text follows at once.
    press({VK_LSHIFT, VK_F6});
    EXPECT_EQ(Anna().GetMood(), 0.0f);
    EXPECT_EQ(Text("/window/mood_progress/text").keys, "start_game/mood_0");
    // A fresh manager reads the file, so this checks what was written, not the profile in memory.
    Morvane::ProfileManager reread(audio_.get(), home_.root + L"\\user");
    reread.SelectProfile(reread.FindProfile(L"Anna"), false);
    EXPECT_EQ(reread.GetCurrent()->GetMoney(), 2009) << "saved";
}

// --- Count-ups ---

TEST_F(GUIStartGameLogicWindowTest, FromTwoToFourMachinesTheCountPausesAtTheFilledStar) {
    MakeStartWindow();
    SetStory(kQuietFlags | 0x8, 2, 0);
    OpenFrom(WindowId::Game);
    // This click records the way to the upgrade window, as in
    // BuyingAcrossAMultipleOfThreeTellsTheNewCafeClass.
    Click("/window/button_0");
    window_->Close();
    RunUntil([&] { return menus_->IsLockFree(); });
    Anna().AddMachine("m2");
    Anna().AddMachine("m3");
    OpenFrom(WindowId::Upgrade);
    TakePlayedEffects();
    std::vector<std::pair<float, std::string>> heard;
    float shownAt3 = -1.0f;
    // Time is stepped one frame at a time, so each sound and crossing is tagged with the frame it
    // happened in.
    for (float t = kFrameSeconds; t < 6.0f; t += kFrameSeconds) {
        Frame();
        for (const std::string& effect : CountSounds()) heard.emplace_back(t, effect);
        if (shownAt3 < 0.0f && window_->GetCafeCount().shown >= 3.0f) shownAt3 = t;
    }
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0].second, "14");
    // The counting sound is heard again after the pause.
    EXPECT_NEAR(heard[0].first, 1.0f, 0.05f) << "after a second's wait";
    EXPECT_EQ(heard[1].second, "16");
    EXPECT_NEAR(heard[1].first, 2.0f, 0.05f);
    EXPECT_NEAR(shownAt3, 2.0f, 0.05f);
    EXPECT_EQ(heard[2].second, "14");
    EXPECT_NEAR(heard[2].first, 3.0f, 0.1f) << "after the pause of a second";
    EXPECT_FALSE(window_->GetCafeCount().running);
    // The count ends a little past 4, so the fourth star shows as full.
    EXPECT_FLOAT_EQ(window_->GetCafeCount().shown, 4.0001f);
    EXPECT_TRUE(Enabled("/window/cafe_0/full"));
    EXPECT_NE(audio_->GetEffectState("14"), 0) << "stopped at the end";
}

// Money runs from 400 to 500 and points from 110 to 150, with no threshold crossed. The mood falls
// from 0.6 to 0.3, so one falling sound plays and the bad hint shows.
TEST_F(GUIStartGameLogicWindowTest, MoneyThenQualificationThenMoodCountInTurn) {
    MakeStartWindow();
    SetStory(kQuietFlags, 1, 500, 150, 0.3f);
    Morvane::DayResult& day = Anna().GetDayResult();
    day.foodSales = 60;
    day.tips = 40;
    // The day began at 0.6 and the mood is now 0.3, so the mood counts down.
    day.mood = 0.6f;
    OpenFrom(WindowId::DayComplete);
    TakePlayedEffects();
    float moneyEnd = -1.0f, qualificationStart = -1.0f, qualificationEnd = -1.0f, moodStart = -1.0f;
    int moodDownSounds = 0;
    bool badHint = false;
    for (float t = kFrameSeconds; t < 8.0f; t += kFrameSeconds) {
        Frame();
        const auto& money = window_->GetMoneyCount();
        const auto& points = window_->GetQualificationCount();
        const auto& mood = window_->GetMoodCount();
        if (moneyEnd < 0.0f && !money.running) moneyEnd = t;
        if (qualificationStart < 0.0f && points.shown > points.start) qualificationStart = t;
        if (qualificationEnd < 0.0f && !points.running) qualificationEnd = t;
        if (moodStart < 0.0f && mood.shown < mood.start) moodStart = t;
        badHint = badHint || window_->GetMoodBadHint().IsActive();
        for (const std::string& effect : CountSounds()) moodDownSounds += effect == "19";
    }
    // 1 s of wait plus 1.5 s of money ends it at 2.5 s.
    EXPECT_NEAR(moneyEnd, 2.5f, 0.05f) << "a second's wait and a second and a half";
    EXPECT_NEAR(qualificationStart, 3.0f, 0.05f) << "half a second after the money";
    EXPECT_NEAR(qualificationEnd, 5.0f, 0.05f) << "two seconds, no star filled";
    // The points end at 5 s, and the mood starts 0.75 s later.
    EXPECT_NEAR(moodStart, 5.75f, 0.05f);
    EXPECT_EQ(moodDownSounds, 1);
    EXPECT_TRUE(badHint);
    EXPECT_FALSE(window_->GetMoodGoodHint().IsActive());
    EXPECT_FALSE(window_->GetMoodCount().running);
    EXPECT_FALSE(window_->GetMoodBadHint().GetEmitters().empty());
}

// Under the start_build event, a mood that changed counts before the money. An unchanged mood lets
// the money start after the usual one-second wait. The points end at 150 without counting.
TEST_F(GUIStartGameLogicWindowTest, TheStartBuildEventLetsAChangedMoodCountFirstAndAnUnchangedOneHoldsNothingBack) {
    MakeStartWindow();
    for (const float moodBefore : {0.5f, 0.4f}) {
        Anna().Reset();
        SetStory(kQuietFlags | 0x40, 1, 500, 150, 0.5f);
        Morvane::DayResult& day = Anna().GetDayResult();
        day.foodSales = 60;
        day.tips = 40;
        day.mood = moodBefore;
        OpenFrom(WindowId::DayComplete);
        ASSERT_EQ(window_->GetEventName(), "start_build");
        float moneyStart = -1.0f;
        for (float t = kFrameSeconds; t < 8.0f; t += kFrameSeconds) {
            Frame();
            if (moneyStart < 0.0f && window_->GetMoneyCount().shown > window_->GetMoneyCount().start) moneyStart = t;
        }
        // 0.5 matches the stored mood, so only the 0.4 run counts the mood.
        const bool moodCounts = moodBefore != 0.5f;
        EXPECT_NEAR(moneyStart, moodCounts ? 3.25f : 1.0f, 0.05f) << "the mood first only when it changed";
        EXPECT_FLOAT_EQ(window_->GetMoneyCount().shown, 500.0f);
        EXPECT_FALSE(window_->GetQualificationCount().running);
        EXPECT_FLOAT_EQ(window_->GetQualificationCount().shown, 150.0f);
        window_->Close();
        RunUntil([&] { return menus_->IsLockFree(); });
    }
}

// The points run from 80 to 120 and fill star 0 at 100, with a pause there. The mood rises from
// 0.4 to 0.8 and shows the good hint.
TEST_F(GUIStartGameLogicWindowTest, ARisingMoodPlaysTheGoodSoundAndAFilledQualificationStarPauses) {
    MakeStartWindow();
    // 120 less the 40 tips starts the points at 80.
    SetStory(kQuietFlags, 1, 500, 120, 0.8f);
    Morvane::DayResult& day = Anna().GetDayResult();
    day.tips = 40;
    day.mood = 0.4f;
    OpenFrom(WindowId::DayComplete);
    TakePlayedEffects();
    std::vector<std::string> heard;
    bool goodHint = false;
    float qualificationEnd = -1.0f;
    for (float t = kFrameSeconds; t < 8.0f; t += kFrameSeconds) {
        Frame();
        for (const std::string& effect : CountSounds()) heard.push_back(effect);
        goodHint = goodHint || window_->GetMoodGoodHint().IsActive();
        if (qualificationEnd < 0.0f && !window_->GetQualificationCount().running) qualificationEnd = t;
    }
    // The level-changed event lets the qualification count first.
    EXPECT_NEAR(qualificationEnd, 3.5f, 0.1f) << "half a second, two seconds and a second's pause";
    // The order is the points' counting sound, the star filling, the counting resuming, then the
    // rising mood's sound.
    EXPECT_THAT(heard, ElementsAre("15", "17", "15", "18"));
    EXPECT_TRUE(goodHint);
    EXPECT_TRUE(Enabled("/window/star_experience_0/full"));
}

// The points run from 250 to 320 and cross 300 into the top level. The panel gives way to the
// maximum display, and no charge sound plays after that.
TEST_F(GUIStartGameLogicWindowTest, CountingIntoTheTopLevelGivesThePanelWayToTheMaximumAndSilencesTheCharge) {
    MakeStartWindow();
    // An unchanged mood of 0.5 and no sales leave the points as the count that matters here.
    SetStory(kQuietFlags, 1, 500, 320, 0.5f);
    Morvane::DayResult& day = Anna().GetDayResult();
    day.tips = 70;
    day.mood = 0.5f;
    OpenFrom(WindowId::DayComplete);
    TakePlayedEffects();
    std::vector<std::string> heard;
    for (float t = kFrameSeconds; t < 5.0f; t += kFrameSeconds) {
        Frame();
        for (const std::string& effect : CountSounds()) heard.push_back(effect);
    }
    // Only the counting and star sounds are heard. Nothing follows once the maximum shows.
    EXPECT_THAT(heard, ElementsAre("15", "17")) << "no charge once the maximum shows";
    EXPECT_TRUE(Control("/window/experience_max").IsShown());
    EXPECT_FALSE(Control("/window/experience_progress").IsTargetShown());
    EXPECT_TRUE(Enabled("/window/star_experience_2/full"));
    window_->Close();
    // Closing the window disables the progress panel as well.
    EXPECT_FALSE(Enabled("/window/experience_progress")) << "closed with the window";
}

}  // namespace
