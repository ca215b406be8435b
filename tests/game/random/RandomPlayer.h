#pragma once
// A player that does something at random each frame, from its own seeded generator,
// among what the screen offers: a click on a control that takes one, a click of either
// button on the room's trays, machines and customers or anywhere, the day player's next
// step towards serving a customer, the keys the screens read, a name typed into an edit
// box, a slider's thumb dragged, waiting, and now and then what a window manager
// reports. On a new screen it mostly waits a moment before it acts. After a while it
// types the cheat phrase and then also presses the cheat keys and types console
// commands. Steps that belong together (a name, a drag, a console line) are given on
// consecutive frames.
//
// It heads for what it has seen least. It learns which screen each control or key led
// to from the screen it was taken on, and takes it the less often the longer it has
// been on that screen; one that led nowhere yet, the less often the more often it was
// taken. The ways to the screens it has not reached thus come up. The same seed and the
// same screens give the same steps.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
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
    // Once cheating, the player heads for the end of the story: it gives itself money and
    // qualification and leans towards playing, buying machines and building. Otherwise it
    // cheats only to end its days early.
    bool headForTheEnd = true;
    // Factors on the shares of named controls, which steer a short play towards the
    // screens it is meant to reach.
    std::vector<std::pair<std::string, float>> leanings;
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
    // While a day runs: its clock has run out, as its hand shows.
    bool dayOver = false;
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
        Choice(float weight, std::function<void()> act, std::string aim = {})
            : weight(weight), act(std::move(act)), aim(std::move(aim)) {}

        float weight;
        std::function<void()> act;
        // The control or key taken, counted on the screen when chosen; empty for the
        // room, the pointer anywhere and waiting.
        std::string aim;
    };

    void AddTargets(const PlayerView& view, std::vector<Choice>& choices);
    void AddKeys(const PlayerView& view, std::vector<Choice>& choices);
    void AddCheats(const PlayerView& view, std::vector<Choice>& choices);
    void AddWindowEvents(std::vector<Choice>& choices);
    // A window in the background: brought back, closed, or waited for.
    void AddReturns(const PlayerView& view, std::vector<Choice>& choices);
    void Wait();
    void Choose(const std::string& screen, const std::vector<Choice>& choices);
    // The share left to a control or key on the screen after what it led to, or after the
    // times it was taken there.
    float Novelty(const std::string& screen, const std::string& aim) const;
    // Learns where the last control or key taken led, once the view shows the next screen.
    void Learn(const std::string& screen);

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
    // The last screen the player looked at.
    std::string lookedAt_;
    // Frames seen on each screen.
    std::map<std::string, unsigned> seen_;
    // By screen and control or key: the times taken, and the screen it led to.
    using Way = std::pair<std::string, std::string>;
    std::map<Way, unsigned> taken_;
    std::map<Way, std::string> leads_;
    // The last control or key taken, with its screen, until the screen changes.
    Way last_;
};

}  // namespace randomplay
