/*
 * Builds the random player's steps and gives each to the game through the replay input driver and
 * the platform's injection seams. It also writes each step as a line for the trail. The factories
 * set only the fields their kind uses. Give picks the injection by kind, and ToText adds the
 * point, key, character and aim where they apply.
 */
#include "tests/game/random/PlayerStep.h"

#include <cstdio>

#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/Window_WinOS.h"
#include "platform/WinUserSeams.h"
#include "tests/game/replay/InputDriver.h"

namespace randomplay {

namespace {

using Kind = PlayerStep::Kind;
using platform::seam::MouseButton;

// The static cast holds only while the engine window exists and is a Window_WinOS.
HWND GameWindow() { return static_cast<Vantor::Window_WinOS*>(Vantor::Window::Instance())->GetWindowHandle(); }

// These are the names written at the start of each trail line; "?" comes only for a value outside
// the enum.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Wait: return "wait";
        case Kind::Click: return "click";
        case Kind::RightClick: return "right-click";
        case Kind::Press: return "press";
        case Kind::Move: return "move";
        case Kind::Release: return "release";
        case Kind::Key: return "key";
        case Kind::ShiftKey: return "shift-key";
        case Kind::Type: return "type";
        case Kind::CloseRequest: return "close-request";
        case Kind::FocusLost: return "focus-lost";
        case Kind::FocusGained: return "focus-gained";
        case Kind::Minimise: return "minimise";
        case Kind::Restore: return "restore";
    }
    return "?";
}

}  // namespace

// Any kind is accepted here; only the kinds for which MovesPointer is true use the point when
// given or written.
PlayerStep PlayerStep::Pointer(Kind kind, const Vantor::Vector2& point, std::string aim) {
    PlayerStep step;
    step.kind = kind;
    step.point = point;
    step.aim = std::move(aim);
    return step;
}

PlayerStep PlayerStep::KeyPress(const std::string& key, bool shift) {
    PlayerStep step;
    step.kind = shift ? Kind::ShiftKey : Kind::Key;
    step.key = key;
    return step;
}

PlayerStep PlayerStep::Typed(wchar_t character) {
    PlayerStep step;
    step.kind = Kind::Type;
    step.character = character;
    return step;
}

PlayerStep PlayerStep::Window(Kind kind) {
    PlayerStep step;
    step.kind = kind;
    return step;
}

// These five kinds put the pointer at a point; DisplayWatch checks the cursor only after them.
bool PlayerStep::MovesPointer() const {
    return kind == Kind::Click || kind == Kind::RightClick || kind == Kind::Press || kind == Kind::Move ||
           kind == Kind::Release;
}

// Returns false only when the input driver cannot press the key or type the character; every other
// kind gives true once injected.
bool PlayerStep::Give() const {
    using replay::InputDriver;
    switch (kind) {
        case Kind::Wait: return true;
        case Kind::Click: InputDriver::Click(point); return true;
        case Kind::RightClick: InputDriver::Click(point, MouseButton::Right); return true;
        // The pointer is moved before the button goes down, so the press lands at the point. The
        // button stays down over the following Move steps until a Release, which makes a drag.
        case Kind::Press:
            InputDriver::MovePointer(point);
            platform::seam::InjectMouseButton(MouseButton::Left, true);
            return true;
        case Kind::Move: InputDriver::MovePointer(point); return true;
        case Kind::Release:
            InputDriver::MovePointer(point);
            platform::seam::InjectMouseButton(MouseButton::Left, false);
            return true;
        case Kind::Key: return InputDriver::PressKey(key);
        case Kind::ShiftKey: {
            // The left shift is held only around the key press and is let go even when the key was
            // not given, so no shift stays down.
            const unsigned shift = InputDriver::VirtualKeyOf("LSHIFT");
            platform::seam::InjectKeyDown(shift);
            const bool given = InputDriver::PressKey(key);
            platform::seam::InjectKeyUp(shift);
            return given;
        }
        case Kind::Type: return InputDriver::Type(character);
        case Kind::CloseRequest: platform::seam::InjectCloseRequest(GameWindow()); return true;
        case Kind::FocusLost: platform::seam::InjectFocusLost(GameWindow()); return true;
        case Kind::FocusGained: platform::seam::InjectFocusGained(GameWindow()); return true;
        case Kind::Minimise: platform::seam::InjectMinimize(GameWindow()); return true;
        case Kind::Restore: platform::seam::InjectRestore(GameWindow()); return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

std::string PlayerStep::ToText() const {
    std::string text = KindName(kind);
    if (MovesPointer()) {
        char where[48];
        // The point is written with one decimal, as in "click 400.0,300.0".
        std::snprintf(where, sizeof(where), " %.1f,%.1f", static_cast<double>(point.x), static_cast<double>(point.y));
        text += where;
    }
    if (kind == Kind::Key || kind == Kind::ShiftKey) text += " " + key;
    if (kind == Kind::Type) text += " '" + Vantor::ToNarrow(std::wstring(1, character)) + "'";
    // The aim comes last, in parentheses, and only when it is set.
    if (!aim.empty()) text += " (" + aim + ")";
    return text;
}

}  // namespace randomplay
