/*
 * Plays one seed's run of the game. Play starts a game probe over the installation. Each frame it
 * asks the random player for a step built from View, advances the virtual clock by one frame, runs
 * the game's frame, and then runs Check, whose watchers add faults to result_ through Report.
 * Session holds the run's state: the player, the trail, the watchers, and the current game with
 * its log watch. Start must come before View, Serve and Check, because they dereference s.game.
 * The loop stops after the set number of frames, or once any fault has been reported.
 */
#include "tests/game/random/RandomRun.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/kernel/Console.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Error.h"
#include "engine/kernel/Window_WinOS.h"
#include "framework/Tutorial.h"
#include "game/Clock.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "platform/Clock.h"
#include "platform/DirectDrawSeams.h"
#include "platform/WinPaths.h"
#include "platform/WinUserSeams.h"
#include "tests/game/object/GameProbe.h"
#include "tests/game/random/ClickTargets.h"
#include "tests/game/random/CustomerStates.h"
#include "tests/game/random/DisplayWatch.h"
#include "tests/game/random/LogWatch.h"
#include "tests/game/random/RunTrail.h"
#include "tests/game/random/SavedFiles.h"
#include "tests/game/random/ScreenTable.h"
#include "tests/game/random/ScreenWatch.h"
#include "tests/game/random/ValueRanges.h"
#include "tests/game/replay/DayPlayer.h"
#include "tests/game/replay/DayRunner.h"
#include "tests/game/replay/RoomView.h"
#include "tests/game/replay/TargetFinder.h"

namespace randomplay {

namespace {

// The frame clock's longest frame: the game moves on fastest.
constexpr float kFrameSeconds = replay::DayRunner::kFrameSeconds;
// The virtual clock takes whole microseconds, so the frame length is rounded once. For example, a
// frame of 1/30 s would give lround(33333.33) = 33333 for every frame.
const std::uint64_t kFrameMicroseconds = static_cast<std::uint64_t>(std::lround(kFrameSeconds * 1e6));

// The game's log, below the folder of its settings.
std::filesystem::path LogOf(const gameobjecttest::GameProbe& game) {
    // The player-data folder is the settings' folder and the distributor's name.
    const std::filesystem::path playerData = platform::ToHostPath(game.GetUserDataFolder()).value_or("");
    // The log lies beside the player-data folder, not inside it. If the folder does not convert to
    // a host path, value_or gives an empty path, and the log becomes the bare file name, taken
    // relative to the working directory.
    return playerData.parent_path() / "Morvane.html";
}

// The console drops what does not fit its font's batch, with this line: a long report
// printed into it is the player's doing.
constexpr const char* kConsoleOverflow = "Font: characters buffer is overflowed";

// A missing engine or console counts as not shown. Any console state other than Closed counts as
// shown.
bool ConsoleShown(const gameobjecttest::GameProbe& game) {
    const Vantor::Console* console = game.GetEngine() ? game.GetEngine()->GetConsole() : nullptr;
    return console && console->GetState() != Vantor::ConsoleState::Closed;
}

// Where the current player stands, for the trail: " (day 3, money 120, ...)".
std::string Standing(const gameobjecttest::GameProbe& game) {
    // Empty when there is no profile manager or no current player, so the trail line then gets no
    // suffix. The flags are printed in upper-case hex: 26 gives "0x1A".
    const auto* profiles = static_cast<const Morvane::ProfileManager*>(game.GetProfileManager());
    const Morvane::Profile* player = profiles ? profiles->GetCurrent() : nullptr;
    if (!player) return "";
    char flags[16];
    std::snprintf(flags, sizeof(flags), "0x%X", player->GetFlags());
    return " (day " + std::to_string(player->GetDay()) + ", money " + std::to_string(player->GetMoney()) +
           ", qualification " + std::to_string(player->GetQualification()) + ", machines " +
           std::to_string(player->GetMachines().size()) + ", house " + std::to_string(player->GetHouseUpgrades().size()) +
           ", flags " + flags + ")";
}

// Only asks whether the console is enabled, whether or not it is open on screen.
bool CheatMode(const gameobjecttest::GameProbe& game) {
    const Vantor::Console* console = game.GetEngine() ? game.GetEngine()->GetConsole() : nullptr;
    return console && console->IsEnabled();
}

}  // namespace

// Everything one run keeps across frames and starts. The player is seeded from the options, and
// the screen watch takes the stuck bound. The game and its log watch are replaced on each Start.
struct RandomRun::Session {
    Session(const RunOptions& options, std::filesystem::path scratch, const std::filesystem::path& trailPath)
        : player(options.seed, options.player),
          trail(trailPath),
          saved(std::move(scratch)),
          screens(options.stuckSeconds) {}

    RandomPlayer player;
    RunTrail trail;
    std::unique_ptr<gameobjecttest::GameProbe> game;
    std::unique_ptr<LogWatch> log;
    CustomerStates customers;
    SavedFiles saved;
    ScreenWatch screens;
    DisplayWatch display;
    ClickTargets targets;
    // The screen name seen after the last Check. View hands it to the player, Check compares
    // against it to log screen changes, and Start clears it.
    std::string screen;
    // The day the day player serves in, and the player.
    const Morvane::GameLogic* servedDay = nullptr;
    // Built in Serve for the day object held in servedDay. End drops it before the game it refers
    // to is destroyed.
    std::unique_ptr<replay::DayPlayer> server;
};

// options_ is declared before session_, so it is already filled when Session reads it here. That
// is why the member is passed and not the moved-from parameter.
RandomRun::RandomRun(RunOptions options, std::filesystem::path installation, std::filesystem::path scratch,
                     std::filesystem::path trail)
    : options_(std::move(options)),
      installation_(std::move(installation)),
      session_(std::make_unique<Session>(options_, std::move(scratch), trail)) {}

RandomRun::~RandomRun() = default;

RunResult RandomRun::Play() {
    Session& s = *session_;
    s.trail.Line("seed " + std::to_string(options_.seed) + ", " + std::to_string(options_.frames) +
                 " frames, cheats after " + std::to_string(options_.player.cheatsAfter));
    // The clock starts at zero on every run, so the same seed and options replay the same frames.
    platform::seam::SetVirtualTime(0);
    // The preparing start plays no frame. If its shutdown logs a fault, End records it at frame 0,
    // the fault list is no longer empty, and the loop below never runs.
    if (options_.prepare) {
        Start();
        options_.prepare(*s.game);
        End();
    }
    Start();
    // The condition is checked before each frame, so the first frame that reports a fault is the
    // last one played.
    for (unsigned frame = 0; frame < options_.frames && result_.faults.empty(); ++frame) {
        const PlayerStep step = s.player.Next(View(frame));
        // Each step is written before the frame runs, so a sanitizer abort inside the frame still
        // leaves the step in the trail.
        s.trail.Line(frame, step.ToText() + (step.Give() ? "" : " (not given)"));
        // The clock moves before the frame, so the frame sees one full frame of elapsed time.
        platform::seam::AdvanceVirtualTime(kFrameMicroseconds);
        try {
            s.game->Frame();
        } catch (const Vantor::Error& error) {
            // A thrown engine error ends the loop at once. The game is still ended after the loop,
            // so its shutdown log is read.
            Report(frame, "fatal", error.GetText());
            break;
        }
        // Nobody reads the headless device's record; a long play would only fill it.
        platform::seam::ClearDeviceCalls();
        // Counts only frames that finished. Start and End use this count as the frame number of
        // their trail lines.
        ++result_.frames;
        // The planted fault goes in after the frame and before Check, so it is found in that same
        // frame.
        if (options_.plant) options_.plant(*s.game);
        Check(frame, step, kFrameSeconds);
        // On an exit request the game is ended. It starts again only if ending found no fault;
        // otherwise s.game stays null, and the loop condition stops the play.
        if (s.game->IsExitRequested()) {
            End();
            if (result_.faults.empty()) Start();
        }
    }
    // s.game is null here when an exit with a fault has already ended the game.
    if (s.game) End();
    result_.visited = s.screens.GetVisited();
    result_.displaySwitches = s.display.GetSwitches();
    for (const Fault& fault : result_.faults) s.trail.Line("FAULT " + fault.ToText());
    return result_;
}

void RandomRun::Start() {
    Session& s = *session_;
    // starts counts every start, including the preparing one.
    ++result_.starts;
    s.trail.Line(result_.frames, "start " + std::to_string(result_.starts) + " of the game");
    s.game = gameobjecttest::GameProbe::Make(platform::ToWindowsPath(installation_.string()));
    s.log = std::make_unique<LogWatch>(LogOf(*s.game), options_.expectedErrors);
    // Both watchers are restarted, so the first screen of the new start counts as a change and not
    // as time kept on the old one.
    s.screens.Restart();
    s.display.Restart();
    s.screen.clear();
}

void RandomRun::End() {
    Session& s = *session_;
    s.trail.Line(result_.frames, "end of start " + std::to_string(result_.starts));
    // The day player and the served-day pointer refer to the game's day, so they go before the
    // game is reset. The customer watch is also given no day.
    s.server.reset();
    s.servedDay = nullptr;
    s.customers.Check(nullptr);
    s.game.reset();
    // What the game logged while it shut down.
    for (const std::string& line : s.log->NewFaults()) Report(result_.frames, "log", line);
}

PlayerView RandomRun::View(unsigned frame) {
    Session& s = *session_;
    PlayerView view;
    view.frame = frame;
    view.screen = s.screen;
    view.targets = s.targets.Of(*s.game);
    view.cheatMode = CheatMode(*s.game);
    view.consoleOpen = ConsoleShown(*s.game);
    // As a player sees it: the window manager's minimised state, whatever the game's
    // window believes.
    const auto& window = static_cast<const Vantor::Window_WinOS&>(*Vantor::Window::Instance());
    // The minimised flag comes from the window manager's view of the handle. Focus comes from the
    // game's own window.
    view.minimised = platform::seam::InspectWindow(window.GetWindowHandle()).minimized;
    view.focused = window.HasFocus();
    view.pointerWanted = s.display.IsAwaiting();
    // Serving is offered only while a day's game logic exists. The lambda captures this, so it is
    // only valid while this run and its current day last.
    if (const auto* day = dynamic_cast<const Morvane::GameLogic*>(s.game->GetGameLogic())) {
        view.dayOver = day->GetClock()->IsFinished();
        view.serve = [this, frame] { return Serve(frame); };
    }
    return view;
}

std::optional<PlayerStep> RandomRun::Serve(unsigned frame) {
    Session& s = *session_;
    const auto* day = dynamic_cast<const Morvane::GameLogic*>(s.game->GetGameLogic());
    if (!day) return std::nullopt;
    // The day is compared by address, so a new day, or a day in a new start, gets a fresh
    // DayPlayer with that game's data and tutorial.
    if (day != s.servedDay) {
        s.servedDay = day;
        s.server = std::make_unique<replay::DayPlayer>(static_cast<const Morvane::GameData&>(*s.game->GetGameData()),
                                                       s.game->GetTutorial());
    }
    const replay::RoomView room = replay::RoomView::Of(*day);
    const std::optional<replay::ReplayStep> step = s.server->Decide(frame, room);
    // Returns nothing when the day player has no step, or when a pointer step's target cannot be
    // found in the room.
    if (!step) return std::nullopt;
    // Key steps need no target, so they skip the target finder.
    if (step->action == replay::ReplayStep::Action::Key) return PlayerStep::KeyPress(step->key);
    const std::optional<Vantor::Vector2> point = replay::TargetFinder::Find(step->target, room);
    if (!point) return std::nullopt;
    // Actions other than a right click or a move are turned into a plain click.
    const auto kind = step->action == replay::ReplayStep::Action::RightClick ? PlayerStep::Kind::RightClick
                      : step->action == replay::ReplayStep::Action::Move     ? PlayerStep::Kind::Move
                                                                             : PlayerStep::Kind::Click;
    const std::string aim = step->target.kind == replay::Target::Kind::Customer
                                ? "serving customer " + std::to_string(step->target.place)
                                : "serving at " + step->target.name;
    return PlayerStep::Pointer(kind, *point, aim);
}

void RandomRun::Check(unsigned frame, const PlayerStep& step, float seconds) {
    Session& s = *session_;
    gameobjecttest::GameProbe& game = *s.game;
    const std::string screen = ScreenTable::Current(game);
    // A line is written only when the screen name changes, with the player's standing attached.
    if (screen != s.screen) s.trail.Line(frame, "screen " + (screen.empty() ? std::string("(none)") : screen) + Standing(game));
    s.screen = screen;
    std::string place = screen;
    // The hint number is part of the place, so moving from one hint to the next resets the stuck
    // timer even though the screen name stays "day_hint".
    if (screen == "day_hint") place += " " + std::to_string(game.GetTutorial()->GetHint());

    const bool console = ConsoleShown(game);
    for (const std::string& line : s.log->NewFaults())
        if (!(console && line.find(kConsoleOverflow) != std::string::npos)) Report(frame, "log", line);
    for (const std::string& text : ValueRanges::Check(game)) Report(frame, "range", text);
    for (const std::string& text : s.customers.Check(dynamic_cast<const Morvane::GameLogic*>(game.GetGameLogic())))
        Report(frame, "customer", text);
    for (const std::string& text : s.saved.Check(game)) Report(frame, "saved files", text);
    if (const std::string text = s.screens.After(screen, place, seconds); !text.empty()) Report(frame, "screen", text);
    // The switch count is taken before After, so a switch made by this step is written to the
    // trail with the new display.
    const unsigned switches = s.display.GetSwitches();
    if (const std::string text = s.display.After(step); !text.empty()) Report(frame, "display", text);
    if (s.display.GetSwitches() != switches) s.trail.Line(frame, "display " + s.display.GetDisplay());
}

void RandomRun::Report(unsigned frame, const std::string& check, const std::string& text) {
    // Faults only pile up here. Play stops at the next loop check, or does not restart after an
    // exit.
    result_.faults.push_back({frame, check, text});
}

}  // namespace randomplay
