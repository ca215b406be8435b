// The engine object on the headless backend: what it builds from the settings and the
// .ini file, the title with version, COM, the frame halves and the exit request, the
// order of creation and destruction with the holders emptied, and what a failed
// construction leaves behind.

#include "engine/kernel/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/kernel/Config.h"
#include "engine/kernel/FatalError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/TimerManager.h"
#include "engine/kernel/Window_WinOS.h"
#include "engine/render/CameraManager.h"
#include "engine/render/LightManager.h"
#include "engine/render/ModelManager.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderManager.h"
#include "engine/render/SpriteGroupManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundSystem.h"
#include "platform/Com.h"
#include "platform/FailureInjection.h"
#include "platform/WinTimers.h"
#include "platform/WinUser.h"
#include "platform/WinUserSeams.h"
#include "tests/engine/kernel/EngineTestSupport.h"

namespace {

using enginetest::Logged;
using Vantor::Engine;

// The fixture brings a fresh private home (home_), windowing seams reset before and after each
// test, injected failures cleared afterwards, and Position, which fails the test when a text is
// missing from the log.
class EngineTest : public enginetest::EngineObjectTest {
protected:
    // Valid only while an Engine lives: once it is gone the Window holder answers null (see the
    // holder test below), and this dereference would then crash.
    static Vantor::Window_WinOS& TheWindow() {
        return *static_cast<Vantor::Window_WinOS*>(Vantor::Window::Instance());
    }
};

// --- The title with version ---

struct TitleCase {
    const wchar_t* title;
    int version;
    const wchar_t* expected;
};

// The version counts hundredths and always shows two decimals: 102 gives "1.02", 5 gives "0.05",
// 1234 gives "12.34". An empty title is replaced by "Vantor 0.74" whatever version is passed (here
// 102).
TEST_F(EngineTest, TitleWithVersionNamesTheWindow) {
    const TitleCase cases[] = {
        {L"X", 102, L"X 1.02"}, {L"X", 100, L"X 1.00"}, {L"X", 74, L"X 0.74"},
        {L"X", 5, L"X 0.05"},   {L"X", 1234, L"X 12.34"}, {L"", 102, L"Vantor 0.74"},
    };
    for (const TitleCase& c : cases) {
        // Labels a failing case by its version; the two cases with version 102 share a label.
        SCOPED_TRACE(testing::Message() << c.version);
        Engine engine(home_.Settings(c.title, c.version));
        EXPECT_EQ(engine.GetTitleWithVersion(), c.expected);
        // Checks the title the window really carries through the windowing seam, not only the
        // engine's own string.
        EXPECT_EQ(platform::seam::InspectWindow(TheWindow().GetWindowHandle()).title, c.expected);
    }
}

// With the title and the log name both empty, the same fallback name gives the log file
// "Vantor.html" and its page title.
TEST_F(EngineTest, EmptyTitleAlsoNamesTheLog) {
    auto settings = home_.Settings(L"");
    settings.logName.clear();
    { Engine engine(settings); }
    EXPECT_NE(home_.folder.ReadFile("Vantor.html").find("<TITLE>Vantor Log</TITLE>"), std::string::npos);
}

// --- The window from the .ini file ---

struct IniModeCase {
    const char* ini;
    uint32_t width, height;
    bool fullScreen;
};

// Each case makes its own engine, so the window is measured fresh from the .ini text written just
// before it.
TEST_F(EngineTest, WindowTakesModeAndFullScreenFromTheIniFile) {
    // The renderer puts the window into the mode it chose: full screen is always the
    // desktop's (1280 x 1024 here).
    const IniModeCase cases[] = {
        {"v_mode 1024x768x32\nv_fullscreen 0\n", 1024, 768, false},
        {"v_mode 1024x768x32\nv_fullscreen 1\n", 1280, 1024, true},
        {"v_mode desktop\n", 1280, 1024, true},
    };
    for (const IniModeCase& c : cases) {
        SCOPED_TRACE(c.ini);
        home_.WriteIni(c.ini);
        auto settings = home_.Settings();
        // Forcing the settings to windowed leaves the .ini alone to decide; the third case shows
        // that "desktop" means full screen without any v_fullscreen line.
        settings.fullscreen = false;
        Engine engine(settings);
        EXPECT_EQ(TheWindow().GetWidth(), c.width);
        EXPECT_EQ(TheWindow().GetHeight(), c.height);
        EXPECT_EQ(TheWindow().IsFullScreen(), c.fullScreen);
    }
}

// Each bad v_mode must leave the config holding the default 800x600x32, give an 800 x 600 window
// and log exactly one warning naming the rejected text and the reason.
TEST_F(EngineTest, AModeThatCannotBeHadFallsBackToTheDefaultModeWithOneWarning) {
    const struct {
        const char* mode;
        const char* problem;
    } cases[] = {
        {"32767x32767x32", "cannot be had"}, {"800x70000x32", "cannot be had"},
        // Mended: these were taken without a word, "0x0x0" as a window of no size.
        {"abc", "is no display mode"}, {"0x0x0", "is no display mode"}, {"1024x768", "is no display mode"},
        {"1024x0x32", "is no display mode"}, {"800x600x32x", "is no display mode"},
        {"800x600x32abc", "is no display mode"}, {"+800x600x32", "is no display mode"},
        {"x600x32", "is no display mode"}, {"99999999999x600x32", "is no display mode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        home_.WriteIni("v_mode " + std::string(c.mode) + "\nv_fullscreen 0\n");
        Engine engine(home_.Settings());
        EXPECT_EQ(Vantor::Config::Instance()->values.mode, "800x600x32");
        EXPECT_EQ(TheWindow().GetWidth(), 800u);
        EXPECT_EQ(TheWindow().GetHeight(), 600u);
        // TakeWarnings clears the message list, so the one-element vector is compared against
        // everything warned during construction.
        EXPECT_EQ(enginetest::TakeWarnings(*Vantor::MessageManager::Instance()),
                  std::vector<std::string>{"Display mode \"" + std::string(c.mode) + "\" " + c.problem +
                                           ", the default mode \"800x600x32\" is used"});
    }
}

// Letter case is ignored when the mode is parsed, but the config keeps the text as written
// ("1024X768x32", not a lowered form).
TEST_F(EngineTest, AModeInEitherLetterCaseIsTakenWithoutAWord) {
    for (const char* mode : {"1024X768x32", "DeskTop"}) {
        SCOPED_TRACE(mode);
        home_.WriteIni("v_mode " + std::string(mode) + "\nv_fullscreen 0\n");
        Engine engine(home_.Settings());
        EXPECT_EQ(Vantor::Config::Instance()->values.mode, mode);
        EXPECT_TRUE(enginetest::TakeWarnings(*Vantor::MessageManager::Instance()).empty());
    }
}

// --- The configuration file at exit ---

TEST_F(EngineTest, IniFileIsLeftUntouchedUnlessSavingAtExitIsAsked) {
    // CRLF line endings and a comment line make any rewrite visible as a byte-for-byte difference.
    const std::string ini = "v_mode 1024x768x32\r\n// the player's own note\r\nv_vsync 0\r\n";
    home_.WriteIni(ini);
    {
        Engine engine(home_.Settings());
        engine.BeginFrame();
        engine.EndFrame();
    }
    // A full frame and a destruction without saveConfigAtExit must leave the file exactly as
    // written.
    EXPECT_EQ(home_.ReadIni(), ini);

    auto settings = home_.Settings();
    settings.saveConfigAtExit = true;
    { Engine engine(settings); }
    // Saving rewrites the file from the config's values: the comment line is lost, while the
    // settings it held survive.
    const std::string saved = home_.ReadIni();
    EXPECT_EQ(saved.find("// the player's own note"), std::string::npos);
    EXPECT_NE(saved.find("v_mode 1024x768x32"), std::string::npos);
    EXPECT_NE(saved.find("v_vsync 0"), std::string::npos);
}

// --- COM ---

TEST_F(EngineTest, ComIsReleasedOnlyWhenTheEngineInitialisedIt) {
    // Compared relative to the starting count, since COM may already be initialised when the test
    // begins.
    const int before = platform::seam::ComInitializationCount();
    {
        Engine engine(home_.Settings());
        EXPECT_EQ(platform::seam::ComInitializationCount(), before + 1);
    }
    EXPECT_EQ(platform::seam::ComInitializationCount(), before);

    // Initialised already by someone else: S_FALSE, and nothing to release.
    ASSERT_EQ(CoInitialize(nullptr), before == 0 ? S_OK : S_FALSE);
    // The engine's call is then made to report S_FALSE, so the engine must not call
    // CoUninitialize; the count must stay at the test's own +1.
    platform::seam::SetNextCoInitializeResult(S_FALSE);
    { Engine engine(home_.Settings()); }
    EXPECT_EQ(platform::seam::ComInitializationCount(), before + 1) << "CoUninitialize was called";
    // Undoes the test's own initialisation so later tests see the count they started with.
    CoUninitialize();
}

// --- Frames and the exit request ---

TEST_F(EngineTest, RequestExitIsSeenAtOnceAndLoggedAtTheFrameEnd) {
    Engine engine(home_.Settings());
    engine.BeginFrame();
    engine.EndFrame();
    EXPECT_FALSE(engine.IsExitRequested());
    EXPECT_FALSE(Logged("\nExiting...\n\n"));

    engine.BeginFrame();
    // The flag is set immediately, but the "Exiting..." message only appears once EndFrame runs;
    // Logged looks only at this frame's message list.
    engine.RequestExit();
    EXPECT_TRUE(engine.IsExitRequested());
    EXPECT_FALSE(Logged("\nExiting...\n\n"));
    engine.EndFrame();
    EXPECT_TRUE(Logged("\nExiting...\n\n"));
    EXPECT_TRUE(engine.IsExitRequested()) << "the request is one-way";
}

TEST_F(EngineTest, ClosingTheWindowEndsTheFrameLoop) {
    Engine engine(home_.Settings());
    Vantor::Window::Instance()->ChangeMode(800, 600, false);
    int frames = 0;
    // The 50-frame cap keeps the test from hanging if closing is never seen.
    while (!engine.IsExitRequested() && frames < 50) {
        engine.BeginFrame();
        engine.EndFrame();
        // The close request is posted after the third frame; the fourth frame handles it and sets
        // the exit flag, so the loop stops at frames == 4.
        if (++frames == 3) platform::seam::InjectCloseRequest(TheWindow().GetWindowHandle());
    }
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(Logged("\nExiting...\n\n"));
    // Closing only asks the engine to exit; the window handle stays valid until the Engine is
    // destroyed.
    EXPECT_TRUE(IsWindow(TheWindow().GetWindowHandle())) << "the window stays until the engine goes";
}

TEST_F(EngineTest, AltEnterRequestIsCarriedOutByTheFrameStart) {
    Engine engine(home_.Settings());
    // The engine starts windowed; the request is only recorded, and the next BeginFrame carries it
    // out, switching to full screen.
    Vantor::Window::Instance()->RequestModeChange();
    engine.BeginFrame();
    EXPECT_TRUE(Vantor::Config::Instance()->values.fullscreen);
    // The command is reset to 0 after being carried out, so the next frame does not switch back.
    EXPECT_EQ(Vantor::Config::Instance()->GetCommandState("v_window_change_mode"), 0);
    // The new full-screen value is written to game.ini straight away, even though saveConfigAtExit
    // is off.
    EXPECT_NE(home_.ReadIni().find("v_fullscreen 1"), std::string::npos);
}

// --- Creation and destruction order ---

TEST_F(EngineTest, ManagersAreDestroyedInReverseOrderWithTheLogLast) {
    auto settings = home_.Settings();
    // Without packs the file manager logs nothing at start, and there would be no marker for the
    // first manager.
    settings.usePacks = true;  // the file manager then logs its start
    { Engine engine(settings); }
    const std::string log = home_.ReadLog();
    const size_t files = Position(log, "Initialization of File Manager...");
    const size_t windowMade = Position(log, "Window creation:");
    const size_t windowGone = Position(log, "Window destroying:");
    const size_t windowReleased = Position(log, "...Unregistering class...");
    const size_t logEnd = Position(log, "Log end");
    EXPECT_LT(files, windowMade);
    EXPECT_LT(windowMade, windowGone);
    EXPECT_LT(windowGone, windowReleased);
    EXPECT_LT(windowReleased, logEnd);
    // The log must be closed properly: the HTML closing tag is the last text in the file.
    EXPECT_EQ(log.substr(log.size() - 7), "</HTML>");
    // No timer period stays active, so the timer manager's cleanup has run.
    EXPECT_TRUE(platform::seam::ActiveTimerPeriods().empty()) << "the timer manager was destroyed";
}

// Each manager's holder must be cleared when the engine goes, so no later code reaches a deleted
// manager.
TEST_F(EngineTest, EveryManagersHolderAnswersNullOnceTheEngineIsGone) {
    { Engine engine(home_.Settings()); }
    EXPECT_EQ(Vantor::MessageManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::FileManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::TimerManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::Config::Instance(), nullptr);
    EXPECT_EQ(Vantor::Window::Instance(), nullptr);
    EXPECT_EQ(Vantor::RenderSystem::Instance(), nullptr);
    EXPECT_EQ(Vantor::CameraManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::LightManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::ShaderManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::ModelManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::SpriteGroupManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::ParticleSystemManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::Controls::Instance(), nullptr);
    EXPECT_EQ(Vantor::SoundSystem::Instance(), nullptr);
    EXPECT_EQ(Vantor::SoundManager::Instance(), nullptr);
    EXPECT_EQ(Vantor::GUIManager::Instance(), nullptr);
}

// --- A failed construction ---

TEST_F(EngineTest, FailedConstructionDestroysWhatWasMadeAndReleasesCom) {
    const int comBefore = platform::seam::ComInitializationCount();
    const size_t periodsBefore = platform::seam::ActiveTimerPeriods().size();
    // The window is asked for full screen, and the first GetDC call is then made to fail, so
    // construction stops partway through.
    home_.WriteIni("v_fullscreen 1\n");
    platform::seam::FailNextCalls("GetDC", 1);
    try {
        Engine engine(home_.Settings());
        // Reached only if construction did not throw.
        ADD_FAILURE() << "no error";
    } catch (const Vantor::FatalError& error) {
        EXPECT_EQ(error.GetText(), "Failed to create a device context");
    }
    // Objects already made must be destroyed on the throw: COM is released and the timer periods
    // return to their earlier count.
    EXPECT_EQ(platform::seam::ComInitializationCount(), comBefore);
    EXPECT_EQ(platform::seam::ActiveTimerPeriods().size(), periodsBefore);
    const std::string log = home_.ReadLog();
    const size_t fatal = Position(log, "PROGRAM ABORTING: Failed to create a device context");
    const size_t released = Position(log, "...Releasing window...");
    const size_t logEnd = Position(log, "Log end");
    // The fatal message is logged first, then the window is released, and the log still ends
    // closed.
    EXPECT_LT(fatal, released);
    EXPECT_LT(released, logEnd);
    EXPECT_EQ(log.substr(log.size() - 7), "</HTML>");

    // Nothing of the full-screen window or its class was left: the next engine starts.
    EXPECT_NO_THROW({ Engine engine(home_.Settings()); });
}

}  // namespace
