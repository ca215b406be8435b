// The GUI manager over the headless render system and input: elements made and
// destroyed by kind with their slots reused, the mouse routed to every element (the
// exclusive input list first, the others then far away), the cursors, the frame's update
// and everything left over deleted with the manager.

#include "engine/gui/GUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUICursor.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/render/Camera.h"
#include "platform/WinUser.h"
#include "platform/WinUserSeams.h"
#include "tests/engine/gui/GUIElementTestSupport.h"

namespace guitest {
namespace {

using Vantor::GUIButton;
using Vantor::GUICheckBox;
using Vantor::GUICursor;
using Vantor::GUIEditBox;
using Vantor::GUIManager;
using Vantor::ModelFlags;

// Every element these tests make passes this flag, alone or with a layer flag, so each one starts
// shown.
constexpr std::uint32_t kShown = GUIWindow::kShown;

// Builds on the headless render, input and sound fixture. Each test gets one manager, which is
// also handed to GUIManager::Instance, and the test destroys it at a moment it chooses.
class GUIManagerTest : public GUIElementTest {
protected:
    void SetUp() override {
        // The base setup runs first because the manager's construction uses its sound system and
        // render systems.
        GUIElementTest::SetUp();
        MakeControls();
        gui_ = std::make_unique<GUIManager>(engineSounds_.get());
        GUIManager::Instance(gui_.get());
        // The 800 x 600 size matches the client area that MoveMouseTo maps onto, one pixel per
        // unit.
        gui_->SetScreenSize(800, 600);
    }

    void TearDown() override {
        // The manager is released while the base fixture's systems still exist. The last test
        // shows that this release returns its models, shader users and camera to those systems.
        gui_.reset();
        GUIElementTest::TearDown();
    }

    // The mouse over the GUI point: the 800 x 600 client has a pixel per unit, rows
    // counted from the top.
    void MoveMouseTo(const Vector2& point) {
        // For example, the GUI point (150, 120) becomes client pixel (150, 479). The GUI's y = 0
        // lands on row 599, the bottom row.
        POINT pixel{static_cast<LONG>(point.x), static_cast<LONG>(599.0f - point.y)};
        // The injected move takes screen coordinates, so the client pixel is converted through the
        // test window's handle.
        ClientToScreen(Window().GetWindowHandle(), &pixel);
        platform::seam::InjectMouseMove(pixel.x, pixel.y);
    }

    static void PressAndRelease() {
        // Both the press and the release are queued before the next Frame reads input. One frame
        // then sees a whole click: the element is pressing after that frame, and clicked is seen
        // on the following input pass.
        platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, true);
        platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, false);
    }

    // The GUI's part of an engine frame: the input read, the GUI's input pass, its
    // update, the draw pass and the frame end.
    void Frame() {
        BeginInputFrame();
        gui_->ProcessInput();
        gui_->Update();
        Cameras().ResizeCameras();
        Models().Render();
        EndInputFrame();
    }

    // By default the button spans x 100..200 and y 100..150. The point (150, 120) used by several
    // tests therefore lies over every default button.
    GUIButton* Button(const Vector2& position = {100, 100}) {
        return gui_->CreateButton(kShown, position, Vector2(100, 50), nullptr, &plain_, nullptr);
    }

    GUIEditBox* EditBox() {
        // Font 0 is loaded at size 20 from the typing font before the edit box is made. The font
        // is reloaded on each call. The box spans x 0..300 and y 0..30, so the mouse at (150, 120)
        // is never over it.
        gui_->GetFontManager()->LoadFont(0, nullptr, WriteFont("typing", TypingFont()))->SetSize(20.0f);
        return gui_->CreateEditBox(kShown, Vector2(0, 0), Vector2(300, 30), nullptr, nullptr, 0,
                                   Vantor::Color(1, 1, 1, 1), Vector2(0, 0), 20, 1000.0f, 1000.0f,
                                   std::uint16_t{u'|'}, nullptr);
    }

    // A default-built shader descriptor, shared by every element here that takes one.
    const Vantor::ShaderDescriptor plain_;
    // Held here so a test can destroy the manager before TearDown, as the last test does.
    std::unique_ptr<GUIManager> gui_;
};

// ---- Making and destroying ----------------------------------------------------------

TEST_F(GUIManagerTest, ElementsAreDestroyedOnlyThroughTheirOwnKind) {
    // Windows are counted from this baseline rather than from zero, because the manager may
    // already hold windows of its own.
    const std::uint32_t windowsBefore = gui_->GetWindows().GetCount();
    GUIWindow* window = gui_->CreateWindow(kShown, Vector2(0, 0), Vector2(10, 10), nullptr, &plain_, nullptr);
    GUIButton* button = Button();
    GUICheckBox* checkBox = gui_->CreateCheckBox(kShown, Vector2(0, 0), Vector2(10, 10), nullptr, nullptr, window);
    Vantor::GUISlider* slider =
        gui_->CreateSlider(kShown, Vector2(0, 0), Vector2(100, 10), nullptr, nullptr, 0, Vector2(0, 0),
                           Vector2(90, 0), 10, window);
    Vantor::GUIScroll* scroll =
        gui_->CreateScroll(kShown, Vector2(0, 0), Vector2(10, 100), nullptr, nullptr, 1, Vector2(0, 0),
                           Vector2(0, 90), 10, nullptr);
    GUICursor* cursor = gui_->CreateCursor(nullptr, &plain_, 32.0f);
    EXPECT_EQ(gui_->GetWindows().GetCount(), windowsBefore + 1);
    EXPECT_EQ(gui_->GetButtons().GetCount(), 1u);
    EXPECT_EQ(gui_->GetCheckBoxes().GetCount(), 1u);
    EXPECT_EQ(gui_->GetSliders().GetCount(), 1u);
    EXPECT_EQ(gui_->GetScrolls().GetCount(), 1u);
    EXPECT_EQ(gui_->GetCursors().GetCount(), 2u) << "with the system cursor";

    // A button, a check box or a scroll bar is a window or a slider, yet lives in its
    // own registry only.
    gui_->DestroyWindow(button);
    // Destroying through the wrong kind is ignored, and so is destroying null. None of the counts
    // checked below change.
    gui_->DestroyButton(checkBox);
    gui_->DestroySlider(scroll);
    gui_->DestroyWindow(nullptr);
    EXPECT_EQ(gui_->GetButtons().GetCount(), 1u);
    EXPECT_EQ(gui_->GetCheckBoxes().GetCount(), 1u);
    EXPECT_EQ(gui_->GetScrolls().GetCount(), 1u);
    EXPECT_EQ(gui_->GetWindows().GetCount(), windowsBefore + 1);

    gui_->DestroyButton(button);
    gui_->DestroyButton(button);  // already gone: nothing happens
    gui_->DestroyCheckBox(checkBox);
    gui_->DestroySlider(slider);
    gui_->DestroyScroll(scroll);
    gui_->DestroyCursor(cursor);
    gui_->DestroyWindow(window);
    EXPECT_EQ(gui_->GetButtons().GetCount(), 0u);
    EXPECT_EQ(gui_->GetCheckBoxes().GetCount(), 0u);
    EXPECT_EQ(gui_->GetSliders().GetCount(), 0u);
    EXPECT_EQ(gui_->GetScrolls().GetCount(), 0u);
    // The one cursor left is the system cursor, which the manager keeps.
    EXPECT_EQ(gui_->GetCursors().GetCount(), 1u);
    EXPECT_EQ(gui_->GetWindows().GetCount(), windowsBefore);
}

// The registry first holds {first, second, third}, and destroying second empties slot 1. The check
// box goes into its own registry and does not take that slot, so the next button fills it: {first,
// next, third}.
TEST_F(GUIManagerTest, AFreedSlotIsReusedByTheNextElementOfItsKind) {
    GUIButton* first = Button();
    GUIButton* second = Button();
    GUIButton* third = Button();
    gui_->DestroyButton(second);
    gui_->CreateCheckBox(kShown, Vector2(0, 0), Vector2(10, 10), nullptr, nullptr, nullptr);
    GUIButton* next = Button();
    EXPECT_EQ(gui_->GetButtons().GetSlots(), (std::vector<GUIButton*>{first, next, third}));
}

TEST_F(GUIManagerTest, AreaWindowsAreHitInsideTheirCorners) {
    // The corners (100, 100) and (200, 150) enclose (150, 125) and leave out (350, 125).
    GUIWindow* area = gui_->CreateAreaWindow(Vector2(100, 100), Vector2(200, 150), nullptr);
    // The test owns the box. Only its x and y extents become the selection: corners at x 300..400
    // and y 100..150 give position (300, 100) and size (100, 50). The z range plays no part.
    std::unique_ptr<Vantor::Model> box(Models().CreateBoxModel(Vantor::Vector3(300, 100, -1),
                                                               Vantor::Vector3(400, 150, 1), nullptr, camera_, 0));
    GUIWindow* fromModel = gui_->CreateAreaWindowFromModel(*box, nullptr);
    EXPECT_TRUE(area->IsVisible());
    EXPECT_EQ(area->GetModel(), nullptr);
    ExpectVector(Vector2(300, 100), fromModel->GetSelectionPosition());
    ExpectVector(Vector2(100, 50), fromModel->GetSelectionSize());

    // Each point lies inside exactly one of the two areas, so each frame hovers just that window.
    MoveMouseTo(Vector2(150, 125));
    Frame();
    EXPECT_TRUE(area->IsHovered());
    EXPECT_FALSE(fromModel->IsHovered());
    MoveMouseTo(Vector2(350, 125));
    Frame();
    EXPECT_FALSE(area->IsHovered());
    EXPECT_TRUE(fromModel->IsHovered());
}

// ---- Routing the mouse ----------------------------------------------------------------

TEST_F(GUIManagerTest, OverlappingButtonsAreBothHoveredAndBothClick) {
    // The buttons span 100..200 x 100..150 and 150..250 x 120..170. The point (170, 130) is inside
    // both, and neither one shadows the other.
    GUIButton* under = Button(Vector2(100, 100));
    GUIButton* over = Button(Vector2(150, 120));
    MoveMouseTo(Vector2(170, 130));
    PressAndRelease();
    Frame();
    EXPECT_TRUE(under->IsHovered());
    EXPECT_TRUE(over->IsHovered());
    EXPECT_TRUE(under->IsPressing());
    EXPECT_TRUE(over->IsPressing());
    // A second input pass reports the click. clicked is read between that pass and the end of its
    // input frame.
    BeginInputFrame();
    gui_->ProcessInput();
    EXPECT_TRUE(under->clicked);
    EXPECT_TRUE(over->clicked);
    EndInputFrame();
}

TEST_F(GUIManagerTest, OnlyListedElementsSeeTheMouseTheOthersSeeItFarAway) {
    GUIButton* listed = Button();
    GUIButton* other = Button();
    // Only the listed button gets the real mouse position.
    gui_->GetExclusiveInputList().push_back(listed);
    MoveMouseTo(Vector2(150, 120));
    PressAndRelease();
    Frame();
    EXPECT_TRUE(listed->IsHovered());
    EXPECT_TRUE(listed->IsPressing());
    EXPECT_FALSE(other->IsHovered());
    EXPECT_FALSE(other->IsPressing());
    // An element left off a non-empty list is given the far-away position, so it can be neither
    // hovered nor pressed. The manager's own cursor position still follows the mouse.
    ExpectVector(GUIManager::kFarAwayCursor, other->GetCursorPosition());
    ExpectVector(Vector2(150, 120), gui_->GetCursorPosition());

    // Clearing the list gives the mouse back to everyone.
    gui_->GetExclusiveInputList().clear();
    // The mouse has not moved from (150, 120), so the first frame with an empty list hovers the
    // other button.
    Frame();
    EXPECT_TRUE(other->IsHovered());
}

TEST_F(GUIManagerTest, ANullEntryBlocksEveryHoverAndClickButTypingStillReachesEditBoxes) {
    GUIButton* button = Button();
    GUIEditBox* box = EditBox();
    // A null entry lists no element, so every element is given the far-away position. Key and text
    // input is routed apart from the mouse and still reaches the edit box.
    gui_->GetExclusiveInputList().push_back(nullptr);
    MoveMouseTo(Vector2(150, 120));
    PressAndRelease();
    platform::seam::InjectKeyDown('K');
    TypeText(L"k");
    platform::seam::InjectKeyUp('K');
    Frame();
    // The checks come only after a second frame as well as the first.
    Frame();
    EXPECT_FALSE(button->IsHovered());
    EXPECT_FALSE(button->IsPressing());
    EXPECT_FALSE(button->clicked);
    EXPECT_EQ(box->GetText(), L"k");
}

TEST_F(GUIManagerTest, AnElementListedTwiceTakesTheInputTwice) {
    GUIEditBox* box = EditBox();
    // No click gives focus first: each list entry alone passes the typed "k" to the box, which
    // ends with "kk".
    gui_->GetExclusiveInputList() = {box, box};
    platform::seam::InjectKeyDown('K');
    TypeText(L"k");
    platform::seam::InjectKeyUp('K');
    Frame();
    EXPECT_EQ(box->GetText(), L"kk");
}

// Destroying a listed element leaves a null entry: the list still holds the mouse for
// the element that captured it, and no later element takes the capture over.
TEST_F(GUIManagerTest, ADestroyedListedElementLeavesANullEntryThatStillBlocks) {
    GUIButton* listed = Button();
    GUIButton* other = Button();
    gui_->GetExclusiveInputList() = {listed, other, listed};
    // Each of the destroyed button's entries turns null where it stood, so the list's length and
    // the other button's index stay the same.
    gui_->DestroyButton(listed);
    EXPECT_EQ(gui_->GetExclusiveInputList(), (std::vector<GUIWindow*>{nullptr, other, nullptr}));

    // A lone null entry now holds the mouse. A button made after it is not appended to the list
    // and does not replace the null.
    gui_->GetExclusiveInputList() = {nullptr};
    GUIButton* later = Button();
    MoveMouseTo(Vector2(150, 120));
    Frame();
    EXPECT_FALSE(later->IsHovered());
    EXPECT_FALSE(other->IsHovered());
    EXPECT_EQ(gui_->GetExclusiveInputList().size(), 1u);
}

// The thumb and the arrows are the bar's own buttons, registered nowhere: they go with it
// and leave null entries too, while an element of its own that lay on the bar stays listed.
TEST_F(GUIManagerTest, ADestroyedSliderOrScrollBarLeavesNoEntryOfItsParts) {
    // Each bar's thumb, and each of the scroll bar's arrows, are listed beside the bar itself.
    Vantor::GUISlider* slider = gui_->CreateSlider(kShown, Vector2(0, 0), Vector2(100, 20), nullptr, &plain_, 0,
                                                   Vector2(0, 0), Vector2(80, 0), 5, nullptr);
    Vantor::GUIScroll* scroll = gui_->CreateScroll(kShown, Vector2(0, 100), Vector2(20, 100), nullptr, &plain_, 1,
                                                   Vector2(0, 20), Vector2(0, 80), 5, nullptr);
    // This button has the slider as its parent, but it lives in the button registry. That is why
    // destroying the slider leaves it listed.
    GUIButton* onTheSlider = gui_->CreateButton(kShown, Vector2(0, 0), Vector2(10, 10), nullptr, &plain_, slider);
    gui_->GetExclusiveInputList() = {slider,
                                     slider->GetThumb(),
                                     onTheSlider,
                                     scroll,
                                     scroll->GetThumb(),
                                     scroll->GetIncreaseButton(),
                                     scroll->GetDecreaseButton()};
    // Every entry of the bars and of their own parts turns null in place, which keeps the seven
    // indices.
    gui_->DestroySlider(slider);
    gui_->DestroyScroll(scroll);
    EXPECT_EQ(gui_->GetExclusiveInputList(),
              (std::vector<GUIWindow*>{nullptr, nullptr, onTheSlider, nullptr, nullptr, nullptr, nullptr}));
}

// A part made anew deletes the one it replaces: the old part's entry turns null as a
// destroyed element's does, and the bar and the others stay listed.
TEST_F(GUIManagerTest, AReplacedThumbOrArrowLeavesANullEntry) {
    using Vantor::GUIScroll;
    using Vantor::GUISlider;
    // One row per part. get reads the bar's current part, and replace makes a new one over it. The
    // lambdas capture nothing, so they convert to these function pointers. The casts to GUIScroll
    // appear only in rows whose scroll flag is true.
    struct Replacement {
        const char* part;
        bool scroll;  // on a scroll bar, else on a slider
        GUIButton* (*get)(const GUISlider&);
        void (*replace)(GUISlider&);
    };
    const Replacement replacements[] = {
        {"slider thumb", false, [](const GUISlider& bar) { return bar.GetThumb(); },
         [](GUISlider& bar) { bar.CreateThumb(Vector2(20, 20), nullptr, nullptr); }},
        {"scroll thumb", true, [](const GUISlider& bar) { return bar.GetThumb(); },
         [](GUISlider& bar) { bar.CreateThumb(Vector2(20, 20), nullptr, nullptr); }},
        {"increase arrow", true,
         [](const GUISlider& bar) { return static_cast<const GUIScroll&>(bar).GetIncreaseButton(); },
         [](GUISlider& bar) {
             static_cast<GUIScroll&>(bar).CreateIncreaseButton(Vector2(0, 80), Vector2(20, 20), nullptr, nullptr);
         }},
        {"decrease arrow", true,
         [](const GUISlider& bar) { return static_cast<const GUIScroll&>(bar).GetDecreaseButton(); },
         [](GUISlider& bar) {
             static_cast<GUIScroll&>(bar).CreateDecreaseButton(Vector2(0, 0), Vector2(20, 20), nullptr, nullptr);
         }},
    };
    for (const Replacement& replacement : replacements) {
        // Names the part in any failure inside this iteration.
        SCOPED_TRACE(replacement.part);
        GUISlider* bar =
            replacement.scroll
                ? gui_->CreateScroll(kShown, Vector2(0, 100), Vector2(20, 100), nullptr, &plain_, 1, Vector2(0, 20),
                                     Vector2(0, 80), 5, nullptr)
                : gui_->CreateSlider(kShown, Vector2(0, 0), Vector2(100, 20), nullptr, &plain_, 0, Vector2(0, 0),
                                     Vector2(80, 0), 5, nullptr);
        GUIButton* other = Button();
        // The old part sits at index 1, between two entries that must survive the replacement.
        gui_->GetExclusiveInputList() = {bar, replacement.get(*bar), other};
        replacement.replace(*bar);
        EXPECT_EQ(gui_->GetExclusiveInputList(), (std::vector<GUIWindow*>{bar, nullptr, other}));

        // The list is emptied before cleanup, so the destroys below leave it alone. Each iteration
        // then starts from an empty list and a fresh bar and button.
        gui_->GetExclusiveInputList().clear();
        if (replacement.scroll)
            gui_->DestroyScroll(static_cast<GUIScroll*>(bar));
        else
            gui_->DestroySlider(bar);
        gui_->DestroyButton(other);
    }
}

// ---- Cursors and the update -----------------------------------------------------------

TEST_F(GUIManagerTest, ACursorFollowsTheMouseAndIsDrawnOnlyWhileVisible) {
    GUICursor* cursor = gui_->CreateCursor(nullptr, &plain_, 32.0f);
    ASSERT_NE(cursor->GetModel(), nullptr);
    // The cursor's model is created at this depth.
    EXPECT_FLOAT_EQ(cursor->GetModel()->GetDepth(), -400.1f);
    MoveMouseTo(Vector2(200, 300));
    Frame();
    ExpectVector(Vector2(200, 300), cursor->GetPosition());
    // The cursor position follows the mouse even while the model stays hidden.
    EXPECT_FALSE(cursor->GetModel()->GetFlags() & ModelFlags::kVisible);

    cursor->visible = true;
    MoveMouseTo(Vector2(400, 100));
    Frame();
    EXPECT_TRUE(cursor->GetModel()->GetFlags() & ModelFlags::kVisible);
    // The image hangs down and to the right of the hot spot.
    const Vantor::BoundingBox& box = cursor->GetModel()->GetBoundingBox();
    // A 32-unit image from the hot spot (400, 100) spans x 400..432 and y 68..100, reaching 32
    // units down from the hot spot.
    ExpectVector(Vector2(400, 68), Vector2(box.worldMin.x, box.worldMin.y));
    ExpectVector(Vector2(432, 100), Vector2(box.worldMax.x, box.worldMax.y));

    cursor->visible = false;
    MoveMouseTo(Vector2(10, 20));
    Frame();
    // Hiding the cursor again stops the drawing but not the tracking.
    ExpectVector(Vector2(10, 20), cursor->GetPosition());
    EXPECT_FALSE(cursor->GetModel()->GetFlags() & ModelFlags::kVisible);
}

TEST_F(GUIManagerTest, UpdatePlacesEveryKindAndDropsFontInstancesNoLongerPrinted) {
    EditBox();
    // In front of the edit box, so that its text has a font instance of its own.
    GUIButton* button =
        gui_->CreateButton(kShown | GUIWindow::kFrontLayer, Vector2(300, 200), Vector2(100, 50), nullptr, &plain_,
                           nullptr);
    Vantor::GUISlider* slider = gui_->CreateSlider(kShown, Vector2(100, 400), Vector2(200, 20), nullptr, &plain_, 0,
                                                   Vector2(0, 0), Vector2(180, 0), 5, nullptr);
    // The text is printed once, before the first frame only.
    button->PrintText(0, 0, Vector2(0, 0), Vantor::Color(1, 1, 1, 1), L"ab", 0.0f, -1.0f);
    Frame();
    const Vantor::BoundingBox& buttonBox = button->GetModel()->GetBoundingBox();
    // The button's box is its position plus its size: (300, 200) to (400, 250). The slider's far
    // corner is likewise (100 + 200, 400 + 20).
    ExpectVector(Vector2(300, 200), Vector2(buttonBox.worldMin.x, buttonBox.worldMin.y));
    ExpectVector(Vector2(400, 250), Vector2(buttonBox.worldMax.x, buttonBox.worldMax.y));
    const Vantor::BoundingBox& sliderBox = slider->GetModel()->GetBoundingBox();
    ExpectVector(Vector2(300, 420), Vector2(sliderBox.worldMax.x, sliderBox.worldMax.y));
    // The button's text and the edit box's caret, each at its window's depth.
    EXPECT_EQ(gui_->GetFontManager()->GetInstances().size(), 2u);

    Frame();
    // The manager's update keeps only the font instances printed since the last frame. The
    // button's text was printed once and is dropped, while the edit box prints its caret every
    // frame.
    EXPECT_EQ(gui_->GetFontManager()->GetInstances().size(), 1u) << "only the caret is printed again";
}

TEST_F(GUIManagerTest, TheManagerDeletesWhatIsLeftAndGivesBackCameraAndModels) {
    // Minus the one camera the manager holds, which its destruction must give back.
    const std::size_t camerasWithoutGUI = Cameras().GetCameras().GetLiveCount() - 1;
    GUIWindow* parent = gui_->CreateWindow(kShown, Vector2(0, 0), Vector2(10, 10), nullptr, &plain_, nullptr);
    Button(Vector2(0, 0));
    gui_->CreateCheckBox(kShown, Vector2(0, 0), Vector2(10, 10), nullptr, &plain_, parent);
    EditBox();
    gui_->CreateSlider(kShown, Vector2(0, 0), Vector2(100, 10), nullptr, &plain_, 0, Vector2(0, 0), Vector2(90, 0),
                       10, parent);
    gui_->CreateScroll(kShown, Vector2(0, 0), Vector2(10, 100), nullptr, &plain_, 1, Vector2(0, 0), Vector2(0, 90),
                       10, parent);
    gui_->CreateCursor(nullptr, &plain_, 16.0f);
    // The manager is destroyed while its exclusive list still holds an element.
    gui_->GetExclusiveInputList().push_back(parent);
    // One frame draws everything, so the models exist before the manager goes.
    Frame();
    EXPECT_GT(Models().GetModelCount(), 0u);

    gui_.reset();
    // Every element left over, parts and cursors included, is deleted with the manager.
    EXPECT_EQ(Models().GetModelCount(), 0u);
    EXPECT_EQ(Shaders().GetShaderUserCount(), 0u);
    EXPECT_EQ(Cameras().GetCameras().GetLiveCount(), camerasWithoutGUI);
}

}  // namespace
}  // namespace guitest
