// Frames per second of the whole game frame (window messages and input, every window's
// logic, the draw through OpenGL, presentation) on the data set make_data built, on each
// screen a player spends time on, each time in a new game walked there from its start:
// the main menu, the profiles, the options, the start-of-day window with its speakers,
// the machine upgrades, the house, the day's results, the first day while its first
// tutorial hint shows, a busy day (every machine bought, a customer at every place and
// foods in flight), on a first start the introduction comic's first page waiting for
// the player's press under its prompt, and the busy day paused. Its clock is the virtual one, 20 ms a frame, so
// that every frame does the work of a frame at 50 frames per second however fast it
// runs; the time measured is real. Mesa's software rasteriser takes as many threads as
// LP_NUM_THREADS says (the label shows it).
// Counters: "fps", the main thread's CPU time per frame ("main_cpu_ms": what is left
// of a frame is the rasteriser's threads at work), every thread's ("all_cpu_ms", which
// machine load does not change), the fill of the last frame drawn
// (FillReport: screens of 800 x 600 drawn, and of them drawn at alpha 0, under a later
// opaque model, blended though opaque), and the process's peak resident set
// ("peak_rss_mb"), which is the screen's own when the case runs alone in its process
// (bench/game/object/screens.sh runs them so and prints the table).
//   build/.../content/make_data --quiet build/.../game/data
//   LP_NUM_THREADS=2 PLATFORM_BACKEND=sdl xvfb-run -a -s "-screen 0 1280x1024x24" build/.../game_object_bench
// The first start (BM_FirstStartSdl) walks a new player's way instead: the logos, the
// introduction comic read balloon by balloon, the loading window, and measures the
// welcome window it ends on; its peak resident set is that of the whole way. The main
// menu, the start-of-day window, the paused day and the comic's first page are also timed
// left alone as played (BM_Idle...; bench/game/object/idle_cpu.sh compares builds so).
// MORVANE_FILL_REPORT=1 prints each screen's fill by layer and by material,
// MORVANE_MEMORY_REPORT=1 where its memory goes (MemoryReport).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchBackend.h"
#include "bench/support/FillReport.h"
#include "bench/support/MemoryReport.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/Window_WinOS.h"
#include "framework/Tutorial.h"
#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "game/Food.h"
#include "game/FoodInfo.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/MachineUpgradeInfo.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/screens/GUIDayCompleteWindow.h"
#include "game/screens/GUIHouseWindow.h"
#include "game/screens/GUIMenuWindow.h"
#include "game/screens/GUIOptionsWindow.h"
#include "game/screens/GUIProfilesWindow.h"
#include "game/screens/GUIUpgradeWindow.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/IntroductionScript.h"
#include "platform/DirectDrawGLSeams.h"
#include "tests/game/e2e/GameWalk.h"
#include "tests/game/object/GameObjectFixture.h"

namespace {

using GameFramework::WindowResult;

enum class Place {
    kMainMenu,
    kProfiles,
    kOptions,
    kStartOfDay,
    kUpgrade,
    kHouse,
    kDayResults,
    kFirstHint,
    kBusyDay,
    kComicFirstPage,
    kPausedDay
};

const char* const kPlaceNames[] = {"main_menu",  "profiles", "options",          "start_of_day", "upgrade", "house",
                                   "day_results", "first_hint", "busy_day", "comic_first_page", "paused_day"};

constexpr std::uint64_t kFrameMicroseconds = 20000;
// Foods flying to and fro over the busy day's room.
constexpr std::size_t kFlyingFoods = 6;

// Whether the window is made (the menus' windows are, once loading ends) and shown.
bool Shown(GameFramework::GUIFrameworkWindow* window) {
    return window && dynamic_cast<Morvane::GUIMenuWindow&>(*window).IsShown();
}

// The comic waits on its first page for the player's press, the prompt at full strength.
bool WaitsOnFirstPage(const Morvane::GUIIntroductionWindow* comic) {
    using Step = Morvane::IntroductionScript::Step;
    const std::vector<Step>& steps = Morvane::IntroductionScript::Steps();
    const auto page = std::find_if(steps.begin(), steps.end(), [](const Step& step) {
        return step.wait == Step::Wait::ClickPage;
    });
    return comic && page != steps.end() && comic->GetStep() == page->step &&
           comic->GetTimer() >= Morvane::GUIIntroductionWindow::kPageHintFadeOut;
}

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The CPU time of every thread of the process: the rasteriser's threads' work, which a
// loaded machine does not change.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](const timeval& time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// The process's peak resident set (VmHWM) in MB.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// How a walked game runs its frames.
enum class Timing {
    // On the virtual clock, 20 ms a frame, every frame drawn at once.
    kEveryFrameAtOnce,
    // On the real clock, waiting for the display's refresh as a player's game does.
    kAsPlayed,
};

class GameWalk : public gameobjecttest::GameObjectSdlFixture {
public:
    // A first run's game walked from its start to the place.
    GameWalk(Place place, Timing timing) : place_(place) {
        realClock_ = timing == Timing::kAsPlayed;
        SetUp();
        WriteSettings(timing == Timing::kAsPlayed ? "v_fullscreen 0\nv_vsync 1\n" : "v_fullscreen 0\nv_vsync 0\n");
        if (place_ == Place::kComicFirstPage) {
            // The logos pass and the comic's first page comes up on its own.
            MakeGame();
            reached_ = RunUntil(place_);
            return;
        }
        OpenMainMenu();
        reached_ = RunUntil(Place::kMainMenu);
        for (Place step : Route())
            if (reached_) reached_ = GoTo(step);
        if (reached_ && place_ == Place::kBusyDay) reached_ = MakeBusy();
    }
    ~GameWalk() override {
        flyingFoods_.clear();
        TearDown();
    }

    bool Reached() const { return reached_; }

    // The picture the next frame shows, as a binary PPM in the folder named by place.
    void CaptureNextFrame(const std::filesystem::path& folder) {
        platform::seam::KeepPresentedPictures(true);
        Frame();
        const HWND window = static_cast<Vantor::Window_WinOS*>(Vantor::Window::Instance())->GetWindowHandle();
        int width = 0, height = 0;
        const std::vector<DWORD> picture = platform::seam::PresentedPicture(window, width, height);
        platform::seam::KeepPresentedPictures(false);
        std::ofstream out(folder / (std::string(kPlaceNames[int(place_)]) + ".ppm"), std::ios::binary);
        out << "P6\n" << width << ' ' << height << "\n255\n";
        for (DWORD pixel : picture) out << char(pixel >> 16) << char(pixel >> 8) << char(pixel);
    }

    void Frame() {
        platform::seam::AdvanceVirtualTime(kFrameMicroseconds);
        KeepFoodsFlying();
        game_->Frame();
    }

private:
    // The player "Ann" made, her story started so that the start-of-day window keeps her
    // (not the first meeting). For the busy day she has every machine and has seen the
    // tutorial and every story of the start-of-day window.
    void OpenMainMenu() {
        gameobjecttest::GameProbe& game = MakeGameWithWindows();
        game.welcomeWindow_->CreateProfile(L"Ann");
        auto& profiles = static_cast<Morvane::ProfileManager&>(*game.GetProfileManager());
        Morvane::Profile& ann = *profiles.GetCurrent();
        ann.SetFlag(Morvane::Profile::kFlagMeetingShown | Morvane::Profile::kFlagGreetingGiven);
        if (place_ == Place::kBusyDay || place_ == Place::kPausedDay) {
            ann.SetDay(20);
            const auto& data = static_cast<const Morvane::GameData&>(*game.GetGameData());
            for (const auto& machine : data.GetCharacter().machineUpgrades)
                ann.AddMachine(machine->name);
            for (std::uint32_t flag = Morvane::Profile::kFlagFirstUpgradeOffered; flag <= Morvane::Profile::kFlagLastUpgradeTold;
                 flag <<= 1)
                ann.SetFlag(flag);
            game.GetTutorial()->MarkShown(0);
        }
        ann.Save();
        game.Report(game.welcomeWindow_, WindowResult::GoToMainMenu);
    }

    std::vector<Place> Route() const {
        switch (place_) {
        case Place::kMainMenu: return {};
        case Place::kProfiles:
        case Place::kOptions:
        case Place::kStartOfDay: return {place_};
        case Place::kPausedDay: return {Place::kStartOfDay, Place::kBusyDay, place_};
        default: return {Place::kStartOfDay, place_};
        }
    }

    // From the screen before, the report that leads to the place, then frames until it shows.
    bool GoTo(Place place) {
        switch (place) {
        case Place::kProfiles: game_->Report(game_->mainMenuWindow_, WindowResult::GoToProfiles); break;
        case Place::kOptions: game_->Report(game_->mainMenuWindow_, WindowResult::GoToOptions); break;
        case Place::kStartOfDay: game_->Report(game_->mainMenuWindow_, WindowResult::Play); break;
        case Place::kUpgrade: game_->Report(game_->startGameLogicWindow_, WindowResult::GoToUpgrade); break;
        case Place::kHouse: game_->Report(game_->startGameLogicWindow_, WindowResult::GoToHouse); break;
        case Place::kDayResults: game_->Report(game_->startGameLogicWindow_, WindowResult::GoToDayComplete); break;
        case Place::kFirstHint:
        case Place::kBusyDay: game_->Report(game_->startGameLogicWindow_, WindowResult::Play); break;
        case Place::kPausedDay: game_->Report(game_->gameLogicWindow_, WindowResult::Pause); break;
        case Place::kMainMenu:
        case Place::kComicFirstPage: break;
        }
        return RunUntil(place);
    }

    bool At(Place place) const {
        switch (place) {
        case Place::kMainMenu: return Shown(game_->mainMenuWindow_);
        case Place::kProfiles: return Shown(game_->profilesWindow_);
        case Place::kOptions: return Shown(game_->optionsWindow_);
        case Place::kStartOfDay: return Shown(game_->startGameLogicWindow_);
        case Place::kUpgrade: return Shown(game_->upgradeWindow_);
        case Place::kHouse:
            return dynamic_cast<Morvane::GUIHouseWindow&>(*game_->houseWindow_).GetRootWindow()->IsVisible();
        case Place::kDayResults: return Shown(game_->dayCompleteWindow_);
        case Place::kFirstHint: {
            const GameFramework::Tutorial& tutorial = *game_->GetTutorial();
            return tutorial.IsActive() && tutorial.GetHint() == 1 && tutorial.GetElapsed() > 1.0f;
        }
        case Place::kBusyDay: return Day() != nullptr;
        case Place::kComicFirstPage: return WaitsOnFirstPage(game_->introductionWindow_);
        case Place::kPausedDay: return Shown(game_->gameLogicPauseWindow_);
        }
        return false;
    }
    Morvane::GameLogic* Day() const { return static_cast<Morvane::GameLogic*>(game_->GetGameLogic()); }

    // Frames until the place shows (at most a minute of game time), then a second more,
    // so that fades have ended.
    bool RunUntil(Place place) {
        for (int frame = 0; !At(place); ++frame) {
            if (frame == 3000) return false;
            Frame();
        }
        for (int frame = 0; frame < 50; ++frame) Frame();
        return At(place);
    }

    // Customers come at once until every place is taken and each has walked in; foods
    // start flying.
    bool MakeBusy() {
        Morvane::CustomerManager& customers = *Day()->GetCustomerManager();
        for (int frame = 0; frame < 3000; ++frame) {
            customers.SetTimeToNextCustomer(-1.0f);
            Frame();
            if (Busy()) break;
        }
        Morvane::GameData& data = *Day()->GetGameData();
        for (std::size_t i = 0; i < kFlyingFoods && i < data.GetFoods().size(); ++i) {
            auto food = std::make_unique<Morvane::Food>(&data, Day()->GetDayWindow());
            food->BuildRecipe(data.GetFoods()[i * data.GetFoods().size() / kFlyingFoods]->name);
            food->SetPosition({100.0f + 100.0f * float(i), 120.0f});
            flyingFoods_.push_back(std::move(food));
        }
        KeepFoodsFlying();
        return Busy();
    }
    // A customer waiting at every place.
    bool Busy() const {
        const auto& customers = Day()->GetCustomerManager()->GetCustomers();
        if (customers.size() != Day()->GetGameData()->GetCustomerPlaceCount()) return false;
        for (const auto& customer : customers)
            if (customer->GetState() != Morvane::kWaiting) return false;
        return true;
    }
    // A food that has landed takes off again, to the other side of the room.
    void KeepFoodsFlying() {
        for (const auto& food : flyingFoods_) {
            if (food->IsFlying()) continue;
            const Vantor::Vector2 at = food->GetPosition();
            food->MoveTo({800.0f - at.x, at.y < 300.0f ? 480.0f : 120.0f});
        }
    }

    void TestBody() override {}

    Place place_;
    bool reached_ = false;
    std::vector<std::unique_ptr<Morvane::Food>> flyingFoods_;
};

std::string RasteriserThreads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return std::string("LP_NUM_THREADS=") + (threads ? threads : "unset");
}

bool HasDataSet(benchmark::State& state) {
    if (std::filesystem::is_directory(MORVANE_DATA_SET_FOLDER)) return true;
    state.SkipWithError("make_data has not built " MORVANE_DATA_SET_FOLDER);
    return false;
}

// Runs the benchmark's frames and reports them under the name: the counters of the
// file's comment, and the fill and memory reports when asked.
void MeasureFrames(benchmark::State& state, const std::function<void()>& frame, const std::string& name) {
    double cpu = 0;
    const double processStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        const double start = ThreadCpuMilliseconds();
        frame();
        cpu += ThreadCpuMilliseconds() - start;
    }
    state.counters["all_cpu_ms"] = (ProcessCpuMilliseconds() - processStart) / double(state.iterations());
    benchsupport::ReportFramesPerSecond(state);
    state.counters["main_cpu_ms"] = cpu / double(state.iterations());
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    const benchsupport::FillReport fill = benchsupport::FillReport::OfLastPass();
    fill.Count(state);
    if (std::getenv("MORVANE_FILL_REPORT")) fill.Print(std::cout, name);
    if (std::getenv("MORVANE_MEMORY_REPORT")) benchsupport::MemoryReport::OfNow().Print(std::cout, name);
    state.SetLabel(name + " " + RasteriserThreads());
}

void BM_GameFrameSdl(benchmark::State& state) {
    if (!benchsupport::NeedsSdl(state) || !HasDataSet(state)) return;
    const auto place = static_cast<Place>(state.range(0));
    GameWalk game(place, Timing::kEveryFrameAtOnce);
    if (!game.Reached()) {
        state.SkipWithError("the game did not get there");
        return;
    }
    MeasureFrames(state, [&] { game.Frame(); }, kPlaceNames[state.range(0)]);
    if (const char* folder = std::getenv("MORVANE_CAPTURE_FOLDER")) game.CaptureNextFrame(folder);
}
// Each place by its number (Place). A fixed count of frames, so that each place is
// walked to once a repetition.
BENCHMARK(BM_GameFrameSdl)
    ->DenseRange(0, static_cast<int>(Place::kPausedDay))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);

// A first run's game walked as a new player goes, on the virtual clock: the logos, the
// comic read through, the loading, up to the welcome window.
class FirstStart : public gameobjecttest::GameObjectSdlFixture {
public:
    FirstStart() {
        SetUp();
        WriteSettings("v_fullscreen 0\nv_vsync 0\n");
        gameobjecttest::GameProbe& game = MakeGame();
        e2e::GameWalk walk(game);
        reached_ = game.introductionWindow_ &&
                   walk.ThroughComic(
                       *game.introductionWindow_,
                       [&] { return game.gameLoadingWindow_->GetSource() == GameFramework::WindowId::Introduction; },
                       [](const std::string&) {}) &&
                   walk.Until([&] { return Shown(game.welcomeWindow_); }, 5000);
    }
    ~FirstStart() override { TearDown(); }

    bool Reached() const { return reached_; }
    void Frame() {
        platform::seam::AdvanceVirtualTime(kFrameMicroseconds);
        game_->Frame();
    }

private:
    void TestBody() override {}

    bool reached_ = false;
};

void BM_FirstStartSdl(benchmark::State& state) {
    if (!benchsupport::NeedsSdl(state) || !HasDataSet(state)) return;
    FirstStart game;
    if (!game.Reached()) {
        state.SkipWithError("the first start did not reach the welcome window");
        return;
    }
    MeasureFrames(state, [&] { game.Frame(); }, "first_start");
}
BENCHMARK(BM_FirstStartSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// A screen left alone as a player's game runs it, on the real clock with vertical sync:
// "cores" is the CPU time of every thread over the real time, the share of a core the
// idle screen takes.
void MeasureIdle(benchmark::State& state, Place place) {
    if (!benchsupport::NeedsSdl(state) || !HasDataSet(state)) return;
    GameWalk game(place, Timing::kAsPlayed);
    if (!game.Reached()) {
        state.SkipWithError("the game did not get there");
        return;
    }
    const double processStart = ProcessCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) game.Frame();
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["cores"] = (ProcessCpuMilliseconds() - processStart) / wall;
    benchsupport::ReportFramesPerSecond(state);
    state.SetLabel(RasteriserThreads());
}

void BM_IdleMainMenuSdl(benchmark::State& state) { MeasureIdle(state, Place::kMainMenu); }
BENCHMARK(BM_IdleMainMenuSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// The start-of-day window, and a day paused under its pause window.
void BM_IdleStartOfDaySdl(benchmark::State& state) { MeasureIdle(state, Place::kStartOfDay); }
BENCHMARK(BM_IdleStartOfDaySdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
void BM_IdlePausedDaySdl(benchmark::State& state) { MeasureIdle(state, Place::kPausedDay); }
BENCHMARK(BM_IdlePausedDaySdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// On a first start, waiting for the press that turns the comic's first page.
void BM_IdleComicFirstPageSdl(benchmark::State& state) { MeasureIdle(state, Place::kComicFirstPage); }
BENCHMARK(BM_IdleComicFirstPageSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
