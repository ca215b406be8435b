#pragma once
// The game's figures within their ranges after a frame. Every profile: money and
// qualification points not negative, the mood a number from 0 to at most one build's
// change above 1 (a build adds to the mood and nothing clamps it before it is read),
// the day not negative, each bought machine one of the machine list and bought once, each house
// upgrade one of the house and built once. The running day: its takings plausible and
// the tips a part of them, each customer's mood from 0 to 1, no more customers served
// than came.

#include <string>
#include <vector>

namespace gameobjecttest {
class GameProbe;
}

namespace randomplay {

class ValueRanges {
public:
    // A day's takings above this are a counter that ran below zero.
    static constexpr unsigned kMostDayIncome = 1000000;

    static std::vector<std::string> Check(const gameobjecttest::GameProbe& game);
};

}  // namespace randomplay
