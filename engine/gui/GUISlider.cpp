/*
 * Implements a stepped slider whose thumb is a button the slider owns and feeds by hand.
 * HandleInput passes input through the base window and then the thumb, and while the thumb is
 * pressed, DragTo turns the cursor into the nearest step. Update places the thumb's model at the
 * current step and sets the track's stage animation to the state index. The thumb's window always
 * starts at the minimum position and spans the travel plus the thumb size, so every setter of
 * those values refits it.
 */
#include "engine/gui/GUISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/kernel/Matrix4.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/Model.h"

namespace Vantor {

namespace {

// Non-zero `vertical` picks y, zero picks x.
float AlongAxis(const Vector2& v, int vertical) { return vertical ? v.y : v.x; }

}  // namespace

GUISlider::GUISlider(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera, std::uint32_t flags,
                     const Vector2& position, const Vector2& size, const Model* modelResource,
                     const ShaderDescriptor* shader, int vertical, const Vector2& thumbMinimum,
                     const Vector2& thumbMaximum, std::uint32_t stepCount, GUIWindow* parent)
    : GUIWindow(fontManager, camera, flags, position, size, modelResource, shader, parent),
      soundManager_(soundManager),
      camera_(camera),
      vertical_(vertical),
      thumbMinimum_(thumbMinimum),
      thumbMaximum_(thumbMaximum),
      stepCount_(std::max(stepCount, 2u)) {
    // Gives the slider a thumb at once, with no size or model, so that every other method can use
    // thumb_ without a null check.
    GUISlider::CreateThumb(Vector2(), nullptr, nullptr);
    SetValue(0);
}

GUISlider::~GUISlider() = default;

void GUISlider::ReplacePart(std::unique_ptr<GUIButton>& part, const Vector2& position, const Vector2& size,
                            const Model* modelResource, const ShaderDescriptor* shader, const std::string& selectSound,
                            const std::string& clickSound) {
    // The old part leaves the GUI's exclusive list before it is deleted, so that list keeps no
    // pointer to a destroyed button.
    if (part) {
        // A slider made outside the GUI manager has no list to leave.
        if (GUIManager* gui = GUIManager::Instance()) gui->DropExclusiveEntries(*part);
        part.reset();
    }
    // The stored camera is passed, so each part gets one even when the slider itself draws no
    // model.
    part = std::make_unique<GUIButton>(GetFontManager(), soundManager_, camera_, kShown, position, size, modelResource,
                                       shader, this);
    part->selectSound = selectSound;
    part->clickSound = clickSound;
}

void GUISlider::CreateThumb(const Vector2& size, const Model* modelResource, const ShaderDescriptor* shader) {
    thumbSize_ = size;
    // For example, minimum (10,0), maximum (110,0) and size (20,8) give a window at (10,0) of size
    // (120,8).
    ReplacePart(thumb_, thumbMinimum_, thumbMaximum_ - thumbMinimum_ + thumbSize_, modelResource, shader,
                "gui_default_slider_toddler_select", "gui_default_slider_toddler_click");
    // A thumb with a model is hit where the slider draws it; one without, over its travel.
    thumb_->SetRectangleHitTest(false);
    // Re-clamps the value into the current step range.
    SetValue(value_);
}

// With 5 steps, SetValue(9) stores 4.
void GUISlider::SetValue(std::uint32_t value) { value_ = std::min(value, stepCount_ - 1); }

void GUISlider::SetStepCount(std::uint32_t stepCount) {
    if (stepCount == stepCount_) return;
    stepCount_ = std::max(stepCount, 2u);
    // Shrinking from 10 steps to 4 turns a value of 7 into 3.
    SetValue(value_);
}

void GUISlider::FitThumbWindow() { thumb_->SetSize(thumbMaximum_ - thumbMinimum_ + thumbSize_); }

void GUISlider::SetThumbMinPosition(const Vector2& position) {
    thumbMinimum_ = position;
    // Only the minimum moves the thumb window, because the window starts there.
    thumb_->SetPosition(thumbMinimum_);
    FitThumbWindow();
}

void GUISlider::SetThumbMaxPosition(const Vector2& position) {
    thumbMaximum_ = position;
    FitThumbWindow();
}

void GUISlider::SetThumbSize(const Vector2& size) {
    thumbSize_ = size;
    FitThumbWindow();
}

void GUISlider::SetEnabled(bool enabled) {
    if (enabled == IsEnabled()) return;
    // Re-enabling shows the normal frame; the hovered frame returns on the next HandleInput.
    state_ = enabled ? kNormal : kDisabled;
    thumb_->SetEnabled(enabled);
}

bool GUISlider::IsDragging() const { return thumb_->IsPressing(); }

void GUISlider::SetColor(const Color& colour) {
    GUIWindow::SetColor(colour);
    thumb_->SetColor(colour);
}

void GUISlider::SetAlpha(float alpha) {
    GUIWindow::SetAlpha(alpha);
    thumb_->SetAlpha(alpha);
}

void GUISlider::UpdateVisibility() {
    const bool wasVisible = IsVisible();
    GUIWindow::UpdateVisibility();
    // Only the change from hidden to visible resets a hovered frame.
    if (IsVisible() && !wasVisible && state_ != kDisabled) state_ = kNormal;
}

bool GUISlider::HandleInput(const Vector2& cursor, bool held, bool pressed) {
    // The base window, then the thumb, must accept the input, and the slider must be enabled; any
    // refusal returns false before the state changes.
    if (!GUIWindow::HandleInput(cursor, held, pressed)) return false;
    if (!thumb_->HandleInput(cursor, held, pressed)) return false;
    if (state_ == kDisabled) return false;
    state_ = IsHovered() ? kHovered : kNormal;
    if (thumb_->IsPressing()) DragTo(cursor);
    return true;
}

void GUISlider::DragTo(const Vector2& cursor) {
    // Example: horizontal, origin x 0, minimum 10, maximum 110, thumb width 20, 5 steps, cursor x
    // 70: t = (70-0-10-10)/100 = 0.5, times 4 gives step 2. At x 83, t = 0.63, times 4 gives 2.52,
    // which rounds to 3.
    const Vector2 origin = GetAbsolutePosition() + GetPosition();
    const float travel = AlongAxis(thumbMaximum_, vertical_) - AlongAxis(thumbMinimum_, vertical_);
    // A travel of 1 or less, including zero or reversed ends, divides by 1, so the division never
    // fails and the sign never flips.
    const float divisor = travel > 1.0f ? travel : 1.0f;
    float t = (AlongAxis(cursor, vertical_) - AlongAxis(origin, vertical_) - AlongAxis(thumbMinimum_, vertical_) -
               AlongAxis(thumbSize_, vertical_) * 0.5f) /
              divisor;
    // A cursor beyond either end picks the first or last step.
    t = std::max(std::min(t, 1.0f), 0.0f);
    // Mirrored before scaling, so with 5 steps a cursor at the minimum end gives step 4.
    if (inverted) t = 1.0f - t;
    t *= static_cast<float>(stepCount_ - 1);
    const float whole = std::floor(t);
    SetValue(static_cast<std::uint32_t>(whole) + (t - whole >= 0.5f ? 1u : 0u));
}

bool GUISlider::Update() {
    if (!GUIWindow::Update()) return false;
    // The model is placed before the thumb updates, so the thumb draws at this frame's value.
    if (Model* model = thumb_->GetModel()) PlaceThumbModel(*model);
    thumb_->Update();
    // The state's number (0, 1 or 2) is the animation position that picks the track's frame.
    if (AnimationControl* track = GetStageAnimation()) track->SetPosition(static_cast<float>(state_));
    return true;
}

void GUISlider::PlaceThumbModel(Model& model) const {
    // stepCount_ is at least 2, so the divisor is at least 1; value 2 of 5 steps gives t = 0.5,
    // halfway between the two thumb positions.
    float t = static_cast<float>(value_) / static_cast<float>(stepCount_ - 1);
    if (inverted) t = 1.0f - t;
    const Vector2 place = GetAbsolutePosition() + GetPosition() + thumbMinimum_ + (thumbMaximum_ - thumbMinimum_) * t;
    // Combines the model's base matrix with a scale to the thumb size and a move to the computed
    // place.
    model.SetWorldMatrix(Matrix4::Translation(Vector3(place.x, place.y, 0.0f)) *
                         Matrix4::Scale(Vector3(thumbSize_.x, thumbSize_.y, 1.0f)) * model.GetBaseMatrix());
}

}  // namespace Vantor
