/*
 * Drives the game through a player's screens on a test probe and, at each screen of interest,
 * hands a look to the derived test. Look names the room's elements when a day runs and queues a
 * closure on the probe. During the one frame Look then runs, ScreenProbe::UpdateWindows calls it
 * right after the windows have updated, so it sees the frame before drawing. The other helpers
 * wait for windows to show and settle, press buttons once they take a press, click speech balloons
 * away and answer tutorial hints with replay scripts. The walks chain these helpers in a player's
 * order. Run or AtMainMenu must come first, as they create probe_ and walk_.
 */
#include "tests/content/screens/ScreenWalk.h"

#include <algorithm>
#include <optional>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/Timer.h"
#include "engine/render/AnimationControl.h"
#include "framework/Tutorial.h"
#include "framework/windows/GUIOptionsWindowBase.h"
#include "framework/windows/GUIProfilesWindowBase.h"
#include "framework/windows/GUIWelcomeWindowBase.h"
#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "game/GUIGameLogicText.h"
#include "game/GUIGameLogicTextManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/screens/CountUp.h"
#include "game/screens/GUIConversationWindow.h"
#include "game/screens/GUIDayCompleteWindow.h"
#include "game/screens/GUIGameLoadingWindow.h"
#include "game/screens/GUIHouseWindow.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/GUIMechanicWindow.h"
#include "game/screens/GUIMeetingWindow.h"
#include "game/screens/GUIMenuWindow.h"
#include "game/screens/GUIStartGameLogicWindow.h"
#include "game/screens/GUITextBalloonWindow.h"
#include "game/screens/GUITutorialWindow.h"
#include "game/screens/GUIUpgradeWindow.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUIWindowBase.h"
#include "gui_tools/GUIWindowControl.h"
#include "tests/game/e2e/GameWalk.h"
#include "tests/game/replay/DayPlayer.h"
#include "tests/game/replay/DayRunner.h"
#include "tests/game/replay/InputDriver.h"
#include "tests/game/replay/ReplayScript.h"
#include "tests/game/replay/RoomView.h"
#include "tests/game/replay/TargetFinder.h"

namespace screenwalk {

namespace {

using GameFramework::GUIFrameworkWindow;
using GameFramework::WindowId;
using Morvane::Profile;

// Seconds a menu window is given after it shows, for its opening.
constexpr float kSettleSeconds = 1.5f;
// Seconds a hint is shown before it is looked at: its box has come in.
constexpr float kHintSettleSeconds = 0.8f;
// Seconds a customer's money has risen when it is looked at: past the counter, before it fades.
constexpr float kTakingsRisen = 0.9f;

// The dynamic_cast to a reference throws std::bad_cast when the window is not a GUIMenuWindow, so
// every helper below may only be given menu windows.
Morvane::GUIMenuWindow& Menu(GUIFrameworkWindow* window) { return dynamic_cast<Morvane::GUIMenuWindow&>(*window); }

// A null window counts as not shown, so waiting on a window the probe never made times out instead
// of dereferencing it.
bool Shown(GUIFrameworkWindow* window) { return window && Menu(window).IsShown(); }

// The path is appended to the menu's layout name, e.g. "/window/start" under the main menu's
// layout. The returned pointer is dereferenced unchecked, so the path must name a button that
// exists.
Vantor::GUIButton& Button(GUIFrameworkWindow* window, const std::string& path) {
    return *Menu(window).GetButton(Menu(window).GetLayoutName() + path);
}

// Visible, faded in past 0.99 and not disabled. A button still fading in is waited for rather than
// pressed.
bool Pressable(const Vantor::GUIButton& button) {
    return button.IsVisible() && button.GetAlpha() > 0.99f && button.state != Vantor::GUIButton::kDisabled;
}

// A speech balloon up and fully faded in.
bool Talking(const Morvane::GUITextBalloonWindow* balloon) {
    // A null balloon counts as silent. The balloon must be active and shown, and its window faded
    // in past 0.99, so half-faded balloons are neither looked at nor clicked.
    return balloon && balloon->active && balloon->shown && balloon->GetBalloonWindow()->GetAlpha() > 0.99f;
}

// A menu window's title as every opening shows it: faded in whole, and its whole text
// among its window's prints at full alpha.
void ExpectTitleInView(const std::string& state, const GUITools::GUITextControl& title) {
    // Just under 1 leaves room for fades whose float value stops a hair short of full.
    constexpr float kWhole = 0.99f;
    // The control's lines and the window's prints are each joined without separators, so the check
    // holds however the text is split over prints. Lines "Main", "Menu" must be printed as, say,
    // "Ma" and "inMenu".
    std::wstring whole, printed;
    for (const std::wstring& line : title.lines.lines) whole += line;
    const Vantor::GUIWindow& window = *title.GetWindow();
    // Starts at full alpha and drops to the faintest print's alpha; one print at 0.5 fails the
    // last check.
    float faintest = 1.0f;
    for (int i = 0; i < window.GetPrintCount(); ++i) {
        printed += window.GetTextPrint(i).text;
        faintest = std::min(faintest, window.GetTextPrint(i).colour.w);
    }
    const std::string named = state + ": the title \"" + Vantor::ToNarrow(whole) + "\"";
    EXPECT_TRUE(window.IsVisible()) << named << " is hidden";
    EXPECT_GE(title.GetFadeValue(), kWhole) << named << " has not faded in";
    EXPECT_EQ(Vantor::ToNarrow(printed), Vantor::ToNarrow(whole)) << named << " is not printed whole";
    EXPECT_GE(faintest, kWhole) << named << " is printed faint";
}

// True when any choice button exists. The house talk uses this to leave balloons that ask a
// question unclicked, since clicking them would not answer.
bool HasAnswers(const Morvane::GUITextBalloonWindow& balloon) {
    const auto& buttons = balloon.GetChoiceButtons();
    return std::any_of(buttons.begin(), buttons.end(), [](const Vantor::GUIButton* button) { return button != nullptr; });
}

}  // namespace

// The base update runs first, so the look sees the windows as this frame left them.
void ScreenProbe::UpdateWindows() {
    GameProbe::UpdateWindows();
    if (!look) return;
    // The look is moved out and cleared before it runs, so it runs once. A look that queues
    // another look keeps the new one for a later frame.
    const std::function<void()> now = std::move(look);
    look = nullptr;
    now();
}

// Each answer pairs a hint number with a replay script for replay::ReplayScript::Parse; Give waits
// for each step's frame before sending it. The list is static, built once, and its order must
// match the order in which the tutorial shows the hints.
const std::vector<Answer>& ScreenWalk::FirstDayAnswers() {
    static const std::vector<Answer> answers{
        {1, "0 key SPACE"},
        {2, "0 click distributor cracker_waffle"},
        {3, "0 click distributor jelly_green"},
        {4, "0 click distributor cracker_chocolate"},
        {5, "0 click customer at place 0"},
        // The second customer's cake, sent by a right click wherever it stands.
        {6, "0 click distributor cracker_fancy\n+8 click distributor jelly_red\n+8 click distributor cracker_fancy\n"
            "+12 right_click point 400 20"},
        {7, "0 click distributor jelly_green"},
        {8, "0 click machine dustbin"},
        {9, "0 key SPACE"},
    };
    return answers;
}

// The machine brews for 3 s.
const std::vector<Answer>& ScreenWalk::CoffeeDayAnswers() {
    // Same form as the first day's answers; hint 17's step waits 30 frames before the click.
    static const std::vector<Answer> answers{
        {10, "0 key SPACE"},
        {11, "0 click distributor coffee_cup"},
        {12, "0 click machine coffee_black"},
        {13, "0 click machine coffee_black\n+10 right_click point 400 20"},
        {14, "0 click distributor coffee_cup"},
        {15, "0 click machine coffee_black"},
        {16, "0 click distributor coffee_cup"},
        {17, "30 click machine coffee_black"},
        {18, "0 right_click point 400 20"},
        {19, "0 click machine coffee_black"},
        {20, "0 click machine coffee_black"},
        {21, "0 click machine coffee_black\n+5 right_click point 400 20"},
        // Its text asks for a click: the space bar would also pause the day, as no
        // element is highlighted.
        {22, "0 click point 400 20"},
    };
    return answers;
}

ScreenWalk::ScreenWalk() = default;

ScreenWalk::~ScreenWalk() = default;

// The walk was built over the probe, so it is dropped before the fixture's own teardown runs.
void ScreenWalk::TearDown() {
    walk_.reset();
    GameObjectFixture::TearDown();
}

// Keeps a raw probe_ beside the owning game_ and builds the walk over that probe. Every later
// helper goes through probe_ and walk_; calling Run again replaces all three.
ScreenProbe& ScreenWalk::Run(const std::wstring& installPath) {
    auto game = std::make_unique<ScreenProbe>(ScreenProbe::kMaker, ScreenProbe::kGameName, 102, L"SOFTWARE\\Dremlock\\Morvane", installPath,
                                              L"default", 0u);
    probe_ = game.get();
    game_ = std::move(game);
    walk_ = std::make_unique<e2e::GameWalk>(*probe_);
    return *probe_;
}

// Skips the logos, the comic (only when the probe has one) and the loading by reporting them
// finished, loading the data directly instead. The profile is created, given to setUp and saved
// before the welcome window hands over, so the main menu opens on it. A failed ASSERT returns from
// this helper only; the test goes on.
void ScreenWalk::AtMainMenu(const std::function<void(Profile&)>& setUp, const std::wstring& installPath) {
    ScreenProbe& game = Run(installPath);
    game.Report(game.logosWindow_, GameFramework::WindowResult::Finished);
    if (game.introductionWindow_) game.Report(game.introductionWindow_, GameFramework::WindowResult::Finished);
    game.GetGameData()->LoadAll();
    game.Report(game.gameLoadingWindow_, GameFramework::WindowResult::Finished);
    game.welcomeWindow_->CreateProfile(L"Mira Holt");
    setUp(Player());
    Player().Save();
    game.Report(game.welcomeWindow_, GameFramework::WindowResult::GoToMainMenu);
    ASSERT_TRUE(walk_->Until([&] { return Shown(game.mainMenuWindow_); })) << "no main menu";
}

// Assumes the probe's manager is Morvane's ProfileManager and that a current profile exists, as
// AtMainMenu or the welcome screen creates one; the result is dereferenced unchecked.
Profile& ScreenWalk::Player() const {
    return *static_cast<Morvane::ProfileManager*>(probe_->GetProfileManager())->GetCurrent();
}

Morvane::GUIStartGameLogicWindow& ScreenWalk::Start() const {
    return dynamic_cast<Morvane::GUIStartGameLogicWindow&>(*probe_->startGameLogicWindow_);
}

// Whether a hint counts is decided before the frame: a day runs and the tutorial is active and has
// shown for some time. The room is named afresh on each look because customers come and go.
void ScreenWalk::Look(const std::string& state) {
    const GameFramework::Tutorial& tutorial = *probe_->GetTutorial();
    const bool hint = walk_->GetDay() && tutorial.IsActive() && tutorial.GetElapsed() > 0.0f;
    if (walk_->GetDay()) NameRoom();
    // state is captured by value because the closure runs later, inside walk_->Frame(). The hint's
    // pictures are read inside that frame, so the exclusive input list is what the hint holds in
    // the frame looked at.
    probe_->look = [this, state, hint] {
        if (lookedAtTitle_) ExpectTitleInView(state, *lookedAtTitle_);
        if (!hint) {
            OnLook(state, nullptr);
            return;
        }
        const screenlint::ScreenLint::Hint shown = HintOnScreen();
        OnLook(state, &shown);
    };
    // The hooks wrap the single frame in which the queued look runs.
    BeforeLook();
    walk_->Frame();
    AfterLook(state);
}

// The hint's box, arrow and small mouse, and what the player may click; a customer is
// asked for with the balloon showing the order.
screenlint::ScreenLint::Hint ScreenWalk::HintOnScreen() const {
    // The arrow and the small mouse stay null unless the tutorial window has enabled them, so
    // CheckHint only sees the pictures shown.
    auto& window = dynamic_cast<Morvane::GUITutorialWindow&>(*probe_->tutorialWindow_);
    screenlint::ScreenLint::Hint hint;
    hint.box = window.GetTextBox().GetWindow();
    if (window.IsControlEnabled(window.GetArrow())) hint.arrow = window.GetArrow().GetWindow();
    if (window.IsControlEnabled(window.GetLeftButton())) hint.mouse = window.GetLeftButton().GetWindow();
    // Null entries of the exclusive input list are skipped.
    for (const Vantor::GUIWindow* asked : Vantor::GUIManager::Instance()->GetExclusiveInputList())
        if (asked) hint.asked.push_back(asked);
    // A customer whose figure is asked also has its balloon added: a hint asking for the customer
    // at place 0 lets both the figure and its order balloon be clicked. Only figures are compared,
    // so the balloons added meanwhile do not matter.
    for (const auto& customer : walk_->GetDay()->GetCustomerManager()->GetCustomers())
        if (customer && std::count(hint.asked.begin(), hint.asked.end(), customer->GetFigureWindow()))
            hint.asked.push_back(customer->GetBalloonWindow());
    return hint;
}

void ScreenWalk::Settled(GUIFrameworkWindow* window, const std::string& state) {
    // A failed wait returns here, so the title is never held and no look is taken.
    ASSERT_TRUE(walk_->Until([&] { return Shown(window); })) << state << " never shows";
    // Gives the window 1.5 s for its opening before it is looked at.
    walk_->Wait(kSettleSeconds);
    const Morvane::GUIMenuWindow& menu = Menu(window);
    const std::string title = menu.GetLayoutName() + "/title";
    // The title is held only for this look, so ExpectTitleInView runs in the same frame as the
    // lint, and it is cleared after so no later look checks it.
    if (menu.HasTextControl(title)) lookedAtTitle_ = menu.GetTextControl(title);
    Look(state);
    lookedAtTitle_ = nullptr;
}

void ScreenWalk::Press(Vantor::GUIButton& button, const std::string& what) {
    // Waits until the button is visible, faded in and enabled. The frame after the click lets the
    // game handle it before the next step.
    ASSERT_TRUE(walk_->Until([&] { return Pressable(button); })) << what << " never takes a press";
    e2e::GameWalk::Click(button);
    walk_->Frame();
}

// Each of the two speakers' balloons looked at and clicked away while it talks, until
// the talk has ended.
void ScreenWalk::ThroughBalloons(const std::string& state, const std::function<bool()>& ended,
                                 const std::function<std::array<Morvane::GUITextBalloonWindow*, 2>()>& balloons) {
    // step counts looks across both speakers, giving states such as "meeting 0", "meeting 1". Each
    // pass of the Until predicate may look at and click both balloons if both talk. balloons() is
    // called again each pass, so the pointers are re-read each time.
    int step = 0;
    ASSERT_TRUE(walk_->Until([&] {
        if (ended()) return true;
        for (Morvane::GUITextBalloonWindow* balloon : balloons())
            if (Talking(balloon)) {
                Look(state + " " + std::to_string(step++));
                e2e::GameWalk::Click(*balloon->GetBalloonWindow());
                walk_->Frame();
            }
        return false;
    })) << state << " never ends";
}

void ScreenWalk::ThroughDialogue(const std::string& state) {
    Morvane::GUIStartGameLogicWindow& start = Start();
    // The start-of-day window must be shown with its dialogue running before the balloons are
    // walked; the talk ends when the dialogue stops.
    ASSERT_TRUE(walk_->Until([&] { return start.IsShown() && start.IsDialogueRunning(); })) << state << " never starts";
    ThroughBalloons(
        state, [&] { return !start.IsDialogueRunning(); },
        [&] { return std::array{start.GetOwnerBalloon(), start.GetGirlBalloon()}; });
}

void ScreenWalk::ThroughConversation(GUIFrameworkWindow* window, const std::string& state) {
    // The talk counts as ended once the start-of-day or the upgrade window shows, whichever the
    // conversation hands over to.
    ASSERT_TRUE(walk_->Until([&] { return Shown(window); })) << state << " never shows";
    auto& conversation = dynamic_cast<Morvane::GUIConversationWindow&>(*window);
    ThroughBalloons(
        state, [&] { return Shown(probe_->startGameLogicWindow_) || Shown(probe_->upgradeWindow_); },
        [&] { return std::array{&conversation.GetSpeakerBalloon(), &conversation.GetGirlBalloon()}; });
}

// Each balloon looked at and pressed once it is up, the page pressed once its prompt
// shows, until the comic hands over to the loading.
void ScreenWalk::ThroughComic() {
    Morvane::GUIIntroductionWindow& comic = *probe_->introductionWindow_;
    // The comic counts as ended when the loading window reports the introduction as its source.
    // Each state name GameWalk passes on is looked at.
    const bool ended = walk_->ThroughComic(
        comic, [&] { return probe_->gameLoadingWindow_->GetSource() == WindowId::Introduction; },
        [&](const std::string& shown) { Look(shown); });
    ASSERT_TRUE(ended) << "the comic did not end; at step " << comic.GetStep();
}

void ScreenWalk::UntilHintSettled(int hint) {
    const GameFramework::Tutorial& tutorial = *probe_->GetTutorial();
    ASSERT_TRUE(walk_->Until([&] {
        // The hint must be the right one, active, and shown for more than 0.8 s so its box has
        // come in.
        return tutorial.IsActive() && tutorial.GetHint() == hint && tutorial.GetElapsed() > kHintSettleSeconds;
    })) << "hint " << hint << " never shows";
}

void ScreenWalk::ThroughHints(const std::vector<Answer>& answers) {
    const GameFramework::Tutorial& tutorial = *probe_->GetTutorial();
    for (const Answer& answer : answers) {
        // Per answer: wait for the hint to settle, look, give the steps, then wait until the
        // tutorial records that hint as shown.
        UntilHintSettled(answer.hint);
        Look("hint " + std::to_string(answer.hint));
        Give(answer.steps);
        ASSERT_TRUE(walk_->Until([&] { return tutorial.IsShown(static_cast<unsigned>(answer.hint)); }))
            << "hint " << answer.hint << " never ends";
    }
}

// The steps given at their frames, each at its target in the room as it stands.
void ScreenWalk::Give(const std::string& steps) {
    // frame counts the frames Give has run. Steps must come in rising frame order: one whose frame
    // has already passed goes out at once.
    unsigned frame = 0;
    const replay::ReplayScript script = replay::ReplayScript::Parse(steps);
    for (const replay::ReplayStep& step : script.GetSteps()) {
        for (; frame < step.frame; ++frame) walk_->Frame();
        std::optional<Vantor::Vector2> point;
        // Only key steps need no point. The others are aimed at the room as it stands now, so a
        // customer who has moved is found where it is; a missing target fails and returns before
        // anything is given.
        if (step.action != replay::ReplayStep::Action::Key)
            point = replay::TargetFinder::Find(step.target, replay::RoomView::Of(*walk_->GetDay()));
        ASSERT_TRUE(step.action == replay::ReplayStep::Action::Key || point)
            << "no target for " << replay::ReplayScript::ToText(step);
        // A key step gets a zero point, which it does not use.
        replay::InputDriver::Give(step, point.value_or(Vantor::Vector2{}));
    }
}

// The clock run out; the player serves whoever is still in the room, and the day is won.
void ScreenWalk::EndDay() {
    // Sets the timer to 24 × 3600 = 86400 s, a full day, so the clock has run out. DayPlayer then
    // plays the rest within RunDay's limit of 2000.
    walk_->GetDay()->GetTimer()->SetTime(24.0f * 3600.0f);
    replay::DayRunner runner(*walk_);
    replay::DayPlayer player(static_cast<const Morvane::GameData&>(*probe_->GetGameData()), probe_->GetTutorial());
    runner.SetPlayer(&player);
    ASSERT_TRUE(runner.RunDay(2000)) << "the day never ends";
}

void ScreenWalk::UntilTakingsRise() {
    replay::DayRunner runner(*walk_);
    replay::DayPlayer player(static_cast<const Morvane::GameData&>(*probe_->GetGameData()), probe_->GetTutorial());
    runner.SetPlayer(&player);
    // texts is a reference, so texts that rise while the day runs are seen by the condition.
    const auto& texts = walk_->GetDay()->GetFloatingTexts()->GetTexts();
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            // Stops on the first floating text older than 0.9 s but younger than its fade start,
            // so the look catches the money risen past the counter and still fully shown.
            return std::any_of(texts.begin(), texts.end(), [](const auto& text) {
                return text->GetAge() > kTakingsRisen && text->GetAge() < Morvane::GUIGameLogicText::kFadeStart;
            });
        },
        2000))
        << "no customer pays";
}

// A customer of the running day waits in full view.
bool ScreenWalk::CustomerWaiting() const {
    // Null slots are skipped. The figure must be faded in past 0.99, so a customer still walking
    // in does not count.
    for (const auto& customer : walk_->GetDay()->GetCustomerManager()->GetCustomers())
        if (customer && customer->GetState() == Morvane::kWaiting && customer->GetFigureWindow()->GetAlpha() > 0.99f)
            return true;
    return false;
}

void ScreenWalk::IntoTheDay() {
    // Press waits for each button to take a press, so the start window's play button is pressed
    // once that window has shown and faded in.
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    Press(Button(&Start(), "/window/play"), "play");
    ASSERT_TRUE(walk_->Until([&] { return walk_->GetDay() != nullptr; })) << "no day starts";
}

// The first start from a fresh profile: the comic, the loading, the welcome with a typed name,
// then the options and players windows each opened from the main menu and closed again.
void ScreenWalk::ThroughFirstStart() {
    ThroughComic();
    auto& loading = dynamic_cast<Morvane::GUIGameLoadingWindow&>(*probe_->gameLoadingWindow_);
    // 40 is the loading animation's position; the look comes once it has passed it.
    ASSERT_TRUE(walk_->Until([&] { return loading.IsShown() && loading.GetProgressAnimation()->GetPosition() > 40.0f; }))
        << "the loading never reaches half way";
    Look("loading");
    // The welcome window gets a longer wait, 5000, than the default the other waits use.
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->welcomeWindow_); }, 5000)) << "no welcome";
    walk_->Wait(kSettleSeconds);
    ASSERT_TRUE(walk_->Type(L"Maximilian Weber"));
    Look("welcome");
    ASSERT_TRUE(replay::InputDriver::PressKey("ENTER"));
    Settled(probe_->mainMenuWindow_, "main menu");
    Press(Button(probe_->mainMenuWindow_, "/window/options"), "options");
    Settled(probe_->optionsWindow_, "options");
    Press(Button(probe_->optionsWindow_, "/window/button_0"), "cancel");
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->mainMenuWindow_); }));
    Press(Button(probe_->mainMenuWindow_, "/window/change_player"), "change player");
    Settled(probe_->profilesWindow_, "players");
    Press(Button(probe_->profilesWindow_, "/window/done"), "done");
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->mainMenuWindow_); })) << "no way back to the main menu";
}

void ScreenWalk::ToTheGreeting() {
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    // The meeting with the owner runs only for a profile that has not had it. The greeting is the
    // start window shown with the owner's balloon talking.
    if (!Player().HasFlag(Profile::kFlagMeetingShown)) ThroughConversation(probe_->meetingWindow_, "meeting");
    ASSERT_TRUE(walk_->Until([&] { return Start().IsShown() && Talking(Start().GetOwnerBalloon()); })) << "no greeting";
    Look("start of day, the greeting");
}

void ScreenWalk::ThroughFirstDay() {
    ToTheGreeting();
    Press(Button(&Start(), "/window/play"), "play");
    ASSERT_TRUE(walk_->Until([&] { return walk_->GetDay() != nullptr; })) << "no day starts";
    ThroughHints(FirstDayAnswers());
    ThroughWindowsOverTheDay();
    ASSERT_TRUE(walk_->Until([&] { return CustomerWaiting(); })) << "no customer comes";
    Look("the first day");
    UntilTakingsRise();
    Look("the first day, the takings rising");
    EndDay();
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->dayCompleteWindow_); })) << "no day results";
    // Five seconds for the results to come in before they are looked at.
    walk_->Wait(5.0f);
    Look("day results");
    Press(Button(probe_->dayCompleteWindow_, "/window/button_0"), "continue");
    // The sheet has come in while the money still counts.
    ASSERT_TRUE(walk_->Until([&] {
        const Morvane::CountUp& count = Start().GetMoneyCount();
        return Start().IsShown() && count.running && count.elapsed >= kSettleSeconds;
    })) << "no money count";
    Look("start of day, the money counting up");
}

// Keys and the day's buttons count once no hint holds the input.
void ScreenWalk::UntilNoHintHoldsTheInput() {
    // The day's keys and buttons are ignored while the exclusive input list holds anything, so P
    // is only pressed once it is empty.
    ASSERT_TRUE(walk_->Until([] { return Vantor::GUIManager::Instance()->GetExclusiveInputList().empty(); }))
        << "a hint keeps the input";
}

// Pause with P, then the café menu from the day's "/menu" button. Its button_0 asks to leave, and
// that question's button_0 stays; its button_1 asks to restart, and that question's button_0
// answers no.
void ScreenWalk::ThroughWindowsOverTheDay() {
    UntilNoHintHoldsTheInput();
    ASSERT_TRUE(replay::InputDriver::PressKey("P"));
    Settled(probe_->gameLogicPauseWindow_, "the day paused");
    Press(Button(probe_->gameLogicPauseWindow_, "/window/button_0"), "go on");
    ASSERT_TRUE(walk_->Until([&] { return !Shown(probe_->gameLogicPauseWindow_); })) << "the pause never ends";
    auto& display = dynamic_cast<GUITools::GUIWindowBase&>(*probe_->gameLogicWindow_);
    Press(*display.GetButton(display.GetLayoutName() + "/menu"), "the café menu");
    Settled(probe_->gameLogicMenuWindow_, "the café menu");
    Press(Button(probe_->gameLogicMenuWindow_, "/window/button_0"), "leave");
    Settled(probe_->gameLogicMenuExitWindow_, "the question to leave the day");
    Press(Button(probe_->gameLogicMenuExitWindow_, "/window/button_0"), "stay");
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->gameLogicMenuWindow_); })) << "no café menu again";
    Press(Button(probe_->gameLogicMenuWindow_, "/window/button_1"), "restart");
    Settled(probe_->gameLogicRestartWindow_, "the question to restart the day");
    Press(Button(probe_->gameLogicRestartWindow_, "/window/button_0"), "no");
    AgainThroughTheCafeMenu();
}

void ScreenWalk::AgainThroughTheCafeMenu() {
    GUIFrameworkWindow* menu = probe_->gameLogicMenuWindow_;
    GUIFrameworkWindow* leave = probe_->gameLogicMenuExitWindow_;
    GUIFrameworkWindow* restart = probe_->gameLogicRestartWindow_;
    // Each window looked at once it has settled, then its button pressed.
    const struct {
        GUIFrameworkWindow* window;
        const char* state;
        const char* button;
        const char* what;
    } steps[] = {
        {menu, "the café menu, back from a question", "/window/button_0", "leave"},
        {leave, "the question to leave the day, again", "/window/button_0", "stay"},
        {menu, "the café menu, back again", "/window/button_1", "restart"},
        {restart, "the question to restart the day, again", "/window/button_0", "no"},
        {menu, "the café menu, back once more", "/window/button_1", "restart"},
        {restart, "the question to restart the day, a third time", "/window/button_0", "no"},
    };
    for (const auto& step : steps) {
        Settled(step.window, step.state);
        Press(Button(step.window, step.button), step.what);
    }
    ASSERT_TRUE(walk_->Until([&] { return Shown(menu); })) << "no café menu again";
    // button_2 resumes the day; the wait after checks that the menu goes.
    Press(Button(menu, "/window/button_2"), "resume");
    ASSERT_TRUE(walk_->Until([&] { return !Shown(menu); })) << "the day never resumes";
}

void ScreenWalk::ThroughTheSecondDayToTheMainMenu() {
    Press(Button(&Start(), "/window/play"), "play");
    ASSERT_TRUE(walk_->Until([&] { return walk_->GetDay() != nullptr; })) << "no second day starts";
    UntilNoHintHoldsTheInput();
    auto& display = dynamic_cast<GUITools::GUIWindowBase&>(*probe_->gameLogicWindow_);
    // The close button asks to quit. Staying is checked by the quit window no longer being
    // visible, as well as by a later look at the day under it.
    GUIFrameworkWindow* quit = probe_->gameLogicGameExitWindow_;
    const auto askToQuit = [&](const std::string& state) {
        Press(*display.GetButton(display.GetLayoutName() + "/close"), "close");
        Settled(quit, state);
        Press(Button(quit, "/window/button_0"), "stay");
        ASSERT_TRUE(walk_->Until([&] { return !Menu(quit).IsVisible(); })) << "the day never comes back";
    };
    askToQuit("the question to quit the game");
    Look("the second day");
    askToQuit("the question to quit the game, again");
    Press(*display.GetButton(display.GetLayoutName() + "/menu"), "the café menu");
    Settled(probe_->gameLogicMenuWindow_, "the café menu on the second day");
    Press(Button(probe_->gameLogicMenuWindow_, "/window/button_0"), "leave");
    Settled(probe_->gameLogicMenuExitWindow_, "the question to leave the day, a third time");
    // On the question to leave, button_1 leaves, which returns to the main menu.
    Press(Button(probe_->gameLogicMenuExitWindow_, "/window/button_1"), "leave");
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->mainMenuWindow_); })) << "no way back to the main menu";
}

void ScreenWalk::ThroughStartsOfDays() {
    // Enough money for the second machine on the third day: the owner offers the first one.
    Player().SetDay(3);
    const Morvane::GameData& data = static_cast<const Morvane::GameData&>(*probe_->GetGameData());
    // Money exactly the cost of machineUpgrades[1], so that machine is affordable and the next one
    // is not.
    Player().SetMoney(data.GetCharacter().machineUpgrades[1]->cost);
    Player().Save();
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    ASSERT_TRUE(walk_->Until([&] { return Start().IsShown() && Talking(Start().GetOwnerBalloon()); })) << "no offer";
    Look("start of day, the owner's offer");
    Press(Button(&Start(), "/window/button_0"), "machines");
    ThroughConversation(probe_->mechanicWindow_, "mechanic");
    auto& upgrade = dynamic_cast<Morvane::GUIUpgradeWindow&>(*probe_->upgradeWindow_);
    ASSERT_TRUE(walk_->Until([&] { return upgrade.IsShown() && Talking(upgrade.GetCurrentBalloon()); })) << "no comment";
    Look("upgrade, a machine to buy");
    // The mechanic's comment on the machine shown, once the one before has gone.
    const auto newComment = [&] {
        return walk_->Until([&] { return !Talking(upgrade.GetCurrentBalloon()); }) &&
               walk_->Until([&] { return Talking(upgrade.GetCurrentBalloon()); });
    };
    // The third machine needs a star the player lacks and more money than the second.
    for (int machine = 1; machine <= 2; ++machine) Press(Button(&upgrade, "/window/button_next"), "next");
    ASSERT_TRUE(newComment()) << "no comment";
    Look("upgrade, a machine out of reach");
    // Back to the second machine, which the money buys.
    for (int machine = 1; machine <= 2; ++machine) Press(Button(&upgrade, "/window/button_previous"), "previous");
    Press(Button(&upgrade, "/window/button_1"), "buy");
    ASSERT_TRUE(walk_->Until([&] { return Talking(upgrade.GetCurrentBalloon()); })) << "no comment";
    Look("upgrade, a machine bought");
    Press(Button(&upgrade, "/window/button_next"), "next");
    ASSERT_TRUE(newComment()) << "no comment";
    Look("upgrade, a machine beyond the money");
    Press(Button(&upgrade, "/window/button_0"), "back");
    ThroughDialogue("start of day, the first machine");
    walk_->Wait(kSettleSeconds);
    Look("start of day, the girl's wish");
    Press(Button(&Start(), "/window/back"), "back");

    // Four machines, a qualification level and the house unlocked: the girl starts the
    // building, and stars show full.
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->mainMenuWindow_); }));
    const auto& forSale = data.GetCharacter().machineUpgrades;
    // Machines at indices 1 to 3 of the upgrades for sale, with qualification 10 above the third
    // threshold, the house unlocked and 5000 money.
    for (std::size_t machine = 1; machine < 4; ++machine) Player().AddMachine(forSale[machine]->name);
    Player().SetQualification(data.GetCharacter().qualificationThresholds[2] + 10);
    Player().SetFlag(Profile::kFlagHouseUnlocked);
    Player().SetMoney(5000);
    Player().Save();
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    ThroughDialogue("start of day, the house");
    walk_->Wait(kSettleSeconds);
    Look("start of day, the girl's wish to build");
    // Told of the building, the window shows how it goes in the owner's mood's colour.
    Press(Button(&Start(), "/window/back"), "back");
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->mainMenuWindow_); }));
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    Settled(&Start(), "start of day, the building's state");
    Press(Button(&Start(), "/window/button_1"), "build");
    auto& house = dynamic_cast<Morvane::GUIHouseWindow&>(*probe_->houseWindow_);
    int step = 0;
    // The worker's and the girl's balloons are clicked away until the house window reaches its
    // choosing state; balloons that ask a question are looked at only when they have no answers.
    ASSERT_TRUE(walk_->Until([&] {
        if (house.GetState() == Morvane::GUIHouseWindow::kChoosing) return true;
        for (Morvane::GUITextBalloonWindow* balloon : {house.GetWorkerBalloon(), house.GetGirlBalloon()})
            if (Talking(balloon) && !HasAnswers(*balloon)) {
                Look("house " + std::to_string(step++));
                e2e::GameWalk::Click(*balloon->GetBalloonWindow());
                walk_->Frame();
            }
        return false;
    })) << "the house never offers";
    walk_->Wait(kSettleSeconds);
    Look("house, the offers");
}

// The whole first walk in a player's order, on a fresh profile and the default install path.
void ScreenWalk::WalkAsAPlayer() {
    Run();
    ThroughFirstStart();
    ThroughFirstDay();
    ThroughTheSecondDayToTheMainMenu();
    ThroughStartsOfDays();
}

void ScreenWalk::WalkCoffeeDay() {
    // Flags that skip the meeting, the greeting and the first upgrade talks, day 3 and the coffee
    // machine owned.
    AtMainMenu([](Profile& player) {
        player.SetFlag(Profile::kFlagMeetingShown | Profile::kFlagGreetingGiven | Profile::kFlagFirstUpgradeOffered |
                       Profile::kFlagMechanicVisited | Profile::kFlagFirstUpgradeTold);
        player.SetDay(3);
        player.AddMachine("coffee_black");
        player.SetLastMachineDay(3);
    });
    // Hints 1 to 9 are marked shown, so the day's tutorial starts at hint 10 as CoffeeDayAnswers
    // expects.
    for (unsigned hint = 1; hint <= 9; ++hint) probe_->GetTutorial()->MarkShown(hint);
    IntoTheDay();
    ThroughHints(CoffeeDayAnswers());
    ASSERT_TRUE(walk_->Until([&] { return CustomerWaiting(); })) << "no customer comes";
    Look("the coffee day");
}

}  // namespace screenwalk
