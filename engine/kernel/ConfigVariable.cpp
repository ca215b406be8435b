/*
 * Parses value texts into the owner's storage by the variable's type, reads the storage back as
 * text, and compares it with the last value seen to track changes. Numbers are read into a double
 * first, so a text beyond what int32_t or float can hold is noticed and brought to the nearest
 * allowed value instead of wrapping. The allowed range is the variable's own range narrowed to its
 * storage type.
 */
#include "engine/kernel/ConfigVariable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/kernel/StringHelpers.h"

namespace Vantor {

namespace {

// Float changes within this tolerance do not count.
constexpr float kChangeTolerance = 0.0001f;

// The finite number the text starts with, read as ToInt (radix 10) or ToFloat read it,
// but wide enough to tell a number beyond the storage's limits from one within.
std::optional<double> LeadingNumber(const std::string& text, ConfigVariableType type) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll reads radix 10 up to the first non-digit, so "12abc" gives 12 and "1.9" gives 1.
    // Widening to double keeps "3000000000" as 3e9 for the range check instead of overflowing
    // int32_t.
    const double number = type == ConfigVariableType::Int ? static_cast<double>(std::strtoll(start, &end, 10))
                                                          : std::strtod(start, &end);
    // No digits leave end at start; "inf" and "nan" do parse but are refused here, so they count
    // as no number.
    if (end == start || !std::isfinite(number)) return std::nullopt;
    return number;
}

// The range narrowed to what the storage type holds.
ConfigRange WithinType(const ConfigRange& range, ConfigVariableType type) {
    // For floats both ends become ±FLT_MAX, so the default infinite range ends at the largest
    // finite float and "1e40" is stored as FLT_MAX.
    const double limit = type == ConfigVariableType::Int ? static_cast<double>(INT32_MAX) : static_cast<double>(FLT_MAX);
    const double bottom = type == ConfigVariableType::Int ? static_cast<double>(INT32_MIN) : -limit;
    return ConfigRange{std::max(range.lowest, bottom), std::min(range.highest, limit)};
}

}  // namespace

ConfigValueFit ConfigVariable::SetValueText(const std::string& text) {
    // A detached variable or a command has no storage to write; the text is dropped but reported
    // as taken.
    if (unregistered || storage == nullptr) return ConfigValueFit::Taken;
    switch (type) {
        case ConfigVariableType::Int:
        case ConfigVariableType::Float: return SetNumber(text);
        case ConfigVariableType::Bool: *static_cast<bool*>(storage) = ToBool(text); break;
        case ConfigVariableType::String: *static_cast<std::string*>(storage) = text; break;
        case ConfigVariableType::Command: break;
    }
    return ConfigValueFit::Taken;
}

ConfigValueFit ConfigVariable::SetNumber(const std::string& text) {
    ConfigValueFit fit = ConfigValueFit::Taken;
    std::optional<double> number = LeadingNumber(text, type);
    if (!number) {
        fit = ConfigValueFit::NoNumber;
        // The default text goes through the same parsing, with 0 when it is no number either; it
        // still passes the clamp below, but the fit stays NoNumber.
        number = LeadingNumber(defaultText, type).value_or(0.0);
    }
    const double kept = WithinType(range, type).Nearest(*number);
    // Only a parsed text is reported out of range: with a range of 0.01 to 1, "2" stores 1 and
    // gives OutOfRange, while "abc" stores the default and gives NoNumber.
    if (kept != *number && fit == ConfigValueFit::Taken) fit = ConfigValueFit::OutOfRange;
    if (type == ConfigVariableType::Int)
        *static_cast<int32_t*>(storage) = static_cast<int32_t>(kept);
    else
        *static_cast<float*>(storage) = static_cast<float>(kept);
    return fit;
}

std::string ConfigVariable::GetValueText() const {
    if (unregistered) return keptText;
    if (storage == nullptr) return std::string();
    switch (type) {
        case ConfigVariableType::Int: return ToString(*static_cast<const int32_t*>(storage), 0);
        case ConfigVariableType::Float: return ToString(*static_cast<const float*>(storage), 6);
        case ConfigVariableType::Bool: return ToString(*static_cast<const bool*>(storage));
        case ConfigVariableType::String: return *static_cast<const std::string*>(storage);
        case ConfigVariableType::Command: break;
    }
    return std::string();
}

bool ConfigVariable::TakeChange() {
    if (unregistered || storage == nullptr) return false;
    switch (type) {
        case ConfigVariableType::Int: {
            const int32_t value = *static_cast<const int32_t*>(storage);
            if (value == lastInt) return false;
            lastInt = value;
            return true;
        }
        case ConfigVariableType::Float: {
            const float value = *static_cast<const float*>(storage);
            // The tolerance is strict and lastFloat moves only on a change: from 1.0, a step to
            // 1.00006 is ignored, but a second step to 1.00012 counts.
            if (!(std::fabs(value - lastFloat) > kChangeTolerance)) return false;
            lastFloat = value;
            return true;
        }
        case ConfigVariableType::Bool: {
            const bool value = *static_cast<const bool*>(storage);
            if (value == lastBool) return false;
            lastBool = value;
            return true;
        }
        case ConfigVariableType::String: {
            const std::string& value = *static_cast<const std::string*>(storage);
            if (value == lastString) return false;
            lastString = value;
            return true;
        }
        case ConfigVariableType::Command: break;
    }
    return false;
}

}  // namespace Vantor
