/*
 * Implements the open-and-close cycle shared by menu windows. Show only records the wish in open_
 * and openRequest_. UpdateWindow, the manager's per-frame step, grants a waiting opening and takes
 * the lock, then updates the controls. Once closing has finished it frees the lock and clears the
 * root's shown flag, and it plays the appear sound when due. The fader parameters saved from the
 * layout at construction go back on the controls at every Show(true).
 */
#include "game/screens/GUIMenuWindow.h"

#include "engine/gui/GUIWindow.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "framework/AudioManager.h"
#include "game/GameData.h"
#include "game/screens/ControlParts.h"
#include "game/screens/GUIMenuWindowManager.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUIWindowControl.h"

namespace Morvane {

GUIMenuWindow::GUIMenuWindow(GameFramework::AudioManager* audio, GameData* data, GUITools::GUIToolManager* tools,
                             GUIMenuWindowManager* manager, Vantor::GUIWindow* parent, const std::string& layoutName)
    : GUIWindowBase(data, tools, parent, layoutName), audio_(audio), data_(data), manager_(manager) {
    manager_->AddWindow(this);
    // Each optional control stays null when the layout lacks it.
    if (HasWindowControl(Path("/window_animated"))) animatedWindow_ = GetWindowControl(Path("/window_animated"));
    if (HasWindowControl(Path("/window"))) {
        window_ = GetWindowControl(Path("/window"));
        if (Vantor::Model* model = ControlParts::Model(*window_)) {
            model->ClearFlags(Vantor::ModelFlags::kCullCounterClockwise);
            model->ClearFlags(Vantor::ModelFlags::kCullClockwise);
        }
    }
    if (HasTextControl(Path("/title"))) title_ = GetTextControl(Path("/title"));
    // Saved at construction, before any closing can change them.
    if (window_) laidOutWindowFader_ = window_->GetFaderParameters();
    if (title_) laidOutTitleFader_ = title_->GetFaderParameters();
    if (HasTextControl(Path("/window/text"))) text_ = GetTextControl(Path("/window/text"));
    manager_->SetupAdditionalLogos(*this);
}

GUIMenuWindow::~GUIMenuWindow() { manager_->RemoveWindow(this); }

void GUIMenuWindow::Show(bool show) {
    if (show) {
        RestoreLaidOutFaders();
        openRequest_ = true;
    } else {
        // An opening still waiting is withdrawn; one granted starts hiding.
        if (open_ && !openRequest_) GUIWindowBase::Show(false);
        openRequest_ = false;
    }
    open_ = show;
}

void GUIMenuWindow::RestoreLaidOutFaders() {
    if (window_) window_->SetFaderParameters(laidOutWindowFader_);
    if (title_) title_->SetFaderParameters(laidOutTitleFader_);
}

bool GUIMenuWindow::IsShown() const { return open_ && IsVisible(); }

void GUIMenuWindow::UpdateWindow() {
    // Granted when the lock is free or already this window's. A window reopened during its own
    // closing still holds the lock and goes ahead at once.
    if (openRequest_ && (manager_->IsLockFree() || manager_->GetLockHolder() == this)) {
        openRequest_ = false;
        manager_->LockAnimation(this);
        GUIWindowBase::Show(true);
        // Set only when "/window" exists, so the check below never reaches a null window_.
        if (window_) appearSoundDue_ = true;
    }
    GUIWindowBase::Update();
    // Only the lock holder finishes a closing. A window whose opening was withdrawn never took the
    // lock.
    if (!open_ && manager_->GetLockHolder() == this && ClosingFinished()) {
        manager_->UnlockAnimation();
        // The root's shown flag is cleared only after every hide animation has ended.
        GetRoot()->ClearFlags(Vantor::GUIWindow::kShown);
    }
    if (appearSoundDue_ && window_->IsShown() && window_->GetWindow()->IsVisible()) {
        audio_->PlayEffect(kAppearSound);
        appearSoundDue_ = false;
    }
}

bool GUIMenuWindow::ClosingFinished() const {
    // A missing control counts as finished. The title counts as finished when it is hidden or has
    // printed to its end.
    return (!animatedWindow_ || animatedWindow_->IsAnimationFinished()) && (!window_ || !window_->IsShown()) &&
           (!title_ || !title_->IsShown() || title_->IsPrintingFinished());
}

}  // namespace Morvane
