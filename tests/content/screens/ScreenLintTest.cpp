// Every screen of a player's walk through the game checked readable over the data set
// make_data built, on the headless backend: in a player's order, the comic, the loading
// and the menus, the first day with hints 1 to 9, the windows over it and its results,
// the start of a day with each speaker and its windows; the first coffee day with hints
// 10 to 22. A copy of the data set with the owner's portrait moved over the buttons, a
// balloon moved over the pointing arrow, or a tray moved under its hint's box, fails.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/ModelFileWriter.h"
#include "content/ModelShapes.h"
#include "game/AutomaticMachine.h"
#include "game/Clock.h"
#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "game/Distributor.h"
#include "game/GameLogic.h"
#include "game/Profile.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/GUITutorialWindow.h"
#include "gui_tools/GUIWindowControl.h"
#include "tests/content/screens/ScreenLint.h"
#include "tests/content/screens/ScreenWalk.h"
#include "tests/game/e2e/GameWalk.h"
#include "tests/game/replay/RoomView.h"
#include "tests/support/TempFolder.h"

namespace screenlint {
namespace {

using testing::Contains;
using testing::HasSubstr;
namespace fs = std::filesystem;

// The hint's reason for the room under a hint: hint 22 highlights nothing, so the whole
// room takes clicks under its box.
constexpr const char* kStandingStill = "a hint asking for a click covers the room while the day's clock stands still";

// The overlaps the screens want.
const std::vector<ScreenLint::Intended> kIntended{
    {"", "the turned letter", "the letter stays on the desk under the comic's pages once they have turned"},
    {"the hint's box", "tray ", kStandingStill},
    {"the hint's box", "machine ", kStandingStill},
    {"the hint's box", "customer", kStandingStill},
    {"the hint's box", "text \"+", "a served customer's money rises for a second and may pass behind a hint"},
};

class ScreenLintTest : public screenwalk::ScreenWalk {
protected:
    // Whatever the walk found, also when it stopped on the way.
    void TearDown() override {
        EXPECT_EQ("", Problems());
        ScreenWalk::TearDown();
    }

    void OnLook(const std::string& state, const ScreenLint::Hint* hint) override {
        // Once the comic's page has turned, the letter lies under the pages.
        if (state.rfind("comic balloon", 0) == 0) {
            const Morvane::GUIIntroductionWindow& comic = *probe_->introductionWindow_;
            for (const char* letter : {"/comics_text_0", "/comics_text_1", "/comics_text_2", "/comics_accepted"})
                lint_.Name(comic.GetControl(comic.GetLayoutName() + letter)->GetWindow(), "the turned letter");
        }
        Append(lint_.Check(state));
        if (hint) Append(lint_.CheckHint(state, *hint));
    }

    // The room's elements by their names; the clock, the customers and their balloons are
    // read whether they take a click or not. While the day stands still under a window
    // over it, the room is not for the player.
    void NameRoom() override {
        const Morvane::GameLogic& day = *walk_->GetDay();
        const replay::RoomView room = replay::RoomView::Of(day);
        const bool standsStill = day.GetState() == GameFramework::LevelState::Paused;
        lint_.Forget();
        const auto name = [&](const Vantor::GUIWindow* window, const std::string& what) {
            standsStill ? lint_.Rest(window) : lint_.Name(window, what);
        };
        const auto watch = [&](const Vantor::GUIWindow* window, const std::string& what, bool takesClicks) {
            standsStill ? lint_.Rest(window) : lint_.Watch(window, what, takesClicks);
        };
        for (const Morvane::Distributor* distributor : room.distributors)
            name(distributor->GetSelectionWindow(), "tray " + distributor->GetName());
        for (const Morvane::AutomaticMachine* machine : room.machines)
            name(machine->GetSelectionWindow(), "machine " + machine->GetName());
        watch(day.GetClock()->GetWindow(), "the clock", false);
        for (const auto& customer : room.customers->GetCustomers())
            if (customer) {
                const std::string place = std::to_string(customer->GetPlace());
                watch(customer->GetFigureWindow(), "customer at place " + place, true);
                watch(customer->GetBalloonWindow(), "balloon of the customer at place " + place, true);
            }
        lint_.Name(dynamic_cast<Morvane::GUITutorialWindow&>(*probe_->tutorialWindow_).GetTextBox().GetWindow(),
                   "the hint's box");
    }

    void Append(const std::vector<std::string>& found) { problems_.insert(problems_.end(), found.begin(), found.end()); }
    std::string Problems() const {
        std::string all;
        for (const std::string& problem : problems_) all += problem + "\n";
        return all;
    }
    // The problems found so far, taken from the walk's account.
    std::vector<std::string> TakeProblems() { return std::move(problems_); }

    // A copy of the built data set to plant a fault in; its folder is the install path.
    std::wstring PlantedCopy() {
        fs::copy(DataFolder(), copy_.Path() / "data", fs::copy_options::recursive);
        return platform::ToWindowsPath(copy_.Path().string());
    }
    // The model file replaced by a quad over the rectangle (its material stays).
    void PlantQuad(const std::string& model, const Content::ModelShapes::Rect& rect) const {
        const std::vector<std::uint8_t> bytes = Content::ModelFileWriter::Build(Content::ModelShapes::Quad(rect));
        copy_.WriteFile("data/" + model, std::string(bytes.begin(), bytes.end()));
    }

    ScreenLint lint_{kIntended};
    std::vector<std::string> problems_;
    testsupport::TempFolder copy_;
};

TEST_F(ScreenLintTest, EveryScreenOfAPlayersFirstDaysIsReadable) { WalkAsAPlayer(); }

TEST_F(ScreenLintTest, TheFirstCoffeeDaysHintsAreReadable) { WalkCoffeeDay(); }

TEST_F(ScreenLintTest, TheOwnersPortraitMovedOverTheButtonsFailsTheCheck) {
    const std::wstring install = PlantedCopy();
    // Over the play button at the top of the column.
    PlantQuad("ui/characters/main_menu_npc.mdl", {300, 250, 200, 400});
    AtMainMenu([](Morvane::Profile& player) { player.SetFlag(Morvane::Profile::kFlagMeetingShown); }, install);
    ToTheGreeting();
    EXPECT_THAT(TakeProblems(), Contains(HasSubstr("ui\\characters\\owner_look covers button")));
}

TEST_F(ScreenLintTest, ABalloonMovedOverThePointingArrowFailsTheCheck) {
    const std::wstring install = PlantedCopy();
    // The owner's big balloon, its body over the head of the arrow at the cafe's class,
    // which ends at (280, 379).
    PlantQuad("ui/characters/main_menu_balloon_right_big.mdl", {200, 340, 200, 140});
    AtMainMenu([](Morvane::Profile& player) {
        player.SetFlag(Morvane::Profile::kFlagMeetingShown | Morvane::Profile::kFlagGreetingGiven |
                       Morvane::Profile::kFlagFirstUpgradeOffered);
        player.AddMachine("coffee_black");
    }, install);
    // The owner's first words open the talk about the first machine.
    ToTheGreeting();
    EXPECT_THAT(TakeProblems(),
                Contains(HasSubstr("ui\\characters\\main_menu_balloon_right_big covers the pointing arrow's head")));
}

TEST_F(ScreenLintTest, ATrayMovedUnderItsHintsBoxFailsTheCheck) {
    const std::wstring install = PlantedCopy();
    // Hint 2's box stands from (431, 326).
    for (const char* part : {"lower", "selection"})
        PlantQuad(std::string("game_objects/room/cracker_waffle_") + part + ".mdl", {520, 380, 68, 36});
    PlantQuad("game_objects/room/cracker_waffle_input_0.mdl", {530, 396, 48, 20});
    AtMainMenu([](Morvane::Profile& player) {
        player.SetFlag(Morvane::Profile::kFlagMeetingShown | Morvane::Profile::kFlagGreetingGiven);
    }, install);
    IntoTheDay();
    ThroughHints({FirstDayAnswers().front()});
    UntilHintSettled(2);
    Look("hint 2");
    EXPECT_THAT(TakeProblems(), Contains(HasSubstr("hint 2: the hint's box covers tray cracker_waffle")));
}

}  // namespace
}  // namespace screenlint
