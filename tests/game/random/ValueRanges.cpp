/*
 * Checks that values stay in range. Check runs once the game data and the profile manager exist.
 * Every profile is checked for negative fields, and once definitions are loaded, for mood above
 * the ceiling and for unknown or repeated names. The running day's finances and customers are
 * checked only while a day's game logic exists. All findings gather in one list of fault texts.
 */
#include "tests/game/random/ValueRanges.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/kernel/StringHelpers.h"
#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "game/Finances.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/HouseUpgradeInfo.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "tests/game/object/GameProbe.h"

namespace randomplay {

namespace {

// Each name one of the known ones, and none twice.
void CheckNames(const std::string& who, const std::string& what, const std::vector<std::string>& names,
                const std::set<std::string>& known, std::vector<std::string>& faults) {
    // An unknown name given twice yields both faults. A name given three times yields two "twice"
    // faults.
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (!known.count(name)) faults.push_back(who + ": unknown " + what + " \"" + name + "\"");
        if (!seen.insert(name).second) faults.push_back(who + ": " + what + " \"" + name + "\" twice");
    }
}

void CheckProfile(const Morvane::Profile& profile, const Morvane::GameData& data, std::vector<std::string>& faults) {
    const std::string who = "profile \"" + Vantor::ToNarrow(profile.GetName()) + "\"";
    if (profile.GetMoney() < 0) faults.push_back(who + ": money " + std::to_string(profile.GetMoney()));
    if (profile.GetQualification() < 0)
        faults.push_back(who + ": qualification " + std::to_string(profile.GetQualification()));
    if (profile.GetDay() < 0) faults.push_back(who + ": day " + std::to_string(profile.GetDay()));
    // Written as a negated >= so that a NaN mood also counts as a fault.
    if (!(profile.GetMood() >= 0.0f)) faults.push_back(who + ": mood " + std::to_string(profile.GetMood()));

    // The definitions are read once the game's loading has finished.
    if (data.GetHouseUpgrades().empty()) return;
    // The ceiling is 1 plus the character's build change if that is positive, plus a small margin
    // for float error. A buildChange of 0.25 gives 1.2501, and a negative one gives 1.0001.
    const float highestMood = 1.0f + std::max(0.0f, data.GetCharacter().buildChange) + 0.0001f;
    if (profile.GetMood() > highestMood) faults.push_back(who + ": mood " + std::to_string(profile.GetMood()));
    std::set<std::string> machines, upgrades;
    for (const auto& machine : data.GetCharacter().machineUpgrades) machines.insert(machine->name);
    for (const auto& upgrade : data.GetHouseUpgrades()) upgrades.insert(upgrade->name);
    CheckNames(who, "machine", profile.GetMachines(), machines, faults);
    CheckNames(who, "house upgrade", profile.GetHouseUpgrades(), upgrades, faults);
}

void CheckDay(const Morvane::GameLogic& day, std::vector<std::string>& faults) {
    const Morvane::Finances& money = *day.GetFinances();
    // Income above the class's per-day limit is a fault.
    if (money.income > ValueRanges::kMostDayIncome) faults.push_back("day: income " + std::to_string(money.income));
    // Tips are counted within the income, so they can never exceed it.
    if (money.tips > money.income)
        faults.push_back("day: tips " + std::to_string(money.tips) + " above the income " + std::to_string(money.income));
    const Morvane::CustomerManager& customers = *day.GetCustomerManager();
    if (customers.GetCustomersServed() > customers.GetCustomersCome())
        faults.push_back("day: " + std::to_string(customers.GetCustomersServed()) + " customers served of " +
                         std::to_string(customers.GetCustomersCome()));
    // Empty customer slots are skipped. A mood must lie in [0, 1], and NaN fails the test.
    for (const auto& customer : customers.GetCustomers())
        if (customer && !(customer->GetMood() >= 0.0f && customer->GetMood() <= 1.0f))
            faults.push_back("day: customer at place " + std::to_string(customer->GetPlace()) + " with mood " +
                             std::to_string(customer->GetMood()));
}

}  // namespace

std::vector<std::string> ValueRanges::Check(const gameobjecttest::GameProbe& game) {
    std::vector<std::string> faults;
    const auto* data = dynamic_cast<const Morvane::GameData*>(game.GetGameData());
    if (!data || !game.GetProfileManager()) return faults;
    for (const GameFramework::ProfileBase* profile : game.GetProfileManager()->GetProfiles())
        CheckProfile(static_cast<const Morvane::Profile&>(*profile), *data, faults);
    // Day checks run only while the game logic is the day's logic.
    if (const auto* day = dynamic_cast<const Morvane::GameLogic*>(game.GetGameLogic())) CheckDay(*day, faults);
    return faults;
}

}  // namespace randomplay
