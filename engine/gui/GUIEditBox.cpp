/*
 * Runs the edit box once per frame. HandleInput lets the base window decide visibility, applies at
 * most one typed character or key, then prints the visible slice of the text and the blinking
 * caret. The shared state is the text, the caret index and the first visible index. Caret moves
 * are followed by a view update, so the slice up to the caret plus the caret glyph fits the
 * visible width. Widths come from the font looked up by id on each use.
 */
#include "engine/gui/GUIEditBox.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUISoundManager.h"
#include "engine/input/Controls.h"
#include "engine/kernel/Timer.h"
#include "engine/kernel/TimerManager.h"

namespace Vantor {

namespace {

// Codes of the keys the edit box acts on, as the window reports them.
enum KeyCode : std::uint16_t {
    kBackspace = 8,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kRight = 39,
    kInsert = 45,
    kDelete = 46,
};

// The one character entered without a glyph of the font.
constexpr wchar_t kBlank = L' ';

}  // namespace

GUIEditBox::GUIEditBox(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
                       std::uint32_t flags, const Vector2& position, const Vector2& size, const Model* modelResource,
                       const ShaderDescriptor* shader, int fontId, const Color& textColour, const Vector2& textOffset,
                       int maximumCharacterCount, float maximumTextWidth, float visibleWidth,
                       std::uint16_t cursorCharacter, GUIWindow* parent)
    : GUIWindow(fontManager, camera, flags, position, size, modelResource, shader, parent),
      soundManager_(soundManager),
      fontId_(fontId),
      textColour_(textColour),
      textOffset_(textOffset),
      caretText_(1, static_cast<wchar_t>(cursorCharacter)),
      maximumCharacterCount_(1),
      maximumTextWidth_(maximumTextWidth),
      visibleWidth_(visibleWidth) {
    // The initializer's 1 is only a placeholder; the setter raises the given count to at least 1.
    SetMaximumCharacterCount(maximumCharacterCount);
}

// Looked up on use, so a font reloaded under the id is the one drawn.
GUIFont* GUIEditBox::Font() const { return fontId_ == -1 ? nullptr : GetFontManager()->GetFont(fontId_); }

void GUIEditBox::SetFont(int fontId) { fontId_ = fontId; }

void GUIEditBox::SetMaximumCharacterCount(int count) { maximumCharacterCount_ = std::max(count, 1); }

float GUIEditBox::Width(const std::wstring& text) const {
    const GUIFont* font = Font();
    if (!font) return 0.0f;
    Vector2 extent;
    return font->MeasureText(extent, text, 0.0f, font->GetSize()).x;
}

// With a limit of N characters the caret stops at index N - 1, on the last character rather than
// after it. For example, a limit of 10 with 12 characters of set text gives 9.
int GUIEditBox::LastCaret() const { return std::min(Length(), maximumCharacterCount_ - 1); }

void GUIEditBox::SetText(const std::wstring& text) {
    text_ = text;
    caret_ = LastCaret();
    firstVisible_ = 0;
    UpdateFirstVisible();
}

bool GUIEditBox::CanAppend(std::uint16_t c) const {
    const std::wstring longer = text_ + static_cast<wchar_t>(c);
    // The width limit applies to the whole text, not just to its visible part.
    return static_cast<int>(longer.size()) <= maximumCharacterCount_ && Width(longer) <= maximumTextWidth_;
}

void GUIEditBox::UpdateFirstVisible() {
    if (!Font()) return;
    // For example, with caret 20 and view 0, if text[0..20) plus the caret glyph is too wide, the
    // view moves right one character at a time until the slice fits or reaches the caret.
    while (firstVisible_ < caret_ &&
           Width(text_.substr(firstVisible_, caret_ - firstVisible_) + caretText_) > visibleWidth_)
        ++firstVisible_;
}

bool GUIEditBox::HandleInput(const Vector2& cursor, bool held, bool pressed) {
    // The base class returns false when the window is not visible. A box without a font neither
    // edits nor draws.
    if (!GUIWindow::HandleInput(cursor, held, pressed) || !Font()) return false;
    Color colour = textColour_;
    colour.w *= GetAlpha();
    bool changed = false;
    std::uint16_t code = 0;
    const Controls* controls = Controls::Instance();
    if (inputOn && controls && controls->GetTypedChar(code))
        changed = controls->IsTypedCharacter() ? Enter(static_cast<wchar_t>(code)) : ActOnKey(code);

    const std::wstring visible = VisibleText();
    PrintText(0, fontId_, textOffset_, colour, visible, 0.0f, -1.0f);
    if (inputOn && CaretShown()) {
        // The caret is drawn right after the characters between the view start and the caret, so
        // its x offset is their printed width.
        const float x = Width(visible.substr(0, static_cast<std::size_t>(caret_ - firstVisible_)));
        PrintText(0, fontId_, textOffset_ + Vector2(x, 0.0f), colour, caretText_, 0.0f, -1.0f);
    }
    // The sound plays only when an edit returned true; caret moves and the Insert toggle stay
    // silent.
    if (changed && soundManager_) soundManager_->PlaySound(printSound);
    return true;
}

std::wstring GUIEditBox::VisibleText() const {
    const std::wstring rest = text_.substr(static_cast<std::size_t>(firstVisible_));
    // The text beyond the caret may not fit. It is then cut to the longest prefix within the
    // visible width, measuring each prefix in turn.
    if (Width(rest) <= visibleWidth_) return rest;
    std::size_t fitting = 0;
    while (fitting < rest.size() && Width(rest.substr(0, fitting + 1)) <= visibleWidth_) ++fitting;
    return rest.substr(0, fitting);
}

bool GUIEditBox::CaretShown() const {
    // Counts whole periods elapsed; even counts show the caret and odd ones hide it. For example,
    // at 0.9 s, floor(2.25) = 2 shows it.
    const double periods = std::floor(TimerManager::Instance()->GetFrameTimer()->GetTime() / kBlinkPeriod);
    return std::fmod(periods, 2.0) == 0.0;
}

bool GUIEditBox::ActOnKey(std::uint16_t code) {
    switch (code) {
    case kInsert:
        overwrite_ = !overwrite_;
        return false;
    case kDelete:
        if (caret_ >= Length()) return false;
        text_.erase(static_cast<std::size_t>(caret_), 1);
        return true;
    case kBackspace:
        return Backspace();
    case kLeft:
        if (caret_ > 0) {
            --caret_;
            FollowCaretLeft();
        }
        return false;
    case kRight:
        if (caret_ < Length()) AdvanceCaret();
        return false;
    case kHome:
        caret_ = 0;
        firstVisible_ = 0;
        return false;
    case kEnd:
        caret_ = LastCaret();
        UpdateFirstVisible();
        return false;
    default:
        return false;
    }
}

bool GUIEditBox::Backspace() {
    if (caret_ == 0) return false;
    // A full text keeps the caret on its last character, so there Backspace takes
    // that character; anywhere else it takes the one before the caret.
    if (caret_ + 1 == Length() && Length() == maximumCharacterCount_) {
        text_.erase(static_cast<std::size_t>(caret_), 1);
        return true;
    }
    text_.erase(static_cast<std::size_t>(caret_ - 1), 1);
    --caret_;
    FollowCaretLeft();
    return true;
}

void GUIEditBox::FollowCaretLeft() {
    // Beyond equal only in a view too narrow for one character, where the view stands
    // on the caret.
    if (caret_ > firstVisible_) return;
    // Jumps left by up to kViewJump without going below 0, then moves back right only as far as
    // the caret glyph needs. For example, a view of 7 with the caret on 7 becomes 2.
    firstVisible_ -= std::min(firstVisible_, kViewJump);
    UpdateFirstVisible();
}

bool GUIEditBox::Enter(wchar_t c) {
    const GUIFont* font = Font();
    if (c != kBlank && !font->HasCharacter(static_cast<std::uint32_t>(c))) return false;
    const bool atEnd = caret_ == Length();
    if (overwrite_) {
        if (!atEnd)
            text_[static_cast<std::size_t>(caret_)] = c;  // a replacement keeps the length
        else if (CanAppend(c))
            text_ += c;
        else
            return false;
    } else {
        if (!CanAppend(c)) return false;
        text_.insert(static_cast<std::size_t>(caret_), 1, c);
    }
    if (caret_ < Length()) AdvanceCaret();
    return true;
}

void GUIEditBox::AdvanceCaret() {
    const int oldCaret = caret_;
    const int oldFirst = firstVisible_;
    // Where the view would stand with the caret at the end.
    caret_ = LastCaret();
    firstVisible_ = 0;
    UpdateFirstVisible();
    const int endFirst = firstVisible_;
    // One step right, but not past the last allowed place, so in a full text the caret stays on
    // the last character.
    caret_ = std::min(oldCaret + 1, maximumCharacterCount_ - 1);
    const std::wstring upToCaret = text_.substr(static_cast<std::size_t>(oldFirst),
                                                static_cast<std::size_t>(caret_ - oldFirst + 1));
    // When that slice and the caret glyph overflow, the view jumps by kViewJump but not beyond
    // where End would put it. For example, old view 0, end view 3 and caret 8 give min(3, 5, 8) =
    // 3.
    if (Width(upToCaret + caretText_) > visibleWidth_)
        // Never past the caret, which would put it left of the view.
        firstVisible_ = std::min({endFirst, oldFirst + kViewJump, caret_});
    else
        firstVisible_ = oldFirst;
}

}  // namespace Vantor
