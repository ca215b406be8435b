/*
 * Keeps two tables of injected failures, both keyed by call name. A pending entry lets a number of
 * calls through, then fails a run of them and drops out. A counted entry numbers every call of its
 * name and fails the ones at the chosen places until it is cleared. ShouldFail asks both tables.
 */
#include "platform/FailureInjection.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace {

struct PendingFailures {
    int successesFirst = 0;
    int failures = 0;
};

// Calls counted from the moment the places were set, failing at those places.
struct CountedFailures {
    int calls = 0;
    std::vector<int> places;
};

// Looked up by the plain name without building a string: every device call asks.
std::map<std::string, PendingFailures, std::less<>>& Pending() {
    static std::map<std::string, PendingFailures, std::less<>> pending;
    return pending;
}

std::map<std::string, CountedFailures, std::less<>>& Counted() {
    static std::map<std::string, CountedFailures, std::less<>> counted;
    return counted;
}

bool PendingFailure(std::string_view callName) {
    auto it = Pending().find(callName);
    if (it == Pending().end()) return false;
    PendingFailures& pending = it->second;
    if (pending.successesFirst > 0) {
        --pending.successesFirst;
        return false;
    }
    // FailCallsAfter("X", 2, 1): the first two calls pass, and the third fails and removes the
    // entry.
    if (--pending.failures <= 0) Pending().erase(it);
    return true;
}

bool CountedFailure(std::string_view callName) {
    auto it = Counted().find(callName);
    if (it == Counted().end()) return false;
    // The count starts at 0 with the first call after FailCallsAt, which also restarts it.
    const int place = it->second.calls++;
    return std::find(it->second.places.begin(), it->second.places.end(), place) != it->second.places.end();
}

}  // namespace

namespace platform {

bool ShouldFail(const char* callName) {
    // With no injections at all, each call returns here without a lookup.
    if (Pending().empty() && Counted().empty()) return false;
    const std::string_view name(callName);
    // Counted first and every time: a short-circuit after a pending failure would skip the count
    // and shift every later place by one.
    const bool counted = CountedFailure(name);
    return PendingFailure(name) || counted;
}

}  // namespace platform

namespace platform::seam {

void FailNextCalls(const char* callName, int count) { FailCallsAfter(callName, 0, count); }

void FailCallsAfter(const char* callName, int successes, int count) {
    // A count of 0 or less removes the name, and a negative number of successes counts as none.
    if (count > 0) Pending()[callName] = PendingFailures{successes > 0 ? successes : 0, count};
    else Pending().erase(callName);
}

void FailCallsAt(const char* callName, std::vector<int> places) {
    Counted()[callName] = CountedFailures{0, std::move(places)};
}

int CallsCounted(const char* callName) {
    const auto it = Counted().find(std::string_view(callName));
    return it == Counted().end() ? 0 : it->second.calls;
}

void ClearInjectedFailures() {
    Pending().clear();
    Counted().clear();
}

}  // namespace platform::seam
