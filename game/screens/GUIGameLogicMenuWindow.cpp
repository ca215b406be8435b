/*
 * Runs the menu opened over a day: leave, restart and resume buttons, volume controls and the
 * full-screen box, each reporting a result to the window flow. Open and Close set the body's
 * culling and the background fades by where the window comes from and how it closes. Coming from
 * the day, the background fades in. Resuming fades it out while the body stays held in view. Any
 * other closing keeps the background and title while the body vanishes at once.
 */
#include "game/screens/GUIGameLogicMenuWindow.h"

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/kernel/Config.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "game/screens/ControlParts.h"
#include "game/screens/RequiredControls.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUIWindowControl.h"

namespace Morvane {

namespace {

using GameFramework::WindowId;
using GameFramework::WindowResult;

// The body's hide speed when the window hands over to a question: gone at once.
constexpr float kVanishingSpeed = 1000000.0f;

}  // namespace

GUIGameLogicMenuWindow::GUIGameLogicMenuWindow(GameFramework::AudioManager* audio,
                                               GameFramework::ProfileManagerBase* profiles, GameData* data,
                                               GUITools::GUIToolManager* tools, GUIMenuWindowManager* manager,
                                               Vantor::GUIWindow* parent)
    : GUIGameLogicMenuWindowBase(audio, profiles),
      GUIMenuWindow(audio, data, tools, manager, parent, kLayout),
      body_(RequiredControls(*this).Window("/window")),
      heading_(RequiredControls(*this).Text("/title")),
      faders_(*this),
      volumes_(*audio, *this),
      fullscreen_(RequiredControls(*this).CheckBox("/window/fullscreen")),
      leave_(RequiredControls(*this).Button("/window/button_0")),
      restart_(RequiredControls(*this).Button("/window/button_1")),
      resume_(RequiredControls(*this).Button("/window/button_2")) {}

void GUIGameLogicMenuWindow::Open(WindowId source) {
    GUIGameLogicMenuWindowBase::Open(source);
    const bool fromDay = source == WindowId::GameLogic;
    // Opened from the day, the body is culled counter-clockwise. From another window both cull
    // flags are cleared, so it draws from both sides.
    if (Vantor::Model* model = ControlParts::Model(body_)) {
        if (fromDay) {
            model->SetFlags(Vantor::ModelFlags::kCullCounterClockwise);
        } else {
            model->ClearFlags(Vantor::ModelFlags::kCullCounterClockwise);
            model->ClearFlags(Vantor::ModelFlags::kCullClockwise);
        }
    }
    if (fromDay)
        faders_.FadeBackgroundIn();
    else
        faders_.HoldBackground();
    Show(true);
    volumes_.ShowVolumes();
    // The box starts from the stored full-screen choice each time the window opens.
    fullscreen_.checked = fullscreenChoice.value;
}

void GUIGameLogicMenuWindow::Close() {
    GUIGameLogicMenuWindowBase::Close();
    // Only ResumeLevel returns to the day, so only it fades the background out. Every other result
    // leads to another window over the kept background.
    const bool resuming = GetResult() == WindowResult::ResumeLevel;
    if (resuming) {
        faders_.FadeBackgroundOut();
        // Culled as when opened from the day, so the body looks the same while it stays held
        // during the fade back.
        if (Vantor::Model* model = ControlParts::Model(body_)) model->SetFlags(Vantor::ModelFlags::kCullCounterClockwise);
        DayOverlayFaders::HoldBody(body_);
    } else {
        faders_.HoldBackgroundWhileClosing();
        DayOverlayFaders::HoldTitle(heading_);
        body_.SetHideSpeed(kVanishingSpeed);
        // Both fader bounds are pinned to 1.
        body_.SetFaderMin(1.0f);
        body_.SetFaderMax(1.0f);
    }
    Show(false);
}

void GUIGameLogicMenuWindow::Update() {
    GUIGameLogicMenuWindowBase::Update();
    GUIMenuWindow::Update();
    // The mode was switched elsewhere.
    if (Vantor::Config::Instance()->GetCommandState("v_window_change_mode") == 0)
        fullscreen_.checked = fullscreenChoice.value;
    // Volumes, the box and the buttons act only while the window is shown.
    if (!IsShown()) return;
    volumes_.Update();
    if (fullscreen_.clicked) {
        // The choice is stored before Apply runs.
        fullscreenChoice.value = fullscreen_.checked;
        Apply();
    }
    if (leave_.clicked) Report(WindowResult::GoToLeaveLevel);
    if (restart_.clicked) Report(WindowResult::GoToRestart);
    if (resume_.clicked) Report(WindowResult::ResumeLevel);
}

}  // namespace Morvane
