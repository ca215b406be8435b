#pragma once
// The game follows the player's pointer, and still does after a display switch (full
// screen or window, another display mode). After each frame in which the player put the
// pointer somewhere while the window was active and kept its size, the GUI cursor must
// stand where the player pointed. After a switch, within the bound, the window must be
// active again with its device ready and the cursor must have followed the pointer.

#include <cstdint>
#include <string>

#include "engine/kernel/Vector2.h"

namespace randomplay {

struct PlayerStep;

class DisplayWatch {
public:
    // How far the GUI cursor may stand from the point, in pixels of the window: the
    // point's rounding to a pixel, and the cursor's pixel row counted from its top.
    static constexpr float kTolerancePixels = 2.0f;
    static constexpr unsigned kAnswerFrames = 100;

    // After a frame given the step; a fault text, else empty. The window and the GUI
    // manager must exist.
    std::string After(const PlayerStep& step);
    // A new start of the game: its window is new.
    void Restart() { known_ = false; }
    // A switch waits for the cursor to follow the pointer.
    bool IsAwaiting() const { return awaited_ != 0; }
    // Display switches seen.
    unsigned GetSwitches() const { return switches_; }
    // The last switch's display, as "1024x768 full screen".
    const std::string& GetDisplay() const { return display_; }

private:
    bool known_ = false;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    bool fullScreen_ = false;
    std::string display_;
    unsigned switches_ = 0;
    // Frames since a switch whose answer is still awaited; 0 when none is.
    unsigned awaited_ = 0;
};

}  // namespace randomplay
