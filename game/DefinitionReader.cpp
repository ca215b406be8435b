#include "game/DefinitionReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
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

// The number the whole text holds, blanks around it allowed: for a whole number a sign
// and digits, for a decimal one digits with a point too. Nothing for any other text
// ("1e30", "nan", "12abc", "") and for a number beyond the type, so that no value is
// taken from the front of a text or held at a limit unseen.
template <class Number, class... Format>
std::optional<Number> NumberText(std::string text, Format... format) {
    Vantor::Trim(text);
    const char* first = text.data();
    const char* const last = first + text.size();
    // The conversion takes no plus sign: one is passed over before a digit or point.
    if (last - first > 1 && first[0] == '+' && (std::isdigit(static_cast<unsigned char>(first[1])) || first[1] == '.'))
        ++first;
    Number number{};
    const auto [end, error] = std::from_chars(first, last, number, format...);
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

// The shortest text that reads back as the number ("0.001", "86400").
std::string ShortestText(float number) {
    char text[32];
    return std::string(text, std::to_chars(std::begin(text), std::end(text), number, std::chars_format::fixed).ptr);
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

float DefinitionReader::Float(const GameTools::XMLNode& node, const std::string& name, float lowest,
                              float highest) const {
    const GameTools::XMLValue& value = Required(node, name);
    // The fixed form takes no exponent; it still reads "inf" and "nan".
    const std::optional<float> number = NumberText<float>(value.GetString(), std::chars_format::fixed);
    if (!number || !std::isfinite(*number) || *number < lowest || *number > highest)
        Fail(node, "\"" + name + "\" must be a number from " + ShortestText(lowest) + " to " + ShortestText(highest) +
                       ", not \"" + value.GetString() + "\"");
    return *number;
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
    const std::optional<long long> number = NumberText<long long>(value.GetString());
    if (!number || *number < lowest || *number > highest)
        Fail(node, "\"" + name + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                       std::to_string(highest) + ", not \"" + value.GetString() + "\"");
    return static_cast<int>(*number);
}

void DefinitionReader::Fail(const GameTools::XMLNode& node, const std::string& problem) const {
    Vantor::MessageManager::Instance()->PrintFatalError(Located(node, problem));
}

void DefinitionReader::Warn(const GameTools::XMLNode& node, const std::string& problem) const {
    Vantor::MessageManager::Instance()->PrintWarning(Located(node, problem));
}

std::string DefinitionReader::Located(const GameTools::XMLNode& node, const std::string& problem) const {
    return "Definition \"" + file_ + "\", element \"" + node.GetPath() + "\": " + problem;
}

}  // namespace Morvane
