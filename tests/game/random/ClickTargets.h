#pragma once
// What takes a click after a frame, as a player would find it on the screen: the GUI
// manager's buttons, check boxes, edit boxes, sliders and scroll bars that are in view
// and not disabled, and while a day runs the room's distributors, machines and customers.
// While the exclusive input list holds elements (a tutorial hint, a captured control)
// only those take the mouse, and only they are offered. Each target is named after the
// window control it belongs to, or after what it is in the room.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/kernel/Vector2.h"

namespace gameobjecttest {
class GameProbe;
}

namespace Vantor {
class GUIWindow;
}

namespace randomplay {

struct ClickTarget {
    enum class Kind { Button, CheckBox, EditBox, SliderTrack, SliderThumb, Room };

    Kind kind = Kind::Button;
    std::string name;
    // Where a click lands: the middle of the hit area.
    Vantor::Vector2 point;
    // SliderTrack: the track's lower left corner and size, along which a click lands.
    Vantor::Vector2 origin;
    Vantor::Vector2 size;
};

class ClickTargets {
public:
    // The console's edit box is left out: the player types console lines on purpose.
    std::vector<ClickTarget> Of(const gameobjecttest::GameProbe& game);

private:
    // The control names of the game's windows and of the room, by engine window; made
    // again when the game, the day or the number of GUI elements changes.
    const std::map<const Vantor::GUIWindow*, std::string>& NamesOf(const gameobjecttest::GameProbe& game);

    const gameobjecttest::GameProbe* game_ = nullptr;
    const void* day_ = nullptr;
    std::size_t elements_ = 0;
    std::map<const Vantor::GUIWindow*, std::string> names_;
};

}  // namespace randomplay
