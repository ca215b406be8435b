#pragma once
// Follows every customer of the running day from frame to frame: a customer's state
// only moves forward (walking in, balloon, waiting, items fading, rating, walking out).
// A customer that has gone may leave its memory to a new one, which starts walking in.
//
// A known fault is tolerated while its mend is not in: an item sent by right click
// that arrives after the patience ran out takes the customer from the rating back to
// the fading items.

#include <map>
#include <string>
#include <vector>

namespace Morvane {
class Customer;
class GameLogic;
}  // namespace Morvane

namespace randomplay {

class CustomerStates {
public:
    explicit CustomerStates(bool tolerateLateRightClickItem) : tolerateLateItem_(tolerateLateRightClickItem) {}

    // The day is null between days.
    std::vector<std::string> Check(const Morvane::GameLogic* day);

private:
    bool tolerateLateItem_;
    const Morvane::GameLogic* day_ = nullptr;
    std::map<const Morvane::Customer*, int> states_;
};

}  // namespace randomplay
