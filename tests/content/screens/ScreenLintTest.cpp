// Every screen of the game checked readable over the data set make_data built, walked by
// a player on the headless backend in four parts: the comic, the loading and the menus;
// the first day's start with its hints 1 to 9 and its results; the start of a day with
// each speaker, the mechanic, the upgrade and the house windows; the first coffee day
// with hints 10 to 22. Each screen is looked at in the middle of a frame once it has
// settled. A copy of the data set with a portrait moved over the buttons, or a tray moved
// under a hint's box, fails the check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/MaterialPresets.h"
#include "content/ModelFileWriter.h"
#include "content/ModelShapes.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/Timer.h"
#include "engine/render/AnimationControl.h"
#include "framework/Tutorial.h"
#include "framework/windows/GUIOptionsWindowBase.h"
#include "framework/windows/GUIProfilesWindowBase.h"
#include "framework/windows/GUIWelcomeWindowBase.h"
#include "game/AutomaticMachine.h"
#include "game/Clock.h"
#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "game/Distributor.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/screens/GUIConversationWindow.h"
#include "game/screens/GUIDayCompleteWindow.h"
#include "game/screens/GUIGameLoadingWindow.h"
#include "game/screens/GUIHouseWindow.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/GUILevelCompleteWindow.h"
#include "game/screens/GUIMechanicWindow.h"
#include "game/screens/GUIMeetingWindow.h"
#include "game/screens/GUIMenuWindow.h"
#include "game/screens/GUIStartGameLogicWindow.h"
#include "game/screens/GUITextBalloonWindow.h"
#include "game/screens/GUITutorialWindow.h"
#include "game/screens/GUIUpgradeWindow.h"
#include "game/screens/IntroductionScript.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUIWindowControl.h"
#include "tests/content/screens/ScreenLint.h"
#include "tests/game/e2e/GameWalk.h"
#include "tests/game/object/GameObjectFixture.h"
#include "tests/game/replay/DayPlayer.h"
#include "tests/game/replay/DayRunner.h"
#include "tests/game/replay/InputDriver.h"
#include "tests/game/replay/ReplayScript.h"
#include "tests/game/replay/RoomView.h"
#include "tests/game/replay/TargetFinder.h"
#include "tests/support/TempFolder.h"

namespace screenlint {
namespace {

using GameFramework::GUIFrameworkWindow;
using GameFramework::WindowId;
using Morvane::Profile;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

// Seconds a menu window is given after it shows, for its opening.
constexpr float kSettleSeconds = 1.5f;
// Seconds a hint is shown before it is looked at: its box has come in.
constexpr float kHintSettleSeconds = 0.8f;

// The overlaps the screens want.
const std::vector<ScreenLint::Intended> kIntended{
    {"", "the turned letter", "the letter stays on the desk under the comic's pages once they have turned"},
    // The last coffee hint highlights nothing, so the whole room takes clicks under it.
    {"the hint's box", "tray ", "a hint asking for a click covers the room while the day's clock stands still"},
    {"the hint's box", "machine ", "a hint asking for a click covers the room while the day's clock stands still"},
    {"the hint's box", "customer", "a hint asking for a click covers the room while the day's clock stands still"},
    {"the hint's box", "text \"+", "a served customer's money rises for a second and may pass behind a hint"},
};

// What a player does for each hint, once it has been looked at: steps of the replay
// harness, the first at the frame it names, the others the frames after it.
struct Answer {
    int hint;
    const char* steps;
};

const Answer kFirstDayAnswers[] = {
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

// The first coffee day; the machine brews for 3 s.
const Answer kCoffeeDayAnswers[] = {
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
    // Its text asks for a click: the space bar would also pause the day, as no element is
    // highlighted.
    {22, "0 click point 400 20"},
};

// The game, looked at by the check in the middle of a frame when asked.
class ScreenProbe : public gameobjecttest::GameProbe {
public:
    using GameProbe::GameProbe;
    void UpdateWindows() override {
        GameProbe::UpdateWindows();
        if (!look) return;
        const std::function<void()> now = std::move(look);
        look = nullptr;
        now();
    }
    std::function<void()> look;
};

Morvane::GUIMenuWindow& Menu(GUIFrameworkWindow* window) { return dynamic_cast<Morvane::GUIMenuWindow&>(*window); }
bool Shown(GUIFrameworkWindow* window) { return window && Menu(window).IsShown(); }
Vantor::GUIButton& Button(GUIFrameworkWindow* window, const std::string& path) {
    return *Menu(window).GetButton(Menu(window).GetLayoutName() + path);
}
bool Pressable(const Vantor::GUIButton& button) {
    return button.IsVisible() && button.GetAlpha() > 0.99f && button.state != Vantor::GUIButton::kDisabled;
}
// A speech balloon up and fully faded in.
bool Talking(const Morvane::GUITextBalloonWindow* balloon) {
    return balloon && balloon->active && balloon->shown && balloon->GetBalloonWindow()->GetAlpha() > 0.99f;
}

bool HasAnswers(const Morvane::GUITextBalloonWindow& balloon) {
    const auto& buttons = balloon.GetChoiceButtons();
    return std::any_of(buttons.begin(), buttons.end(), [](const Vantor::GUIButton* button) { return button != nullptr; });
}

class ScreenLintTest : public gameobjecttest::GameObjectFixture {
protected:
    // Whatever the walk found, also when it stopped on the way.
    void TearDown() override {
        EXPECT_EQ("", Problems());
        walk_.reset();
        GameObjectFixture::TearDown();
    }

    ScreenProbe& Run(const std::wstring& installPath = InstallPath()) {
        auto game = std::make_unique<ScreenProbe>(kMaker, kGameName, 102, L"SOFTWARE\\Dremlock\\Morvane", installPath,
                                                  L"default", 0u);
        probe_ = game.get();
        game_ = std::move(game);
        walk_ = std::make_unique<e2e::GameWalk>(*probe_);
        return *probe_;
    }
    // Past the logos, the comic and the loading at once, the player made and the main
    // menu shown, the player's profile set up by the test.
    void AtMainMenu(const std::function<void(Profile&)>& setUp, const std::wstring& installPath = InstallPath()) {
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
    Profile& Player() const { return *static_cast<Morvane::ProfileManager*>(probe_->GetProfileManager())->GetCurrent(); }
    Morvane::GUIStartGameLogicWindow& Start() const {
        return dynamic_cast<Morvane::GUIStartGameLogicWindow&>(*probe_->startGameLogicWindow_);
    }

    // The screen checked in the middle of the next frame, with the hint's rules when one
    // shows.
    void Look(const std::string& state) {
        const GameFramework::Tutorial& tutorial = *probe_->GetTutorial();
        const bool hint = walk_->GetDay() && tutorial.IsActive() && tutorial.GetElapsed() > 0.0f;
        if (walk_->GetDay()) {
            WatchRoom();
            lint_.Name(dynamic_cast<Morvane::GUITutorialWindow&>(*probe_->tutorialWindow_).GetTextBox().GetWindow(),
                       "the hint's box");
        }
        probe_->look = [this, state, hint] {
            Append(lint_.Check(state));
            if (hint) Append(lint_.CheckHint(state, HintOnScreen()));
        };
        walk_->Frame();
    }
    void Append(const std::vector<std::string>& found) { problems_.insert(problems_.end(), found.begin(), found.end()); }
    // Every problem, a line each.
    std::string Problems() const {
        std::string all;
        for (const std::string& problem : problems_) all += problem + "\n";
        return all;
    }

    void Settled(GUIFrameworkWindow* window, const std::string& state) {
        ASSERT_TRUE(walk_->Until([&] { return Shown(window); })) << state << " never shows";
        walk_->Wait(kSettleSeconds);
        Look(state);
    }
    void Press(Vantor::GUIButton& button, const std::string& what) {
        ASSERT_TRUE(walk_->Until([&] { return Pressable(button); })) << what << " never takes a press";
        e2e::GameWalk::Click(button);
        walk_->Frame();
    }
    // Each balloon of the start of a day looked at and clicked away, until the dialogue
    // has ended.
    void ThroughDialogue(const std::string& state) {
        Morvane::GUIStartGameLogicWindow& start = Start();
        ASSERT_TRUE(walk_->Until([&] { return start.IsShown() && start.IsDialogueRunning(); })) << state << " never starts";
        int step = 0;
        ASSERT_TRUE(walk_->Until([&] {
            if (!start.IsDialogueRunning()) return true;
            for (Morvane::GUITextBalloonWindow* balloon : {start.GetOwnerBalloon(), start.GetGirlBalloon()})
                if (Talking(balloon)) {
                    Look(state + " " + std::to_string(step++));
                    e2e::GameWalk::Click(*balloon->GetBalloonWindow());
                    walk_->Frame();
                }
            return false;
        })) << state << " never ends";
    }
    void ThroughConversation(GUIFrameworkWindow* window, const std::string& state) {
        auto& conversation = dynamic_cast<Morvane::GUIConversationWindow&>(*window);
        int step = 0;
        ASSERT_TRUE(walk_->Until([&] {
            if (Shown(probe_->startGameLogicWindow_) || Shown(probe_->upgradeWindow_)) return true;
            for (Morvane::GUITextBalloonWindow* balloon : {&conversation.GetSpeakerBalloon(), &conversation.GetGirlBalloon()})
                if (Talking(balloon)) {
                    Look(state + " " + std::to_string(step++));
                    e2e::GameWalk::Click(*balloon->GetBalloonWindow());
                    walk_->Frame();
                }
            return false;
        })) << state << " never ends";
    }

    // Each balloon looked at and pressed once it is up, the page pressed once its
    // prompt shows, until the comic hands over to the loading. Once the page has turned,
    // the letter lies under the pages.
    void ThroughComic() {
        Morvane::GUIIntroductionWindow& comic = *probe_->introductionWindow_;
        int pressedStep = 0, balloons = 0;
        const bool ended = walk_->Until(
            [&] {
                if (probe_->gameLoadingWindow_->GetSource() == WindowId::Introduction) return true;
                using Step = Morvane::IntroductionScript::Step;
                const auto& steps = Morvane::IntroductionScript::Steps();
                const auto step = std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.step == comic.GetStep(); });
                if (step == steps.end() || step->step == pressedStep) return false;
                if (step->wait == Step::Wait::ClickWait && comic.GetTimer() >= Morvane::GUIIntroductionWindow::kClickGuard &&
                    comic.GetBalloonText().GetFadeValue() > 0.99f) {
                    Look("comic balloon " + std::to_string(balloons++));
                    e2e::GameWalk::Click(*comic.GetControl(comic.GetLayoutName() + step->control)->GetWindow());
                    pressedStep = step->step;
                } else if (step->wait == Step::Wait::ClickPage &&
                           comic.GetTimer() > Morvane::GUIIntroductionWindow::kPageHintStart + 1.0f) {
                    Look("comic page");
                    e2e::GameWalk::ClickAt(400.0f, 300.0f);
                    for (const char* letter : {"comics_text_0", "comics_text_1", "comics_text_2", "comics_accepted"})
                        lint_.Name(comic.GetControl(comic.GetLayoutName() + "/" + letter)->GetWindow(), "the turned letter");
                    pressedStep = step->step;
                }
                return false;
            },
            6000);
        ASSERT_TRUE(ended) << "the comic did not end; at step " << comic.GetStep();
    }

    // Each hint looked at once it has settled, then answered, until it has ended.
    template <std::size_t N>
    void ThroughHints(const Answer (&answers)[N]) {
        const GameFramework::Tutorial& tutorial = *probe_->GetTutorial();
        for (const Answer& answer : answers) {
            ASSERT_TRUE(walk_->Until([&] {
                return tutorial.IsActive() && tutorial.GetHint() == answer.hint && tutorial.GetElapsed() > kHintSettleSeconds;
            })) << "hint " << answer.hint << " never shows";
            Look("hint " + std::to_string(answer.hint));
            Give(answer.steps);
            ASSERT_TRUE(walk_->Until([&] { return tutorial.IsShown(static_cast<unsigned>(answer.hint)); }))
                << "hint " << answer.hint << " never ends";
        }
    }
    // The steps given at their frames, each at its target in the room as it stands.
    void Give(const std::string& steps) {
        unsigned frame = 0;
        const replay::ReplayScript script = replay::ReplayScript::Parse(steps);
        for (const replay::ReplayStep& step : script.GetSteps()) {
            for (; frame < step.frame; ++frame) walk_->Frame();
            std::optional<Vantor::Vector2> point;
            if (step.action != replay::ReplayStep::Action::Key)
                point = replay::TargetFinder::Find(step.target, replay::RoomView::Of(*walk_->GetDay()));
            ASSERT_TRUE(step.action == replay::ReplayStep::Action::Key || point)
                << "no target for " << replay::ReplayScript::ToText(step);
            replay::InputDriver::Give(step, point.value_or(Vantor::Vector2{}));
        }
    }
    // The hint on the screen: its box, arrow and small mouse, and what the player may
    // click; a customer is asked for with the balloon showing the order.
    ScreenLint::Hint HintOnScreen() const {
        auto& window = dynamic_cast<Morvane::GUITutorialWindow&>(*probe_->tutorialWindow_);
        ScreenLint::Hint hint;
        hint.box = window.GetTextBox().GetWindow();
        if (window.IsControlEnabled(window.GetArrow())) hint.arrow = window.GetArrow().GetWindow();
        if (window.IsControlEnabled(window.GetLeftButton())) hint.mouse = window.GetLeftButton().GetWindow();
        for (const Vantor::GUIWindow* asked : Vantor::GUIManager::Instance()->GetExclusiveInputList())
            if (asked) hint.asked.push_back(asked);
        for (const auto& customer : walk_->GetDay()->GetCustomerManager()->GetCustomers())
            if (customer && std::count(hint.asked.begin(), hint.asked.end(), customer->GetFigureWindow()))
                hint.asked.push_back(customer->GetBalloonWindow());
        return hint;
    }
    // The room's elements by their names; the clock, the customers and their balloons
    // are read whether they take a click or not.
    void WatchRoom() {
        const Morvane::GameLogic& day = *walk_->GetDay();
        const replay::RoomView room = replay::RoomView::Of(day);
        lint_.Forget();
        for (const Morvane::Distributor* distributor : room.distributors)
            lint_.Name(distributor->GetSelectionWindow(), "tray " + distributor->GetName());
        for (const Morvane::AutomaticMachine* machine : room.machines)
            lint_.Name(machine->GetSelectionWindow(), "machine " + machine->GetName());
        lint_.Watch(day.GetClock()->GetWindow(), "the clock", false);
        for (const auto& customer : room.customers->GetCustomers())
            if (customer) {
                const std::string place = std::to_string(customer->GetPlace());
                lint_.Watch(customer->GetFigureWindow(), "customer at place " + place, true);
                lint_.Watch(customer->GetBalloonWindow(), "balloon of the customer at place " + place, true);
            }
    }
    // The clock run out; the player serves whoever is still in the room, and the day
    // is won.
    void EndDay() {
        walk_->GetDay()->GetTimer()->SetTime(24.0f * 3600.0f);
        replay::DayRunner runner(*walk_);
        replay::DayPlayer player(static_cast<const Morvane::GameData&>(*probe_->GetGameData()), probe_->GetTutorial());
        runner.SetPlayer(&player);
        ASSERT_TRUE(runner.RunDay(2000)) << "the day never ends";
    }
    // A customer of the running day waits in full view.
    bool CustomerWaiting() const {
        for (const auto& customer : walk_->GetDay()->GetCustomerManager()->GetCustomers())
            if (customer && customer->GetState() == Morvane::kWaiting && customer->GetFigureWindow()->GetAlpha() > 0.99f)
                return true;
        return false;
    }

    ScreenLint lint_{kIntended};
    ScreenProbe* probe_ = nullptr;
    std::unique_ptr<e2e::GameWalk> walk_;
    std::vector<std::string> problems_;
};

TEST_F(ScreenLintTest, TheComicTheLoadingAndTheMenusAreReadable) {
    Run();
    ThroughComic();
    auto& loading = dynamic_cast<Morvane::GUIGameLoadingWindow&>(*probe_->gameLoadingWindow_);
    ASSERT_TRUE(walk_->Until([&] { return loading.IsShown() && loading.GetProgressAnimation()->GetPosition() > 40.0f; }))
        << "the loading never reaches half way";
    Look("loading");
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
}

TEST_F(ScreenLintTest, TheFirstDaysStartItsHintsAndItsResultsAreReadable) {
    AtMainMenu([](Profile&) {});
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->meetingWindow_); })) << "no meeting";
    ThroughConversation(probe_->meetingWindow_, "meeting");
    ASSERT_TRUE(walk_->Until([&] { return Start().IsShown() && Talking(Start().GetOwnerBalloon()); })) << "no greeting";
    Look("start of day, the greeting");
    Press(Button(&Start(), "/window/play"), "play");
    ASSERT_TRUE(walk_->Until([&] { return walk_->GetDay() != nullptr; })) << "no day starts";
    ThroughHints(kFirstDayAnswers);
    ASSERT_TRUE(walk_->Until([&] { return CustomerWaiting(); })) << "no customer comes";
    Look("the first day");
    EndDay();
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->dayCompleteWindow_); })) << "no day results";
    walk_->Wait(5.0f);
    Look("day results");
    Press(Button(probe_->dayCompleteWindow_, "/window/button_0"), "continue");
    ASSERT_TRUE(walk_->Until([&] { return Start().IsShown() && Start().GetMoneyCount().running; })) << "no money count";
    Look("start of day, the money counting up");
}

TEST_F(ScreenLintTest, TheStartOfADayWithEachSpeakerAndItsWindowsAreReadable) {
    // Enough money for the second machine: the owner offers the first one.
    AtMainMenu([](Profile& player) {
        player.SetFlag(Profile::kFlagMeetingShown | Profile::kFlagGreetingGiven);
        player.SetDay(3);
        player.SetMoney(400);
    });
    const Morvane::GameData& data = static_cast<const Morvane::GameData&>(*probe_->GetGameData());
    Player().SetMoney(data.GetCharacter().machineUpgrades[1]->cost);
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    ASSERT_TRUE(walk_->Until([&] { return Start().IsShown() && Talking(Start().GetOwnerBalloon()); })) << "no offer";
    Look("start of day, the owner's offer");
    Press(Button(&Start(), "/window/button_0"), "machines");
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->mechanicWindow_); })) << "no mechanic";
    ThroughConversation(probe_->mechanicWindow_, "mechanic");
    auto& upgrade = dynamic_cast<Morvane::GUIUpgradeWindow&>(*probe_->upgradeWindow_);
    ASSERT_TRUE(walk_->Until([&] { return upgrade.IsShown() && Talking(upgrade.GetCurrentBalloon()); })) << "no comment";
    Look("upgrade, a machine to buy");
    Press(Button(&upgrade, "/window/button_next"), "next");
    ASSERT_TRUE(walk_->Until([&] { return Talking(upgrade.GetCurrentBalloon()); })) << "no comment";
    Look("upgrade, a machine out of reach");
    Press(Button(&upgrade, "/window/button_previous"), "previous");
    Press(Button(&upgrade, "/window/button_1"), "buy");
    ASSERT_TRUE(walk_->Until([&] { return Talking(upgrade.GetCurrentBalloon()); })) << "no comment";
    Look("upgrade, a machine bought");
    Press(Button(&upgrade, "/window/button_0"), "back");
    ThroughDialogue("start of day, the first machine");
    walk_->Wait(kSettleSeconds);
    Look("start of day, the girl's wish");
    Press(Button(&Start(), "/window/back"), "back");

    // Four machines, a qualification level and the house unlocked: the girl starts the
    // building, and stars show full.
    ASSERT_TRUE(walk_->Until([&] { return Shown(probe_->mainMenuWindow_); }));
    for (std::size_t machine = 1; machine < 4; ++machine) Player().AddMachine(data.GetCharacter().machineUpgrades[machine]->name);
    Player().SetQualification(data.GetCharacter().qualificationThresholds[2] + 10);
    Player().SetFlag(Profile::kFlagHouseUnlocked);
    Player().SetMoney(5000);
    Player().Save();
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    ThroughDialogue("start of day, the house");
    walk_->Wait(kSettleSeconds);
    Look("start of day, the girl's wish to build");
    Press(Button(&Start(), "/window/button_1"), "build");
    auto& house = dynamic_cast<Morvane::GUIHouseWindow&>(*probe_->houseWindow_);
    int step = 0;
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

TEST_F(ScreenLintTest, TheFirstCoffeeDaysHintsAreReadable) {
    AtMainMenu([](Profile& player) {
        player.SetFlag(Profile::kFlagMeetingShown | Profile::kFlagGreetingGiven | Profile::kFlagFirstUpgradeOffered |
                       Profile::kFlagMechanicVisited | Profile::kFlagFirstUpgradeTold);
        player.SetDay(3);
        player.AddMachine("coffee_black");
        player.SetLastMachineDay(3);
    });
    for (unsigned hint = 1; hint <= 9; ++hint) probe_->GetTutorial()->MarkShown(hint);
    Press(Button(probe_->mainMenuWindow_, "/window/start"), "play");
    Press(Button(&Start(), "/window/play"), "play");
    ASSERT_TRUE(walk_->Until([&] { return walk_->GetDay() != nullptr; })) << "no day starts";
    ThroughHints(kCoffeeDayAnswers);
    ASSERT_TRUE(walk_->Until([&] { return CustomerWaiting(); })) << "no customer comes";
    Look("the coffee day");
}

}  // namespace
}  // namespace screenlint
