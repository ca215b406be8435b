/*
 * Exercises Config through its public calls: the line executor and its result codes, number
 * parsing with ranges and warnings, registering outside variables and detaching them, the
 * frame-bound reset and change tracking, loading and saving the .ini file, and display-mode text.
 * The fixture makes a MessageManager and a FileManager and registers each as the instance before
 * making the Config, whose .ini file lives in a temporary folder. Registered variables point at
 * storage the test owns, which Config writes when lines, code or defaults set them. Warnings and
 * errors are read back from the log, and save failures are forced through the platform
 * failure-injection seam.
 */
#include "engine/kernel/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "platform/FailureInjection.h"
#include "platform/WinPaths.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tests/engine/kernel/FileTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using Vantor::Config;
using Vantor::ConfigResult;
using Vantor::ConfigVariableType;

// A log, a file manager over a temporary folder and a configuration whose .ini
// file is "game.ini" in that folder.
class ConfigTest : public testing::Test {
protected:
    // Each manager is registered before the next one is made, as the engine does.
    ConfigTest() {
        log_ = std::make_unique<Vantor::MessageManager>(L"Test", false, false, L"", L"");
        Vantor::MessageManager::Instance(log_.get());
        files_ = std::make_unique<Vantor::FileManager>(folderPath_, false, L"data", 0u);
        Vantor::FileManager::Instance(files_.get());
        config_ = MakeConfig();
    }
    // Clears injected failures so that a test stopped by a failed assertion inside a save loop
    // does not pass them on to the next test.
    ~ConfigTest() override { platform::seam::ClearInjectedFailures(); }

    // The defaults give the setup used throughout: mode 1024x768x32 neither forced nor forced full
    // screen, with the file named game.ini after "game".
    std::unique_ptr<Config> MakeConfig(bool forceMode = false, const std::string& mode = "1024x768x32",
                                       bool forceFullscreen = false, const std::wstring& name = L"game") {
        return std::make_unique<Config>(folderPath_, name, forceMode, mode, forceFullscreen, true);
    }

    // The names of the files in the folder, sorted.
    std::vector<std::string> FilesInFolder() const {
        // Used to show that a save leaves no temporary file beside game.ini. Sorting makes the
        // comparison independent of directory order.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // True when any logged message is an error, whatever its text.
    bool LoggedError() const {
        for (const auto* message : log_->GetMessages())
            if (message->kind == Vantor::MessageKind::Error) return true;
        return false;
    }

    testsupport::TempFolder folder_;
    std::wstring folderPath_ = platform::ToWindowsPath(folder_.Path().string());
    std::unique_ptr<Vantor::MessageManager> log_;
    std::unique_ptr<Vantor::FileManager> files_;
    std::unique_ptr<Config> config_;
};

// --- The line executor ---

struct LineCase {
    const char* line;
    ConfigResult result;
    // The name ExecuteLine writes back. It is compared for every result, Empty included, which
    // must write an empty name over "stale".
    const char* outName;
    const char* variable;  // checked when set
    // The text GetValueText must give after the line.
    const char* valueText;
};

TEST_F(ConfigTest, LineExecutorResults) {
    const LineCase cases[] = {
        {"", ConfigResult::Empty, "", nullptr, nullptr},
        {"   \t ", ConfigResult::Empty, "", nullptr, nullptr},
        {"\\\\\\", ConfigResult::Empty, "", nullptr, nullptr},
        {" \\ \\ ", ConfigResult::Empty, "", nullptr, nullptr},
        {"v_mode 1280x1024x32", ConfigResult::Done, "v_mode", "v_mode", "1280x1024x32"},
        {"\\v_mode 640x480x16", ConfigResult::Done, "v_mode", "v_mode", "640x480x16"},
        {"\\\\ V_MODE   800x600x16", ConfigResult::Done, "v_mode", "v_mode", "800x600x16"},
        {"v_mode  800x600x16", ConfigResult::Unknown, "v_mode800x600x16", "v_mode", "1024x768x32"},
        {"v_vsync\t0", ConfigResult::Done, "v_vsync", "v_vsync", "0"},
        {"v_mode 800x600x32\\\\ a note", ConfigResult::Done, "v_mode", "v_mode", "800x600x32"},
        {"v_mode 800x600x32 \\\\", ConfigResult::Done, "v_mode", "v_mode", "800x600x32"},
        {"v_mode data\\ui x", ConfigResult::Done, "v_mode", "v_mode", "data\\ui x"},
        {"v_mode \\\\note", ConfigResult::NoValue, "v_mode", "v_mode", "1024x768x32"},
        {"v_vsync", ConfigResult::NoValue, "v_vsync", "v_vsync", "1"},
        {"v_vsync yes", ConfigResult::Done, "v_vsync", "v_vsync", "0"},
        {"v_vsync -1", ConfigResult::Done, "v_vsync", "v_vsync", "1"},
        {"r_texture_anisotropy 8 levels", ConfigResult::Done, "r_texture_anisotropy", "r_texture_anisotropy", "8"},
        {"r_texture_anisotropy many", ConfigResult::Done, "r_texture_anisotropy", "r_texture_anisotropy", "1"},
        {"v_brightness 0.25", ConfigResult::Done, "v_brightness", "v_brightness", "0.250000"},
        {"g_unknown 5", ConfigResult::Unknown, "g_unknown", nullptr, nullptr},
    };
    // ResetAll returns every variable to its default, so each case's expected value depends only
    // on its own line.
    for (const LineCase& test : cases) {
        config_->ResetAll();
        std::string name = "stale";
        EXPECT_EQ(config_->ExecuteLine(test.line, &name), test.result) << test.line;
        EXPECT_EQ(name, test.outName) << test.line;
        if (test.variable) {
            EXPECT_EQ(config_->GetValueText(test.variable), test.valueText) << test.line;
        }
    }
}

// A command runs despite trailing text, and running it takes its state from 1 to 0. The third
// RegisterVariable argument, read-only, does not stop a command line from running.
TEST_F(ConfigTest, CommandIgnoresTrailingTextAndReadOnly) {
    config_->RegisterVariable("g_locked_command", ConfigVariableType::Command, true, false, nullptr, "", false);
    EXPECT_EQ(config_->GetCommandState("exit"), 1);
    EXPECT_EQ(config_->ExecuteLine("exit now, please"), ConfigResult::Done);
    EXPECT_EQ(config_->GetCommandState("exit"), 0);
    EXPECT_EQ(config_->ExecuteLine("g_locked_command"), ConfigResult::Done);
    EXPECT_EQ(config_->GetCommandState("g_locked_command"), 0);
}

// With the third argument set, a line that carries a value is refused with ReadOnly and the
// storage keeps 7, yet a bare name is still answered with NoValue.
TEST_F(ConfigTest, ReadOnlyVariableRefusesValuesButReportsMissingValue) {
    int32_t value = 0;
    config_->RegisterVariable("g_locked", ConfigVariableType::Int, true, true, &value, "7", false);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(config_->ExecuteLine("g_locked 9"), ConfigResult::ReadOnly);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(config_->ExecuteLine("g_locked"), ConfigResult::NoValue);
    // Code may still set it, and naming it directly resets it.
    config_->SetValueText("g_locked", "9");
    EXPECT_EQ(value, 9);
    config_->ResetVariable("g_locked");
    EXPECT_EQ(value, 7);
}

// --- Numbers and their ranges ---

constexpr const char* kFloatLimitText = "340282346638528859811704183484516925440.000000";

// Builds the exact warning expected for text that is no finite number. used is the default in its
// stored text form.
std::string NoNumber(const std::string& name, const std::string& text, const std::string& used) {
    return "\"" + name + "\" value \"" + text + "\" is no number, the default " + used + " is used";
}

// Builds the exact warning expected for a finite number outside the range. used is the nearest
// allowed value in its stored text form.
std::string OutOfRange(const std::string& name, const std::string& text, const std::string& used) {
    return "\"" + name + "\" value \"" + text + "\" lies outside the allowed range, " + used + " is used";
}

// A number that is not finite, or that lies outside what the variable's use allows,
// is never stored (nor saved) as given: the default or the nearest allowed value is,
// with one warning naming the variable. Values within are stored as they always were.
TEST_F(ConfigTest, NumbersOutsideTheirRangeTakeTheDefaultOrTheNearestValueWithOneWarning) {
    // g_volume is given the range 0 to 1. g_wide has no range, so only its float storage bounds
    // it.
    float volume = 0.0f;
    config_->RegisterVariable("g_volume", ConfigVariableType::Float, false, true, &volume, "0.5", false,
                              Vantor::ConfigRange{0.0, 1.0});
    float wide = 0.0f;
    config_->RegisterVariable("g_wide", ConfigVariableType::Float, false, true, &wide, "1.0", false);
    struct Case {
        const char* line;
        const char* variable;
        const char* stored;
        std::string warning;  // empty: none
    };
    // The built-in ranges can be read off these cases: anisotropy at least 1, v_gamma at least
    // 0.1, v_brightness at most 4, and v_contrast and the screenshot format at least 0. Unparsable
    // or non-finite text (abc, nan, -inf, 1e400) takes the default. A finite number outside the
    // range takes the nearest bound, so g_volume 1.0001 becomes 1.000000.
    const Case cases[] = {
        {"g_volume 0.25", "g_volume", "0.250000", ""},
        {"g_volume 1", "g_volume", "1.000000", ""},
        {"g_volume 0", "g_volume", "0.000000", ""},
        {"v_contrast 2.5", "v_contrast", "2.500000", ""},
        {"sc_take_screenshot_format 2", "sc_take_screenshot_format", "2", ""},
        {"r_texture_anisotropy 16", "r_texture_anisotropy", "16", ""},
        {"r_texture_anisotropy 8 levels", "r_texture_anisotropy", "8", ""},
        {"g_volume abc", "g_volume", "0.500000", NoNumber("g_volume", "abc", "0.500000")},
        {"g_volume nan", "g_volume", "0.500000", NoNumber("g_volume", "nan", "0.500000")},
        {"v_gamma nan", "v_gamma", "1.000000", NoNumber("v_gamma", "nan", "1.000000")},
        {"v_gamma -inf", "v_gamma", "1.000000", NoNumber("v_gamma", "-inf", "1.000000")},
        {"v_brightness 1e400", "v_brightness", "1.000000", NoNumber("v_brightness", "1e400", "1.000000")},
        {"r_texture_anisotropy many", "r_texture_anisotropy", "1", NoNumber("r_texture_anisotropy", "many", "1")},
        {"g_volume 999", "g_volume", "1.000000", OutOfRange("g_volume", "999", "1.000000")},
        {"g_volume -1e30", "g_volume", "0.000000", OutOfRange("g_volume", "-1e30", "0.000000")},
        {"g_volume 1.0001", "g_volume", "1.000000", OutOfRange("g_volume", "1.0001", "1.000000")},
        {"r_texture_anisotropy 0", "r_texture_anisotropy", "1", OutOfRange("r_texture_anisotropy", "0", "1")},
        {"r_texture_anisotropy -4", "r_texture_anisotropy", "1", OutOfRange("r_texture_anisotropy", "-4", "1")},
        {"v_brightness 1e30", "v_brightness", "4.000000", OutOfRange("v_brightness", "1e30", "4.000000")},
        {"v_contrast -1e30", "v_contrast", "0.000000", OutOfRange("v_contrast", "-1e30", "0.000000")},
        {"v_gamma 0", "v_gamma", "0.100000", OutOfRange("v_gamma", "0", "0.100000")},
        {"sc_take_screenshot_format -1", "sc_take_screenshot_format", "0",
         OutOfRange("sc_take_screenshot_format", "-1", "0")},
        // Beyond what the storage holds, whatever the use allows.
        {"g_wide 1e39", "g_wide", kFloatLimitText, OutOfRange("g_wide", "1e39", kFloatLimitText)},
        {"r_texture_anisotropy 99999999999", "r_texture_anisotropy", "2147483647",
         OutOfRange("r_texture_anisotropy", "99999999999", "2147483647")},
    };
    // Each case starts from defaults with a cleared log, so exactly the warnings of its own line
    // are compared.
    for (const Case& test : cases) {
        config_->ResetAll();
        log_->ClearMessages();
        // A line that was clamped or replaced by the default still reports Done.
        ASSERT_EQ(config_->ExecuteLine(test.line), ConfigResult::Done) << test.line;
        EXPECT_EQ(config_->GetValueText(test.variable), test.stored) << test.line;
        const std::vector<std::string> expected =
            test.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{test.warning};
        EXPECT_EQ(enginetest::TakeWarnings(*log_), expected) << test.line;
    }
}

// The file's lines, waiting ones too, code and a default go through the same check,
// so what is saved is what the variables use.
TEST_F(ConfigTest, EveryWayOfSettingANumberKeepsItWithinItsRange) {
    // v_gamma is built in, so its bad value warns during Load. g_volume is not registered yet, so
    // its line waits, and its 7 warns only when registration applies it, clamped to 1.
    folder_.WriteFile("game.ini", "v_gamma nan\r\ng_volume 7\r\n");
    config_->Load();
    EXPECT_EQ(enginetest::TakeWarnings(*log_), std::vector<std::string>{NoNumber("v_gamma", "nan", "1.000000")});

    float volume = 0.0f;
    config_->RegisterVariable("g_volume", ConfigVariableType::Float, false, true, &volume, "0.5", false,
                              Vantor::ConfigRange{0.0, 1.0});
    EXPECT_EQ(volume, 1.0f) << "the waiting line";
    // SetValueText finds the name in any letter case and clamps the value the same way, so -3
    // becomes 0.
    config_->SetValueText("G_Volume", "-3");
    EXPECT_EQ(volume, 0.0f) << "code";
    EXPECT_EQ(enginetest::TakeWarnings(*log_),
              (std::vector<std::string>{OutOfRange("g_volume", "7", "1.000000"),
                                        OutOfRange("g_volume", "-3", "0.000000")}));

    float alpha = 0.0f;
    // A default outside the range is clamped as well: 5 becomes 1, with its own warning.
    config_->RegisterVariable("g_alpha", ConfigVariableType::Float, false, true, &alpha, "5", false,
                              Vantor::ConfigRange{0.01, 1.0});
    EXPECT_EQ(alpha, 1.0f) << "the default";
    EXPECT_EQ(enginetest::TakeWarnings(*log_), std::vector<std::string>{OutOfRange("g_alpha", "5", "1.000000")});

    // The saved file carries the clamped values, not the texts that were given.
    config_->Save();
    const std::string saved = folder_.ReadFile("game.ini");
    for (const char* line : {"g_alpha 1.000000\r\n", "g_volume 0.000000\r\n", "v_gamma 1.000000\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
}

// --- Registration and detaching ---

TEST_F(ConfigTest, RegistrationWritesTheDefaultAndKeepsTheFirstOwner) {
    // Names compare without case, so the second registration of g_name is refused. Its storage is
    // never written, lines still reach the first owner, and the default text stays the first
    // one's.
    std::string first = "untouched", second = "untouched";
    config_->RegisterVariable("G_Name", ConfigVariableType::String, false, true, &first, "hello", false);
    EXPECT_EQ(first, "hello");
    config_->RegisterVariable("g_name", ConfigVariableType::String, false, true, &second, "other", false);
    EXPECT_EQ(second, "untouched");
    EXPECT_EQ(config_->ExecuteLine("g_name changed"), ConfigResult::Done);
    EXPECT_EQ(first, "changed");
    EXPECT_EQ(second, "untouched");
    EXPECT_EQ(config_->GetDefaultText("G_NAME"), "hello");
}

TEST_F(ConfigTest, DetachedVariableKeepsItsValueForTheNextOwner) {
    // After UnregisterVariable, Config keeps the value, which GetValueText still reads. Lines no
    // longer reach it (Unknown), ResetAll and SetValueText leave it at 0.75, and GetVariableNames
    // omits it. Registering it again hands 0.75 to the new storage and keeps the first default,
    // 0.5, rather than 0.9.
    auto first = std::make_unique<float>(0.0f);
    config_->RegisterVariable("g_volume", ConfigVariableType::Float, false, true, first.get(), "0.5", false);
    config_->ExecuteLine("g_volume 0.75");
    config_->UnregisterVariable("g_volume");
    first.reset();  // the owner may free its storage now

    EXPECT_EQ(config_->GetValueText("g_volume"), "0.750000");
    EXPECT_EQ(config_->ExecuteLine("g_volume 0.1"), ConfigResult::Unknown);
    config_->ResetAll();
    config_->SetValueText("g_volume", "0.2");
    std::vector<std::string> names;
    config_->GetVariableNames(names);
    EXPECT_EQ(std::count(names.begin(), names.end(), "g_volume"), 0);

    float second = 0.0f;
    config_->RegisterVariable("g_volume", ConfigVariableType::Float, false, true, &second, "0.9", false);
    EXPECT_FLOAT_EQ(second, 0.75f);
    EXPECT_EQ(config_->GetDefaultText("g_volume"), "0.5");
}

TEST_F(ConfigTest, ReattachingWithAnotherTypeIsRefused) {
    // Re-registering a detached name with a different type is refused and logs an error. The new
    // storage stays untouched and lines for the name stay Unknown.
    int32_t number = 3;
    config_->RegisterVariable("g_thing", ConfigVariableType::Int, false, true, &number, "3", false);
    config_->UnregisterVariable("g_thing");
    std::string text = "untouched";
    config_->RegisterVariable("g_thing", ConfigVariableType::String, false, true, &text, "x", false);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(config_->ExecuteLine("g_thing abc"), ConfigResult::Unknown);
    EXPECT_TRUE(LoggedError());
}

// GetCommandState answers 1 only for a registered command that has not run. A plain variable and
// an unknown name both give 0, and SetCommandState can set a command either way.
TEST_F(ConfigTest, CommandStateAnswersZeroForAnythingButAnIdleCommand) {
    EXPECT_EQ(config_->GetCommandState("v_mode"), 0);
    EXPECT_EQ(config_->GetCommandState("g_nothing"), 0);
    EXPECT_EQ(config_->GetCommandState("sc_take_screenshot"), 1);
    config_->SetCommandState("sc_take_screenshot", 0);
    EXPECT_EQ(config_->GetCommandState("sc_take_screenshot"), 0);
    config_->SetCommandState("sc_take_screenshot", 1);
    EXPECT_EQ(config_->GetCommandState("sc_take_screenshot"), 1);
}

// SetCommandState does not lowercase its name, so a mixed-case name misses the command, which
// stays at 1.
TEST_F(ConfigTest, SetCommandStateTakesTheNameExactlyAsPassed) {
    config_->SetCommandState("SC_Take_Screenshot", 0);
    EXPECT_EQ(config_->GetCommandState("sc_take_screenshot"), 1);
}

TEST_F(ConfigTest, VariableNamesAreSortedByteWise) {
    // std::is_sorted uses std::string comparison, which is byte-wise. With it, c_invert_mouse
    // first and v_window_change_mode last follow plain character order over the 22 names.
    std::vector<std::string> names = {"left over"};
    config_->GetVariableNames(names);
    ASSERT_EQ(names.size(), 22u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.front(), "c_invert_mouse");
    EXPECT_EQ(names.back(), "v_window_change_mode");
}

// --- Frames: reset and change tracking ---

TEST_F(ConfigTest, ResetConfigActsAtTheNextFrameStart) {
    // reset_config acts only at the next BeginFrame, so until then v_mode keeps 640x480x16. At the
    // frame start every variable returns to its default and commands go back to 1, reset_config
    // and exit included. The read-only g_locked set from code keeps 5.
    int32_t locked = 0;
    config_->RegisterVariable("g_locked", ConfigVariableType::Int, true, false, &locked, "4", false);
    config_->SetValueText("g_locked", "5");
    config_->ExecuteLine("v_mode 640x480x16");
    config_->ExecuteLine("exit");
    config_->ExecuteLine("reset_config");
    EXPECT_EQ(config_->values.mode, "640x480x16");

    config_->BeginFrame();
    EXPECT_EQ(config_->values.mode, "1024x768x32");
    EXPECT_EQ(config_->GetCommandState("exit"), 1);
    EXPECT_EQ(config_->GetCommandState("reset_config"), 1);
    EXPECT_EQ(locked, 5);
}

TEST_F(ConfigTest, TrackedChangesAreReportedFromFrameStartToFrameEnd) {
    // The last RegisterVariable argument turns on tracking. A change of 0.00005 to a float is not
    // reported, while 0.001 is. An int set to its same value is not reported, and a string change
    // is. Changes show up between a BeginFrame and the next EndFrame, and a newly registered
    // tracked variable reads as modified until its first EndFrame.
    float volume = 0.0f;
    int32_t count = 0;
    std::string text;
    config_->RegisterVariable("g_volume", ConfigVariableType::Float, false, false, &volume, "1.0", true);
    config_->RegisterVariable("g_count", ConfigVariableType::Int, false, false, &count, "0", true);
    config_->RegisterVariable("g_text", ConfigVariableType::String, false, false, &text, "a", true);
    EXPECT_TRUE(config_->IsModified("g_volume"));  // new tracked variables read as modified
    config_->BeginFrame();
    config_->EndFrame();
    EXPECT_FALSE(config_->IsModified("g_volume"));

    volume += 0.00005f;
    config_->BeginFrame();
    EXPECT_FALSE(config_->IsModified("g_volume"));
    config_->EndFrame();

    volume += 0.001f;
    count = 0;
    text = "b";
    EXPECT_FALSE(config_->IsModified("g_volume"));  // only seen at the next frame start
    config_->BeginFrame();
    EXPECT_TRUE(config_->IsModified("g_volume"));
    EXPECT_FALSE(config_->IsModified("g_count"));
    EXPECT_TRUE(config_->IsModified("g_text"));
    config_->EndFrame();
    EXPECT_FALSE(config_->IsModified("g_volume"));
    EXPECT_FALSE(config_->IsModified("g_text"));
    EXPECT_FALSE(config_->IsModified("v_mode"));  // untracked
}

// --- The .ini file ---

TEST_F(ConfigTest, EveryEncodingOfTheFileGivesTheSameVariables) {
    // The same text is written as plain bytes, with a UTF-8 byte-order mark, and as UTF-16 in the
    // two forms chosen by filetest::Utf16's flag, and each must load the same values. A built-in
    // name takes its later line, while an unregistered name keeps its first waiting line (5, not
    // 9). The exit line runs the command.
    const std::string text =
        "// settings\r\n"
        "v_mode 1280x1024x32 // the monitor's own\r\n"
        "v_gamma 1.5\r\n"
        "v_gamma 2.5\r\n"
        "\\c_invert_mouse 1\r\n"
        "g_later 5\r\n"
        "g_later 9\r\n"
        "v_vsync\r\n"
        "\r\n"
        "exit\r\n";
    // Widening each byte to a char16_t gives the UTF-16 text, which holds because the text is
    // plain ASCII.
    const std::u16string wide(text.begin(), text.end());
    const std::string encodings[] = {text, "\xEF\xBB\xBF" + text, filetest::Utf16(wide, false),
                                     filetest::Utf16(wide, true)};
    for (const std::string& bytes : encodings) {
        folder_.WriteFile("game.ini", bytes);
        auto config = MakeConfig();
        config->Load();
        EXPECT_EQ(config->values.mode, "1280x1024x32");
        EXPECT_FLOAT_EQ(config->values.gamma, 2.5f);  // the later line for a known name wins
        EXPECT_TRUE(config->values.invertMouse);
        EXPECT_TRUE(config->values.vsync);
        EXPECT_EQ(config->GetCommandState("exit"), 0);

        int32_t later = 0;
        // Registration applies the waiting 5. ExecuteLine then writes 7 through that registration,
        // and the repeated registration writes nothing, so no waiting value comes back.
        config->RegisterVariable("g_later", ConfigVariableType::Int, false, true, &later, "1", false);
        EXPECT_EQ(later, 5);  // the first waiting line wins
        config->ExecuteLine("g_later 7");
        config->RegisterVariable("g_later", ConfigVariableType::Int, false, true, &later, "1", false);
        EXPECT_EQ(later, 7);  // the waiting line was used up
    }
}

TEST_F(ConfigTest, WaitingLinesObeyTheLineRulesAtRegistration) {
    // Waiting lines follow the line rules when applied. The read-only g_locked refuses 9 and keeps
    // its default 4, and the command line runs despite its trailing text, leaving g_command at 0.
    folder_.WriteFile("game.ini", "g_locked 9\ng_command whatever\n");
    config_->Load();
    int32_t locked = 0;
    config_->RegisterVariable("g_locked", ConfigVariableType::Int, true, false, &locked, "4", false);
    EXPECT_EQ(locked, 4);
    config_->RegisterVariable("g_command", ConfigVariableType::Command, false, false, nullptr, "", false);
    EXPECT_EQ(config_->GetCommandState("g_command"), 0);
}

// A second Load starts over. v_mode set by a line returns to its default, a missing file logs no
// error, and the waiting g_old 3 from the first Load is gone, so registration gives the default 1.
TEST_F(ConfigTest, LoadStartsFromDefaultsAndForgetsOldWaitingLines) {
    folder_.WriteFile("game.ini", "g_old 3\n");
    config_->Load();
    config_->ExecuteLine("v_mode 640x480x16");
    std::filesystem::remove(folder_.Path() / "game.ini");
    config_->Load();  // missing file: defaults, silently
    EXPECT_EQ(config_->values.mode, "1024x768x32");
    EXPECT_FALSE(LoggedError());
    int32_t old = 0;
    config_->RegisterVariable("g_old", ConfigVariableType::Int, false, true, &old, "1", false);
    EXPECT_EQ(old, 1);
}

TEST_F(ConfigTest, ForcedDefaultsOverrideTheFile) {
    folder_.WriteFile("game.ini", "v_mode 640x480x16\nv_fullscreen 0\nv_vsync 0\n");
    // With both force flags, the given mode and full screen win over the file, while the file's
    // v_vsync 0 still applies.
    auto forced = MakeConfig(true, "1024x768x32", true);
    forced->Load();
    EXPECT_EQ(forced->values.mode, "1024x768x32");
    EXPECT_TRUE(forced->values.fullscreen);
    EXPECT_FALSE(forced->values.vsync);

    // Without a mode text the default is 800x600x32 and the force flag is dropped.
    auto noMode = MakeConfig(true, "", false);
    EXPECT_EQ(noMode->GetDefaultText("v_mode"), "800x600x32");
    noMode->Load();
    // The file's 640x480x16 loads even though forceMode was passed. forceFullscreen was false, so
    // v_fullscreen 0 applies too.
    EXPECT_EQ(noMode->values.mode, "640x480x16");
    EXPECT_FALSE(noMode->values.fullscreen);
}

TEST_F(ConfigTest, SaveWritesSavedVariablesInNameOrder) {
    // Save writes one "name value" line per saved variable, in byte-wise name order, each ending
    // in CRLF. Left out are g_locked (read-only), g_unsaved (not marked saved) and commands. The
    // detached g_detached is still written with its kept 2.5.
    std::string name;
    int32_t locked = 0, unsaved = 0;
    float detached = 0.0f;
    config_->RegisterVariable("g_name", ConfigVariableType::String, false, true, &name, "hello", false);
    config_->RegisterVariable("g_locked", ConfigVariableType::Int, true, true, &locked, "1", false);
    config_->RegisterVariable("g_unsaved", ConfigVariableType::Int, false, false, &unsaved, "1", false);
    config_->RegisterVariable("g_detached", ConfigVariableType::Float, false, true, &detached, "2.5", false);
    config_->RegisterVariable("g_command", ConfigVariableType::Command, false, true, nullptr, "", false);
    config_->UnregisterVariable("g_detached");
    config_->ExecuteLine("v_brightness 0.3");

    config_->Save();
    EXPECT_EQ(folder_.ReadFile("game.ini"),
              "c_invert_mouse 0\r\n"
              "g_detached 2.500000\r\n"
              "g_name hello\r\n"
              "r_show_faces_edges 0\r\n"
              "r_show_faces_normals 0\r\n"
              "r_show_mip_maps 0\r\n"
              "r_show_octree_nodes 0\r\n"
              "r_texture_anisotropy 1\r\n"
              "r_use_mip_mapping 1\r\n"
              "sc_take_screenshot_format 0\r\n"
              "v_brightness 0.300000\r\n"
              "v_contrast 1.000000\r\n"
              "v_fullscreen 1\r\n"
              "v_gamma 1.000000\r\n"
              "v_mode 1024x768x32\r\n"
              "v_vsync 1\r\n");
    EXPECT_FALSE(LoggedError());
}

TEST_F(ConfigTest, SavedFileReadsBackToTheSameValues) {
    // Values saved and then loaded by a new Config come back the same, floats included through
    // their six-decimal text.
    config_->ExecuteLine("v_mode 1280x720x32");
    config_->ExecuteLine("v_contrast 1.25");
    config_->ExecuteLine("r_texture_anisotropy 6");
    config_->Save();

    auto reread = MakeConfig();
    reread->Load();
    EXPECT_EQ(reread->values.mode, "1280x720x32");
    EXPECT_FLOAT_EQ(reread->values.contrast, 1.25f);
    EXPECT_EQ(reread->values.textureAnisotropy, 6);
}

TEST_F(ConfigTest, EmptyNameSavesAsVantorIni) {
    // With an empty name, the file is Vantor.ini in the same folder.
    MakeConfig(false, "1024x768x32", false, L"")->Save();
    EXPECT_NE(folder_.ReadFile("Vantor.ini").find("v_mode 1024x768x32\r\n"), std::string::npos);
}

TEST_F(ConfigTest, FailedSaveIsLoggedAndTheConfigurationGoesOn) {
    // A file named blocker sits where the path needs a folder, so the save cannot make its file.
    // The error is logged, and the Config still takes lines afterwards.
    folder_.WriteFile("blocker", "a file where a folder should be");
    Config config(folderPath_ + L"\\blocker\\sub", L"game", false, "1024x768x32", false, true);
    config.Save();
    EXPECT_TRUE(LoggedError());
    EXPECT_EQ(config.ExecuteLine("v_vsync 0"), ConfigResult::Done);
}

// Saved through a temporary file renamed over the old one: made to fail at each of its
// platform calls in turn (opening, every write, the flush to the disk, the rename), a
// save leaves the old file byte for byte, no temporary file beside it, and one error
// line naming the file; the save after succeeds.
TEST_F(ConfigTest, AFailedSaveLeavesTheOldFileWhole) {
    // Enough text for several writes through the text file's buffer of 1024 bytes.
    constexpr int kPaddingCount = 40;
    std::string padding[kPaddingCount];
    for (int i = 0; i < kPaddingCount; ++i)
        config_->RegisterVariable("g_padding_" + std::to_string(i), ConfigVariableType::String, false, true,
                                  &padding[i], std::string(60, 'x'), false);
    const std::string old = "v_mode 640x480x16\r\nv_vsync 0\r\n";
    folder_.WriteFile("game.ini", old);

    // For each platform call, successes counts up from 0, and FailCallsAfter lets that many calls
    // through before failing the next. While the save still logs an error, the old file and the
    // folder must be unchanged. The first count that logs no error means the call was not reached
    // that often, so the save succeeded and the inner loop ends.
    for (const char* call : {"CreateFileW", "WriteFile", "FlushFileBuffers", "MoveFileExW"}) {
        for (int successes = 0;; ++successes) {
            SCOPED_TRACE(std::string(call) + " failing after " + std::to_string(successes) + " calls");
            ASSERT_LT(successes, 100) << "the save never succeeds";
            log_->ClearMessages();
            platform::seam::FailCallsAfter(call, successes, 1);
            config_->Save();
            platform::seam::ClearInjectedFailures();
            const std::vector<std::string> errors = enginetest::TakeErrors(*log_);
            if (errors.empty()) {
                EXPECT_GT(successes, 0) << call << " never failed the save";
                break;
            }
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("game.ini"), std::string::npos) << errors[0];
            EXPECT_EQ(folder_.ReadFile("game.ini"), old);
            EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"game.ini"});
        }
        // The last padding variable in the file proves the whole text was written. The old file is
        // then restored for the next call.
        EXPECT_NE(folder_.ReadFile("game.ini").find("g_padding_39 " + padding[39] + "\r\n"), std::string::npos);
        folder_.WriteFile("game.ini", old);
    }
}

// A save cut short by a kill leaves its temporary file: the settings are still read
// from the old file, and the next save takes the temporary file's place.
TEST_F(ConfigTest, ASaveCutShortLeavesTheOldFileToReadAndTheNextSaveTidiesUp) {
    // The leftover temporary file holds cut-off text. Load reads v_vsync 0 from game.ini instead,
    // and Save leaves a single game.ini whose lines keep that loaded value.
    folder_.WriteFile("game.ini", "v_vsync 0\r\n");
    folder_.WriteFile("~game_ini.saving", "v_vsync 1\r\nv_ga");
    config_->Load();
    EXPECT_FALSE(config_->values.vsync);
    config_->ExecuteLine("v_gamma 2");
    config_->Save();
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"game.ini"});
    EXPECT_NE(folder_.ReadFile("game.ini").find("v_gamma 2.000000\r\nv_mode 1024x768x32\r\nv_vsync 0\r\n"),
              std::string::npos);
}

// With the owner's write permission removed, each save logs one warning and no error naming the
// file as read-only. Both the file's bytes and the folder's contents stay as they were.
TEST_F(ConfigTest, AFileItsOwnerMadeReadOnlyStaysAsItIsWithOneWarningAtEachSave) {
    // Mended: the renamed temporary file took the read-only file's place.
    const std::string kept = "v_vsync 0\r\n";
    folder_.WriteFile("game.ini", kept);
    std::filesystem::permissions(folder_.Path() / "game.ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    config_->ExecuteLine("v_gamma 2");
    for (int save = 0; save < 2; ++save) {
        log_->ClearMessages();
        config_->Save();
        EXPECT_FALSE(LoggedError());
        const std::vector<std::string> warnings = enginetest::TakeWarnings(*log_);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("game.ini\" is read-only"), std::string::npos) << warnings[0];
        EXPECT_EQ(folder_.ReadFile("game.ini"), kept);
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"game.ini"});
    }
    // Writable again, it takes the settings at the next save.
    std::filesystem::permissions(folder_.Path() / "game.ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // Once write permission is back, the pending v_gamma 2 reaches the file.
    config_->Save();
    EXPECT_NE(folder_.ReadFile("game.ini").find("v_gamma 2.000000\r\n"), std::string::npos);
}

TEST_F(ConfigTest, AnIniPathWithoutFolderIsSavedInTheBaseFolder) {
    // The FileManager's base folder is the temporary folder, so that is where game.ini lands.
    Config config(L"", L"game", false, "1024x768x32", false, true);
    config.Save();
    EXPECT_FALSE(LoggedError());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"game.ini"});
    EXPECT_NE(folder_.ReadFile("game.ini").find("v_mode 1024x768x32\r\n"), std::string::npos);
}

// --- Display-mode text ---

TEST(ParseDisplayMode, SplitsTwoSeparatorsOrFallsBack) {
    struct Case {
        const char* text;
        uint32_t width, height, bits;
    };
    // Text with two x separators, in either letter case, is split into three numbers, and anything
    // else falls back to 640x480x16. Each part is read up to its first non-digit, so 32x5ax7b
    // gives 32, 5 and 7.
    const Case cases[] = {
        {"1024x768x32", 1024, 768, 32}, {"800X600x16", 800, 600, 16}, {"1024x768", 640, 480, 16},
        {"desktop", 640, 480, 16},      {"", 640, 480, 16},           {"32x5ax7b", 32, 5, 7},
    };
    for (const Case& test : cases) {
        // The outputs are seeded with 1 to show that every output is written, the fallback
        // included.
        uint32_t width = 1, height = 1, bits = 1;
        Vantor::ParseDisplayMode(test.text, &width, &height, &bits);
        EXPECT_EQ(width, test.width) << test.text;
        EXPECT_EQ(height, test.height) << test.text;
        EXPECT_EQ(bits, test.bits) << test.text;
    }
    uint32_t width = 0;
    // Null output pointers are skipped, and only width is written.
    Vantor::ParseDisplayMode("1920x1080x32", &width, nullptr, nullptr);
    EXPECT_EQ(width, 1920u);
}

TEST(IsDisplayModeText, TakesDesktopOrThreeWholeNumbersAboveZero) {
    // Valid text is "desktop" in any letter case, or exactly three decimal numbers from 1 to
    // 4294967295, the uint32_t maximum, joined by x. Refused are zero, a sign, a leading space, a
    // decimal point, trailing text, a missing part, and 4294967296, which needs more than 32 bits.
    for (const char* mode : {"1024x768x32", "800X600x16", "1x1x1", "desktop", "DESKTOP", "4294967295x1x1"})
        EXPECT_TRUE(Vantor::IsDisplayModeText(mode)) << mode;
    for (const char* text : {"", "abc", "0x0x0", "1024x768", "1024x768x0", "1024x768x32x", "x768x32", "1024xx32",
                             "1024x768x32abc", "+1024x768x32", "-1024x768x32", " 1024x768x32", "4294967296x1x1",
                             "1024.5x768x32", "desktop1"})
        EXPECT_FALSE(Vantor::IsDisplayModeText(text)) << text;
}

}  // namespace
