// The developer console in a whole engine on the headless backend, as the framework makes
// it (title, font, '_', ']', '^', "~", 0.95, 308, 1000) on a GUI screen of 800 x 600 units:
// its variables, the slide, the log in colour, typed lines run through the configuration,
// the history, name completion, scrolling, what it draws, and its place in the engine's
// frame and end. Keys and text are injected into the engine's window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/kernel/Config.h"
#include "engine/kernel/Console.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "platform/WinUser.h"
#include "platform/WinUserSeams.h"
#include "tests/engine/kernel/ConsoleTestSupport.h"

namespace {

using consoletest::ConsoleEngineTest;
using Vantor::Config;
using Vantor::Console;
using Vantor::ConsoleState;
using Vantor::GUIManager;
using Vantor::MessageManager;

using consoletest::Pieces;

// ----- Variables and construction ---------------------------------------------------------

TEST_F(ConsoleEngineTest, TheVariablesDefaultToTheArgumentsAndOnlySayIsNotSaved) {
    MakeEngine();
    const Config& config = *Config::Instance();
    // Defaults are stored as text with four decimals and match the framework's arguments 0.95, 308
    // and 1000, with "~" as the toggle key; "say" has an empty default.
    EXPECT_EQ(config.GetDefaultText("ui_console_alpha"), "0.9500");
    EXPECT_EQ(config.GetDefaultText("ui_console_size"), "308.0000");
    EXPECT_EQ(config.GetDefaultText("ui_console_speed"), "1000.0000");
    EXPECT_EQ(config.GetDefaultText("ui_console_key"), "~");
    EXPECT_EQ(config.GetDefaultText("say"), "");
    // Saving writes the values with six decimals, so the checks look for "0.950000" and not the
    // default's "0.9500"; "say" must not appear anywhere in the written file.
    Config::Instance()->Save();
    const std::string ini = home_.ReadIni();
    EXPECT_NE(ini.find("ui_console_alpha 0.950000"), std::string::npos);
    EXPECT_NE(ini.find("ui_console_key ~"), std::string::npos);
    EXPECT_EQ(ini.find("say"), std::string::npos);
}

TEST_F(ConsoleEngineTest, IniValuesReachTheConsoleThroughThePendingLines) {
    // The .ini file is written before the engine exists, so the console has to take these values
    // when it is made rather than through a later typed line.
    home_.WriteIni("ui_console_size 200\nui_console_key F2\n");
    MakeEngine();
    // F2 only opens the console because the .ini replaced the "~" key. With a reach of 200 the
    // console rests at 600 - 200 = 400; at 20 units a frame that takes 10 frames, well within 30.
    PressKey(VK_F2);
    RunFrames(30);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Open);
    EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, 400.0f);
}

TEST_F(ConsoleEngineTest, ANewConsoleHangsClosedAndHiddenAboveTheScreen) {
    MakeEngine();
    // Before any key is pressed, the window carries no flag but kTopLayer, so it is not shown, and
    // it sits at y 600, the screen's height.
    const Vantor::GUIWindow& window = *TheConsole().GetWindow();
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closed);
    EXPECT_EQ(window.GetFlags(), Vantor::GUIWindow::kTopLayer);
    EXPECT_FLOAT_EQ(window.GetPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(window.GetSize().x, 800.0f);
    EXPECT_FLOAT_EQ(window.GetSize().y, 600.0f);
    const Vantor::GUIEditBox& box = *TheConsole().GetEditBox();
    EXPECT_EQ(box.GetParent(), &window);
    // The prompt "]" is half the font's size of 16 wide; the box sits one line up.
    EXPECT_FLOAT_EQ(box.GetPosition().x, 8.0f);
    // 16 x 1.2 = 19.2 is one line of text and 16 x 0.2 = 3.2 the gap, giving 22.4; the drawing
    // tests below use the same 3.2 and 19.2.
    EXPECT_FLOAT_EQ(box.GetPosition().y, 16.0f * 1.2f + 16.0f * 0.2f);
}

// ----- The slide ---------------------------------------------------------------------------

TEST_F(ConsoleEngineTest, SlidesInWithinAbout031SecondsAndRestsAt292) {
    MakeEngine();
    // Frames last 0.02 s and the speed is 1000, so each frame moves the window 20 units: the
    // toggle's frame reaches 580, and 14 more reach 600 - 15 x 20 = 300 at 0.30 s.
    PressKey(VK_OEM_3);  // 0.02 s of slide in the toggle's frame
    RunFrames(14);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Opening) << "0.30 s";
    EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, 300.0f);
    // The next step would reach 280, but it stops at 600 - 308 = 292, and only at that point does
    // the state become Open and the edit box take input.
    RunFrames(1);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Open) << "0.32 s";
    EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, 292.0f);
    EXPECT_TRUE(TheConsole().GetEditBox()->inputOn);
}

TEST_F(ConsoleEngineTest, TheToggleWhileSlidingOutSendsItBackInFromWhereItIs) {
    MakeEngine();
    OpenConsole();
    // Closing starts from 292: the toggle's frame gives 312 and four more frames give 392, and the
    // edit box stops taking input as soon as closing begins.
    PressKey(VK_OEM_3);
    RunFrames(4);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closing);
    EXPECT_FALSE(TheConsole().GetEditBox()->inputOn);
    EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, 392.0f);
    // Pressing the toggle again reverses the slide at once from 392; its own frame moves the
    // window back up to 372.
    PressKey(VK_OEM_3);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Opening);
    EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, 372.0f);
    // Five frames of 20 units from 372 would reach 272, so the window stops at 292 and the state
    // is Open.
    RunFrames(5);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Open);
    EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, 292.0f);
}

TEST_F(ConsoleEngineTest, SlidingOutEndsHiddenAboveTheScreenWithTheViewAtTheNewest) {
    MakeEngine();
    OpenConsole();
    // Each Page Up scrolls the view back, so after two presses the scroll is above 0 before the
    // console closes.
    PressKey(VK_PRIOR);
    PressKey(VK_PRIOR);
    ASSERT_GT(TheConsole().GetScroll(), 0);
    PressKey(VK_OEM_3);
    // Sliding 308 units back at 20 a frame takes 16 frames, so 20 frames are enough for the
    // console to finish closing.
    RunFrames(20);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closed);
    EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, 600.0f);
    EXPECT_EQ(TheConsole().GetWindow()->GetFlags() & Vantor::GUIWindow::kShown, 0u);
    EXPECT_EQ(TheConsole().GetScroll(), 0);
}

TEST_F(ConsoleEngineTest, OpeningClearsTheEditBoxAndDisablingCloses) {
    MakeEngine();
    OpenConsole();
    Type(L"abc");
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"abc");
    // Disabling starts the close with no frame run, and the state is Closing right after the call.
    TheConsole().SetEnabled(false);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closing);
    RunFrames(20);
    // After the 20 frames the console is closed; a toggle press while disabled leaves it Closed.
    PressKey(VK_OEM_3);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closed) << "the toggle key does not work while disabled";
    TheConsole().SetEnabled(true);
    // Once the console is enabled again the toggle opens it, and opening clears the "abc" typed
    // before.
    PressKey(VK_OEM_3);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Opening);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"");
}

// Values from the .ini file or typed in that would keep the console from showing,
// opening or closing are stored within what it works with (an opacity from 0.01 to 1, a
// reach from 1 unit to the screen's height), one that is no number as the default, each
// with a warning naming the variable.
TEST_F(ConsoleEngineTest, BadValuesAreKeptWithinWhatTheConsoleWorksWith) {
    struct Case {
        std::string line;
        const char* variable;
        const char* stored;
        float restingY;
        float alpha;
    };
    const Case cases[] = {
        {"ui_console_size 5000", "ui_console_size", "600.000000", 0.0f, 0.95f},
        {"ui_console_size 1e30", "ui_console_size", "600.000000", 0.0f, 0.95f},
        {"ui_console_size -3", "ui_console_size", "1.000000", 599.0f, 0.95f},
        {"ui_console_size -1e30", "ui_console_size", "1.000000", 599.0f, 0.95f},
        {"ui_console_size 0", "ui_console_size", "1.000000", 599.0f, 0.95f},
        {"ui_console_size nan", "ui_console_size", "308.000000", 292.0f, 0.95f},
        {"ui_console_alpha 7", "ui_console_alpha", "1.000000", 292.0f, 1.0f},
        {"ui_console_alpha -1", "ui_console_alpha", "0.010000", 292.0f, 0.01f},
        {"ui_console_alpha 0", "ui_console_alpha", "0.010000", 292.0f, 0.01f},
        {"ui_console_alpha nan", "ui_console_alpha", "0.950000", 292.0f, 0.95f},
    };
    MakeEngine();
    Config& config = *Config::Instance();
    for (const Case& c : cases) {
        // Both variables are reset and old messages cleared in every round, so each line produces
        // exactly one warning and starts from the defaults.
        config.ResetVariable("ui_console_size");
        config.ResetVariable("ui_console_alpha");
        MessageManager::Instance()->ClearMessages();
        config.ExecuteLine(c.line);
        EXPECT_EQ(config.GetValueText(c.variable), c.stored) << c.line;
        const std::vector<std::string> warnings = enginetest::TakeWarnings(*MessageManager::Instance());
        ASSERT_EQ(warnings.size(), 1u) << c.line;
        EXPECT_TRUE(warnings[0].starts_with("\"" + std::string(c.variable) + "\" value")) << warnings[0];
        // Frames of 0.1 s move the window 100 units at the default speed, so 8 frames cover even a
        // reach of 600 in both directions. A reach of 600 rests at y 0, a reach of 1 rests at 599,
        // and "nan" falls back to 308, which rests at 292.
        PressKey(VK_OEM_3);
        RunFrames(8, 100000);
        ASSERT_EQ(TheConsole().GetState(), ConsoleState::Open) << c.line;
        EXPECT_FLOAT_EQ(TheConsole().GetWindow()->GetPosition().y, c.restingY) << c.line;
        EXPECT_NEAR(TheConsole().GetWindow()->GetAlpha(), c.alpha, 0.003f) << c.line;
        PressKey(VK_OEM_3);
        RunFrames(8, 100000);
        ASSERT_EQ(TheConsole().GetState(), ConsoleState::Closed) << c.line;
    }
}

// Frames of 0.1 s: the first one slides the console in by a tenth of its speed.
TEST_F(ConsoleEngineTest, ASpeedBelowOneUnitASecondIsStoredAsOne) {
    struct Case {
        const char* line;
        const char* stored;
        float firstY;
    };
    const Case cases[] = {
        {"ui_console_speed 0", "1.000000", 599.9f},
        {"ui_console_speed -50", "1.000000", 599.9f},
        {"ui_console_speed -1e30", "1.000000", 599.9f},
        {"ui_console_speed nan", "1000.000000", 500.0f},
    };
    MakeEngine();
    for (const Case& c : cases) {
        // Each case sets the speed itself, so the value left by the case before it does not carry
        // over.
        Config::Instance()->ExecuteLine(c.line);
        EXPECT_EQ(Config::Instance()->GetValueText("ui_console_speed"), c.stored) << c.line;
        TheConsole().Open();
        // One frame of 0.1 s at speed 1 moves 0.1 units to 599.9; "nan" keeps 1000 and moves 100
        // units to 500.
        RunFrames(1, 100000);
        EXPECT_NEAR(TheConsole().GetWindow()->GetPosition().y, c.firstY, 1e-3f) << c.line;
        // Two frames of 0.1 s are enough to close from either position: 0.1 units at speed 1, or
        // 100 units at speed 1000.
        TheConsole().Close();
        RunFrames(2, 100000);
        EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closed) << c.line;
    }
}

// ----- The log -----------------------------------------------------------------------------

TEST_F(ConsoleEngineTest, EveryMessageIsShownInItsKindsColourEvenWhileClosed) {
    MakeEngine();
    RunFrames(1);
    // The count is taken after a first frame, so lines logged while the engine starts are left out
    // of the pieces compared below.
    const std::size_t from = TheConsole().GetLines().size();
    MessageManager& log = *MessageManager::Instance();
    log.PrintMessage("plain");
    log.PrintHighlight("high");
    log.PrintWarning("warn");
    log.PrintError("bad");
    RunFrames(1);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closed);
    // A warning is shown as "Warning: " plus the text plus "!" in grey, with an empty grey row
    // before and after it; an error gets the same treatment in red with "Error: ". Plain text is
    // white and highlights are green.
    EXPECT_EQ(PiecesSince(from), (Pieces{"white:plain\n", "green:high\n", "grey:\n", "grey:Warning: warn!\n",
                                         "grey:\n", "red:\n", "red:Error: bad!\n", "red:\n"}));
    OpenConsole();
    EXPECT_TRUE(Drawn(L"Error: bad!\n")) << "a message logged while closed shows when it opens";
}

TEST_F(ConsoleEngineTest, AMessageWithoutALineBreakIsContinuedOnTheSameRow) {
    MakeEngine();
    OpenConsole();
    const std::size_t from = TheConsole().GetLines().size();
    // With line breaks off, "abc" leaves its row open, so "de\n" continues the same row instead of
    // starting a new one.
    MessageManager::Instance()->SetLineBreaks(false);
    MessageManager::Instance()->PrintMessage("abc");
    MessageManager::Instance()->SetLineBreaks(true);
    MessageManager::Instance()->PrintMessage("de");
    BeginFrame();
    EXPECT_EQ(PiecesSince(from), (Pieces{"white:abc", "white:de\n"}));
    const Vantor::TextPrint* first = FindPrint(L"abc");
    const Vantor::TextPrint* second = FindPrint(L"de\n");
    ASSERT_TRUE(first && second);
    EXPECT_FLOAT_EQ(second->position.y, first->position.y);
    // The second piece starts where the first ends: three characters at 8 units each.
    EXPECT_FLOAT_EQ(second->position.x, first->position.x + 3 * 8.0f);
    EndFrame();
}

// ----- Typed lines -------------------------------------------------------------------------

TEST_F(ConsoleEngineTest, ASetVariableIsEchoedInBlueWithNothingElse) {
    MakeEngine();
    OpenConsole();
    ASSERT_TRUE(Config::Instance()->values.vsync);
    const std::size_t from = TheConsole().GetLines().size();
    Run(L"v_vsync 0");
    EXPECT_FALSE(Config::Instance()->values.vsync);
    // The echo is the prompt "]" followed by the line with a backslash put in front; the history
    // keeps that backslashed form.
    EXPECT_EQ(PiecesSince(from), (Pieces{"blue:]\\v_vsync 0\n"}));
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"");
    EXPECT_EQ(TheConsole().GetHistory(), (std::vector<std::wstring>{L"\\v_vsync 0"}));
}

TEST_F(ConsoleEngineTest, ALoneBackslashDoesNothingAndTwoClearTheBoxWithoutHistory) {
    MakeEngine();
    OpenConsole();
    const std::size_t from = TheConsole().GetLines().size();
    // A lone backslash is neither run nor cleared and stays in the box. The second one typed makes
    // "\\", which Return clears without logging anything or adding it to the history.
    Run(L"\\");
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\");
    Type(L"\\");
    PressKey(VK_RETURN);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"");
    EXPECT_TRUE(TheConsole().GetHistory().empty());
    EXPECT_TRUE(PiecesSince(from).empty());
    PressKey(VK_RETURN);
    EXPECT_TRUE(PiecesSince(from).empty()) << "an empty line does nothing";
}

TEST_F(ConsoleEngineTest, ExitEndsTheMainLoopAfterTheFrame) {
    MakeEngine();
    OpenConsole();
    Type(L"exit");
    EXPECT_FALSE(engine_->IsExitRequested());
    // The key is only injected here, so the line runs in the next frame's start and not right
    // away.
    platform::seam::InjectKeyDown(VK_RETURN);
    platform::seam::InjectKeyUp(VK_RETURN);
    BeginFrame();
    EXPECT_TRUE(engine_->IsExitRequested()) << "issued in the frame start";
    EndFrame();
    // The exit request is still set after the frame ends, so the main loop can stop once the frame
    // is over.
    EXPECT_TRUE(engine_->IsExitRequested());
    EXPECT_TRUE(enginetest::Logged("\nExiting...\n\n"));
}

TEST_F(ConsoleEngineTest, ResultsArePrintedInWords) {
    MakeEngine();
    OpenConsole();
    // d_fixed is registered read only, so setting it must give the read-only message and nothing
    // else.
    Config::Instance()->RegisterVariable("d_fixed", Vantor::ConfigVariableType::Int, true, false, &readOnly_, "3",
                                         false);
    struct Case {
        std::wstring line;
        Pieces pieces;
    };
    // An unknown name is reported lower-cased, a bare name prints its value and its default, and
    // "say" without text only echoes. Each case counts only the pieces added since it started.
    const Case cases[] = {
        {L"say hello there",
         {"blue:]\\say hello there\n", "white:Tobbin: \"", "green:hello there", "white:\"\n"}},
        {L"Foo_Bar 1", {"blue:]\\Foo_Bar 1\n", "white:Unknown command \"foo_bar\"\n"}},
        {L"V_Gamma", {"blue:]\\V_Gamma\n", "white:\"v_gamma\" is \"1.000000\", default is \"1.0\"\n"}},
        {L"say", {"blue:]\\say\n"}},
        {L"d_fixed 4", {"blue:]\\d_fixed 4\n", "white:\"d_fixed\" is read only\n"}},
    };
    for (const Case& c : cases) {
        const std::size_t from = TheConsole().GetLines().size();
        Run(c.line);
        EXPECT_EQ(PiecesSince(from), c.pieces) << Vantor::ToNarrow(c.line);
    }
}

TEST_F(ConsoleEngineTest, TabListsTheEngineVideoVariablesAndCompletesAUniqueBeginning) {
    MakeEngine();
    OpenConsole();
    const std::size_t from = TheConsole().GetLines().size();
    Type(L"V_");
    PressKey(VK_TAB);
    // Tab lists every name that starts with the typed text, lower-cased, behind a backslash and
    // indented by four spaces, and puts the lower-cased text back in the box.
    EXPECT_EQ(PiecesSince(from),
              (Pieces{"blue:\\v_\n", "white:    \\v_brightness\n", "white:    \\v_contrast\n",
                      "white:    \\v_fullscreen\n", "white:    \\v_gamma\n", "white:    \\v_mode\n",
                      "white:    \\v_vsync\n", "white:    \\v_window_change_mode\n"}));
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\v_");

    Type(L"f");
    PressKey(VK_TAB);
    // Only one name starts with "v_f", so it is completed in full and followed by a space ready
    // for a value.
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\v_fullscreen ");

    struct Case {
        std::wstring typed;
        std::wstring completed;
    };
    const Case cases[] = {
        // Several names whose common beginning is the text, or longer.
        {L"ui_console_s", L"\\ui_console_s"},
        {L"ui_c", L"\\ui_console_"},
        // No name: the text lower-cased behind a backslash.
        {L"Zz", L"\\zz"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        // Escape empties the box, so each case completes only its own typed text.
        PressKey(VK_ESCAPE);
        Type(c.typed);
        PressKey(VK_TAB);
        EXPECT_EQ(TheConsole().GetEditBox()->GetText(), c.completed) << Vantor::ToNarrow(c.typed);
    }
}

TEST_F(ConsoleEngineTest, TheArrowKeysWalkTheHistory) {
    MakeEngine();
    OpenConsole();
    // Up with nothing in the history leaves the box unchanged.
    PressKey(VK_UP);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"") << "an empty history";
    Run(L"v_gamma");
    Run(L"\\v_contrast");
    // Up walks from the newest line back, showing the typed "v_gamma" in its stored backslashed
    // form, and stops at the oldest.
    PressKey(VK_UP);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\v_contrast");
    PressKey(VK_UP);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\v_gamma");
    PressKey(VK_UP);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\v_gamma") << "the oldest stays";
    PressKey(VK_DOWN);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\v_contrast");
    // Down past the newest clears the box; down when no history entry is shown changes nothing.
    PressKey(VK_DOWN);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"") << "down from the newest clears";
    Type(L"ab");
    PressKey(VK_DOWN);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"ab") << "down at the end does nothing";
}

TEST_F(ConsoleEngineTest, CharactersWithTheCodesOfKeysAreTypedAndTheKeysStillAct) {
    MakeEngine();
    OpenConsole();
    Run(L"v_gamma");
    // The codes of Page Up, Down, Up and Page Down.
    Type(L"!(&\"");
    // As text these characters are only typed: the scroll stays 0 and the history is not walked,
    // while the real keys below still act.
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"!(&\"");
    EXPECT_EQ(TheConsole().GetScroll(), 0);
    PressKey(VK_UP);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"\\v_gamma");
    PressKey(VK_PRIOR);
    EXPECT_EQ(TheConsole().GetScroll(), 1);
}

TEST_F(ConsoleEngineTest, TheToggleKeysCharacterNeverReachesTheEditBox) {
    MakeEngine();
    OpenConsole();
    Type(L"ab");
    // The key and its character arrive in the same frame, so the box keeps "ab" and the console
    // starts to close.
    platform::seam::InjectKeyDown(VK_OEM_3);
    platform::seam::InjectText(L"`");
    platform::seam::InjectKeyUp(VK_OEM_3);
    RunFrames(1);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closing);
    EXPECT_EQ(TheConsole().GetEditBox()->GetText(), L"ab");
}

// ----- Drawing -------------------------------------------------------------------------------

TEST_F(ConsoleEngineTest, DrawsTheTitleThePromptAndTheRowsFromTheNewestUp) {
    MakeEngine();
    OpenConsole();
    MessageManager::Instance()->PrintMessage("one");
    MessageManager::Instance()->PrintHighlight("two");
    RunFrames(1);
    BeginFrame();
    const float gap = 3.2f;
    const float line = 19.2f;
    const Vantor::GUIWindow& window = *TheConsole().GetWindow();
    // Prints 0 and 1 are the title and the prompt, and the rows come after them.
    ASSERT_GE(window.GetPrintCount(), 4);
    // The title's blanks end it near the right edge: 8 units a character, 800 wide.
    const std::wstring& title = window.GetTextPrint(0).text;
    EXPECT_TRUE(title.ends_with(L"Console Test 1.02"));
    // 800 units at 8 a character make room for 100 characters, so the title is padded to exactly
    // 100.
    EXPECT_EQ(title.size(), 100u);
    EXPECT_FLOAT_EQ(window.GetTextPrint(0).position.y, gap);
    EXPECT_EQ(window.GetTextPrint(1).text, L"]");
    EXPECT_FLOAT_EQ(window.GetTextPrint(1).position.y, gap + line);
    // The open row (empty after "two\n") lies right above the prompt.
    const Vantor::TextPrint* two = FindPrint(L"two\n");
    const Vantor::TextPrint* one = FindPrint(L"one\n");
    ASSERT_TRUE(one && two);
    // Heights grow upwards: the prompt is at gap + line and the empty open row at gap + 2 lines,
    // so "two" is at gap + 3 lines and "one" above it.
    EXPECT_FLOAT_EQ(two->position.y, gap + 3 * line);
    EXPECT_FLOAT_EQ(one->position.y, gap + 4 * line);
    EXPECT_FALSE(FindPrint(std::wstring(100, L'^'))) << "no separator at the newest";
    EndFrame();
}

TEST_F(ConsoleEngineTest, ScrolledBackTheRowsStayAboveTheSeparator) {
    MakeEngine();
    OpenConsole();
    for (int i = 0; i < 30; ++i) MessageManager::Instance()->PrintMessage("row " + std::to_string(i));
    RunFrames(1);
    // Three Page Ups scroll back three rows, which skips the open row, "row 29" and "row 28".
    for (int page = 0; page < 3; ++page) PressKey(VK_PRIOR);
    BeginFrame();
    const float gap = 3.2f;
    const float line = 19.2f;
    const Vantor::TextPrint* separator = FindPrint(std::wstring(100, L'^'));
    ASSERT_TRUE(separator);
    // The separator takes the place of the newest row shown, right above the prompt.
    EXPECT_FLOAT_EQ(separator->position.y, gap + 2 * line);
    // Three rows back from the empty open row: "row 27" is the newest shown, above the separator.
    const Vantor::TextPrint* newest = FindPrint(L"row 27\n");
    ASSERT_TRUE(newest);
    EXPECT_FLOAT_EQ(newest->position.y, gap + 3 * line);
    EXPECT_FALSE(FindPrint(L"row 28\n"));
    EXPECT_FALSE(FindPrint(L"row 29\n"));
    // Rows go up to the first placed above the window's visible top less a row of text
    // (308 - 16): "row 14" at 60.8 + 13 x 19.2.
    const Vantor::TextPrint* top = FindPrint(L"row 14\n");
    ASSERT_TRUE(top);
    // The visible top is 308 - 16 = 292. "row 15" at 60.8 + 12 x 19.2 = 291.2 lies below it, and
    // "row 14" at 310.4 is the first row above it, so it is drawn whole and "row 13" is not drawn.
    EXPECT_FLOAT_EQ(top->position.y, gap + 3 * line + 13 * line);
    EXPECT_FALSE(FindPrint(L"row 13\n"));
    EndFrame();
}

TEST_F(ConsoleEngineTest, PageUpBeyondTheOldestRowIsCutAtTheNextFrame) {
    MakeEngine();
    OpenConsole();
    const int rows = ClosedRows();
    // Each press runs a frame that first cuts the scroll down to the closed rows and then adds
    // one, so the scroll ends at rows + 1.
    for (int i = 0; i < rows + 5; ++i) PressKey(VK_PRIOR);
    EXPECT_EQ(TheConsole().GetScroll(), rows + 1) << "the frame's press comes after its drawing";
    RunFrames(1);
    // The next frame's drawing cuts the scroll back to the number of closed rows, and Page Down
    // then takes one away.
    EXPECT_EQ(TheConsole().GetScroll(), rows);
    PressKey(VK_NEXT);
    EXPECT_EQ(TheConsole().GetScroll(), rows - 1);
}

// ----- The missing font ------------------------------------------------------------------------

TEST_F(ConsoleEngineTest, WithoutAFontTheConsoleLogsOneErrorAndStillWorks) {
    MakeEngine(false);
    const std::string error = "Error: The console has no font under the id 5, its texts are not drawn!";
    const std::string log = home_.ReadLog();
    EXPECT_NE(log.find(error), std::string::npos);
    // The first and last matches being at the same place shows the error was written only once.
    EXPECT_EQ(log.find(error), log.rfind(error)) << "one line";
    OpenConsole();
    // With no font the fallback size of 16 still places the box at 16 x 1.2 + 16 x 0.2 = 22.4.
    EXPECT_FLOAT_EQ(TheConsole().GetEditBox()->GetPosition().y, 16.0f * 1.4f) << "the fallback size";
    TheConsole().GetEditBox()->SetText(L"v_vsync 0");
    PressKey(VK_RETURN);
    EXPECT_FALSE(Config::Instance()->values.vsync);
    BeginFrame();
    // The window still records the title, prompt and rows, but the font manager ends up with no
    // instances, so nothing reaches the screen.
    EXPECT_GT(TheConsole().GetWindow()->GetPrintCount(), 2);
    EndFrame();
    EXPECT_TRUE(GUIManager::Instance()->GetFontManager()->GetInstances().empty()) << "nothing drawn";
    PressKey(VK_OEM_3);
    RunFrames(20);
    EXPECT_EQ(TheConsole().GetState(), ConsoleState::Closed);
}

// ----- The console in the engine ------------------------------------------------------------------

TEST_F(ConsoleEngineTest, TheEngineDeletesTheConsoleBeforeTheGUIManager) {
    MakeEngine();
    OpenConsole();
    // A console deleted after the GUI manager would give its elements back to a freed
    // manager, which the address sanitizer reports.
    engine_.reset();
}

TEST_F(ConsoleEngineTest, ADeletedConsoleLeavesNoHolderAndItsVariablesDetached) {
    MakeEngine();
    Config& config = *Config::Instance();
    ASSERT_EQ(config.ExecuteLine("ui_console_size 200"), Vantor::ConfigResult::Done);
    // Deleting the console clears both the singleton and the engine's pointer to it.
    delete Console::Instance();
    EXPECT_EQ(Console::Instance(), nullptr);
    EXPECT_EQ(engine_->GetConsole(), nullptr);
    // Reaching the deleted console's fields through its variables would be a use after
    // free, which the address sanitizer reports.
    EXPECT_EQ(config.ExecuteLine("ui_console_size 100"), Vantor::ConfigResult::Unknown);
    EXPECT_EQ(config.GetValueText("ui_console_size"), "200.000000");
    config.Save();
    EXPECT_NE(home_.ReadIni().find("ui_console_size 200.000000\r\n"), std::string::npos);
    engine_.reset();
}

TEST_F(ConsoleEngineTest, WithoutAConsoleTheFrameAndTheEndSkipIt) {
    // An earlier engine's console is gone with it: a later engine without one neither
    // updates nor deletes a console.
    MakeEngine();
    engine_.reset();
    ASSERT_EQ(Console::Instance(), nullptr);
    // This engine is built directly from the settings rather than through MakeEngine, so it has no
    // console. The toggle, the frames and the final reset must run without one.
    engine_ = std::make_unique<Vantor::Engine>(home_.Settings());
    PressKey(VK_OEM_3);
    RunFrames(2);
    engine_.reset();
}

}  // namespace
