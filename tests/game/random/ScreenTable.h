#pragma once
// The screens of the game by name, as the player sees them after a frame: a menu window
// by its layout without the "window_" prefix ("main_menu", "game_logic_pause"), and
// "logos", "comic", "house", "final", "day" and "day_hint" (a tutorial hint shown over
// the day). Between two screens, while one window has closed and the next has not
// opened yet, there is none (the empty name).

#include <string>
#include <vector>

namespace gameobjecttest {
class GameProbe;
}

namespace randomplay {

class ScreenTable {
public:
    // The screen in front, the empty name when none is.
    static std::string Current(const gameobjecttest::GameProbe& game);
    // Every screen a player can reach, from the first run's logos to the reset of a
    // finished game. The pass-through windows (continue, day loading, stage and game
    // complete, game over) are never seen, and the help window is not offered.
    static const std::vector<std::string>& Reachable();
};

}  // namespace randomplay
