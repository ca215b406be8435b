#include "game/DefinitionReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "tools/XMLNode.h"

namespace Morvane {

namespace {

const GameTools::XMLValue& Required(const GameTools::XMLNode& node, const std::string& name) {
    return *node.GetAttribute(name, GameTools::XMLNode::kReportFatal);
}

bool InRange(float value, DefinitionReader::Range range) {
    if (!std::isfinite(value)) return false;
    switch (range) {
        case DefinitionReader::Range::NotNegative:
            return value >= 0.0f;
        case DefinitionReader::Range::AboveZero:
            return value > 0.0f;
        case DefinitionReader::Range::Any:
            break;
    }
    return true;
}

const char* RangeText(DefinitionReader::Range range) {
    switch (range) {
        case DefinitionReader::Range::NotNegative:
            return "a number not below 0";
        case DefinitionReader::Range::AboveZero:
            return "a number above 0";
        case DefinitionReader::Range::Any:
            break;
    }
    return "a finite number";
}

// The whole number the text holds: a sign and digits, blanks around them allowed.
// Nothing for any other text ("1e30", "nan", "12abc", "") and for a number beyond 64
// bits, so that no value is taken from the front of a text or held at a limit unseen.
std::optional<long long> WholeNumber(std::string text) {
    Vantor::Trim(text);
    const char* first = text.data();
    const char* const last = first + text.size();
    // The conversion takes no plus sign: one is passed over before a digit.
    if (last - first > 1 && first[0] == '+' && std::isdigit(static_cast<unsigned char>(first[1]))) ++first;
    long long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

}  // namespace

GameTools::XMLNode& DefinitionReader::Child(const GameTools::XMLNode& node, const std::string& name) {
    return *node.GetChild(name, GameTools::XMLNode::kReportFatal);
}

std::string DefinitionReader::String(const GameTools::XMLNode& node, const std::string& name) {
    return Required(node, name).GetString();
}

bool DefinitionReader::OptionalBool(const GameTools::XMLNode& node, const std::string& name, bool fallback) {
    const GameTools::XMLValue* value = node.GetAttribute(name, GameTools::XMLNode::kReportSilent);
    return value ? value->GetBool() : fallback;
}

float DefinitionReader::Float(const GameTools::XMLNode& node, const std::string& name, Range range) const {
    const GameTools::XMLValue& value = Required(node, name);
    const float number = value.GetFloat();
    if (!InRange(number, range))
        Fail(node, "\"" + name + "\" must be " + RangeText(range) + ", not \"" + value.GetString() + "\"");
    return number;
}

int DefinitionReader::Int(const GameTools::XMLNode& node, const std::string& name, int lowest, int highest) const {
    return CheckedInt(node, name, Required(node, name), lowest, highest);
}

int DefinitionReader::OptionalInt(const GameTools::XMLNode& node, const std::string& name, int fallback, int lowest,
                                  int highest) const {
    const GameTools::XMLValue* value = node.GetAttribute(name, GameTools::XMLNode::kReportSilent);
    return value ? CheckedInt(node, name, *value, lowest, highest) : fallback;
}

int DefinitionReader::CheckedInt(const GameTools::XMLNode& node, const std::string& name,
                                 const GameTools::XMLValue& value, int lowest, int highest) const {
    const std::optional<long long> number = WholeNumber(value.GetString());
    if (!number || *number < lowest || *number > highest)
        Fail(node, "\"" + name + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                       std::to_string(highest) + ", not \"" + value.GetString() + "\"");
    return static_cast<int>(*number);
}

void DefinitionReader::Fail(const GameTools::XMLNode& node, const std::string& problem) const {
    Vantor::MessageManager::Instance()->PrintFatalError("Definition \"" + file_ + "\", element \"" + node.GetPath() +
                                                        "\": " + problem);
}

}  // namespace Morvane
