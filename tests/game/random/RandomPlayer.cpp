/*
 * Turns each PlayerView into one PlayerStep per frame, keeping a queue of steps still to give.
 * Next first counts the screen through Learn. Only while that queue is empty does it queue a
 * pointer move, a look of idle frames, or a weighted list of Choices from the Add methods, from
 * which Choose runs one. The chosen act pushes its steps through Then, so a name, a drag or a
 * console line drains over consecutive frames before anything new is chosen. The generator state_
 * and the maps seen_, taken_ and leads_, with last_, persist across calls and steer Novelty.
 */
#include "tests/game/random/RandomPlayer.h"

#include <algorithm>
#include <array>

namespace randomplay {

namespace {

using Kind = PlayerStep::Kind;

// Bounds for Anywhere, which gives points in [0, 800) by [0, 600).
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

// Shares of a frame's choice, each spread over the targets of its kind.
constexpr float kControlShare = 45.0f;
// Room shares are split evenly among the room targets: with three room targets, each gets 10 for a
// left click and 2 for a right click.
constexpr float kRoomLeftShare = 30.0f;
constexpr float kRoomRightShare = 6.0f;
constexpr float kServeShare = 35.0f;
constexpr float kWaitShare = 12.0f;
// Wait queues 1 to 20 idle frames; a look on a new screen queues 15 to 29.
constexpr unsigned kLongestWait = 20;
constexpr unsigned kShortestLook = 15;
// The frames on a screen that halve the share of the ways that lead there.
constexpr float kFamiliarFrames = 50.0f;
// A fixed weight per edit box, added beside the box's click and not scaled by novelty.
constexpr float kNameShare = 8.0f;
constexpr float kCheatPhraseShare = 10.0f;

// The controls that end the program.
constexpr std::array kQuitControls = {"window_exit/window/button_1", "window_game_logic_game_exit/window/button_1"};
// The controls that switch the display at once: each switch reloads every texture in use.
constexpr std::array kSwitchControls = {"window_game_logic/fullscreen", "window_game_logic_menu/window/fullscreen"};
// Multipliers on a control's normalised weight, applied after the control share is split.
constexpr float kSwitchShare = 0.1f;
// The in-day display's buttons, which a player takes now and then, not every few clicks
// as the room's many targets would be.
constexpr std::array kDayButtons = {"window_game_logic/menu", "window_game_logic/close", "window_game_logic/minimize"};
constexpr float kDayButtonShare = 0.25f;
// Used instead of kDayButtonShare while cheat mode is on.
constexpr float kDrivingDayButtonShare = 0.1f;

// Once cheating, the player heads for the end of the story: playing, buying machines
// and building the house are taken more often, the side ways less.
struct Leaning {
    const char* control;
    float factor;
};
// Applied only when the view is in cheat mode and headForTheEnd is set; factors above 1 favour a
// control, factors below 1 disfavour it.
constexpr std::array kTowardsTheEnd = {
    Leaning{"window_main_menu/window/start", 6.0f},
    Leaning{"window_main_menu/window/high_scores", 0.3f},
    Leaning{"window_main_menu/window/options", 0.3f},
    Leaning{"window_main_menu/window/change_player", 0.1f},
    Leaning{"window_profiles/window/delete", 0.1f},
    Leaning{"window_main_menu/window/exit", 0.3f},
    Leaning{"window_start_game/window/button_0", 4.0f},
    Leaning{"window_start_game/window/button_1", 4.0f},
    Leaning{"window_start_game/window/play", 0.3f},
    Leaning{"window_start_game/window/back", 0.2f},
    Leaning{"window_game_logic_menu/window/button_0", 0.3f},
    Leaning{"window_game_logic_menu/window/button_1", 0.3f},
    Leaning{"window_game_logic_menu/window/button_2", 4.0f},
    Leaning{"window_upgrade/window/button_1", 3.0f},
    Leaning{"window_upgrade/window/button_next", 1.5f},
    Leaning{"window_upgrade/window/button_previous", 0.5f},
};

// Two in three names typed by Name come from this list.
const std::array<const char*, 7> kNames = {"Ann", "ann", "Bo", "Mira Holt", "Zed", "Kim 2", "x"};
// Lines typed by ConsoleLine when it does not choose "exit".
const std::array<const char*, 9> kConsoleLines = {
    "g_open_map", "g_reset_map", "d_get_manages_occupation", "d_get_used_video_memory_size", "d_get_loaded_textures",
    "d_show_statistics 1", "d_show_statistics 0", "say hello", "g_disable_cheats",
};

// Relative share of a target kind within the control share. Rooms get 0, so they add nothing to
// the control total and take their own room shares instead.
float KindWeight(ClickTarget::Kind kind) {
    switch (kind) {
        case ClickTarget::Kind::Button:
        case ClickTarget::Kind::CheckBox: return 1.0f;
        case ClickTarget::Kind::EditBox: return 0.3f;
        case ClickTarget::Kind::SliderTrack:
        case ClickTarget::Kind::SliderThumb: return 0.5f;
        case ClickTarget::Kind::Room: return 0.0f;
    }
    return 0.0f;
}

// Compares each entry with the name through std::string's operator==, so arrays of const char*
// work.
template <class Names>
bool Among(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool InDay(const std::string& screen) { return screen == "day" || screen == "day_hint"; }

}  // namespace

// The seed is mixed into a fixed 64-bit start, so the same seed always replays the same sequence.
RandomPlayer::RandomPlayer(std::uint32_t seed, PlayerOptions options)
    : state_(0x9E3779B97F4A7C15ull ^ seed), options_(options) {}

// A 64-bit linear congruential step; the high bits are used because an LCG's low bits have short
// periods. A count of 0 returns 0 but still advances the state.
unsigned RandomPlayer::Below(unsigned count) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return count == 0 ? 0 : static_cast<unsigned>((state_ >> 33) % count);
}

// 24 random bits scaled to [0, 1); every such value is exact in a float.
float RandomPlayer::Unit() { return static_cast<float>(Below(1u << 24)) / static_cast<float>(1u << 24); }

Vantor::Vector2 RandomPlayer::Anywhere() { return {Unit() * kScreenWidth, Unit() * kScreenHeight}; }

PlayerStep RandomPlayer::Next(const PlayerView& view) {
    Learn(view.screen);
    // A display switch awaits the game's answer to the pointer: the player brings the
    // window back first, then points.
    if (queue_.empty() && view.pointerWanted) {
        // Restoring comes before focusing, and pointing comes only once the window is active,
        // across successive frames.
        if (view.minimised) Then(PlayerStep::Window(Kind::Restore));
        else if (!view.focused) Then(PlayerStep::Window(Kind::FocusGained));
        else Then(PlayerStep::Pointer(Kind::Move, Anywhere(), "anywhere"));
    }
    // On a new screen the player mostly looks before it acts: its window is still coming
    // in, and a click there now would be lost.
    const bool active = view.focused && !view.minimised;
    // lookedAt_ is set even when the look is skipped, so each new screen gets at most one look.
    if (queue_.empty() && active && !view.screen.empty() && view.screen != lookedAt_) {
        lookedAt_ = view.screen;
        // Three times in four the player looks.
        if (Below(4) != 0)
            for (unsigned frames = kShortestLook + Below(kShortestLook); frames > 0; --frames) Then(PlayerStep{});
    }
    // The wait choice is always added, so choices is never empty when Choose takes its front.
    if (queue_.empty()) {
        std::vector<Choice> choices;
        choices.push_back({kWaitShare, [this] { Wait(); }});
        // A window in the background gets only returns or a close request, besides waiting.
        if (!active) {
            AddReturns(view, choices);
        } else {
            AddTargets(view, choices);
            AddKeys(view, choices);
            AddCheats(view, choices);
            AddWindowEvents(choices);
        }
        Choose(view.screen, choices);
    }
    // Every act queues at least one step, so the front exists here.
    PlayerStep step = std::move(queue_.front());
    queue_.pop_front();
    return step;
}

void RandomPlayer::Wait() {
    for (unsigned frames = 1 + Below(kLongestWait); frames > 0; --frames) Then(PlayerStep{});
}

// A minimised window is restored; one that is merely unfocused gets its focus back.
void RandomPlayer::AddReturns(const PlayerView& view, std::vector<Choice>& choices) {
    const Kind back = view.minimised ? Kind::Restore : Kind::FocusGained;
    choices.push_back({kWaitShare, [this, back] { Then(PlayerStep::Window(back)); }});
    choices.push_back({0.3f * options_.quitShare, [this] { Then(PlayerStep::Window(Kind::CloseRequest)); }});
}

// Roulette selection. With weights 12, 3 and 5, the total is 20, and a Unit of 0.7 gives pick 14:
// 14 is not below 12, leaving 2, which is below 3, so the second choice runs. The front is the
// fallback if float rounding leaves pick past the last weight.
void RandomPlayer::Choose(const std::string& screen, const std::vector<Choice>& choices) {
    float total = 0.0f;
    for (const Choice& choice : choices) total += choice.weight;
    float pick = Unit() * total;
    const Choice* chosen = &choices.front();
    for (const Choice& choice : choices) {
        if (pick < choice.weight) {
            chosen = &choice;
            break;
        }
        pick -= choice.weight;
    }
    // Only aimed choices are counted and remembered for Learn; room clicks, pointing anywhere and
    // waiting are not.
    if (!chosen->aim.empty()) {
        last_ = {screen, chosen->aim};
        ++taken_[last_];
    }
    // The act runs after the bookkeeping and queues its steps for Next to hand out.
    chosen->act();
}

// Counts one frame on the screen per call. When last_ was taken on another screen, the way is
// recorded as leading here and last_ is cleared. While the screen stays the same, last_ is kept
// until another aimed choice replaces it.
void RandomPlayer::Learn(const std::string& screen) {
    if (screen.empty()) return;
    ++seen_[screen];
    if (last_.first.empty() || last_.first == screen) return;
    leads_[last_] = screen;
    last_ = {};
}

// A known lead is judged by how familiar its target screen is: a lead screen seen for 150 frames
// gives 1 / (1 + 3) = 0.25. Otherwise the way is judged by its own count: one taken 3 times also
// gives 0.25. The at call finds its key, because Learn counts a screen before recording it as a
// lead.
float RandomPlayer::Novelty(const std::string& screen, const std::string& aim) const {
    const Way way{screen, aim};
    if (const auto lead = leads_.find(way); lead != leads_.end())
        return 1.0f / (1.0f + static_cast<float>(seen_.at(lead->second)) / kFamiliarFrames);
    const auto taken = taken_.find(way);
    return 1.0f / (1.0f + static_cast<float>(taken == taken_.end() ? 0 : taken->second));
}

// The lambdas capture target and view by reference; they run inside Choose within the same Next
// call.
void RandomPlayer::AddTargets(const PlayerView& view, std::vector<Choice>& choices) {
    float controlWeights = 0.0f;
    unsigned roomTargets = 0;
    // The controls keep their share together; the novelty only moves it among them.
    for (const ClickTarget& target : view.targets) {
        // Summed before splitting so that the controls share 45 together: two buttons with novelty
        // 1 and 0.5 sum to 1.5 and get 30 and 15. Any non-room target adds a positive amount, so
        // the sum is never 0 where it is divided by.
        controlWeights += KindWeight(target.kind) * Novelty(view.screen, target.name);
        if (target.kind == ClickTarget::Kind::Room) ++roomTargets;
    }
    for (const ClickTarget& target : view.targets) {
        if (target.kind == ClickTarget::Kind::Room) {
            // roomTargets is at least 1 whenever this branch runs.
            choices.push_back({kRoomLeftShare / static_cast<float>(roomTargets),
                               [this, &target] { Then(PlayerStep::Pointer(Kind::Click, target.point, target.name)); }});
            choices.push_back({kRoomRightShare / static_cast<float>(roomTargets), [this, &target] {
                                   Then(PlayerStep::Pointer(Kind::RightClick, target.point, target.name));
                               }});
            continue;
        }
        float weight = kControlShare * KindWeight(target.kind) / controlWeights * Novelty(view.screen, target.name);
        if (Among(kQuitControls, target.name)) weight *= options_.quitShare;
        if (Among(kSwitchControls, target.name)) weight *= kSwitchShare;
        if (Among(kDayButtons, target.name)) weight *= view.cheatMode ? kDrivingDayButtonShare : kDayButtonShare;
        // Caller-given leanings multiply in; a name listed twice is multiplied twice.
        for (const auto& [control, factor] : options_.leanings)
            if (target.name == control) weight *= factor;
        if (view.cheatMode && options_.headForTheEnd)
            for (const Leaning& leaning : kTowardsTheEnd)
                if (target.name == leaning.control) weight *= leaning.factor;
        switch (target.kind) {
            case ClickTarget::Kind::SliderTrack:
                // A track click lands at a uniformly random point inside its rectangle.
                choices.push_back({weight,
                                   [this, &target] {
                                       const Vantor::Vector2 point{target.origin.x + Unit() * target.size.x,
                                                                   target.origin.y + Unit() * target.size.y};
                                       Then(PlayerStep::Pointer(Kind::Click, point, target.name));
                                   },
                                   target.name});
                break;
            case ClickTarget::Kind::SliderThumb:
                choices.push_back({weight, [this, &target] { Drag(target); }, target.name});
                break;
            case ClickTarget::Kind::EditBox:
                choices.push_back(
                    {weight, [this, &target] { Then(PlayerStep::Pointer(Kind::Click, target.point, target.name)); },
                     target.name});
                // Typing a name has no aim, so it never counts towards Novelty.
                choices.push_back({kNameShare, [this, &target] { TypeName(target); }});
                break;
            default:
                choices.push_back(
                    {weight, [this, &target] { Then(PlayerStep::Pointer(Kind::Click, target.point, target.name)); },
                     target.name});
        }
    }
    // Offered only when the view supplies serve and the screen is a day; if serve has no step, an
    // idle frame is given.
    if (view.serve && InDay(view.screen))
        choices.push_back({kServeShare, [this, &view] {
                               if (std::optional<PlayerStep> step = view.serve()) Then(std::move(*step));
                               else Then(PlayerStep{});
                           }});
    choices.push_back({4.0f, [this] { Then(PlayerStep::Pointer(Kind::Click, Anywhere(), "anywhere")); }});
    choices.push_back({1.0f, [this] { Then(PlayerStep::Pointer(Kind::RightClick, Anywhere(), "anywhere")); }});
}

void RandomPlayer::AddKeys(const PlayerView& view, std::vector<Choice>& choices) {
    // Heading for the end, the player lets its days run to their end.
    const float interruptions = view.cheatMode && InDay(view.screen) ? 0.2f : 1.0f;
    for (const auto& [key, weight] : std::array<std::pair<const char*, float>, 4>{
             {{"ESCAPE", 3.0f * interruptions}, {"SPACE", 2.0f * interruptions}, {"ENTER", 2.0f}, {"P", interruptions}}})
        choices.push_back(
            {weight * Novelty(view.screen, key), [this, key = key] { Then(PlayerStep::KeyPress(key)); }, key});
    // A random letter or digit, not counted by Novelty.
    choices.push_back({1.0f, [this] {
                           static const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
                           Then(PlayerStep::KeyPress(std::string(1, keys[Below(static_cast<unsigned>(keys.size()))])));
                       }});
}

void RandomPlayer::AddCheats(const PlayerView& view, std::vector<Choice>& choices) {
    if (!view.cheatMode) {
        // Before cheat mode, the phrase is offered once cheatsAfter frames have passed, and on
        // every later choice until the view reports cheat mode.
        if (view.frame >= options_.cheatsAfter) choices.push_back({kCheatPhraseShare, [this] { Type(kCheatPhrase); }});
        return;
    }
    // The tilde is far likelier while the console is open, so an open console tends to be closed.
    choices.push_back({view.consoleOpen ? 5.0f : 0.5f, [this] { Then(PlayerStep::KeyPress("~")); }});
    choices.push_back({1.0f, [this] { ConsoleLine(); }});
    std::vector<std::pair<const char*, float>> keys;
    // Money and qualification for the machines and the house; days ended early.
    if (view.screen == "start_game" && options_.headForTheEnd)
        keys = {{"F1", 20.0f}, {"F2", 1.0f}, {"F3", 1.0f}, {"F4", 15.0f}, {"F5", 1.0f}, {"F6", 1.0f}};
    // A day given more time keeps its customers coming: taken now and then only. The day
    // ended at once leaves a second on the clock, so it is ended only while its clock runs.
    if (InDay(view.screen)) {
        // On day screens this replaces the list, so the start_game keys never mix with F9 and F10.
        keys = {{"F9", 0.2f}};
        if (!view.dayOver) keys.emplace_back("F10", 30.0f);
    }
    // Each key is offered plain at its weight, and with the second argument of KeyPress set to
    // true at a tenth of it.
    for (const auto& [key, weight] : keys) {
        choices.push_back({weight, [this, key = key] { Then(PlayerStep::KeyPress(key)); }});
        choices.push_back({weight * 0.1f, [this, key = key] { Then(PlayerStep::KeyPress(key, true)); }});
    }
}

void RandomPlayer::AddWindowEvents(std::vector<Choice>& choices) {
    // Quitting is scaled by quitShare; the other window events have fixed small shares.
    choices.push_back({0.3f * options_.quitShare, [this] { Then(PlayerStep::Window(Kind::CloseRequest)); }});
    choices.push_back({0.3f, [this] { Then(PlayerStep::Window(Kind::FocusLost)); }});
    choices.push_back({0.3f, [this] { Then(PlayerStep::Window(Kind::Minimise)); }});
}

void RandomPlayer::Type(const std::string& text) {
    // Each byte becomes one typed character.
    for (const char character : text) Then(PlayerStep::Typed(static_cast<wchar_t>(character)));
}

// One time in three, 1 to 20 random lowercase letters; otherwise a name from the list. One time in
// four, the name is padded with a blank on each side.
std::string RandomPlayer::Name() {
    std::string name;
    if (Below(3) == 0) {
        static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        for (unsigned i = 1 + Below(20); i > 0; --i) name += letters[Below(static_cast<unsigned>(letters.size()))];
    } else {
        name = kNames[Below(static_cast<unsigned>(kNames.size()))];
    }
    // Blanks around a name are the player's slip; the profiles must not tell it apart.
    if (Below(4) == 0) name = " " + name + " ";
    return name;
}

void RandomPlayer::TypeName(const ClickTarget& box) {
    // The box is clicked first so that it takes the typed keys; ENTER follows half the time.
    Then(PlayerStep::Pointer(Kind::Click, box.point, box.name));
    Type(Name());
    if (Below(2) == 0) Then(PlayerStep::KeyPress("ENTER"));
}

// Press on the thumb, then 1 to 5 moves to random points inside its rectangle, and release at
// another random point inside it.
void RandomPlayer::Drag(const ClickTarget& thumb) {
    Then(PlayerStep::Pointer(Kind::Press, thumb.point, thumb.name));
    for (unsigned i = 1 + Below(5); i > 0; --i) {
        const Vantor::Vector2 along{thumb.origin.x + Unit() * thumb.size.x, thumb.origin.y + Unit() * thumb.size.y};
        Then(PlayerStep::Pointer(Kind::Move, along, thumb.name));
    }
    const Vantor::Vector2 end{thumb.origin.x + Unit() * thumb.size.x, thumb.origin.y + Unit() * thumb.size.y};
    Then(PlayerStep::Pointer(Kind::Release, end, thumb.name));
}

void RandomPlayer::ConsoleLine() {
    Then(PlayerStep::KeyPress("~"));
    // The console slides open before its edit box takes the keys.
    for (unsigned i = 0; i < 10; ++i) Then(PlayerStep{});
    // With the default quitShare of 0.05, "exit" is typed about once in 200 console lines.
    const bool quit = Unit() < options_.quitShare * 0.1f;
    Type(quit ? "exit" : kConsoleLines[Below(static_cast<unsigned>(kConsoleLines.size()))]);
    Then(PlayerStep::KeyPress("ENTER"));
    // The second tilde is meant to close the console again after the command.
    Then(PlayerStep::KeyPress("~"));
}

}  // namespace randomplay
