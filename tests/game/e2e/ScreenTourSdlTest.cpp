// The screen walk of the readability check (tests/content/screens) under the test run's X
// server: every screen it looks at is pictured as the player sees it, kept as
// "captures/tour_<part>_<n>_<screen>.png" and checked for content, for drawing alike
// without the drawing's shortcuts, for menu bodies showing their colour and for texts
// standing out from what lies behind them: the money rising from a served customer by
// its body, over the room's light wall, the house's offers the player can afford in a
// colour other than red, every text the code tints in the colour it asked for, and the
// title of each menu window the walk settles at drawn.
// Only the frames looked at are rasterised; the others go through the device undrawn.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "game/GUIGameLogicTextManager.h"
#include "game/GameLogic.h"
#include "game/HouseUpgradeInfo.h"
#include "game/Profile.h"
#include "game/screens/GUIHouseWindow.h"
#include "game/screens/GUITextBalloonWindow.h"
#include "gui_tools/GUITextControl.h"
#include "platform/Clock.h"
#include "platform/DirectDrawGLSeams.h"
#include "platform/DirectDrawSeams.h"
#include "tests/content/screens/PictureLint.h"
#include "tests/content/screens/ScreenWalk.h"
#include "tests/game/e2e/GameWalk.h"
#include "tests/game/e2e/ScreenPictures.h"
#include "tests/game/e2e/ShortcutOracle.h"

namespace e2e {
namespace {

using testing::IsEmpty;

// The names under which the texts held to more than the contrast of their strokes are found.
constexpr const char* kTakings = "the takings";
constexpr const char* kOfferWithinReach = "an offer within reach";
// A settled menu window's title, which must show.
constexpr const char* kTitle = "the title";

class ScreenTourSdlTest : public screenwalk::ScreenWalk {
protected:
    void SetUp() override {
        // Mesa's shader cache writer, still busy when the program ends, can crash the leak
        // checker's walk over the threads.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        platform::seam::UseVirtualClock();
        ScreenWalk::SetUp();
        WriteSettings("v_fullscreen 0\n");
        pictures_ = std::make_unique<ScreenPictures>(std::string("tour_") +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
        platform::seam::SkipDrawing(true);
    }

    void TearDown() override {
        platform::seam::SkipDrawing(false);
        ScreenWalk::TearDown();
    }

    // The frame looked at is drawn; its texts are found as the windows print them.
    void BeforeLook() override { ShortcutOracle::ResumeDrawing(); }

    void OnLook(const std::string& state, const screenlint::ScreenLint::Hint* /*hint*/) override {
        NameTextsHeldToMore();
        if (const GUITools::GUITextControl* title = LookedAtTitle()) lint_.Name(title->GetWindow(), kTitle);
        lint_.Check(state);
    }

    void AfterLook(const std::string& state) override {
        std::string name;
        for (const char c : state) name += c == ' ' || c == ',' || c == '\'' ? '_' : c;
        EXPECT_THAT(pictures_->Take(name), IsEmpty()) << state;
        if (const Vantor::Image* picture = pictures_->GetLast()) {
            const auto withoutTexts = ShortcutOracle::DrawnWithoutTexts();
            EXPECT_THAT(pictureLint_.CheckPanels(state, *picture), IsEmpty());
            EXPECT_THAT(pictureLint_.CheckTexts(state, lint_.GetTexts(), *picture, *withoutTexts), IsEmpty());
            EXPECT_THAT(pictureLint_.CheckBodies(state, TextsNamed(kTakings), *picture, *withoutTexts), IsEmpty());
            EXPECT_THAT(pictureLint_.CheckNotRed(state, TextsNamed(kOfferWithinReach), *picture, *withoutTexts),
                        IsEmpty());
            EXPECT_THAT(pictureLint_.CheckHues(state, lint_.GetTexts(), *picture, *withoutTexts), IsEmpty());
            if (LookedAtTitle()) {
                EXPECT_EQ(1u, TextsNamed(kTitle).size()) << state << ": the title is not among the texts";
                EXPECT_THAT(pictureLint_.CheckDrawn(state, TextsNamed(kTitle), *picture, *withoutTexts), IsEmpty());
            }
        }
        lint_.Forget();
        platform::seam::SkipDrawing(true);
    }

    // The day's floating texts, and the lines of the house's offers that cost no more
    // than the player has.
    void NameTextsHeldToMore() {
        if (const Morvane::GameLogic* day = walk_->GetDay())
            lint_.Name(day->GetFloatingTexts()->GetWindow(), kTakings);
        const Morvane::GUIHouseWindow* house = probe_->houseWindow_;
        const Morvane::GUITextBalloonWindow* list = house ? house->GetGirlBalloon() : nullptr;
        if (!list || house->GetState() != Morvane::GUIHouseWindow::kChoosing) return;
        // The money line comes first, the offers after it.
        const auto& offers = house->GetOffers();
        const auto& lines = list->GetLines();
        for (std::size_t i = 0; i < offers.size() && i + 1 < lines.size(); ++i)
            if (offers[i]->cost <= Player().GetMoney()) lint_.Name(lines[i + 1]->GetWindow(), kOfferWithinReach);
    }

    std::vector<screenlint::ScreenLint::Text> TextsNamed(const std::string& name) const {
        std::vector<screenlint::ScreenLint::Text> named;
        for (const screenlint::ScreenLint::Text& text : lint_.GetTexts())
            if (text.name.rfind(name + " \"", 0) == 0) named.push_back(text);
        return named;
    }

    std::unique_ptr<ScreenPictures> pictures_;
    // Finds the texts; what it finds wrong is the readability check's (ScreenLintTest).
    screenlint::ScreenLint lint_{{}};
    screenlint::PictureLint pictureLint_;
};

TEST_F(ScreenTourSdlTest, APlayersFirstDays) { WalkAsAPlayer(); }

TEST_F(ScreenTourSdlTest, APlayersFirstDaysAt800x600) {
    WriteSettings("v_mode 800x600x32\nv_fullscreen 0\n");
    WalkAsAPlayer();
}

TEST_F(ScreenTourSdlTest, TheFirstCoffeeDay) { WalkCoffeeDay(); }

}  // namespace
}  // namespace e2e
