/*
 * Checks after every frame that the GUI cursor stands where the player's pointer step put it.
 * After a change of the window's size or full-screen mode, the game must answer a pointer step
 * within kAnswerFrames frames. A change is found by comparing the window with the size and mode
 * remembered from the last call. The first call after construction or Restart only records them.
 */
#include "tests/game/random/DisplayWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/gui/GUIManager.h"
#include "engine/kernel/Window.h"
#include "engine/render/RenderSystem.h"
#include "tests/game/random/PlayerStep.h"

namespace randomplay {

namespace {

std::string Point(const Vantor::Vector2& point) {
    char text[48];
    std::snprintf(text, sizeof(text), "%.1f,%.1f", static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

}  // namespace

std::string DisplayWatch::After(const PlayerStep& step) {
    const Vantor::Window& window = *Vantor::Window::Instance();
    const bool switched =
        !known_ || window.GetWidth() != width_ || window.GetHeight() != height_ || window.IsFullScreen() != fullScreen_;
    if (switched) {
        // The first sighting of a window counts as no switch and starts no wait.
        if (known_) {
            ++switches_;
            awaited_ = 1;
        }
        known_ = true;
        width_ = window.GetWidth();
        height_ = window.GetHeight();
        fullScreen_ = window.IsFullScreen();
        display_ = std::to_string(width_) + "x" + std::to_string(height_) + (fullScreen_ ? " full screen" : " window");
        // The step's pointer was placed on the display before the switch.
        return {};
    }
    // The cursor is checked only while the window has focus, is not minimised and the render
    // system is ready; until then any wait keeps counting.
    const bool active = window.HasFocus() && !window.IsMinimized() && Vantor::RenderSystem::Instance()->IsReady();
    if (active && step.MovesPointer()) {
        const Vantor::Vector2 cursor = Vantor::GUIManager::Instance()->GetCursorPosition();
        // The tolerance in GUI units grows as the window shrinks. At 400 x 600 it is 2 × max(2, 1)
        // = 4 units; at 1024 x 768 it is 2 × 0.78 ≈ 1.56.
        const float tolerance = kTolerancePixels * std::max(800.0f / static_cast<float>(width_), 600.0f / static_cast<float>(height_));
        if (std::fabs(cursor.x - step.point.x) > tolerance || std::fabs(cursor.y - step.point.y) > tolerance)
            return "the GUI cursor stands at " + Point(cursor) + " where the player pointed at " + Point(step.point) +
                   " (" + display_ + ")";
        // A pointer that is matched ends any wait for an answer.
        awaited_ = 0;
    }
    if (awaited_ == 0) return {};
    // awaited_ is 1 at the switch and rises once per unanswered frame. The fault is given on the
    // frame it passes kAnswerFrames, and the wait is then dropped, so it is reported once.
    if (++awaited_ <= kAnswerFrames) return {};
    awaited_ = 0;
    return "no answer to the pointer within " + std::to_string(kAnswerFrames) + " frames of the switch to " + display_;
}

}  // namespace randomplay
