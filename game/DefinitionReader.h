#pragma once
// Strict reading of one definition file parsed into a holder: required elements and
// attributes end the run through the XML lookups' fatal report, and values that would
// break a day (out of range, not finite) end it with a line naming the file and the
// element's path from the file's top element.

#include <string>

namespace GameTools {
class XMLNode;
class XMLValue;
}

namespace Morvane {

class DefinitionReader {
public:
    explicit DefinitionReader(const std::string& file) : file_(file) {}

    // The largest count of money or points a definition may give: the profile keeps
    // both in 32-bit signed integers.
    static constexpr int kLargestAmount = 2147483647;

    // Required (fatal when missing) and optional lookups.
    static GameTools::XMLNode& Child(const GameTools::XMLNode& node, const std::string& name);
    static std::string String(const GameTools::XMLNode& node, const std::string& name);
    static bool OptionalBool(const GameTools::XMLNode& node, const std::string& name, bool fallback);
    // A required decimal number from lowest to highest, judged by its whole text (a
    // sign, digits and a point: "12abc", "1e30" or "nan" is no decimal number, not 12,
    // a huge value or a NaN); quoted when it is not.
    float Float(const GameTools::XMLNode& node, const std::string& name, float lowest, float highest) const;
    // A required whole number from lowest to highest, judged by its whole text (a
    // number beyond 32 bits is out of range, not held at the limit; "1e30" or "nan" is
    // no whole number, not 1 or 0); quoted when it is not.
    int Int(const GameTools::XMLNode& node, const std::string& name, int lowest, int highest) const;
    // The same for an optional one: the fallback when absent.
    int OptionalInt(const GameTools::XMLNode& node, const std::string& name, int fallback, int lowest,
                    int highest) const;

    // Logs "PROGRAM ABORTING: Definition "<file>", element "<path>": <problem>" and ends
    // the run (Vantor::FatalError).
    [[noreturn]] void Fail(const GameTools::XMLNode& node, const std::string& problem) const;
    // Logs the warning "Definition "<file>", element "<path>": <problem>"; the reading
    // goes on.
    void Warn(const GameTools::XMLNode& node, const std::string& problem) const;

private:
    std::string Located(const GameTools::XMLNode& node, const std::string& problem) const;
    int CheckedInt(const GameTools::XMLNode& node, const std::string& name, const GameTools::XMLValue& value,
                   int lowest, int highest) const;

    std::string file_;
};

}  // namespace Morvane
