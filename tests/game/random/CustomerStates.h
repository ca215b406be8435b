#pragma once
// Follows every customer of the running day from frame to frame: a customer's state
// only moves forward (walking in, balloon, waiting, items fading, rating, walking out).
// A customer that has gone may leave its memory to a new one, which starts walking in.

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
    // The day is null between days.
    std::vector<std::string> Check(const Morvane::GameLogic* day);

private:
    const Morvane::GameLogic* day_ = nullptr;
    std::map<const Morvane::Customer*, int> states_;
};

}  // namespace randomplay
