#pragma once
// A fault a check found after a frame of the random player's run.

#include <string>

namespace randomplay {

struct Fault {
    // The frame of the seed's play (counted over every run of the seed) after which it
    // was found.
    unsigned frame = 0;
    // The check that found it.
    std::string check;
    std::string text;

    std::string ToText() const { return "frame " + std::to_string(frame) + ": " + check + ": " + text; }
    bool operator==(const Fault&) const = default;
};

}  // namespace randomplay
