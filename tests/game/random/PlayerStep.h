#pragma once
// One frame's input of the random player: nothing, a click of either button at a point
// of the GUI screen, the pointer moved there, the left button pressed or released there
// (a drag over frames), a key (alone or with the left shift held), a typed character, or what the
// window manager reports (a close request, focus lost or gained, minimised, restored).
// Given through the platform's injection only, before the frame it belongs to.

#include <string>

#include "engine/kernel/Vector2.h"

namespace randomplay {

struct PlayerStep {
    enum class Kind {
        Wait,
        Click,
        RightClick,
        Press,
        Move,
        Release,
        Key,
        ShiftKey,
        Type,
        CloseRequest,
        FocusLost,
        FocusGained,
        Minimise,
        Restore,
    };

    Kind kind = Kind::Wait;
    // The pointer kinds: a point of the GUI screen (800 x 600 units, y up).
    Vantor::Vector2 point;
    // Key and ShiftKey: a key name.
    std::string key;
    // Type.
    wchar_t character = 0;
    // What the player aimed at, for the trail.
    std::string aim;

    static PlayerStep Pointer(Kind kind, const Vantor::Vector2& point, std::string aim);
    static PlayerStep KeyPress(const std::string& key, bool shift = false);
    static PlayerStep Typed(wchar_t character);
    static PlayerStep Window(Kind kind);

    bool MovesPointer() const;
    // False when the platform cannot give it (a key or character it does not know).
    bool Give() const;
    std::string ToText() const;
};

}  // namespace randomplay
