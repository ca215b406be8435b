#pragma once
// A player's walk through every screen of the game object over the data set make_data
// built. In a player's order, in one run: the comic, the loading and the menus; the
// meeting and the first day's start; the first day with its hints 1 to 9, the windows
// over the day (the pause, the café menu and its questions to leave and to restart the
// day, opened again and again and answered no) and its results; the next start of day
// and the second day, with the question to quit the game asked twice, left through the
// café menu; then, the money and machines of later days given, the start of a day with
// each speaker, the mechanic, the upgrade and the house windows. In a run of its own,
// the first coffee day with hints 10 to 22. The player acts through injected input only,
// frame by frame on the virtual clock. At each screen, once it has settled, the walk
// looks: in the middle of a frame, after the windows have queued their texts (OnLook),
// and once the frame is drawn (AfterLook). What looking means is the test's; a menu
// window looked at shows its title, faded in whole and printed to its end, as every
// opening does.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/content/screens/ScreenLint.h"
#include "tests/game/object/GameObjectFixture.h"

namespace GameFramework {
class GUIFrameworkWindow;
}

namespace Morvane {
class GUIStartGameLogicWindow;
class GUITextBalloonWindow;
class Profile;
}  // namespace Morvane

namespace GUITools {
class GUITextControl;
}

namespace Vantor {
class GUIButton;
}

namespace e2e {
class GameWalk;
}

namespace screenwalk {

// What a player does for a hint, once it has been looked at: steps of the replay
// harness, the first at the frame it names, the others the frames after it.
struct Answer {
    int hint;
    const char* steps;
};

// The game, with a look asked for in the middle of its next frame.
class ScreenProbe : public gameobjecttest::GameProbe {
public:
    using GameProbe::GameProbe;
    void UpdateWindows() override;
    std::function<void()> look;
};

class ScreenWalk : public gameobjecttest::GameObjectFixture {
protected:
    ScreenWalk();
    ~ScreenWalk() override;

    static const std::vector<Answer>& FirstDayAnswers();
    static const std::vector<Answer>& CoffeeDayAnswers();

    void TearDown() override;

    // Before the frame looked at.
    virtual void BeforeLook() {}
    // In the middle of the frame: the screen, and the hint on it when a day shows one.
    virtual void OnLook(const std::string& /*state*/, const screenlint::ScreenLint::Hint* /*hint*/) {}
    // Once the frame is drawn.
    virtual void AfterLook(const std::string& /*state*/) {}
    // Names for the windows of the day the looks meet (called before each look in a day).
    virtual void NameRoom() {}

    // The two runs of the walk.
    void WalkAsAPlayer();
    void WalkCoffeeDay();

    // A new game over the data set below the install path.
    ScreenProbe& Run(const std::wstring& installPath = InstallPath());
    // Past the logos, the comic and the loading at once, the player made and the main
    // menu shown, the player's profile set up by the test.
    void AtMainMenu(const std::function<void(Morvane::Profile&)>& setUp, const std::wstring& installPath = InstallPath());
    // From the main menu through the start of the day to the day's first frame.
    void IntoTheDay();
    // From the main menu (through the meeting on a new profile) to the owner's greeting.
    void ToTheGreeting();
    // Each hint looked at once it has settled, then answered, until it has ended.
    void ThroughHints(const std::vector<Answer>& answers);
    // Frames until the hint has shown for a while.
    void UntilHintSettled(int hint);
    void Look(const std::string& state);

    Morvane::Profile& Player() const;
    Morvane::GUIStartGameLogicWindow& Start() const;
    screenlint::ScreenLint::Hint HintOnScreen() const;
    // The title of the menu window being looked at, once it has settled; null at other looks.
    const GUITools::GUITextControl* LookedAtTitle() const { return lookedAtTitle_; }

    ScreenProbe* probe_ = nullptr;
    std::unique_ptr<e2e::GameWalk> walk_;

private:
    void Settled(GameFramework::GUIFrameworkWindow* window, const std::string& state);
    void Press(Vantor::GUIButton& button, const std::string& what);
    void ThroughBalloons(const std::string& state, const std::function<bool()>& ended,
                         const std::function<std::array<Morvane::GUITextBalloonWindow*, 2>()>& balloons);
    void ThroughDialogue(const std::string& state);
    void ThroughConversation(GameFramework::GUIFrameworkWindow* window, const std::string& state);
    void ThroughComic();
    // The comic, the loading, the welcome, the options and the players, back to the main
    // menu.
    void ThroughFirstStart();
    // From the main menu through the first day to the next start of day.
    void ThroughFirstDay();
    void UntilNoHintHoldsTheInput();
    // The pause, the café menu and its questions, each answered to stay in the day.
    void ThroughWindowsOverTheDay();
    // From the café menu back from a question: the questions opened again, each answered
    // no, until the day resumes.
    void AgainThroughTheCafeMenu();
    // From the start of day after the first day's results: the second day, the question
    // to quit the game asked twice and answered no, then the café menu and the question
    // to leave the day answered yes, to the main menu.
    void ThroughTheSecondDayToTheMainMenu();
    // From the main menu: the owner's offer, the mechanic, the upgrade window (a machine
    // to buy, one out of reach, one bought, one beyond the money left), the first
    // machine's talk, then with the house unlocked the start of day telling how the
    // building goes and the house window.
    void ThroughStartsOfDays();
    void Give(const std::string& steps);
    void EndDay();
    // The player serves until a customer's money has risen over the wall, still opaque.
    void UntilTakingsRise();
    bool CustomerWaiting() const;

    const GUITools::GUITextControl* lookedAtTitle_ = nullptr;
};

}  // namespace screenwalk
