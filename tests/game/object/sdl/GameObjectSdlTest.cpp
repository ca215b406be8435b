// The game on the built data set under an X server, running its own frames: moved past
// the logos and the comic by setting their results, it shows the menu background behind
// the loading window, whose bar and percentage rise as the resources load; a check box
// ticked after a switch to full screen and back shows its tick; the cursor leaves its
// trail behind it. Frames run on the virtual clock. The frames are kept as
// "captures/<name>.png".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUICheckBox.h"
#include "engine/kernel/Config.h"
#include "engine/kernel/Window_WinOS.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "game/GUIBackground.h"
#include "game/screens/GUIGameLoadingWindow.h"
#include "game/screens/GUIOptionsWindow.h"
#include "gui_tools/GUITextControl.h"
#include "platform/WinUser.h"
#include "platform/WinUserSeams.h"
#include "tests/engine/render/d3d7/DrawingScenes.h"
#include "tests/game/object/GameObjectFixture.h"
#include "tests/game/screens/sdl/PictureChecks.h"

namespace gameobjecttest {
namespace {

using R = GameFramework::WindowResult;

class GameObjectSdlTest : public GameObjectSdlFixture {
protected:
    // The game's own frames, 20 ms apart on the virtual clock.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    void Frame() {
        platform::seam::AdvanceVirtualTime(20000);
        game_->Frame();
    }
    // Frames until the condition holds, at most the count; false when it never did.
    template <class Condition>
    bool FramesUntil(Condition condition, int count) {
        for (int frame = 0; frame < count && !condition(); ++frame) Frame();
        return condition();
    }
    // Past the logos and the comic: the loading window opens.
    GameProbe& MakeGameAtTheLoading() {
        GameProbe& game = MakeGame();
        Frames(3);
        game.logosWindow_->Report(R::Finished);
        Frames(3);
        if (game.introductionWindow_) game.introductionWindow_->Report(R::Finished);
        return game;
    }
    // The game's 1024 x 768 window over the 800 x 600 GUI units.
    static constexpr float kPixelsPerUnit = 1.28f;
    static void MoveMouseTo(const Vantor::Vector2& point) {
        POINT pixel{static_cast<LONG>(point.x * kPixelsPerUnit), static_cast<LONG>(767.0f - point.y * kPixelsPerUnit)};
        ClientToScreen(static_cast<Vantor::Window_WinOS*>(Vantor::Window::Instance())->GetWindowHandle(), &pixel);
        platform::seam::InjectMouseMove(pixel.x, pixel.y);
    }
    static void ClickAt(const Vantor::Vector2& point) {
        MoveMouseTo(point);
        platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, true);
        platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, false);
    }
    static std::unique_ptr<Vantor::Image> Capture(const std::string& name) {
        auto picture = std::make_unique<Vantor::Image>();
        Vantor::RenderSystem::Instance()->CaptureScreen(*picture);
        scenes::KeepCapture(*picture, name);
        return picture;
    }
};

// The loading bar's filling: berry with tangerine stripes, redder than its walnut trough.
bool BarFilling(const scenes::Rgb& pixel) {
    return pixel.red > 150 && pixel.green < 110 && pixel.blue < 80;
}

TEST_F(GameObjectSdlTest, PastTheLogosTheMenuBackgroundShowsBehindTheLoading) {
    GameProbe& game = MakeGameAtTheLoading();
    ASSERT_NE(nullptr, game.introductionWindow_);
    Frames(60);
    ASSERT_EQ(GameFramework::WindowId::Introduction, game.gameLoadingWindow_->GetSource());
    EXPECT_TRUE(game.menuBackground_->IsVisible());

    Vantor::Image picture;
    Vantor::RenderSystem::Instance()->CaptureScreen(picture);
    scenes::KeepCapture(picture, "menu_background_loading");
    // The background's layers fill the screen: no corner is left black.
    const int right = static_cast<int>(picture.GetWidth()) - 1, top = static_cast<int>(picture.GetHeight()) - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, top}, std::pair{right, top}}) {
        const scenes::Rgb pixel = scenes::PixelAt(picture, x, y);
        EXPECT_GT(pixel.red + pixel.green + pixel.blue, 60) << x << ", " << y << ": " << scenes::Describe(pixel);
    }
}

TEST_F(GameObjectSdlTest, TheLoadingBarAndItsPercentageRiseWhileTheResourcesLoad) {
    GameProbe& game = MakeGameAtTheLoading();
    const GameTools::DataKeeper& keeper = *game.GetGameData();
    const GUITools::GUITextControl& percentage =
        *static_cast<Morvane::GUIGameLoadingWindow*>(game.gameLoadingWindow_)
             ->GetTextControl("window_game_loading/loading_progress/text");
    // The bar's inside and the figure in its middle, in pixels of the window.
    constexpr int kLeft = 261, kBottom = 343, kWidth = 502, kHeight = 31;
    constexpr int kFigureLeft = 472, kFigureWidth = 80;
    struct Seen {
        int filled;
        int figurePixels;
        std::wstring figure;
    };
    std::vector<Seen> seen;
    for (float share : {0.3f, 0.7f}) {
        ASSERT_TRUE(FramesUntil([&] { return keeper.GetProgress() >= share; }, 400)) << share;
        // The figure set in this frame is laid out in the next.
        Frame();
        const std::unique_ptr<Vantor::Image> picture =
            Capture("loading_at_" + std::to_string(static_cast<int>(share * 100)));
        // The figure's white, unlike the beige panel behind the bar.
        const auto figure = [](const scenes::Rgb& pixel) {
            return std::min({pixel.red, pixel.green, pixel.blue}) > 180 &&
                   std::max({pixel.red, pixel.green, pixel.blue}) - std::min({pixel.red, pixel.green, pixel.blue}) < 20;
        };
        seen.push_back({picturechecks::CountPixels(*picture, kLeft, kBottom, kWidth, kHeight, BarFilling),
                        picturechecks::CountPixels(*picture, kFigureLeft, kBottom, kFigureWidth, kHeight, figure),
                        percentage.lines.lines.empty() ? L"" : percentage.lines.lines.front()});
        EXPECT_EQ(seen.back().figure, std::to_wstring(static_cast<int>(keeper.GetProgress() * 100.0f)) + L"%");
        EXPECT_GT(seen.back().figurePixels, 20) << "the figure over the bar at " << share;
    }
    EXPECT_GT(seen[0].filled, kWidth * kHeight / 6) << "a third filled";
    EXPECT_GT(seen[1].filled, seen[0].filled * 2) << "more than twice as far";
    EXPECT_LT(seen[1].filled, kWidth * kHeight * 9 / 10) << "not yet full";
}

TEST_F(GameObjectSdlTest, ATickedBoxShowsItsTickAfterASwitchToFullScreenAndBack) {
    GameProbe& game = MakeGameWithWindows();
    // The options over the menu background, instead of the first run's welcome.
    game.welcomeWindow_->Close();
    game.optionsWindow_->Open(GameFramework::WindowId::MainMenu);
    // Switched as the full-screen boxes switch it: the setting, then the command.
    const auto switchTo = [&](bool fullScreen) {
        Vantor::Config::Instance()->values.fullscreen = fullScreen;
        Vantor::Config::Instance()->SetCommandState("v_window_change_mode", 0);
        ASSERT_TRUE(FramesUntil([&] { return Vantor::Window::Instance()->IsFullScreen() == fullScreen; }, 300));
        Frames(30);
    };
    switchTo(true);
    switchTo(false);
    Frames(60);
    const auto& options = static_cast<const Morvane::GUIOptionsWindow&>(*game.optionsWindow_);
    ASSERT_TRUE(options.IsShown());
    const Vantor::GUICheckBox& box = *options.GetCheckBox("window_options/window/fullscreen");
    ASSERT_FALSE(box.checked) << "in a window";

    // Ticked by a click, the mouse then moved away: its ticked face, not a hovered one.
    const Vantor::Vector2 corner = box.GetAbsolutePosition() + box.GetPosition();
    ClickAt(corner + box.GetSize() * 0.5f);
    Frames(2);
    MoveMouseTo({20.0f, 20.0f});
    // The click's burst has died away.
    Frames(80);
    ASSERT_TRUE(box.checked);
    ASSERT_EQ(box.state, Vantor::GUIButton::kNormal);
    const std::unique_ptr<Vantor::Image> picture = Capture("ticked_box_after_full_screen");
    const auto tick = [](const scenes::Rgb& pixel) {
        return pixel.red > 200 && pixel.green > 90 && pixel.green < 160 && pixel.blue < 90;
    };
    const int left = static_cast<int>(corner.x * kPixelsPerUnit), bottom = static_cast<int>(corner.y * kPixelsPerUnit);
    const int side = static_cast<int>(box.GetSize().x * kPixelsPerUnit);
    EXPECT_GT(picturechecks::CountPixels(*picture, left, bottom, side, side, tick), side * side / 25)
        << "the tangerine tick inside the box";
}

TEST_F(GameObjectSdlTest, TheCursorLeavesATrailBehindItAcrossTheScreen) {
    MakeGameWithWindows();
    // The trail stands 13 units right of and 16 below the pointer: the band it leaves
    // while the pointer moves right along y 300, short of where the pointer stops.
    constexpr float kPathY = 300.0f, kStartX = 200.0f, kEndX = 490.0f;
    const int left = static_cast<int>(kStartX * kPixelsPerUnit), right = static_cast<int>((kEndX - 20.0f) * kPixelsPerUnit);
    const int bottom = static_cast<int>((kPathY - 16.0f - 8.0f) * kPixelsPerUnit);
    const int height = static_cast<int>(16.0f * kPixelsPerUnit);
    // The trail's honey, far from the cream and brown of the windows behind it.
    const auto honey = [](const scenes::Rgb& pixel) {
        return pixel.red > 190 && pixel.green > 120 && pixel.green < 210 && pixel.blue < 150 &&
               pixel.red - pixel.blue > 90;
    };
    const auto trail = [&](const Vantor::Image& picture) {
        return picturechecks::CountPixels(picture, left, bottom, right - left, height, honey);
    };
    MoveMouseTo({kStartX, 100.0f});
    Frames(60);
    const int resting = trail(*Capture("cursor_resting"));
    for (float x = kStartX; x <= kEndX; x += 10.0f) {
        MoveMouseTo({x, kPathY});
        Frame();
    }
    const int moving = trail(*Capture("cursor_trail"));
    EXPECT_GT(moving, resting + 40) << "the trail's particles along the band";
}

}  // namespace
}  // namespace gameobjecttest
