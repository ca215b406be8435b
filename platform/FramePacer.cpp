#include "platform/FramePacer.h"

#include "platform/Clock.h"

namespace platform {

void FramePacer::Presented(bool verticalSync, std::uint32_t refreshRate) {
    if (!verticalSync) {
        paced_ = false;
        return;
    }
    const std::uint64_t interval = 1'000'000 / (refreshRate ? refreshRate : kUnknownRefreshRate);
    std::uint64_t now = NowMicroseconds();
    if (paced_ && now < nextBlank_) {
        SleepMicroseconds(nextBlank_ - now);
        // The blanks keep their own beat: time a sleep overran is not carried over.
        now = nextBlank_;
    }
    nextBlank_ = now + interval;
    paced_ = true;
}

}  // namespace platform
