/*
 * Extends the slider with two owned arrow buttons that step the value while held. The constructor
 * makes the thumb and both arrows empty. Each input pass, update, colour, alpha and enable change
 * goes to the slider first, then to the arrows. HandleInput turns a held arrow into steps through
 * a repeat timer, and Repeat clamps each step to the slider's range.
 */
#include "engine/gui/GUIScroll.h"

#include <utility>

#include "engine/gui/GUIButton.h"
#include "engine/kernel/TimerManager.h"

namespace Vantor {

GUIScroll::GUIScroll(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera, std::uint32_t flags,
                     const Vector2& position, const Vector2& size, const Model* modelResource,
                     const ShaderDescriptor* shader, int vertical, const Vector2& thumbMinimum,
                     const Vector2& thumbMaximum, std::uint32_t stepCount, GUIWindow* parent)
    : GUISlider(fontManager, soundManager, camera, flags, position, size, modelResource, shader, vertical,
                thumbMinimum, thumbMaximum, stepCount, parent) {
    // GUIScroll's own CreateThumb runs here, so the thumb gets its draw order and scroll sounds;
    // size and model are given later.
    GUIScroll::CreateThumb(Vector2(), nullptr, nullptr);
    CreateIncreaseButton(Vector2(), Vector2(), nullptr, nullptr);
    CreateDecreaseButton(Vector2(), Vector2(), nullptr, nullptr);
}

GUIScroll::~GUIScroll() = default;

void GUIScroll::CreateThumb(const Vector2& size, const Model* modelResource, const ShaderDescriptor* shader) {
    GUISlider::CreateThumb(size, modelResource, shader);
    GUIButton& thumb = *GetThumb();
    // Order 2 draws the thumb in front of the arrows.
    thumb.SetOrder(2);
    thumb.selectSound = "gui_default_scroll_toddler_select";
    thumb.clickSound = "gui_default_scroll_toddler_click";
}

void GUIScroll::ReplaceArrow(std::unique_ptr<GUIButton>& arrow, const Vector2& position, const Vector2& size,
                             const Model* modelResource, const ShaderDescriptor* shader) {
    // Both arrows share the same navigation select and click sounds.
    ReplacePart(arrow, position, size, modelResource, shader, "gui_default_scroll_navigation_select",
                "gui_default_scroll_navigation_click");
}

void GUIScroll::CreateIncreaseButton(const Vector2& position, const Vector2& size, const Model* modelResource,
                                     const ShaderDescriptor* shader) {
    ReplaceArrow(increase_, position, size, modelResource, shader);
}

void GUIScroll::CreateDecreaseButton(const Vector2& position, const Vector2& size, const Model* modelResource,
                                     const ShaderDescriptor* shader) {
    ReplaceArrow(decrease_, position, size, modelResource, shader);
}

void GUIScroll::SetEnabled(bool enabled) {
    // An unchanged state leaves the slider and both arrows untouched.
    if (enabled == IsEnabled()) return;
    GUISlider::SetEnabled(enabled);
    increase_->SetEnabled(enabled);
    decrease_->SetEnabled(enabled);
}

bool GUIScroll::IsDragging() const {
    // A held arrow counts as dragging, just as a dragged thumb does.
    return GUISlider::IsDragging() || increase_->IsPressing() || decrease_->IsPressing();
}

void GUIScroll::SetColor(const Color& colour) {
    GUISlider::SetColor(colour);
    increase_->SetColor(colour);
    decrease_->SetColor(colour);
}

void GUIScroll::SetAlpha(float alpha) {
    GUISlider::SetAlpha(alpha);
    increase_->SetAlpha(alpha);
    decrease_->SetAlpha(alpha);
}

bool GUIScroll::IsHeldOver(const GUIButton& arrow) { return arrow.IsPressing() && arrow.IsHovered(); }

bool GUIScroll::HandleInput(const Vector2& cursor, bool held, bool pressed) {
    // When the slider refuses input, the timer is reset and the arrows get no input this pass.
    if (!GUISlider::HandleInput(cursor, held, pressed)) {
        repeatTimer_ = 0.0f;
        return false;
    }
    increase_->HandleInput(cursor, held, pressed);
    decrease_->HandleInput(cursor, held, pressed);
    // An arrow repeats only while pressed with the cursor still over it; sliding off stops the
    // steps.
    bool up = IsHeldOver(*increase_);
    bool down = IsHeldOver(*decrease_);
    if (inverted) std::swap(up, down);
    if (!up && !down) {
        // Resetting to zero makes the next hold step at once.
        repeatTimer_ = 0.0f;
        return true;
    }
    repeatTimer_ += TimerManager::Instance()->GetFrameTime();
    // The small margin keeps a timer that lands on a whole interval from stepping early.
    while (repeatTimer_ > 0.0001f) {
        repeatTimer_ -= kRepeatInterval;
        Repeat(up, down);
    }
    return true;
}

void GUIScroll::Repeat(bool up, bool down) {
    // With 10 steps, last is 9. At value 7 with step 3, up gives 9, because 9 - 7 is not above 3.
    // At value 2, down gives 0 without unsigned underflow.
    const std::uint32_t last = GetStepCount() - 1;
    if (up) SetValue(last - GetValue() > stepPerRepeat_ ? GetValue() + stepPerRepeat_ : last);
    if (down) SetValue(GetValue() > stepPerRepeat_ ? GetValue() - stepPerRepeat_ : 0);
}

bool GUIScroll::Update() {
    // When the slider's update fails, the arrows are not updated.
    if (!GUISlider::Update()) return false;
    increase_->Update();
    decrease_->Update();
    return true;
}

}  // namespace Vantor
