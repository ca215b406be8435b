#pragma once
// Inside the platform layer: keeps presentations with vertical sync to the display's
// refresh rate where the driver's swap returns at once (a software renderer, an X
// server without a display). A presentation that comes sooner than one refresh
// interval after the last one waits out the rest, as DirectDraw's Flip and
// WaitForVerticalBlank wait for the vertical blank; a driver that waits itself leaves
// nothing to wait for. Without vertical sync nothing waits.

#include <cstdint>

namespace platform {

class FramePacer {
public:
    // The rate assumed where the display mode has none.
    static constexpr std::uint32_t kUnknownRefreshRate = 60;

    // Called once each presentation has returned; the refresh rate in hertz, 0 when
    // the display mode does not say.
    void Presented(bool verticalSync, std::uint32_t refreshRate);

private:
    // When the next vertical blank is due (microseconds), while presentations wait for it.
    std::uint64_t nextBlank_ = 0;
    bool paced_ = false;
};

}  // namespace platform
