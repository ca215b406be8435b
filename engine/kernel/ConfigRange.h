#pragma once
// The values a numeric configuration variable's use allows, both ends included. The
// limits of the variable's storage type apply as well, so the whole range (the
// default) lets every finite value of the type through.

#include <algorithm>
#include <limits>

namespace Vantor {

struct ConfigRange {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();

    // The allowed value nearest to a number (not a NaN).
    double Nearest(double value) const { return std::clamp(value, lowest, highest); }
};

}  // namespace Vantor
