/*
 * Counts frames per screen and measures game time kept at one place. It reports once per place,
 * when that time passes the bound.
 */
#include "tests/game/random/ScreenWatch.h"

namespace randomplay {

std::string ScreenWatch::After(const std::string& screen, const std::string& place, float seconds) {
    if (!screen.empty()) ++visited_[screen];
    changed_ = place != place_;
    if (changed_) {
        place_ = place;
        kept_ = 0.0f;
        reported_ = false;
        return {};
    }
    kept_ += seconds;
    // The first frame at a new place adds no time, and a report comes only once until the place
    // changes.
    if (kept_ <= bound_ || reported_) return {};
    reported_ = true;
    return "no way out of " + (screen.empty() ? std::string("the empty screen") : "\"" + place + "\"") + " within " +
           std::to_string(static_cast<int>(bound_)) + " s";
}

}  // namespace randomplay
