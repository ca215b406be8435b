// The game's window flow: for each window and result, what closes, what opens from which
// window, which music slot plays which track at which fade rate, the menu background and
// the cursor. Results are set on the windows directly and answered by dispatch passes;
// the dimmer of a window over the day is followed through the game's frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "engine/gui/GUIManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "framework/AudioManager.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameLogicBase.h"
#include "framework/HighScoreEntry.h"
#include "framework/HighScoresTable.h"
#include "framework/LevelState.h"
#include "framework/MusicTrack.h"
#include "framework/windows/GUIHighScoresWindowBase.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "framework/windows/GUIWelcomeWindowBase.h"
#include "game/GUIBackground.h"
#include "game/GUIGameCursor.h"
#include "game/GameLogic.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/screens/GUIDayCompleteWindow.h"
#include "game/screens/GUIFinalWindow.h"
#include "game/screens/GUIHouseWindow.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/GUIMechanicWindow.h"
#include "game/screens/GUIMeetingWindow.h"
#include "game/screens/GUIMenuWindow.h"
#include "game/screens/GUIResetProfileWindow.h"
#include "game/screens/GUIStartGameLogicWindow.h"
#include "game/screens/GUIUpgradeWindow.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "gui_tools/GUIControl.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUIWindowBase.h"
#include "platform/Clock.h"
#include "platform/FailureInjection.h"
#include "tests/game/object/GameObjectFixture.h"

namespace gameobjecttest {
namespace {

using GameFramework::GUIFrameworkWindow;
using GameFramework::MusicTrack;
using GameFramework::WindowId;
using testing::HasSubstr;
using R = GameFramework::WindowResult;

// The profile's story bits that keep the start-of-day window from forwarding the player
// to the first meeting or greeting.
constexpr std::uint32_t kStoryStarted = 0x1 | 0x2;

enum class Background { Shown, FadingIn, FadingOut, Hidden };

class GameFlowTest : public GameObjectFixture {
protected:
    // A later run's game with every window made and the player "Ann" current, the
    // story started, on the main menu with the menu music.
    GameProbe& MakeGameWithPlayer() {
        GameProbe& game = MakeGameWithWindows();
        game.welcomeWindow_->CreateProfile(L"Ann");
        Player().SetFlag(kStoryStarted);
        Player().Save();
        game.Report(game.welcomeWindow_, R::GoToMainMenu);
        return game;
    }
    // The last day saved with every story bit but the trip's and the money for it.
    static void MakeTripDue(Morvane::Profile& player) {
        constexpr std::uint32_t kTripDue = kStoryStarted | 0x4 | 0x10 | 0x20 | 0x100 | 0x200 | 0x400 | 0x800;
        player.SetDay(41);
        player.SetFlag(kTripDue);
        player.SetMoney(5000);
        player.Save();
    }
    GameProbe& MakeGameBeforeTheTrip() {
        GameProbe& game = MakeGameWithPlayer();
        MakeTripDue(Player());
        return game;
    }
    // The start-of-day window opened on that day: it sends the player on the trip.
    GameProbe& OpenTheTripsStartOfDay() {
        GameProbe& game = MakeGameBeforeTheTrip();
        game.startGameLogicWindow_->Open(WindowId::MainMenu);
        return game;
    }
    // A second player, Bob, his story started; on the last day of his career with the
    // money for the trip when it is due.
    void AddBob(bool tripDue) const {
        auto& bob = static_cast<Morvane::Profile&>(*game_->GetProfileManager()->CreateProfileIfMissing(L"Bob"));
        if (tripDue) {
            MakeTripDue(bob);
            return;
        }
        bob.SetFlag(kStoryStarted);
        bob.Save();
    }
    void SelectPlayer(const std::wstring& name) const {
        GameFramework::ProfileManagerBase& profiles = *game_->GetProfileManager();
        profiles.SelectProfile(profiles.FindProfile(name), true);
    }
    // The entries of the player's career, its days played, in the high scores.
    int CareerEntries(const std::wstring& name) const {
        const GameFramework::HighScoresTable& table = *game_->GetHighScoresTable();
        int count = 0;
        for (unsigned i = 0; i < table.GetCount(0); ++i) {
            const GameFramework::HighScoreEntry& entry = *table.GetEntry(0, static_cast<int>(i));
            count += entry.name == name && entry.score == 42;
        }
        return count;
    }
    Morvane::GUIStartGameLogicWindow& StartOfDay() const {
        return static_cast<Morvane::GUIStartGameLogicWindow&>(*game_->startGameLogicWindow_);
    }
    bool TellsTheTrip() const { return StartOfDay().IsDialogueRunning() && StartOfDay().GetEventName() == "trip"; }
    // The current player comes from the main menu to the start of the day: whether it
    // tells the trip. A finished career goes on to the reset-profile window.
    bool OpeningTellsTheTrip() const {
        game_->startGameLogicWindow_->Open(WindowId::MainMenu);
        if (game_->startGameLogicWindow_->GetResult() != R::GoToResetProfile) return TellsTheTrip();
        game_->Pass();
        return false;
    }
    // The table holds Ann's career once, with the days played.
    void ExpectTheCareersEntryOnce() const {
        const GameFramework::HighScoresTable& table = *game_->GetHighScoresTable();
        ASSERT_EQ(1u, table.GetCount(0));
        EXPECT_EQ(L"Ann", table.GetEntry(0, 0)->name);
        EXPECT_EQ(42, table.GetEntry(0, 0)->score);
    }
    Morvane::Profile& Player() const {
        return *static_cast<Morvane::ProfileManager*>(game_->GetProfileManager())->GetCurrent();
    }
    GameFramework::AudioManager& Audio() const { return *game_->GetAudioManager(); }
    Morvane::GUIGameCursor& Cursor() const { return *static_cast<Morvane::GUIGameCursor*>(game_->GetCursor()); }

    // The menu background's state, read from its first layer's fade.
    Background MenuBackground() const {
        const GUITools::GUIBackgroundBase& background = *game_->menuBackground_;
        if (!background.IsVisible()) return Background::Hidden;
        const GUITools::GUIBackgroundLayer& layer = *background.layers.front();
        if (!layer.IsFading()) return Background::Shown;
        return layer.GetFadeValue() < 0.5f ? Background::FadingIn : Background::FadingOut;
    }

    // The track plays in the slot, fading in at the rate (volume per second).
    void ExpectMusic(int slot, const std::string& key, float rate) const {
        EXPECT_EQ(key, Audio().GetSlotTrackName(slot)) << "slot " << slot;
        const MusicTrack* track = Audio().FindTrack(key);
        ASSERT_NE(nullptr, track);
        EXPECT_EQ(MusicTrack::kFadeIn, track->GetFadeKind()) << key;
        EXPECT_FLOAT_EQ(rate, track->GetFadeRate()) << key;
    }
    // The track that played goes, fading out over a second.
    void ExpectStopping(const std::string& key) const {
        const MusicTrack* track = Audio().FindTrack(key);
        ASSERT_NE(nullptr, track);
        EXPECT_EQ(MusicTrack::kFadeOutAndStop, track->GetFadeKind()) << key;
        EXPECT_FLOAT_EQ(1.0f, track->GetFadeRate()) << key;
    }
    // The menu music plays on, untouched by the handler.
    void ExpectMenuMusicGoingOn() const {
        EXPECT_EQ("00", Audio().GetSlotTrackName(0));
        EXPECT_EQ(MusicTrack::kNoFade, Audio().FindTrack("00")->GetFadeKind());
    }
    // Music at full volume with no fade, as if it had played for a while.
    void PlaySteady(int slot, const std::string& key) const {
        Audio().StopAllMusic(false, 1.0f);
        Audio().PlayMusic(slot, key, false, 1.0f);
    }

    static bool IsOpen(GUIFrameworkWindow* window) {
        return dynamic_cast<Morvane::GUIMenuWindow&>(*window).IsOpen();
    }

    // One frame of the game, 20 ms on the virtual clock.
    void NextFrame() {
        platform::seam::AdvanceVirtualTime(20000);
        game_->Frame();
    }

    // From the start-of-day window into a day: the day is made and its display opens.
    void StartDay() {
        GameProbe& game = *game_;
        game.startGameLogicWindow_->Open(WindowId::MainMenu);
        game.Report(game.startGameLogicWindow_, R::Play);
        game.Report(game.gameLogicLoadingWindow_, R::Finished);
        ASSERT_NE(nullptr, game.GetGameLogic());
    }
};

TEST_F(GameFlowTest, FirstRunTellsTheComicBetweenTheLogosAndTheLoading) {
    GameProbe& game = MakeGame();
    ASSERT_NE(nullptr, game.introductionWindow_);
    EXPECT_EQ(WindowId::Logos, game.introductionWindow_->GetSource());
    EXPECT_EQ(Background::Shown, MenuBackground());

    game.Report(game.logosWindow_, R::Finished);
    ExpectMusic(1, "01", 2.0f);
    EXPECT_EQ("", Audio().GetSlotTrackName(0));
    EXPECT_EQ(R::None, game.logosWindow_->GetResult());
    EXPECT_EQ(WindowId{0}, game.gameLoadingWindow_->GetSource()) << "the loading waits for the comic";
    EXPECT_TRUE(Cursor().IsShown());

    game.Report(game.introductionWindow_, R::Finished);
    EXPECT_EQ(WindowId::Introduction, game.gameLoadingWindow_->GetSource());
    ExpectStopping("01");
    ExpectMusic(0, "00", 1.0f);
    EXPECT_FALSE(Cursor().IsShown());

    game.GetGameData()->LoadAll();
    game.Report(game.gameLoadingWindow_, R::Finished);
    EXPECT_EQ(nullptr, game.introductionWindow_);
    ASSERT_NE(nullptr, game.welcomeWindow_);
    EXPECT_TRUE(IsOpen(game.welcomeWindow_));
    EXPECT_EQ(WindowId::GameLoading, game.welcomeWindow_->GetSource());
    EXPECT_TRUE(Cursor().IsShown());
    // A pass over every window, the comic's place skipped.
    game.Pass();
}

TEST_F(GameFlowTest, LaterRunGoesFromTheLogosToTheLoadingWithTheMenuMusic) {
    MakeGameWithWindows().welcomeWindow_->CreateProfile(L"Ann");
    game_.reset();

    GameProbe& game = MakeGame();
    EXPECT_EQ(nullptr, game.introductionWindow_);
    game.Report(game.logosWindow_, R::Finished);
    ExpectMusic(0, "00", 2.0f);
    EXPECT_EQ(WindowId::Logos, game.gameLoadingWindow_->GetSource());

    game.GetGameData()->LoadAll();
    game.Report(game.gameLoadingWindow_, R::Finished);
    EXPECT_TRUE(IsOpen(game.mainMenuWindow_));
    EXPECT_EQ(WindowId::GameLoading, game.mainMenuWindow_->GetSource());
    EXPECT_EQ(nullptr, game.introductionWindow_);
}

// One result of the start-of-day window: the window it opens and the music that comes
// with it (none: the menu music goes on).
struct StartRow {
    R result;
    std::function<GUIFrameworkWindow*(GameProbe&)> opened;
    int slot;
    std::string track;
};

TEST_F(GameFlowTest, StartOfDayResultsOpenTheirWindowsWithTheirMusic) {
    const std::vector<StartRow> rows = {
        {R::GoToHouse, [](GameProbe& g) { return g.houseWindow_; }, 3, "03"},
        {R::GoToUpgrade, [](GameProbe& g) { return g.upgradeWindow_; }, 4, "04"},
        {R::GoToDayComplete, [](GameProbe& g) { return g.dayCompleteWindow_; }, -1, ""},
        {R::GoToMeeting, [](GameProbe& g) { return g.meetingWindow_; }, -1, ""},
        {R::GoToMechanic, [](GameProbe& g) { return g.mechanicWindow_; }, -1, ""},
        {R::GoToFinal, [](GameProbe& g) { return g.finalWindow_; }, 2, "02"},
        {R::GoToResetProfile, [](GameProbe& g) { return g.resetProfileWindow_; }, -1, ""},
    };
    for (const StartRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.result));
        GameProbe& game = MakeGameWithPlayer();
        game.startGameLogicWindow_->Open(WindowId::MainMenu);
        PlaySteady(0, "00");
        game.Report(game.startGameLogicWindow_, row.result);
        EXPECT_FALSE(IsOpen(game.startGameLogicWindow_));
        EXPECT_EQ(WindowId::StartGameLogic, row.opened(game)->GetSource());
        if (row.slot < 0) {
            ExpectMenuMusicGoingOn();
        } else {
            ExpectStopping("00");
            ExpectMusic(row.slot, row.track, 1.0f);
        }
        EXPECT_EQ(Background::Shown, MenuBackground());
        game_.reset();
    }
}

TEST_F(GameFlowTest, PlayHidesTheCursorAndLoadsTheDay) {
    GameProbe& game = MakeGameWithPlayer();
    game.startGameLogicWindow_->Open(WindowId::MainMenu);
    game.Report(game.startGameLogicWindow_, R::Play);
    EXPECT_FALSE(Cursor().IsShown());
    EXPECT_EQ(WindowId::StartGameLogic, game.gameLogicLoadingWindow_->GetSource());
    EXPECT_NE(nullptr, game.gameLogicLoadingWindow_->GetDataKeeper());
}

TEST_F(GameFlowTest, TheDayStartsWithItsMusicWithoutTheBackgroundAndTrail) {
    GameProbe& game = MakeGameWithPlayer();
    PlaySteady(0, "00");
    StartDay();
    EXPECT_EQ(WindowId::GameLogicLoading, game.gameLogicWindow_->GetSource());
    EXPECT_TRUE(Cursor().IsShown());
    EXPECT_EQ(Background::FadingOut, MenuBackground());
    ExpectStopping("00");
    ExpectMusic(5, "05", 1.0f);
    EXPECT_FALSE(Cursor().IsTrailEnabled());
}

TEST_F(GameFlowTest, AProfileNamingAMachineOrHouseUpgradeTheDataLacksLosesOnlyThemAndOpensTheCafe) {
    MakeGameWithPlayer();
    Player().SetDay(5);
    Player().SetMoney(321);
    Player().SetQualification(44);
    for (const char* machine : {"coffee_black", "coffee_of_another_version"}) Player().AddMachine(machine);
    for (const char* upgrade : {"walls", "tower_of_another_version"}) Player().AddHouseUpgrade(upgrade);
    Player().Save();
    const std::string file = Vantor::ToNarrow(Player().GetFilePath(Player().GetFileName()));
    game_.reset();

    // The next start reads the profile before the data it names.
    GameProbe& game = MakeGameWithWindows();
    EXPECT_THAT(enginetest::TakeWarnings(*Vantor::MessageManager::Instance()),
                testing::IsSupersetOf({
                    HasSubstr("Unknown machine \"coffee_of_another_version\" in \"" + file + "\" file"),
                    HasSubstr("Unknown house upgrade \"tower_of_another_version\" in \"" + file + "\" file"),
                }));
    EXPECT_THAT(Player().GetMachines(), testing::ElementsAre("coffee_black"));
    EXPECT_THAT(Player().GetHouseUpgrades(), testing::ElementsAre("walls"));
    EXPECT_EQ(L"Ann", Player().GetName());
    EXPECT_EQ(5, Player().GetDay());
    EXPECT_EQ(321, Player().GetMoney());
    EXPECT_EQ(44, Player().GetQualification());
    EXPECT_TRUE(Player().HasFlag(kStoryStarted));

    StartDay();
    const auto& machines = static_cast<Morvane::GameLogic*>(game.GetGameLogic())->GetRoomMachineNames();
    EXPECT_NE(machines.end(), std::find(machines.begin(), machines.end(), "coffee_black"));
}

TEST_F(GameFlowTest, DayMusicTakesTurnsWithinARunAndStartsAgainInTheNext) {
    GameProbe& game = MakeGameWithPlayer();
    const std::vector<std::string> expected = {"05", "06", "05"};
    for (const std::string& track : expected) {
        StartDay();
        EXPECT_EQ(track, Audio().GetSlotTrackName(5));
        game.Report(game.gameLogicWindow_, R::GoToLevelMenu);
        game.Report(game.gameLogicMenuWindow_, R::GoToRestart);
        game.Report(game.gameLogicRestartWindow_, R::GoToStart);
    }
    game_.reset();

    MakeGameWithWindows();
    StartDay();
    EXPECT_EQ("05", Audio().GetSlotTrackName(5));
}

// A window opened over the running day from its display, and how the player goes back.
struct OverDayRow {
    R result;
    std::function<GUIFrameworkWindow*(GameProbe&)> opened;
};
const OverDayRow kOverDayRows[] = {
    {R::GoToExit, [](GameProbe& g) { return g.gameLogicGameExitWindow_; }},
    {R::Pause, [](GameProbe& g) { return g.gameLogicPauseWindow_; }},
    {R::GoToLevelMenu, [](GameProbe& g) { return g.gameLogicMenuWindow_; }},
};

TEST_F(GameFlowTest, WindowsOverTheDayTurnTheTrailOnAndResumingTurnsItOff) {
    GameProbe& game = MakeGameWithPlayer();
    StartDay();
    for (const OverDayRow& row : kOverDayRows) {
        SCOPED_TRACE(static_cast<int>(row.result));
        Cursor().SetKind(2);
        game.Report(game.gameLogicWindow_, row.result);
        EXPECT_EQ(WindowId::GameLogic, row.opened(game)->GetSource());
        EXPECT_EQ(0, Cursor().GetRequestedKind());
        EXPECT_TRUE(Cursor().IsTrailEnabled());
        EXPECT_EQ(GameFramework::LevelState::Paused, game.GetGameLogic()->GetState());

        game.Report(row.opened(game), R::ResumeLevel);
        EXPECT_FALSE(IsOpen(row.opened(game)));
        EXPECT_EQ(GameFramework::LevelState::Running, game.GetGameLogic()->GetState());
        EXPECT_FALSE(Cursor().IsTrailEnabled());
    }
}

TEST_F(GameFlowTest, ResumingTheDayFadesTheDimmerOutWholeBeforeTheWindowGoes) {
    GameProbe& game = MakeGameWithPlayer();
    // A day without hints: one that took the mouse while the frames run would keep the
    // next window from opening over the day.
    Player().SetDay(1);
    // The main menu gives up the windows' opening lock.
    game.mainMenuWindow_->Close();
    StartDay();
    for (const OverDayRow& row : kOverDayRows) {
        SCOPED_TRACE(static_cast<int>(row.result));
        game.Report(game.gameLogicWindow_, row.result);
        auto& window = dynamic_cast<GUITools::GUIWindowBase&>(*row.opened(game));
        const GUITools::GUIControl& dimmer = *window.GetControl(window.GetLayoutName() + "/background");
        for (int frames = 0; frames < 100 && dimmer.GetFadeValue() < 1.0f; ++frames) NextFrame();
        ASSERT_FLOAT_EQ(dimmer.GetFadeValue(), 1.0f) << "the day dimmed";

        game.Report(row.opened(game), R::ResumeLevel);
        float lastSeen = 1.0f;
        for (int frames = 0; frames < 100 && dimmer.GetWindow()->IsVisible(); ++frames) {
            lastSeen = dimmer.GetFadeValue();
            NextFrame();
        }
        EXPECT_FALSE(dimmer.GetWindow()->IsVisible());
        EXPECT_LT(lastSeen, 0.05f) << "the dimming's last frame";
    }
}

// How a control of a window comes in, in frames from the frame the window shows: the
// first in which its fade value has left the hidden end, and the first at full.
struct Coming {
    int starts = -1;
    int full = -1;

    void Follow(int frame, float fadeValue) {
        if (starts < 0 && fadeValue > 0.0f) starts = frame;
        if (full < 0 && fadeValue >= 1.0f) full = frame;
    }
};

TEST_F(GameFlowTest, EveryOpeningOfAWindowOverTheDayBringsItsTitleAndBodyInAsTheFirstDid) {
    GameProbe& game = MakeGameWithPlayer();
    Player().SetDay(1);
    game.mainMenuWindow_->Close();
    StartDay();
    const auto menu = [](GameProbe& g) -> GUIFrameworkWindow* { return g.gameLogicMenuWindow_; };
    const auto leave = [](GameProbe& g) -> GUIFrameworkWindow* { return g.gameLogicMenuExitWindow_; };
    const auto restart = [](GameProbe& g) -> GUIFrameworkWindow* { return g.gameLogicRestartWindow_; };
    const auto pause = [](GameProbe& g) -> GUIFrameworkWindow* { return g.gameLogicPauseWindow_; };
    const auto quit = [](GameProbe& g) -> GUIFrameworkWindow* { return g.gameLogicGameExitWindow_; };
    const auto day = [](GameProbe&) -> GUIFrameworkWindow* { return nullptr; };
    // A player's order: each result comes from the window the step before opened, or
    // from the day's display once the day has resumed.
    const OverDayRow steps[] = {
        {R::GoToLevelMenu, menu}, {R::GoToLeaveLevel, leave}, {R::GoToLevelMenu, menu}, {R::GoToRestart, restart},
        {R::GoToLevelMenu, menu}, {R::GoToRestart, restart},  {R::GoToLevelMenu, menu}, {R::GoToLeaveLevel, leave},
        {R::GoToLevelMenu, menu}, {R::GoToLeaveLevel, leave}, {R::GoToLevelMenu, menu}, {R::ResumeLevel, day},
        {R::Pause, pause},        {R::ResumeLevel, day},      {R::Pause, pause},        {R::ResumeLevel, day},
        {R::GoToExit, quit},      {R::ResumeLevel, day},      {R::GoToExit, quit},      {R::ResumeLevel, day},
        {R::GoToLevelMenu, menu},
    };
    const auto control = [](GUIFrameworkWindow* window, const char* path) -> const GUITools::GUIControl& {
        const auto& base = dynamic_cast<const GUITools::GUIWindowBase&>(*window);
        return *base.GetControl(base.GetLayoutName() + path);
    };
    std::map<GUIFrameworkWindow*, std::pair<Coming, Coming>> firstOpenings;
    GUIFrameworkWindow* current = game.gameLogicWindow_;
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // A window handing over to the next, not back to the day.
        GUIFrameworkWindow* handingOver =
            current != game.gameLogicWindow_ && steps[step].result != R::ResumeLevel ? current : nullptr;
        game.Report(current, steps[step].result);
        GUIFrameworkWindow* opened = steps[step].opened(game);
        current = opened ? opened : game.gameLogicWindow_;
        if (!opened) {
            // The player plays on for a while.
            for (int frames = 0; frames < 100; ++frames) NextFrame();
            continue;
        }

        for (int frames = 0; frames < 100 && !dynamic_cast<Morvane::GUIMenuWindow&>(*opened).IsShown(); ++frames) {
            if (handingOver && control(handingOver, "/title").GetWindow()->IsVisible())
                EXPECT_FLOAT_EQ(1.0f, control(handingOver, "/title").GetFadeValue()) << "the title held while it goes";
            NextFrame();
        }
        ASSERT_TRUE(dynamic_cast<Morvane::GUIMenuWindow&>(*opened).IsShown());
        const GUITools::GUIControl& title = control(opened, "/title");
        const GUITools::GUIControl& body = control(opened, "/window");
        Coming titleComing, bodyComing;
        // A second, of which the opening takes about half.
        for (int frame = 0; frame < 50; ++frame) {
            titleComing.Follow(frame, title.GetFadeValue());
            bodyComing.Follow(frame, body.GetFadeValue());
            NextFrame();
        }
        EXPECT_FLOAT_EQ(1.0f, title.GetFadeValue()) << "the title in view";
        EXPECT_TRUE(static_cast<const GUITools::GUITextControl&>(title).IsPrintingFinished());
        const auto [first, isFirst] = firstOpenings.emplace(opened, std::pair(titleComing, bodyComing));
        if (isFirst) continue;
        // The clock's rounding may move a step by a frame.
        const auto& [firstTitle, firstBody] = first->second;
        EXPECT_NEAR(titleComing.starts, firstTitle.starts, 1) << "the title";
        EXPECT_NEAR(titleComing.full, firstTitle.full, 1) << "the title";
        EXPECT_NEAR(bodyComing.starts, firstBody.starts, 1) << "the body";
        EXPECT_NEAR(bodyComing.full, firstBody.full, 1) << "the body";
    }
}

TEST_F(GameFlowTest, WhileAHintHoldsTheMouseTheDayKeepsItsCursorAndNoWindowOpensOverIt) {
    GameProbe& game = MakeGameWithPlayer();
    StartDay();
    Vantor::GUIManager::Instance()->GetExclusiveInputList().push_back(nullptr);
    for (const R result : {R::GoToExit, R::Pause, R::GoToLevelMenu}) {
        SCOPED_TRACE(static_cast<int>(result));
        Cursor().SetKind(2);
        game.Report(game.gameLogicWindow_, result);
        EXPECT_EQ(2, Cursor().GetRequestedKind());
        EXPECT_FALSE(Cursor().IsTrailEnabled());
        EXPECT_EQ(GameFramework::LevelState::Running, game.GetGameLogic()->GetState());
    }
    Vantor::GUIManager::Instance()->GetExclusiveInputList().clear();
}

TEST_F(GameFlowTest, LeavingTheDayForTheMainMenuBringsBackTheMenu) {
    GameProbe& game = MakeGameWithPlayer();
    StartDay();
    PlaySteady(5, "05");
    game.Report(game.gameLogicWindow_, R::GoToLevelMenu);
    game.Report(game.gameLogicMenuWindow_, R::GoToLeaveLevel);
    game.Report(game.gameLogicMenuExitWindow_, R::GoToMainMenu);
    EXPECT_EQ(nullptr, game.GetGameLogic());
    EXPECT_EQ(WindowId::GameLogicMenuExit, game.mainMenuWindow_->GetSource());
    ExpectStopping("05");
    ExpectMusic(0, "00", 2.0f);
    EXPECT_EQ(Background::Shown, MenuBackground());
}

TEST_F(GameFlowTest, RestartingKeepsTheDayMusicInTheStartOfDayWindow) {
    GameProbe& game = MakeGameWithPlayer();
    StartDay();
    PlaySteady(5, "05");
    game.Report(game.gameLogicWindow_, R::GoToLevelMenu);
    game.Report(game.gameLogicMenuWindow_, R::GoToRestart);
    game.Report(game.gameLogicRestartWindow_, R::GoToStart);
    EXPECT_EQ(nullptr, game.GetGameLogic());
    EXPECT_EQ(WindowId::GameLogicRestart, game.startGameLogicWindow_->GetSource());
    EXPECT_EQ("05", Audio().GetSlotTrackName(5));
    EXPECT_EQ(MusicTrack::kNoFade, Audio().FindTrack("05")->GetFadeKind());
    EXPECT_EQ(Background::Shown, MenuBackground());
}

TEST_F(GameFlowTest, AWonDayLeadsThroughLevelCompleteBackToTheMenuMusic) {
    GameProbe& game = MakeGameWithPlayer();
    StartDay();
    Cursor().SetKind(2);
    game.GetGameLogic()->SetState(GameFramework::LevelState::Won);
    game.Pass();
    EXPECT_EQ(WindowId::GameLogic, game.levelCompleteWindow_->GetSource());
    EXPECT_EQ(0, Cursor().GetRequestedKind());
    EXPECT_TRUE(Cursor().IsTrailEnabled());

    PlaySteady(5, "05");
    game.Report(game.levelCompleteWindow_, R::GoToStart);
    EXPECT_EQ(nullptr, game.GetGameLogic());
    EXPECT_EQ(WindowId::LevelComplete, game.startGameLogicWindow_->GetSource());
    ExpectStopping("05");
    ExpectMusic(0, "00", 1.0f);
    EXPECT_EQ(Background::Shown, MenuBackground());
}

TEST_F(GameFlowTest, StageCompleteResultsBringBackTheMenuMusic) {
    for (const R result : {R::GoToStart, R::GoToGameComplete}) {
        SCOPED_TRACE(static_cast<int>(result));
        GameProbe& game = MakeGameWithPlayer();
        StartDay();
        PlaySteady(5, "05");
        game.Report(game.stageCompleteWindow_, result);
        EXPECT_EQ(nullptr, game.GetGameLogic());
        ExpectStopping("05");
        ExpectMusic(0, "00", 1.0f);
        EXPECT_EQ(Background::Shown, MenuBackground());
        game_.reset();
    }
}

TEST_F(GameFlowTest, ALostDayEndsInGameOverWithTheBackgroundFadingIn) {
    GameProbe& game = MakeGameWithPlayer();
    StartDay();
    PlaySteady(5, "05");
    game.GetGameLogic()->SetState(GameFramework::LevelState::Lost);
    // The game-over window answers while opening: its result comes in the next pass.
    game.Pass();
    EXPECT_EQ(WindowId::GameLogic, game.gameOverWindow_->GetSource());
    EXPECT_TRUE(Cursor().IsTrailEnabled());
    game.Pass();
    EXPECT_EQ(nullptr, game.GetGameLogic());
    ExpectStopping("05");
    ExpectMusic(0, "00", 1.0f);
    EXPECT_EQ(Background::FadingIn, MenuBackground());
}

// The player's final score goes into the high scores while no file can be written: they
// show it all the same.
TEST_F(GameFlowTest, ALostDaysScoreIsShownThoughTheTableCannotBeSaved) {
    GameProbe& game = MakeGameWithPlayer();
    StartDay();
    game.GetGameLogic()->SetScore(7);
    platform::seam::FailNextCalls("MoveFileExW", 1000);
    game.GetGameLogic()->SetState(GameFramework::LevelState::Lost);
    game.Pass();
    game.Pass();
    const GameFramework::HighScoreEntry* shown = game.highScoresWindow_->GetEntryToShow();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(7, shown->score);
    EXPECT_EQ(shown, game.GetHighScoresTable()->GetEntry(0, 0));
}

// A window reached from the start-of-day window and its way back: the source it gives
// the start-of-day window and whether the menu music starts again.
struct BackRow {
    std::function<GUIFrameworkWindow*(GameProbe&)> window;
    WindowId source;
    bool menuMusic;
};

TEST_F(GameFlowTest, TheStartOfDayWindowsLeadBackToItWithTheirOwnIds) {
    const std::vector<BackRow> rows = {
        {[](GameProbe& g) { return g.houseWindow_; }, WindowId::House, true},
        {[](GameProbe& g) { return g.upgradeWindow_; }, WindowId::Upgrade, true},
        {[](GameProbe& g) { return g.dayCompleteWindow_; }, WindowId::DayComplete, false},
        {[](GameProbe& g) { return g.meetingWindow_; }, WindowId::Meeting, false},
        {[](GameProbe& g) { return g.mechanicWindow_; }, WindowId::Mechanic, false},
        {[](GameProbe& g) { return g.resetProfileWindow_; }, WindowId::ResetProfile, false},
    };
    for (const BackRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.source));
        GameProbe& game = MakeGameWithPlayer();
        GUIFrameworkWindow* window = row.window(game);
        window->Open(WindowId::StartGameLogic);
        PlaySteady(3, "03");
        game.Report(window, R::GoToStart);
        EXPECT_EQ(row.source, game.startGameLogicWindow_->GetSource());
        if (row.menuMusic) {
            ExpectStopping("03");
            ExpectMusic(0, "00", 1.0f);
        } else {
            EXPECT_EQ(MusicTrack::kNoFade, Audio().FindTrack("03")->GetFadeKind());
        }
        game_.reset();
    }
}

TEST_F(GameFlowTest, TheCareersHighScoreIsEnteredWithTheTripAndShownAfterTheCredits) {
    GameProbe& game = OpenTheTripsStartOfDay();
    ASSERT_TRUE(Player().HasFlag(Morvane::Profile::kFlagGameFinished));
    const GameFramework::HighScoreEntry* entry = game.GetHighScoresTable()->GetEntry(Player().GetMode(), 0);
    ASSERT_NE(nullptr, entry) << "entered as the career is saved finished";
    EXPECT_EQ(L"Ann", entry->name);
    EXPECT_EQ(42, entry->score);

    game.Report(game.startGameLogicWindow_, R::GoToFinal);
    PlaySteady(2, "02");
    game.Report(game.finalWindow_, R::GoToHighScores);
    EXPECT_EQ(WindowId::Final, game.highScoresWindow_->GetSource());
    EXPECT_EQ(1u, game.GetHighScoresTable()->GetCount(Player().GetMode())) << "entered once";
    EXPECT_EQ(entry, game.highScoresWindow_->GetEntryToShow());
    ExpectStopping("02");
    ExpectMusic(0, "00", 1.0f);
}

TEST_F(GameFlowTest, ClosingTheGameDuringTheTripKeepsTheCareersHighScore) {
    OpenTheTripsStartOfDay();
    game_.reset();

    GameProbe& later = MakeGameWithWindows();
    const GameFramework::HighScoreEntry* entry = later.GetHighScoresTable()->GetEntry(0, 0);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(L"Ann", entry->name);
    EXPECT_EQ(42, entry->score);
}

// The trip's start saves the profile finished and owing the career's entry, then the
// table with the entry, then the profile without the debt. A save fails at the rename
// that puts the written file in place of the old one, which stays as it was.
constexpr int kTripWrites = 3;
void FailSavesAfter(int successes, int count) { platform::seam::FailCallsAfter("MoveFileExW", successes, count); }

// The game ends after the parameter's number of the trip's writes, as if killed there.
class TripCutShortTest : public GameFlowTest, public testing::WithParamInterface<int> {};

TEST_P(TripCutShortTest, TheNextStartsHaveTheCareersEntryOnce) {
    const int written = GetParam();
    MakeGameBeforeTheTrip();
    FailSavesAfter(written, 1000000);
    game_->startGameLogicWindow_->Open(WindowId::MainMenu);
    game_.reset();
    platform::seam::ClearInjectedFailures();

    GameProbe& later = MakeGameWithWindows();
    const bool finished = Player().HasFlag(Morvane::Profile::kFlagGameFinished);
    EXPECT_EQ(written > 0, finished) << "the trip is told again only when nothing of it was saved";
    later.startGameLogicWindow_->Open(WindowId::MainMenu);
    EXPECT_EQ(!finished, TellsTheTrip());
    ExpectTheCareersEntryOnce();
    game_.reset();
    MakeGameWithWindows();
    ExpectTheCareersEntryOnce();
}

INSTANTIATE_TEST_SUITE_P(AfterEachWrite, TripCutShortTest, testing::Range(0, kTripWrites + 1));

// What enters a score after Ann's trip in the same run, before the game ends.
enum class Then { Nothing, BobsTrip, BobLosesADay };

struct FailedTripRow {
    const char* what;
    // Among the writes from the trip's start on.
    std::vector<int> failing;
    Then then;
};

// Writes of the trip fail, more entries come or none, and the game ends; it starts
// again. The player sees the trip once and, after the credits, the career's entry in the
// high scores, which hold it once from then on.
TEST_F(GameFlowTest, FailedTripWritesLeaveTheCareersEntryOnceAndTheTripToldOnce) {
    const FailedTripRow rows[] = {
        {"the removal of the profile's debt fails, then Bob's trip", {2}, Then::BobsTrip},
        {"the table's save and the write after it fail, then Bob loses a day", {1, 2}, Then::BobLosesADay},
        {"the table's save and the write after it fail", {1, 2}, Then::Nothing},
    };
    for (const FailedTripRow& row : rows) {
        SCOPED_TRACE(row.what);
        GameProbe& game = MakeGameBeforeTheTrip();
        if (row.then != Then::Nothing) AddBob(row.then == Then::BobsTrip);
        SelectPlayer(L"Ann");
        platform::seam::FailCallsAt("MoveFileExW", row.failing);
        int told = OpeningTellsTheTrip();
        if (told) {
            game.Report(game.startGameLogicWindow_, R::GoToFinal);
            game.Report(game.finalWindow_, R::GoToHighScores);
            const GameFramework::HighScoreEntry* shown = game.highScoresWindow_->GetEntryToShow();
            ASSERT_NE(nullptr, shown) << "the career's entry shown after the credits";
            EXPECT_EQ(L"Ann", shown->name);
            EXPECT_EQ(42, shown->score);
            game.Report(game.highScoresWindow_, R::GoToMainMenu);
        }
        if (row.then == Then::BobsTrip) {
            SelectPlayer(L"Bob");
            EXPECT_TRUE(OpeningTellsTheTrip()) << "Bob's trip";
        }
        if (row.then == Then::BobLosesADay) {
            SelectPlayer(L"Bob");
            StartDay();
            game.GetGameLogic()->SetScore(7);
            game.GetGameLogic()->SetState(GameFramework::LevelState::Lost);
            game.Pass();
            game.Pass();
            EXPECT_EQ(7, game.highScoresWindow_->GetEntryToShow()->score);
        }
        game_.reset();
        platform::seam::ClearInjectedFailures();

        MakeGameWithWindows();
        SelectPlayer(L"Ann");
        told += OpeningTellsTheTrip();
        EXPECT_EQ(1, told) << "the trip told once";
        EXPECT_TRUE(Player().HasFlag(Morvane::Profile::kFlagGameFinished));
        EXPECT_EQ(1, CareerEntries(L"Ann")) << "the career's entry in the high scores once";
        game_.reset();
        MakeGameWithWindows();
        EXPECT_EQ(1, CareerEntries(L"Ann")) << "at the start after";
        game_.reset();
        std::filesystem::remove_all(home_.folder.Path() / kGameFolder);
    }
}

// The table's file cannot take the career's entry at the trip; after the credits the
// player starts over, and the game ends: the entry is kept all the same.
TEST_F(GameFlowTest, StartingOverAfterATripWhoseEntryWasNotSavedKeepsTheEntry) {
    GameProbe& game = MakeGameBeforeTheTrip();
    platform::seam::FailCallsAt("MoveFileExW", {1});
    ASSERT_TRUE(OpeningTellsTheTrip());
    game.Report(game.startGameLogicWindow_, R::GoToFinal);
    game.Report(game.finalWindow_, R::GoToHighScores);
    game.Report(game.highScoresWindow_, R::GoToMainMenu);
    EXPECT_FALSE(OpeningTellsTheTrip());
    EXPECT_EQ(WindowId::StartGameLogic, game.resetProfileWindow_->GetSource());
    // The reset button.
    Player().Reset();
    game_.reset();
    platform::seam::ClearInjectedFailures();

    MakeGameWithWindows();
    EXPECT_EQ(1, CareerEntries(L"Ann"));
    EXPECT_EQ(0, Player().GetDay());
}

}  // namespace
}  // namespace gameobjecttest
