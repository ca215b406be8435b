/*
 * Wraps one GUI window as a control that shows and hides through timed transitions. Attach binds
 * the window and makes the window model's animation and an optional cloned animator model play
 * once, with a show range played forward and a hide range played backward; the control starts
 * hidden. Show only records the target state and resets the timers. Each Update applies the show
 * after the fader's show offset, starts the hide after its hide offset, hides the window when the
 * hide animation or fade ends, and pushes order, position, size, selection and alpha to the
 * window. The animator model is not drawn; its bounding box offsets the control's position.
 */
#include "gui_tools/GUIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/MathHelpers.h"
#include "engine/kernel/TimerManager.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/ModelManager.h"
#include "engine/render/ShaderUser.h"
#include "tools/DataKeeper.h"

namespace GUITools {

namespace {

// Range ids that ApplyFrameRange registers on each animation and PlayAnimations selects.
constexpr std::int32_t kShowRange = 0;
constexpr std::int32_t kHideRange = 1;

}  // namespace

GUIControl::GUIControl(GameTools::DataKeeper* keeper, const GUIControlDescription& description)
    : keeper_(keeper), name_(description.name) {}

// Only the cloned animator model is owned here; the window and its model are not.
GUIControl::~GUIControl() { delete animator_; }

void GUIControl::Attach(Vantor::GUIWindow* window, const GUIControlDescription& description) {
    window_ = window;
    model_ = window->GetModel();
    modelAnimation_ = nullptr;
    if (model_) {
        Vantor::AnimationControl& animation = *model_->GetAnimationControl();
        // The animation plays once, so a played range stops at its end and HidesWithAnimationEnd
        // can see it finish.
        animation.SetLoop(false);
        modelAnimation_ = ApplyFrameRange(animation, description.modelStartFrame, description.modelEndFrame);
    }
    animatorAnimation_ = nullptr;
    if (!description.animatorModel.empty()) {
        const Vantor::Model* source = keeper_->GetModel("ui/" + description.animatorModel);
        // The clone is made from the keeper's "ui/" model and belongs to the control until
        // destruction.
        animator_ = Vantor::ModelManager::Instance()->CloneModel(*source, nullptr, 0);
        Vantor::AnimationControl& animation = *animator_->GetAnimationControl();
        animation.SetLoop(false);
        animatorAnimation_ = ApplyFrameRange(animation, description.animatorStartFrame, description.animatorEndFrame);
        // Not registered, so never drawn; visible so that its own update runs.
        animator_->SetFlags(Vantor::ModelFlags::kVisible);
    }
    // Every control begins hidden; a Show call followed by a later Update brings it up.
    HideElement();
}

const Vantor::Model* GUIControl::FindModel(const std::string& name) const {
    // An empty name means no resource and gives null without a lookup.
    return name.empty() ? nullptr : keeper_->GetModel("ui/" + name);
}

const Vantor::ShaderDescriptor* GUIControl::FindShader(const std::string& name) const {
    return name.empty() ? nullptr : keeper_->GetShaderUser("ui/" + name);
}

void GUIControl::AttachElement(Vantor::GUIWindow* element, const GUIControlDescription& description,
                               bool elementAnimates) {
    element->ScaleTextureCoordinates(description.uv);
    Attach(element, description);
    // ClearModelAnimation runs after Attach, so it acts on the model animation that Attach has
    // just set up.
    if (elementAnimates) ClearModelAnimation();
}

Vantor::AnimationControl* GUIControl::ApplyFrameRange(Vantor::AnimationControl& animation, std::int32_t startFrame,
                                                      std::int32_t endFrame) {
    // Compared as unsigned: a negative frame other than "not given" counts as huge.
    const std::uint32_t count = animation.GetFrameCount();
    // With 10 frames, start 3 and end 20 give the range 3–9. Start 5 and end 2 give 5–5, because
    // last is raised to first, so the animation is parked at frame 5 and null is returned. The
    // same happens for a model with 0 or 1 frames.
    std::uint32_t last = count > 0 ? count - 1 : 0;
    std::uint32_t first = 0;
    if (startFrame != GUIControlDescription::kNoFrame) first = std::min(static_cast<std::uint32_t>(startFrame), last);
    if (endFrame != GUIControlDescription::kNoFrame)
        last = std::max(std::min(static_cast<std::uint32_t>(endFrame), last), first);
    if (last == first) {
        animation.SetPosition(static_cast<float>(first));
        return nullptr;
    }
    // The hide range runs the same frames from last back to first.
    animation.AddRange(kShowRange, first, last);
    animation.AddRange(kHideRange, last, first);
    return &animation;
}

void GUIControl::Show(bool show, bool useActions) {
    if (useActions) {
        const std::string& action = show ? showAction_ : hideAction_;
        // Any action other than "show" or "hide" makes this call do nothing, leaving a transition
        // in progress untouched.
        if (action == "show")
            targetShown_ = true;
        else if (action == "hide")
            targetShown_ = false;
        else
            return;
    } else {
        targetShown_ = show;
    }
    transitionPending_ = true;
    transitionElapsed_ = 0.0f;
    fadeElapsed_ = 0.0f;
    // A control that shows appears in a later Update; one that hides stays on screen
    // until its hide has run.
    if (targetShown_)
        HideElement();
    else
        ShowElement();
    // The fade starts from the far end: a showing control from its minimum alpha, a hiding one
    // from its maximum.
    fadeValue_ = targetShown_ ? fader_.min : fader_.max;
}

// Still true while a hide plays out, because the window stays visible until its hide finishes.
bool GUIControl::IsShown() const { return targetShown_ || window_->IsVisible(); }

// Each call appends the window to the manager's list again.
void GUIControl::SetExclusiveInput() { Vantor::GUIManager::Instance()->GetExclusiveInputList().push_back(window_); }

bool GUIControl::IsAnimationFinished() const {
    // A control without animations counts as finished.
    return !(modelAnimation_ && modelAnimation_->IsPlaying()) && !(animatorAnimation_ && animatorAnimation_->IsPlaying());
}

void GUIControl::SetSelection(bool on, const Vantor::Vector2& position, const Vantor::Vector2& size) {
    hasSelection_ = on;
    selectionPosition_ = position;
    selectionSize_ = size;
}

void GUIControl::Update() {
    const float frameTime = Vantor::TimerManager::Instance()->GetFrameTime();
    // Without a fader the show applies on the first Update after Show. With a fader it waits until
    // the elapsed time reaches showOffset.
    if (targetShown_ && transitionPending_) {
        transitionElapsed_ += frameTime;
        if (!HasFader() || fader_.showOffset <= transitionElapsed_) {
            ShowElement();
            PlayAnimations(kShowRange);
            transitionPending_ = false;
        }
    }
    // While the window is not visible, a shown target just waits. A hidden target whose shown flag
    // is still set is hidden at once, and its pending hide is dropped without animation or fade.
    if (!window_->IsVisible()) {
        if (targetShown_) return;
        if (window_->GetFlags() & Vantor::GUIWindow::kShown) {
            HideElement();
            transitionPending_ = false;
        }
        return;
    }
    // A hide started with no fader and no animation ends the update here, skipping layout and
    // fade.
    if (StartPendingHide(frameTime)) return;
    if (HidesWithAnimationEnd()) HideElement();
    PushLayout();
    if (HasFader()) UpdateFader(frameTime);
}

bool GUIControl::StartPendingHide(float frameTime) {
    if (targetShown_ || !transitionPending_) return false;
    transitionElapsed_ += frameTime;
    // A faded control waits for its hide offset.
    if (HasFader() && fader_.hideOffset > transitionElapsed_) return false;
    PlayAnimations(kHideRange);
    // With a fader or an animation the window stays up, and the fader or the end of the hide range
    // hides it later.
    if (HasFader() || modelAnimation_ || animatorAnimation_) {
        transitionPending_ = false;
        return false;
    }
    HideElement();
    return true;
}

bool GUIControl::HidesWithAnimationEnd() const {
    const auto hideEnded = [](const Vantor::AnimationControl* animation) {
        return animation && animation->GetRangeId() == kHideRange && !animation->IsPlaying();
    };
    // The animator's hide decides when there is one.
    const bool ended = animatorAnimation_ ? hideEnded(animatorAnimation_) : hideEnded(modelAnimation_);
    // Under a time-based fader the fade hides the window instead, when it reaches zero in
    // UpdateFader.
    return ended && (!HasFader() || faderType_ == kModelAnimationFader);
}

void GUIControl::PlayAnimations(std::int32_t range) {
    for (Vantor::AnimationControl* animation : {modelAnimation_, animatorAnimation_}) {
        if (!animation) continue;
        animation->SetRange(range);
        animation->Play();
    }
}

void GUIControl::PushLayout() {
    // Layout is pushed every visible frame, so a change to order, position, size or selection
    // shows on the next Update.
    window_->SetOrder(order_);
    Vantor::Vector2 position = position_;
    if (animator_) {
        // The animator is updated by hand here, and the minimum corner of its bounding box moves
        // the control: a corner at (4, -2) shifts a control at (100, 50) to (104, 48).
        animator_->Update(false);
        const Vantor::Vector3& corner = animator_->GetBoundingBox().worldMin;
        position += Vantor::Vector2(corner.x, corner.y);
    }
    window_->SetPosition(position);
    window_->SetSize(size_);
    window_->SetSelectionOn(hasSelection_);
    if (hasSelection_) {
        window_->SetSelectionPosition(selectionPosition_);
        window_->SetSelectionSize(selectionSize_);
    }
}

void GUIControl::UpdateFader(float frameTime) {
    // While a hide waits for its offset, the alpha is left as it was.
    if (!targetShown_ && fader_.hideOffset > transitionElapsed_) return;
    const float v = std::clamp(FaderPosition(frameTime), 0.0f, 1.0f);
    if (!targetShown_ && v < Vantor::kFloatTolerance) HideElement();
    // The position maps onto the fader's alpha span: with min 0.2 and max 1, v = 0.5 gives 0.6.
    fadeValue_ = v * fader_.max + (1.0f - v) * fader_.min;
    // The alpha is written only when it moves by more than the tolerance.
    if (std::fabs(window_->GetAlpha() - fadeValue_) > Vantor::kFloatTolerance) window_->SetAlpha(fadeValue_);
}

float GUIControl::FaderPosition(float frameTime) {
    if (faderType_ == kModelAnimationFader) {
        // With an animator, its animation drives the fade; with no animation at all the position
        // is 0.
        const Vantor::AnimationControl* animation = animator_ ? animatorAnimation_ : modelAnimation_;
        if (!animation) return 0.0f;
        const std::uint32_t first = animation->GetRangeFirst();
        const std::uint32_t last = animation->GetRangeLast();
        const float length = static_cast<float>(std::max(first, last) - std::min(first, last));
        float position = animation->GetPosition();
        if (animation->GetRangeId() == kHideRange) position = length - position;
        // The position is the fraction of the range played, scaled by the show or hide speed; a
        // zero-length range counts as complete.
        const float f = length == 0.0f ? 1.0f : position / length;
        return f * (targetShown_ ? fader_.showSpeed : fader_.hideSpeed);
    }
    // The time fader counts only frames in which it runs, that is visible ones past any hide
    // offset, and starts after fadeOffset. With fadeOffset 0.5 and hideSpeed 2, 0.75 s in gives 1
    // - 0.25 × 2 = 0.5.
    fadeElapsed_ += frameTime;
    const float g = std::max(0.0f, fadeElapsed_ - fader_.fadeOffset);
    return targetShown_ ? g * fader_.showSpeed : 1.0f - g * fader_.hideSpeed;
}

// Both only toggle the window's shown flag and leave alpha and animations untouched.
void GUIControl::HideElement() { window_->ClearFlags(Vantor::GUIWindow::kShown); }

void GUIControl::ShowElement() { window_->SetFlags(Vantor::GUIWindow::kShown); }

}  // namespace GUITools
