#pragma once
// Counts the frames on each screen and finds a screen the player cannot leave: one on
// which the game time of the bound has passed without any change of screen (a tutorial
// hint that moves on to the next counts as a change).

#include <map>
#include <string>

namespace randomplay {

class ScreenWatch {
public:
    explicit ScreenWatch(float boundSeconds) : bound_(boundSeconds) {}

    // After a frame of the seconds' game time; the place tells the hints apart. A fault
    // text when the screen has been kept too long, else empty.
    std::string After(const std::string& screen, const std::string& place, float seconds);
    // A new start of the game begins on a new screen.
    void Restart() { place_.clear(); }

    // Frames on each screen that was seen, by name.
    const std::map<std::string, unsigned>& GetVisited() const { return visited_; }
    // Whether the last frame's screen differs from the one before.
    bool Changed() const { return changed_; }

private:
    float bound_;
    std::string place_;
    float kept_ = 0.0f;
    bool changed_ = false;
    bool reported_ = false;
    std::map<std::string, unsigned> visited_;
};

}  // namespace randomplay
