#pragma once
// A player that does something at random each frame, from its own seeded generator,
// among what the screen offers: a click on a control that takes one, a click of either
// button on the room's trays, machines and customers or anywhere, the day player's next
// step towards serving a customer, the keys the screens read, a name typed into an edit
// box, a slider's thumb dragged, waiting, and now and then what a window manager
// reports. After a while it types the cheat phrase and then also presses the cheat keys
// and types console commands. Steps that belong together (a name, a drag, a console
// line) are given on consecutive frames. The same seed and the same screens give the
// same steps.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/random/ClickTargets.h"
#include "tests/game/random/PlayerStep.h"

namespace randomplay {

struct PlayerOptions {
    // Frames of play before the player types the cheat phrase.
    unsigned cheatsAfter = 3000;
    // How often the ways to quit the program (the quit buttons, a close request, the
    // console's "exit") are taken, against any other control: each new start of the game
    // costs seconds.
    float quitShare = 0.05f;
};

// What the player sees before a frame.
struct PlayerView {
    // Frames played so far, over every start of the game.
    unsigned frame = 0;
    std::string screen;
    std::vector<ClickTarget> targets;
    bool cheatMode = false;
    bool consoleOpen = false;
    // What the window manager shows of the game's window: minimised, or without the
    // focus. Such a window takes no input; the player brings it back or waits.
    bool minimised = false;
    bool focused = true;
    // The pointer is to be moved, so that the game shows it follows.
    bool pointerWanted = false;
    // While a day runs: the day player's next step, if it has one (asked only when chosen).
    std::function<std::optional<PlayerStep>()> serve;
};

class RandomPlayer {
public:
    static constexpr const char* kCheatPhrase = "my tiny goat";

    RandomPlayer(std::uint32_t seed, PlayerOptions options);

    PlayerStep Next(const PlayerView& view);

private:
    struct Choice {
        float weight;
        std::function<void()> act;
    };

    void AddTargets(const PlayerView& view, std::vector<Choice>& choices);
    void AddKeys(const PlayerView& view, std::vector<Choice>& choices);
    void AddCheats(const PlayerView& view, std::vector<Choice>& choices);
    void AddWindowEvents(std::vector<Choice>& choices);
    // A window in the background: brought back, closed, or waited for.
    void AddReturns(const PlayerView& view, std::vector<Choice>& choices);
    void Wait();
    void Choose(const std::vector<Choice>& choices);

    void Then(PlayerStep step) { queue_.push_back(std::move(step)); }
    void Type(const std::string& text);
    void TypeName(const ClickTarget& box);
    void Drag(const ClickTarget& thumb);
    void ConsoleLine();
    Vantor::Vector2 Anywhere();
    std::string Name();

    // Uniform in 0 .. count - 1; in [0, 1).
    unsigned Below(unsigned count);
    float Unit();

    std::uint64_t state_;
    PlayerOptions options_;
    std::deque<PlayerStep> queue_;
};

}  // namespace randomplay
