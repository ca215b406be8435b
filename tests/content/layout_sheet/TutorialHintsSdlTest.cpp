// The tutorial window over the built data set, as a player sees its hints: a text hint,
// arrows turned by 3.65 and 8.35 rad towards the room (drawn off their point-sized
// windows, where their models' boxes lie), and the right mouse button beside the cursor. Each frame is kept as "captures/tutorial_hint_<n>.png".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/AudioManager.h"
#include "framework/Tutorial.h"
#include "game/GameData.h"
#include "game/ProfileManager.h"
#include "game/screens/GUITutorialWindow.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/Model.h"
#include "gui_tools/GUIWindowControl.h"
#include "tests/content/layout_sheet/DataSetSdlTest.h"
#include "tests/game/screens/sdl/PictureChecks.h"

namespace {

constexpr float kFrameSeconds = 0.02f;

class TutorialHintsSdlTest : public datasettest::DataSetSdlTest {
protected:
    void SetUp() override {
        DataSetSdlTest::SetUp();
        data_ = std::make_unique<Morvane::GameData>();
        for (const wchar_t* list : {L"ui\\resources_basic.xml", L"ui\\resources_additional.xml"})
            data_->LoadResourceList(Vantor::FileManager::Instance()->GetDataPath(list), true);
        // Silent: the hint sound is the mixer's business.
        audio_ = std::make_unique<GameFramework::AudioManager>(1.0f, 1.0f, nullptr);
        profiles_ = std::make_unique<Morvane::ProfileManager>(nullptr, home_.root + L"\\user");
        tutorial_ = std::make_unique<GameFramework::Tutorial>(profiles_.get());
        window_ = std::make_unique<Morvane::GUITutorialWindow>(tutorial_.get(), audio_.get(), data_.get(),
                                                                tools_.get(), nullptr);
    }
    void TearDown() override {
        window_.reset();
        tutorial_.reset();
        profiles_.reset();
        audio_.reset();
        data_.reset();
        DataSetSdlTest::TearDown();
    }

    void Frames(float seconds) {
        for (float time = 0.0f; time < seconds; time += kFrameSeconds) {
            platform::seam::AdvanceVirtualTime(static_cast<std::uint64_t>(kFrameSeconds * 1e6f));
            Frame([&] {
                tutorial_->Update(kFrameSeconds);
                window_->Update();
            });
        }
    }
    // The hint shown until its fades have ended, then captured and ended.
    void ShowAndCapture(int hint, Vantor::Image& picture) {
        tutorial_->StartHint(hint, 0.0f);
        Frames(2.0f);
        Capture(picture, "tutorial_hint_" + std::to_string(hint));
        tutorial_->EndHint();
        Frames(2.0f);
    }
    // Pixels of the rectangle that are not the black screen.
    static int Drawn(const Vantor::Image& picture, const Vantor::Vector2& place, const Vantor::Vector2& size) {
        return picturechecks::CountPixels(picture, static_cast<int>(place.x), static_cast<int>(place.y),
                                          static_cast<int>(size.x), static_cast<int>(size.y),
                                          [](const scenes::Rgb& pixel) { return pixel.red + pixel.green + pixel.blue > 60; });
    }
    static int Drawn(const Vantor::Image& picture, const GUITools::GUIControl& control) {
        return Drawn(picture, control.GetPosition(), control.GetSize());
    }
    static int Area(const Vantor::Vector2& size) { return static_cast<int>(size.x * size.y); }
    static int Area(const GUITools::GUIControl& control) { return Area(control.GetSize()); }
    // The arrow is drawn off its window, where its model's box lies: a tenth of that box
    // at least.
    bool ArrowDrawn(const Vantor::Image& picture) const {
        const Vantor::BoundingBox& box = window_->GetArrow().GetWindow()->GetModel()->GetBoundingBox();
        const Vantor::Vector2 place(box.worldMin.x, box.worldMin.y);
        const Vantor::Vector2 size(box.worldMax.x - box.worldMin.x, box.worldMax.y - box.worldMin.y);
        return Drawn(picture, place, size) > Area(size) / 10;
    }

    std::unique_ptr<Morvane::GameData> data_;
    std::unique_ptr<GameFramework::AudioManager> audio_;
    std::unique_ptr<Morvane::ProfileManager> profiles_;
    std::unique_ptr<GameFramework::Tutorial> tutorial_;
    std::unique_ptr<Morvane::GUITutorialWindow> window_;
};

TEST_F(TutorialHintsSdlTest, EachHintShowsItsBoxAndItsArrowOrMouseButtons) {
    Vantor::Image text, cracker, coffee, deliver;
    ShowAndCapture(1, text);
    EXPECT_GT(Drawn(text, window_->GetTextBox()), Area(window_->GetTextBox()) / 2) << "the box";
    ShowAndCapture(2, cracker);
    EXPECT_TRUE(ArrowDrawn(cracker)) << "the arrow";
    EXPECT_GT(Drawn(cracker, window_->GetLeftButton()), Area(window_->GetLeftButton()) / 4) << "the left button";
    ShowAndCapture(11, coffee);
    EXPECT_TRUE(ArrowDrawn(coffee)) << "the arrow";
    ShowAndCapture(21, deliver);
    EXPECT_GT(Drawn(deliver, window_->GetRightButton()), Area(window_->GetRightButton()) / 4) << "the right button";
}

}  // namespace
