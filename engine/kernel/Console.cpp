/*
 * Runs the developer console as a GUI window whose vertical position drives a slide through four
 * states, fed each frame from the log and steered by keys. Its opacity, size, speed and toggle-key
 * fields are registered as configuration variables, so the configuration writes into them directly
 * and each frame reads their current values. A typed line goes to the configuration's line
 * executor, and the name and result that come back are printed in words; Tab completion reads the
 * configuration's variable names. Wrapping and the choice of visible rows are left to the line
 * list, and the console only places the rows it gets.
 */
#include "engine/kernel/Console.h"

#include <algorithm>

#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/kernel/Config.h"
#include "engine/kernel/ConfigRange.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/TimerManager.h"
#include "engine/render/ShaderManager.h"
#include "engine/render/ShaderUser.h"
#include "platform/WinUser.h"

namespace Vantor {

namespace {

// How many characters the title's padding and the separator try.
constexpr std::size_t kRowLength = 255;
// What the edit box holds at most.
constexpr int kMaximumCharacters = 255;
// What the console works with: an opacity that shows the window, a reach of at least
// one unit (at most the screen's height, known once it is made) and a speed of at least
// one unit a second.
constexpr ConfigRange kAlphaRange{0.01, 1.0};
constexpr double kLowestSize = 1.0;
constexpr ConfigRange kSpeedRange{.lowest = 1.0};

// The variables the console registers over its own fields.
constexpr const char* kAlphaVariable = "ui_console_alpha";
constexpr const char* kSizeVariable = "ui_console_size";
constexpr const char* kSpeedVariable = "ui_console_speed";
constexpr const char* kKeyVariable = "ui_console_key";
constexpr const char* kSayVariable = "say";
constexpr const char* kVariables[] = {kAlphaVariable, kSizeVariable, kSpeedVariable, kKeyVariable, kSayVariable};

constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
constexpr Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);

std::wstring CommonBeginning(const std::vector<std::wstring>& texts) {
    std::wstring common = texts.front();
    for (const std::wstring& text : texts) {
        const auto differ = std::mismatch(common.begin(), common.end(), text.begin(), text.end());
        common.erase(differ.first, common.end());
    }
    return common;
}

}  // namespace

// toggleKey_ is set in the initializer list so that it can serve as its own variable's default,
// and font_ is declared before lines_, which is built on it.
Console::Console(const std::wstring& title, const ShaderDescriptor& background, int fontId,
                 std::uint16_t cursorCharacter, std::uint16_t promptCharacter, std::uint16_t separatorCharacter,
                 const std::string& toggleKey, float alpha, float size, float speed)
    : toggleKey_(toggleKey), font_(*GUIManager::Instance()->GetFontManager(), fontId), lines_(font_) {
    // Registration writes the default, or a kept or waiting value, into the fields at once, so
    // they hold their starting values before the first frame reads them.
    RegisterVariables(alpha, size, speed);
    lineGap_ = 0.2f * font_.GetSize();
    lineHeight_ = 1.2f * font_.GetSize();
    prompt_.assign(1, static_cast<wchar_t>(promptCharacter));
    background_ = ShaderManager::Instance()->GetShader(background, true);

    // The window hangs just above the screen, hidden until it is opened.
    GUIManager& gui = *GUIManager::Instance();
    const float width = gui.GetScreenWidth();
    const float height = gui.GetScreenHeight();
    window_ = gui.CreateWindow(GUIWindow::kTopLayer, Vector2(0.0f, height), Vector2(width, height), nullptr,
                               background_, nullptr);
    const float promptWidth = font_.Measure(prompt_);
    // The edit box starts right of the prompt character, on the prompt's row, and its visible
    // width is what remains of the screen.
    editBox_ = gui.CreateEditBox(GUIWindow::kShown, Vector2(promptWidth, lineHeight_ + lineGap_), Vector2(0.0f, 0.0f),
                                 nullptr, nullptr, fontId, kBlue, Vector2(0.0f, 0.0f), kMaximumCharacters,
                                 4.0f * width, width - promptWidth, cursorCharacter, window_);
    // The title ends near the right edge; the separator spans the screen.
    titleLine_ = PaddedInFront(title, L' ', kRowLength - std::min(title.size(), kRowLength));
    separator_ = PaddedInFront(L"", static_cast<wchar_t>(separatorCharacter), kRowLength);
}

Console::~Console() {
    for (const char* name : kVariables) Config::Instance()->UnregisterVariable(name);
    GUIManager::Instance()->DestroyEditBox(editBox_);
    GUIManager::Instance()->DestroyWindow(window_);
    ShaderManager::Instance()->ReleaseShader(background_);
}

void Console::RegisterVariables(float alpha, float size, float speed) {
    Config& config = *Config::Instance();
    // The screen height is read once, here; a later change of height does not move this limit.
    const ConfigRange sizeRange{kLowestSize, GUIManager::Instance()->GetScreenHeight()};
    config.RegisterVariable(kAlphaVariable, ConfigVariableType::Float, false, true, &alpha_, ToString(alpha, 4),
                            false, kAlphaRange);
    config.RegisterVariable(kSizeVariable, ConfigVariableType::Float, false, true, &size_, ToString(size, 4),
                            false, sizeRange);
    config.RegisterVariable(kSpeedVariable, ConfigVariableType::Float, false, true, &speed_, ToString(speed, 4),
                            false, kSpeedRange);
    config.RegisterVariable(kKeyVariable, ConfigVariableType::String, false, true, &toggleKey_, toggleKey_,
                            false);
    // The "say" variable is not saved, so said text never reaches the .ini file.
    config.RegisterVariable(kSayVariable, ConfigVariableType::String, false, false, &sayText_, "", false);
}

std::wstring Console::PaddedInFront(std::wstring text, wchar_t character, std::size_t times) const {
    const float width = GUIManager::Instance()->GetScreenWidth();
    for (std::size_t i = 0; i < times; ++i) {
        text.insert(0, 1, character);
        // The text is measured after every insertion, and a character that pushes it past the
        // width is taken out again; the loop runs all its tries regardless.
        if (font_.Measure(text) > width) text.erase(0, 1);
    }
    return text;
}

void Console::TakeToggleKey() {
    if (enabled_ && Controls::Instance()->IsKeyPressed(toggleKey_)) Toggle();
}

void Console::Update() {
    // Messages are taken even while the console is closed, so the log builds up while it is
    // hidden.
    AddLogMessages();
    const float height = GUIManager::Instance()->GetScreenHeight();
    // The slide runs before the closed check, so the frame that finishes closing also hides the
    // window.
    Slide(TimerManager::Instance()->GetFrameTime(), height);
    if (state_ == ConsoleState::Closed) return;
    // A changed size shows at once.
    if (state_ == ConsoleState::Open) window_->SetPosition(Vector2(0.0f, height - size_));
    window_->SetColor(Color(1.0f, 1.0f, 1.0f, alpha_));
    Draw();
    const Controls& controls = *Controls::Instance();
    std::uint16_t code = 0;
    if (controls.GetTypedChar(code) && !controls.IsTypedCharacter()) HandleKey(code);
}

void Console::AddLogMessages() {
    for (const LogMessage* message : MessageManager::Instance()->GetMessages()) {
        const Vector3 colour = GetMessageKindColor(message->kind);
        Print(ToWide(message->text), Color(colour.x, colour.y, colour.z, 1.0f));
    }
}

void Console::Print(const std::wstring& text, const Color& colour) {
    lines_.Add(text, colour, GUIManager::Instance()->GetScreenWidth());
}

void Console::Toggle() {
    if (state_ == ConsoleState::Closing || state_ == ConsoleState::Closed)
        Open();
    else
        Close();
}

void Console::Open() {
    // Calling Open while already opening or open does nothing, so a second call does not clear the
    // edit box in the middle of the slide.
    if (state_ != ConsoleState::Closing && state_ != ConsoleState::Closed) return;
    state_ = ConsoleState::Opening;
    window_->SetFlags(GUIWindow::kShown);
    editBox_->SetText(L"");
    // Typing goes to the edit box once the console has slid in.
    editBox_->inputOn = false;
}

void Console::Close() {
    if (state_ != ConsoleState::Opening && state_ != ConsoleState::Open) return;
    state_ = ConsoleState::Closing;
    editBox_->inputOn = false;
}

void Console::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) Close();
}

void Console::Slide(float frameTime, float screenHeight) {
    float y = window_->GetPosition().y;
    if (state_ == ConsoleState::Opening) {
        y -= frameTime * speed_;
        // screenHeight - y is the part on screen; once it exceeds size_, the window snaps to show
        // exactly size_. With height 600, size 300, speed 1000 and 0.1 s frames, y goes 500, 400,
        // 300, 200; at 200 the 400 shown exceed 300, so y becomes 300 and typing is turned on.
        if (size_ < screenHeight - y) {
            state_ = ConsoleState::Open;
            y = screenHeight - size_;
            editBox_->inputOn = true;
        }
    } else if (state_ == ConsoleState::Closing) {
        y += frameTime * speed_;
        // The console counts as closed only once it is fully past the top edge; the scroll is
        // reset so the next opening starts unscrolled.
        if (y > screenHeight) {
            state_ = ConsoleState::Closed;
            y = screenHeight;
            window_->ClearFlags(GUIWindow::kShown);
            scroll_ = 0;
        }
    } else {
        return;
    }
    window_->SetPosition(Vector2(0.0f, y));
}

void Console::Draw() {
    const int fontId = font_.GetId();
    auto print = [this, fontId](float x, float y, const Color& colour, const std::wstring& text) {
        window_->PrintText(0, fontId, Vector2(x, y), colour, text, 0.0f, -1.0f);
    };
    print(0.0f, lineGap_, kWhite, titleLine_);
    print(0.0f, lineGap_ + lineHeight_, kWhite, prompt_);
    const bool scrolled = scroll_ > 0;
    if (scrolled) print(0.0f, lineGap_ + 2.0f * lineHeight_, kWhite, separator_);

    // The newest row lies one line above the prompt, or above the separator while
    // scrolled back; rows are placed up to the one the window's visible top cuts.
    const float bottom = lineGap_ + (scrolled ? 3.0f : 2.0f) * lineHeight_;
    const float top = size_ - font_.GetSize();
    const ConsoleLineList::View view = lines_.Arrange(scroll_, bottom, top, lineHeight_);
    // The list's answer replaces the scroll that the keys set, so Page Up can raise the scroll
    // without a limit of its own.
    scroll_ = view.scroll;

    const std::vector<ConsoleLine>& lines = lines_.GetLines();
    float x = 0.0f;
    float y = view.rowY;
    for (std::size_t i = view.first; i < lines.size(); ++i) {
        const ConsoleLine& line = lines[i];
        print(x, y, line.colour, line.text);
        // The next piece continues on the same row, right after this piece's width.
        if (!line.rowEnd) {
            x += line.width;
            continue;
        }
        x = 0.0f;
        y -= lineHeight_;
        // The rows skipped by the scroll stay off the separator, prompt and title.
        if (scrolled && y - 0.5f * lineHeight_ < 2.0f * lineHeight_ + lineGap_) break;
    }
}

void Console::HandleKey(std::uint16_t code) {
    switch (code) {
    case VK_RETURN: RunLine(); break;
    case VK_ESCAPE: editBox_->SetText(L""); break;
    case VK_TAB: CompleteName(); break;
    case VK_UP:
        // historyIndex_ runs from 0 to history_.size(); the top value stands for a fresh line, and
        // stepping Down onto it shows an empty box.
        if (historyIndex_ == 0) break;
        ShowHistoryEntry(--historyIndex_);
        break;
    case VK_DOWN:
        if (historyIndex_ >= history_.size()) break;
        ShowHistoryEntry(++historyIndex_);
        break;
    case VK_PRIOR: ++scroll_; break;
    case VK_NEXT:
        if (scroll_ > 0) --scroll_;
        break;
    default: break;
    }
}

void Console::ShowHistoryEntry(std::uint32_t index) {
    editBox_->SetText(index < history_.size() ? history_[index] : std::wstring());
}

void Console::RunLine() {
    const std::wstring text = editBox_->GetText();
    // A lone backslash is ignored like an empty line and stays in the box.
    if (text.empty() || text == L"\\") return;
    editBox_->SetText(L"");
    std::string name;
    const ConfigResult result = Config::Instance()->ExecuteLine(ToNarrow(text), &name);
    if (result != ConfigResult::Empty) {
        // Each history entry starts with a backslash, whether one was typed or not, so recalled
        // lines look like completed names.
        const std::wstring entry = text.front() == L'\\' ? text : L"\\" + text;
        history_.push_back(entry);
        // Pointing one past the end makes the first Up show this newest entry.
        historyIndex_ = static_cast<std::uint32_t>(history_.size());
        Print(prompt_ + entry + L"\n", kBlue);
    }
    PrintResult(result, name);
}

void Console::PrintResult(ConfigResult result, const std::string& name) {
    const Config& config = *Config::Instance();
    const std::wstring quotedName = L"\"" + ToWide(name) + L"\"";
    // A "say" line that set the text prints it under the user name; a bare "say" prints nothing
    // instead of the usual value report.
    const bool say = name == kSayVariable;
    switch (result) {
    case ConfigResult::Done:
        if (!say) break;
        Print(userName_ + L": \"", kWhite);
        Print(ToWide(config.GetValueText(name)), kGreen);
        Print(L"\"\n", kWhite);
        break;
    case ConfigResult::NoValue:
        if (say) break;
        Print(quotedName + L" is \"" + ToWide(config.GetValueText(name)) + L"\", default is \"" +
                  ToWide(config.GetDefaultText(name)) + L"\"\n",
              kWhite);
        break;
    case ConfigResult::ReadOnly: Print(quotedName + L" is read only\n", kWhite); break;
    case ConfigResult::Unknown: Print(L"Unknown command " + quotedName + L"\n", kWhite); break;
    case ConfigResult::Empty: break;
    }
}

void Console::CompleteName() {
    std::wstring text = editBox_->GetText();
    if (text.empty()) return;
    // The configuration keeps names in lower case, so the typed text is lowered and given a
    // backslash to compare with them; the box gets this form back even when nothing matches.
    MakeLower(text);
    if (text.front() != L'\\') text.insert(0, 1, L'\\');
    std::vector<std::string> names;
    Config::Instance()->GetVariableNames(names);
    std::vector<std::wstring> candidates;
    for (const std::string& name : names) {
        std::wstring candidate = L"\\" + ToWide(name);
        if (candidate.starts_with(text)) candidates.push_back(std::move(candidate));
    }

    if (candidates.empty()) {
        editBox_->SetText(text);
    } else if (candidates.size() == 1) {
        // A single match is completed with a trailing blank, ready for a value.
        editBox_->SetText(candidates.front() + L" ");
    } else {
        Print(text + L"\n", kBlue);
        for (const std::wstring& candidate : candidates) Print(L"    " + candidate + L"\n", kWhite);
        editBox_->SetText(CommonBeginning(candidates));
    }
}

}  // namespace Vantor
