// The screen walk of the readability check (tests/content/screens) under the test run's X
// server: every screen it looks at is pictured as the player sees it, kept as
// "captures/tour_<part>_<n>_<screen>.png" and checked for content, for drawing alike
// without the drawing's shortcuts, for menu bodies showing their colour and for texts
// standing out from what lies behind them. Only the frames looked at are rasterised;
// the others go through the device undrawn.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "platform/Clock.h"
#include "platform/DirectDrawGLSeams.h"
#include "tests/content/screens/PictureLint.h"
#include "tests/content/screens/ScreenWalk.h"
#include "tests/game/e2e/ScreenPictures.h"
#include "tests/game/e2e/ShortcutOracle.h"

namespace e2e {
namespace {

using testing::IsEmpty;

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
    void OnLook(const std::string& state, const screenlint::ScreenLint::Hint* /*hint*/) override {
        platform::seam::SkipDrawing(false);
        lint_.Check(state);
    }

    void AfterLook(const std::string& state) override {
        std::string name;
        for (const char c : state) name += c == ' ' || c == ',' || c == '\'' ? '_' : c;
        EXPECT_THAT(pictures_->Take(name), IsEmpty()) << state;
        if (const Vantor::Image* picture = pictures_->GetLast()) {
            EXPECT_THAT(pictureLint_.CheckPanels(state, *picture), IsEmpty());
            EXPECT_THAT(pictureLint_.CheckTexts(state, lint_.GetTexts(), *picture, *ShortcutOracle::DrawnWithoutTexts()), IsEmpty());
        }
        platform::seam::SkipDrawing(true);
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
