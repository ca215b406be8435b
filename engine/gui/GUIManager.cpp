/*
 * Owns the GUI camera, fonts, sounds and seven registries of elements, and drives them through
 * each frame. Elements enter only through the Create makers, which build each element in a
 * unique_ptr and hand it to its kind's registry. They leave only through the Destroy functions,
 * which unregister the element, clear its exclusive-input entries and then delete it. ProcessInput
 * runs before Update: it shows or hides the bars, moves the cursors and routes the mouse to the
 * exclusive entries first, then to everything else. Update refreshes cursors and elements before
 * the font manager releases unused instances.
 */
#include "engine/gui/GUIManager.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUICursor.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/gui/GUISoundManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "engine/kernel/Window.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Model.h"
#include "engine/render/ShaderDescriptor.h"

namespace Vantor {

namespace {

// The GUI camera looks down -Z from in front of every GUI depth.
constexpr float kCameraNear = 500.0f;
// Near is +500 and far is -500, so kBarDepth (-401) lies between the two planes.
constexpr float kCameraFar = -500.0f;

// Takes a new element into its registry and hands it out.
template <class Element>
Element* Register(ObjectManager<Element>& registry, std::unique_ptr<Element> element) {
    // AddObject runs while the unique_ptr still owns the element, so if it throws, the element is
    // deleted rather than leaked; ownership passes to the registry only after it is added.
    registry.AddObject(element.get());
    return element.release();
}

// Visits the registry's live elements in slot order; the slot list is read afresh at
// every step, so it may grow meanwhile.
template <class Element, class Visit>
void VisitSlots(const ObjectManager<Element>& registry, Visit&& visit) {
    // Null slots are skipped. The loop holds a reference to the vector itself and rechecks size()
    // at each step, so an element registered during a visit is still reached in the same walk.
    const std::vector<Element*>& slots = registry.GetSlots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        if (Element* element = slots[slot]) visit(*element);
}

// Matches by address after the upcast to GUIWindow, so a button is found through a GUIWindow
// pointer to it; a null element never matches, because empty slots are skipped.
template <class Element>
bool Holds(const ObjectManager<Element>& registry, const GUIWindow* element) {
    const std::vector<Element*>& slots = registry.GetSlots();
    return std::any_of(slots.begin(), slots.end(),
                       [element](const Element* slot) { return slot && static_cast<const GUIWindow*>(slot) == element; });
}

}  // namespace

// The camera is made first because the font manager and every element are built over it. The
// system cursor has no image and stays hidden; it only supplies GetCursorPosition. SetScreenSize
// must follow MakeBorderWindows, because it lays out bars only when they exist.
GUIManager::GUIManager(SoundManager* engineSounds) {
    camera_ = CameraManager::Instance()->CreateCamera(Camera::kOrthographic);
    camera_->nearPlane = kCameraNear;
    camera_->farPlane = kCameraFar;
    fontManager_ = new GUIFontManager(camera_);
    soundManager_ = new GUISoundManager(engineSounds);
    systemCursor_ = CreateCursor(nullptr, nullptr, 0.0f);
    systemCursor_->visible = false;
    const Window& window = *Window::Instance();
    if (window.IsWideDesktop() || window.IsTallDesktop()) MakeBorderWindows();
    SetScreenSize(4.0f, 3.0f);
}

// The system cursor and bars go through the ordinary destroy path, so their exclusive entries are
// cleared too. The camera is returned last, after the fonts and sounds.
GUIManager::~GUIManager() {
    DestroyCursor(systemCursor_);
    for (GUIWindow* bar : borderWindows_) DestroyWindow(bar);
    delete fontManager_;
    delete soundManager_;
    CameraManager::Instance()->DeleteCamera(camera_);
    // The registries go with the members, each deleting what is still registered.
}

void GUIManager::MakeBorderWindows() {
    // Bar 0 goes before the picture (left or bottom) and bar 1 after it (right or top), as
    // SetScreenSize places them.
    for (int bar = 0; bar < 2; ++bar) {
        // A hidden root window with a plain quad of the default material, painted black.
        const ShaderDescriptor plain;
        // Flags 0 keep the bar hidden until ProcessInput shows it in full-screen mode. Its zero
        // position and size wait for SetScreenSize.
        GUIWindow* window = CreateWindow(0, Vector2(0, 0), Vector2(0, 0), nullptr, &plain, nullptr);
        window->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
        borderWindows_.push_back(window);
    }
}

GUIWindow* GUIManager::CreateWindow(std::uint32_t flags, const Vector2& position, const Vector2& size,
                                    const Model* modelResource, const ShaderDescriptor* shader, GUIWindow* parent) {
    return Register(windows_, std::make_unique<GUIWindow>(fontManager_, camera_, flags, position, size, modelResource,
                                                          shader, parent));
}

GUIWindow* GUIManager::CreateEmptyWindow(std::uint32_t flags, GUIWindow* parent) {
    return CreateWindow(flags, Vector2(0, 0), Vector2(0, 0), nullptr, nullptr, parent);
}

GUIWindow* GUIManager::CreateAreaWindow(const Vector2& corner, const Vector2& oppositeCorner, GUIWindow* parent) {
    GUIWindow* window = CreateEmptyWindow(GUIWindow::kShown, parent);
    window->SetSelectionOn(true);
    window->SetSelectionPosition(corner);
    // The size is the corners' difference: (1, 1) and (3, 2) give a hit area at (1, 1) of size (2,
    // 1).
    window->SetSelectionSize(oppositeCorner - corner);
    return window;
}

GUIWindow* GUIManager::CreateAreaWindowFromModel(const Model& model, GUIWindow* parent) {
    const BoundingBox& box = model.GetBoundingBox();
    // Only x and y of the world box are used, so the model's depth plays no part in the hit area.
    return CreateAreaWindow(Vector2(box.worldMin.x, box.worldMin.y), Vector2(box.worldMax.x, box.worldMax.y), parent);
}

GUIButton* GUIManager::CreateButton(std::uint32_t flags, const Vector2& position, const Vector2& size,
                                    const Model* modelResource, const ShaderDescriptor* shader, GUIWindow* parent) {
    return MakeControl(buttons_, flags, position, size, modelResource, shader, parent);
}

GUICheckBox* GUIManager::CreateCheckBox(std::uint32_t flags, const Vector2& position, const Vector2& size,
                                        const Model* modelResource, const ShaderDescriptor* shader,
                                        GUIWindow* parent) {
    return MakeControl(checkBoxes_, flags, position, size, modelResource, shader, parent);
}

GUIEditBox* GUIManager::CreateEditBox(std::uint32_t flags, const Vector2& position, const Vector2& size,
                                      const Model* modelResource, const ShaderDescriptor* shader, int fontId,
                                      const Color& textColour, const Vector2& textOffset, int maximumCharacterCount,
                                      float maximumTextWidth, float visibleWidth, std::uint16_t cursorCharacter,
                                      GUIWindow* parent) {
    return MakeControl(editBoxes_, flags, position, size, modelResource, shader, fontId, textColour, textOffset,
                       maximumCharacterCount, maximumTextWidth, visibleWidth, cursorCharacter, parent);
}

GUISlider* GUIManager::CreateSlider(std::uint32_t flags, const Vector2& position, const Vector2& size,
                                    const Model* modelResource, const ShaderDescriptor* shader, int vertical,
                                    const Vector2& thumbMinimum, const Vector2& thumbMaximum, std::uint32_t stepCount,
                                    GUIWindow* parent) {
    return MakeControl(sliders_, flags, position, size, modelResource, shader, vertical, thumbMinimum, thumbMaximum,
                       stepCount, parent);
}

GUIScroll* GUIManager::CreateScroll(std::uint32_t flags, const Vector2& position, const Vector2& size,
                                    const Model* modelResource, const ShaderDescriptor* shader, int vertical,
                                    const Vector2& thumbMinimum, const Vector2& thumbMaximum, std::uint32_t stepCount,
                                    GUIWindow* parent) {
    return MakeControl(scrolls_, flags, position, size, modelResource, shader, vertical, thumbMinimum, thumbMaximum,
                       stepCount, parent);
}

// Puts the font manager, sound manager and camera in front of the caller's arguments. For a
// scroll, the constructor receives them first, then flags, position and the rest, ending with
// parent.
template <class Control, class... Arguments>
Control* GUIManager::MakeControl(ObjectManager<Control>& registry, Arguments&&... arguments) {
    return Register(registry, std::make_unique<Control>(fontManager_, soundManager_, camera_,
                                                        std::forward<Arguments>(arguments)...));
}

GUICursor* GUIManager::CreateCursor(const Model* modelResource, const ShaderDescriptor* shader, float quadSize) {
    return Register(cursors_, std::make_unique<GUICursor>(camera_, modelResource, shader, quadSize));
}

template <class Element>
void GUIManager::Destroy(ObjectManager<Element>& registry, Element* element) {
    // RemoveObject fails for null, for an element of another kind or for one already destroyed.
    // Returning here avoids deleting anything the registry does not hold, including a double
    // delete.
    if (!registry.RemoveObject(element)) return;
    // Runs before delete because it reads the element's children. Cursors are not GUIWindows and
    // never enter the exclusive list, so this step is compiled out for them.
    if constexpr (std::is_base_of_v<GUIWindow, Element>) DropExclusiveEntries(*element);
    delete element;
}

// Entries are nulled rather than erased. This keeps a captured list non-empty, so others stay
// blocked, and keeps the indices stable for the index loop in ProcessInput. Only direct children
// are checked.
void GUIManager::DropExclusiveEntries(const GUIWindow& element) {
    // A later element may get the address of the element or of one of its parts (the
    // children registered nowhere, which it owns and deletes with itself, such as a
    // slider's thumb): it must not inherit the capture.
    auto drop = [this](const GUIWindow* gone) {
        std::replace_if(
            exclusiveInputList_.begin(), exclusiveInputList_.end(),
            [gone](const GUIWindow* entry) { return entry == gone; }, nullptr);
    };
    drop(&element);
    // A registered child is an element in its own right and is removed through its own destroy
    // call, so its entries stay.
    for (const GUIWindow* child : element.GetChildren())
        if (!IsRegisteredElement(child)) drop(child);
}

void GUIManager::DestroyWindow(GUIWindow* window) { Destroy(windows_, window); }
void GUIManager::DestroyButton(GUIButton* button) { Destroy(buttons_, button); }
void GUIManager::DestroyCheckBox(GUICheckBox* checkBox) { Destroy(checkBoxes_, checkBox); }
void GUIManager::DestroyEditBox(GUIEditBox* editBox) { Destroy(editBoxes_, editBox); }
void GUIManager::DestroySlider(GUISlider* slider) { Destroy(sliders_, slider); }
void GUIManager::DestroyScroll(GUIScroll* scroll) { Destroy(scrolls_, scroll); }
void GUIManager::DestroyCursor(GUICursor* cursor) { Destroy(cursors_, cursor); }

// The camera takes the new size even when there are no bars, before the early return.
void GUIManager::SetScreenSize(float width, float height) {
    camera_->width = width;
    camera_->height = height;
    if (borderWindows_.empty()) return;
    // Each bar reaches one unit beyond the edge of what the full-screen camera shows.
    const float r = static_cast<float>(Window::Instance()->GetDesktopAspect() / kPictureAspect);
    GUIWindow& before = *borderWindows_[0];
    GUIWindow& after = *borderWindows_[1];
    if (Window::Instance()->IsWideDesktop()) {
        // With r = 1.3333 and width 4, bar = 0.3333 × 4 / 2 + 1 = 1.6667. The left bar spans x
        // from -1.6667 to 0 and the right bar from 4 to 5.6667, while the 16:9 view covers -0.6667
        // to 4.6667.
        const float bar = (r - 1.0f) * width / 2.0f + 1.0f;
        before.SetPosition(Vector2(-bar, 0.0f));
        after.SetPosition(Vector2(width, 0.0f));
        before.SetSize(Vector2(bar, height));
        after.SetSize(Vector2(bar, height));
    } else {
        // With r = 0.9375 and height 3, bar = 0.0625 × 3 / 2 + 1 = 1.09375. The lower bar spans y
        // from -1.09375 to 0 and the upper bar from 3 to 4.09375.
        const float bar = (1.0f - r) * height / 2.0f + 1.0f;
        before.SetPosition(Vector2(0.0f, -bar));
        after.SetPosition(Vector2(0.0f, height));
        before.SetSize(Vector2(width, bar));
        after.SetSize(Vector2(width, bar));
    }
}

float GUIManager::GetScreenWidth() const { return camera_->width; }

float GUIManager::GetScreenHeight() const { return camera_->height; }

// This is the system cursor's position, refreshed by UpdatePosition at the start of ProcessInput.
Vector2 GUIManager::GetCursorPosition() const { return systemCursor_->GetPosition(); }

// The same visit object serves all six registries. Cursors are not visited.
template <class Visit>
void GUIManager::ForEachElement(Visit visit) const {
    VisitSlots(windows_, visit);
    VisitSlots(buttons_, visit);
    VisitSlots(checkBoxes_, visit);
    VisitSlots(editBoxes_, visit);
    VisitSlots(sliders_, visit);
    VisitSlots(scrolls_, visit);
}

// A linear search of all six registries; cursors are not searched. ProcessInput runs it once per
// exclusive entry each frame.
bool GUIManager::IsRegisteredElement(const GUIWindow* element) const {
    return Holds(windows_, element) || Holds(buttons_, element) || Holds(checkBoxes_, element) ||
           Holds(editBoxes_, element) || Holds(sliders_, element) || Holds(scrolls_, element);
}

bool GUIManager::IsExclusive(const GUIWindow* element) const {
    return std::find(exclusiveInputList_.begin(), exclusiveInputList_.end(), element) != exclusiveInputList_.end();
}

void GUIManager::ProcessInput() {
    const bool fullScreen = Window::Instance()->IsFullScreen();
    for (GUIWindow* bar : borderWindows_) {
        // Bars show only in full-screen mode, and their depth is set again every frame whether
        // they are shown or not.
        if (fullScreen)
            bar->SetFlags(GUIWindow::kShown);
        else
            bar->ClearFlags(GUIWindow::kShown);
        // Showing a root window puts it back at its layer's depth.
        bar->GetModel()->SetDepth(kBarDepth);
    }
    // Cursors move before the position is read, so input this frame sees this frame's mouse.
    VisitSlots(cursors_, [](GUICursor& cursor) { cursor.UpdatePosition(); });

    Vector2 position = systemCursor_->GetPosition();
    const Controls& controls = *Controls::Instance();
    bool held = controls.IsKeyDown("MOUSE1");
    bool pressed = controls.IsKeyPressed("MOUSE1");
    // Captured is fixed before the first pass. If an entry clears the list during that pass, every
    // element in the second pass still gets the far-away cursor.
    const bool captured = !exclusiveInputList_.empty();
    if (captured) {
        // By index: a list the caller changes meanwhile is read afresh.
        for (std::size_t entry = 0; entry < exclusiveInputList_.size(); ++entry) {
            GUIWindow* element = exclusiveInputList_[entry];
            // Only entries that are still registered get the real mouse. A null entry, or a part
            // registered nowhere, gets nothing here but still keeps the list non-empty.
            if (element && IsRegisteredElement(element)) element->HandleInput(position, held, pressed);
        }
        // Everything outside the list sees the cursor far off with no button down, so hovers and
        // clicks cannot happen.
        position = kFarAwayCursor;
        held = false;
        pressed = false;
    }
    ForEachElement([&](GUIWindow& element) {
        // Exclusive entries are skipped so they do not take input twice in one frame.
        if (!captured || !IsExclusive(&element)) element.HandleInput(position, held, pressed);
    });
}

void GUIManager::Update() {
    VisitSlots(cursors_, [](GUICursor& cursor) { cursor.UpdateModel(); });
    ForEachElement([](GUIWindow& element) { element.Update(); });
    // Runs after every element has updated its texts this frame, so only instances no text used
    // are released.
    fontManager_->ReleaseUnusedInstances();
}

}  // namespace Vantor
