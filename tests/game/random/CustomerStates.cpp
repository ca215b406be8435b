/*
 * Compares each customer's state in this frame with the one remembered from the last call for the
 * same day, and reports every step backwards. The one exception is a customer last seen walking
 * out who is now walking in, which is taken as a new customer at the same address. After each call
 * the memory holds only the customers just seen, so those who have left are forgotten.
 */
#include "tests/game/random/CustomerStates.h"

#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "game/CustomerState.h"
#include "game/GameLogic.h"

namespace randomplay {

std::vector<std::string> CustomerStates::Check(const Morvane::GameLogic* day) {
    std::vector<std::string> faults;
    // A new day, or null between days, drops the memory so that customers of an earlier day are
    // never compared with the new day's.
    if (day != day_) {
        day_ = day;
        states_.clear();
    }
    if (!day) return faults;
    std::map<const Morvane::Customer*, int> states;
    for (const auto& customer : day->GetCustomerManager()->GetCustomers()) {
        if (!customer) continue;
        const int state = customer->GetState();
        const auto before = states_.find(customer.get());
        // Only a customer remembered from the last call is checked; a customer seen for the first
        // time is just recorded.
        if (before != states_.end() && state < before->second) {
            const bool newCustomer = before->second == Morvane::kWalkingOut && state == Morvane::kWalkingIn;
            if (!newCustomer)
                faults.push_back("customer at place " + std::to_string(customer->GetPlace()) + " went from state " +
                                 std::to_string(before->second) + " back to " + std::to_string(state));
        }
        states.emplace(customer.get(), state);
    }
    states_ = std::move(states);
    return faults;
}

}  // namespace randomplay
