/*
 * Inspects the live GUI for layout faults by walking every element of the GUI manager's registries
 * and their children. Collect gathers the items the player reads or clicks (texts, controls,
 * watched pictures) and the textured pictures that may cover them, each with a screen box and a
 * depth, where a smaller depth is drawn later, in front. Check and CheckHint each collect afresh
 * and turn faults into "<state>: <problem>" lines; Panels separately lists whole panels for the
 * picture colour check. Names, watched and resting windows last from the caller's calls until
 * Forget, and each texture's opacity grid is read once and kept.
 */
#include "tests/content/screens/ScreenLint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/Matrix4.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/Vector3.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/Model.h"
#include "engine/render/ShaderUser.h"
#include "tests/content/screens/PictureOpacity.h"
#include "tests/engine/render/TextureSpan.h"

namespace screenlint {

namespace {

using Vantor::GUIWindow;
using Vantor::Vector2;

// A picture or text this faint is not read.
constexpr float kFaint = 0.5f;
// A picture this opaque is shown whole.
constexpr float kWhole = 0.99f;
// A text is drawn this far in front of its window.
constexpr float kTextDepth = 0.005f;
// Depths closer than this are one.
constexpr float kSameDepth = 0.0001f;
// Rectangles are sampled this far apart when looking for an opaque part over them.
constexpr float kSampleStep = 2.0f;
// Slack, in GUI units, for a box to count as inside another, and the inset from a sampled area's
// edges so samples never fall on them.
constexpr float kTolerance = 0.5f;
// Texts whose joined prints run longer than this many bytes are cut to it in their names and end
// in "...".
constexpr std::size_t kLongestName = 48;

// Rounds to the nearest whole unit for messages: 12.5 gives 13, -0.4 gives 0.
std::string Round(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

std::string Point(const Vector2& p) { return "(" + Round(p.x) + ", " + Round(p.y) + ")"; }

std::string Describe(const Rect& r) { return Point(r.min) + "-" + Point(r.max); }

// The window's rectangle on the screen, its hit area when it has one.
Rect Area(const GUIWindow& window) {
    // The screen position is the absolute position plus the window's own; with selection on, the
    // hit area's offset is added and its size replaces the plain size.
    Vector2 min = window.GetAbsolutePosition() + window.GetPosition();
    Vector2 size = window.GetSize();
    if (window.IsSelectionOn()) {
        min += window.GetSelectionPosition();
        size = window.GetSelectionSize();
    }
    return {min, min + size};
}

// Strict: a window is not its own ancestor, and a null window has none.
bool IsAncestor(const GUIWindow* ancestor, const GUIWindow* window) {
    for (const GUIWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
        if (w == ancestor) return true;
    return false;
}

// Kin are one window, or two on one line of parents; siblings and cousins are not kin.
bool IsKin(const GUIWindow* a, const GUIWindow* b) { return a == b || IsAncestor(a, b) || IsAncestor(b, a); }

// A panel texture is the panel texture itself, any name starting with it and an underscore, or the
// hint box's texture; rfind from position 0 tests the prefix.
bool IsPanel(const std::string& texture) {
    const std::string panel = ScreenLint::kPanelTexture;
    return texture == panel || texture.rfind(panel + "_", 0) == 0 || texture == ScreenLint::kHintBoxTexture;
}

// The texture coordinates over the model's vertices.
Rect TextureSpan(const Vantor::Model& model) {
    // Without a span the model counts as showing the whole texture, 0..1 both ways.
    const std::optional<rendertest::TextureSpan> span = rendertest::TextureSpanOf(model);
    return span ? Rect{span->lowest, span->highest} : Rect{{0, 0}, {1, 1}};
}

// Null for a window without a model, material, first stage or texture name; the pointer lies in
// the material's first stage.
const std::string* TextureOf(const GUIWindow& window) {
    const Vantor::Model* model = window.GetModel();
    const Vantor::ShaderUser* material = model ? model->GetShaderUser() : nullptr;
    if (!material || material->GetStageCount() == 0 || material->GetStage(0).textureName.empty()) return nullptr;
    return &material->GetStage(0).textureName;
}

// Every element of the registries and the parts their owners made under them.
template <class Visit>
void ForEachWindow(Visit visit) {
    const Vantor::GUIManager& gui = *Vantor::GUIManager::Instance();
    // Registries may hold empty slots, and the seen set makes a window reached both from a
    // registry and as a child visited once; visiting runs depth first off a stack, not in drawing
    // order.
    std::set<const GUIWindow*> seen;
    std::vector<const GUIWindow*> pending;
    const auto add = [&](const auto& registry) {
        for (const auto* element : registry.GetSlots())
            if (element) pending.push_back(element);
    };
    add(gui.GetWindows());
    add(gui.GetButtons());
    add(gui.GetCheckBoxes());
    add(gui.GetEditBoxes());
    add(gui.GetSliders());
    add(gui.GetScrolls());
    while (!pending.empty()) {
        const GUIWindow* window = pending.back();
        pending.pop_back();
        if (!seen.insert(window).second) continue;
        visit(*window);
        for (const GUIWindow* child : window->GetChildren()) pending.push_back(child);
    }
}

}  // namespace

// Strict on every side, so rectangles that only share an edge do not overlap.
bool Rect::Overlaps(const Rect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }

// The tolerance widens this rectangle on every side: with 0.5, a box reaching 800.4 still fits a
// screen ending at 800.
bool Rect::Holds(const Rect& o, float tolerance) const {
    return o.min.x >= min.x - tolerance && o.min.y >= min.y - tolerance && o.max.x <= max.x + tolerance &&
           o.max.y <= max.y + tolerance;
}

// The gap between the nearest edges, zero when the rectangles overlap or touch: 3 units apart
// across and 4 up gives 5.
float Rect::DistanceTo(const Rect& o) const {
    const float dx = std::max({0.0f, o.min.x - max.x, min.x - o.max.x});
    const float dy = std::max({0.0f, o.min.y - max.y, min.y - o.max.y});
    return std::hypot(dx, dy);
}

// Something the player reads or clicks, with the box and depth it is checked at.
struct ScreenLint::Item {
    std::string name;
    Rect box;
    float depth;
    const GUIWindow* window;
    // A control's kind, named once every text is known; empty for a text.
    const char* kind = nullptr;
    // A watched picture: its siblings are its parts.
    bool watched = false;
};

// A textured window that may cover items; opacity points at the cached grid for its texture, and
// box bounds its model on the screen.
struct ScreenLint::Picture {
    std::string name;
    std::string texture;
    const GUIWindow* window;
    const PictureOpacity* opacity;
    Rect box;
    // The texture coordinates the model spans: art made in part of its picture shows
    // only that part.
    Rect span;
};

// Pairs of picture and item name parts whose overlap is meant and never reported.
ScreenLint::ScreenLint(std::vector<Intended> intended) : intended_(std::move(intended)) {}

ScreenLint::~ScreenLint() = default;

// A later name for the same window replaces the earlier one.
void ScreenLint::Name(const GUIWindow* window, const std::string& name) { names_[window] = name; }

// A resting window and everything under it are left out of each Collect until Forget.
void ScreenLint::Rest(const GUIWindow* window) { resting_.insert(window); }

// Clears only what the caller told about windows; the opacity cache stays, so each texture is read
// once across states.
void ScreenLint::Forget() {
    names_.clear();
    watched_.clear();
    resting_.clear();
}

// A watched window becomes an item even when it is no control; takesClicks false keeps it an item
// while other windows hold exclusive input.
void ScreenLint::Watch(const GUIWindow* window, const std::string& name, bool takesClicks) {
    Name(window, name);
    watched_[window] = takesClicks;
}

// Transforms the four corners of the model's local box in its z = 0 plane and keeps their bounds,
// so a turned model gets the axis-aligned box around it; without a model, the window's area.
Rect ScreenLint::PictureBox(const GUIWindow& window) {
    const Vantor::Model* model = window.GetModel();
    if (!model) return Area(window);
    const Vantor::BoundingBox& box = model->GetBoundingBox();
    const Vantor::Matrix4& world = model->GetWorldMatrix();
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float x : {box.localMin.x, box.localMax.x})
        for (float y : {box.localMin.y, box.localMax.y}) {
            const Vantor::Vector3 p = world.TransformPoint(Vantor::Vector3(x, y, 0.0f));
            r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
            r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
        }
    return r;
}

// The sides lie at the kPanel shares of the box's width and height, measured from its bottom left,
// so the clear middle scales with the panel.
Rect ScreenLint::ClearMiddle(const Rect& box) {
    const Vector2 size = box.max - box.min;
    return {{box.min.x + size.x * kPanelLeft, box.min.y + size.y * kPanelBottom},
            {box.min.x + size.x * kPanelRight, box.min.y + size.y * kPanelTop}};
}

std::vector<ScreenLint::Panel> ScreenLint::Panels() {
    std::vector<Panel> panels;
    // Every visible model with any alpha goes here, faint ones included, since a dimmer over a
    // panel changes its colour as well.
    std::vector<const GUIWindow*> pictures;
    ForEachWindow([&](const GUIWindow& window) {
        if (!window.IsVisible() || !window.GetModel() || window.GetAlpha() <= 0.0f) return;
        pictures.push_back(&window);
        const std::string* texture = TextureOf(window);
        if (!texture || !IsPanel(*texture)) return;
        // A panel under a fading ancestor blends with what lies behind, so every window up the
        // parents must be at least kWhole opaque.
        for (const GUIWindow* w = &window; w; w = w->GetParent())
            if (w->GetAlpha() < kWhole) return;
        panels.push_back({*texture, &window, ClearMiddle(PictureBox(window)), TextureSpan(*window.GetModel())});
    });
    // A panel under another window's picture, even a faint one (a dimmer, a window over
    // it), or at its depth, is not looked at.
    std::erase_if(panels, [&](const Panel& panel) {
        // Only the centre point of the clear middle is tested, against each other picture's whole
        // box rather than its opaque cells.
        const Vector2 middle = (panel.middle.min + panel.middle.max) * 0.5f;
        return std::any_of(pictures.begin(), pictures.end(), [&](const GUIWindow* picture) {
            // A depth below the panel's plus kSameDepth means in front of it or at its depth; the
            // panel's own kin never count.
            return picture->GetDepth() < panel.window->GetDepth() + kSameDepth && !IsKin(picture, panel.window) &&
                   PictureBox(*picture).Holds({middle, middle}, 0.0f);
        });
    });
    return panels;
}

// The tip is the middle of the model's right edge in local space, so arrows point along their
// local x axis.
Vector2 ScreenLint::ArrowTip(const Vantor::Model& arrow) {
    const Vantor::BoundingBox& box = arrow.GetBoundingBox();
    const Vantor::Vector3 tip = arrow.GetWorldMatrix().TransformPoint(
        Vantor::Vector3(box.localMax.x, (box.localMin.y + box.localMax.y) * 0.5f, 0.0f));
    return {tip.x, tip.y};
}

// A name the test gave wins, then the texture's name, then the window's screen position.
std::string ScreenLint::NameOf(const GUIWindow& window) const {
    const auto named = names_.find(&window);
    if (named != names_.end()) return named->second;
    if (const std::string* texture = TextureOf(window)) return *texture;
    return "window at " + Point(Area(window).min);
}

// Reached only for windows TextureOf accepted, which assures the model, material and first stage.
// Windows sharing a texture share one grid, held behind a unique_ptr so its address holds as the
// cache grows.
const PictureOpacity& ScreenLint::OpacityOf(const GUIWindow& window) {
    const Vantor::ShaderUser& material = *window.GetModel()->GetShaderUser();
    std::unique_ptr<PictureOpacity>& opacity = opacities_[material.GetStage(0).textureName];
    if (!opacity) opacity = std::make_unique<PictureOpacity>(material);
    return *opacity;
}

// Rebuilds items, texts and pictures from the live GUI; Check and CheckHint call it first, and
// every later step reads only what it gathered.
void ScreenLint::Collect() {
    items_.clear();
    texts_.clear();
    pictures_.clear();
    Vantor::GUIManager& gui = *Vantor::GUIManager::Instance();
    const auto& exclusive = gui.GetExclusiveInputList();
    const auto& bars = gui.GetBorderWindows();
    // With no exclusive input every window takes clicks; otherwise only the listed ones do.
    const auto takesClicks = [&](const GUIWindow& window) {
        return exclusive.empty() || std::find(exclusive.begin(), exclusive.end(), &window) != exclusive.end();
    };
    // A window rests when it or any ancestor was passed to Rest.
    const auto resting = [&](const GUIWindow& window) {
        for (const GUIWindow* w = &window; w; w = w->GetParent())
            if (resting_.count(w)) return true;
        return false;
    };
    ForEachWindow([&](const GUIWindow& window) {
        // Invisible windows and the border windows are left out entirely.
        if (!window.IsVisible() || std::find(bars.begin(), bars.end(), &window) != bars.end()) return;
        if (resting(window)) return;
        // Texts are gathered before the faint test: a faint window's prints still count when their
        // own colour is not faint.
        CollectTexts(window);
        const bool faint = window.GetAlpha() < kFaint;
        // Pictures under kFaint opacity cover nothing, so they are not kept, and a faint window
        // yields no item either.
        if (window.GetModel() && TextureOf(window) && !faint)
            pictures_.push_back({NameOf(window), *TextureOf(window), &window, &OpacityOf(window), PictureBox(window),
                                 TextureSpan(*window.GetModel())});
        if (faint) return;
        const auto watched = watched_.find(&window);
        // A watched window is an item whatever its class, and is never also taken as a control.
        if (watched != watched_.end()) {
            if (!watched->second || takesClicks(window))
                items_.push_back({NameOf(window), PictureBox(window), window.GetDepth(), &window, nullptr, true});
            return;
        }
        if (!takesClicks(window)) return;
        // A check box is told apart only within the button branch, a scroll bar only within the
        // slider branch.
        if (dynamic_cast<const Vantor::GUIButton*>(&window)) {
            // An answer line's button has no picture: its text is the item.
            const bool checkBox = dynamic_cast<const Vantor::GUICheckBox*>(&window) != nullptr;
            if (window.GetModel()) CollectControl(window, checkBox ? "check box" : "button");
        } else if (dynamic_cast<const Vantor::GUIEditBox*>(&window)) {
            CollectControl(window, "edit box");
        } else if (dynamic_cast<const Vantor::GUISlider*>(&window)) {
            CollectControl(window, dynamic_cast<const Vantor::GUIScroll*>(&window) ? "scroll bar" : "slider");
        } else if (!window.GetModel() && window.IsSelectionOn()) {
            CollectControl(window, "area");
        }
    });
    // Controls are named only now, because their names come from texts that may be gathered after
    // them.
    for (Item& item : items_)
        if (item.kind) item.name = ControlName(*item.window, item.kind);
}

// Joins a window's readable prints into one text item whose box bounds the measured box of every
// print.
void ScreenLint::CollectTexts(const GUIWindow& window) {
    std::wstring text;
    Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    std::vector<Print> prints;
    Vantor::GUIFontManager& fonts = *window.GetFontManager();
    for (int i = 0; i < window.GetPrintCount(); ++i) {
        const Vantor::TextPrint& print = window.GetTextPrint(i);
        Vantor::GUIFont* font = fonts.GetFont(print.fontId);
        // Prints with no font, a colour alpha under kFaint, or nothing but spaces are skipped.
        if (!font || print.colour.w < kFaint || print.text.find_first_not_of(L' ') == std::wstring::npos) continue;
        // Measured and placed at the size it is drawn at, as the window draws it.
        const float ownSize = font->GetSize();
        if (print.size >= 0.0f) font->SetSize(print.size);
        Vector2 extent;
        font->MeasureText(extent, print.text, print.angle, -1.0f);
        const Vector2 start = fonts.PlaceText(print.alignment, print.fontId, window, print.position, print.angle, print.text);
        // The print's box is as tall as the font size at the drawn size, from its placed start.
        const float height = font->GetSize();
        font->SetSize(ownSize);
        const Rect printed{start, {start.x + extent.x, start.y + height}};
        box.min = {std::min(box.min.x, printed.min.x), std::min(box.min.y, printed.min.y)};
        box.max = {std::max(box.max.x, printed.max.x), std::max(box.max.y, printed.max.y)};
        prints.push_back({Vantor::ToNarrow(print.text), printed, print.colour});
        text += (text.empty() ? L"" : L" ") + print.text;
    }
    if (text.empty()) return;
    std::string name = Vantor::ToNarrow(text);
    // A joined text of 60 bytes keeps its first 48 and ends in "...".
    if (name.size() > kLongestName) name = name.substr(0, kLongestName) + "...";
    const auto named = names_.find(&window);
    // The name is the test's name for the window or "text", then the joined prints in quotes,
    // which ControlName reads back; the depth puts the text kTextDepth in front of its window's
    // own picture.
    items_.push_back({(named != names_.end() ? named->second : "text") + " \"" + name + "\"", box,
                      window.GetDepth() - kTextDepth, &window});
    // The text keeps each print with its box and colour, under the same name as its item.
    texts_.push_back({items_.back().name, box, std::move(prints)});
}

// An empty name with a kind marks a control; Collect fills the name once all texts are known.
void ScreenLint::CollectControl(const GUIWindow& window, const char* kind) {
    items_.push_back({"", Area(window), window.GetDepth(), &window, kind});
}

// A control by the name the test gave it, or by its caption.
std::string ScreenLint::ControlName(const GUIWindow& window, const char* kind) const {
    const auto named = names_.find(&window);
    if (named != names_.end()) return named->second;
    // The first text of a window below the control lends its quoted part: a text named text "OK"
    // under a button gives button "OK".
    for (const Item& item : items_)
        if (!item.kind && IsAncestor(&window, item.window))
            return std::string(kind) + " " + item.name.substr(item.name.find('"'));
    // Else the kind and the area's bottom-left corner, such as edit box at (120, 40).
    return std::string(kind) + " at " + Point(Area(window).min);
}

// With both depths at the picture's own, no other picture lies strictly between them, so only the
// picture's opacity decides.
bool ScreenLint::Covers(const Picture& picture, const Rect& area, Vector2& where) const {
    return Covers(picture, area, where, picture.window->GetDepth(), picture.window->GetDepth());
}

// behind and before bound the depths of the pictures that can hide a point of this one: only those
// strictly between them.
bool ScreenLint::Covers(const Picture& picture, const Rect& area, Vector2& where, float behind, float before) const {
    return FirstPoint(Overlap(area, picture.box), where, [&](const Vector2& point) {
        return IsOpaqueAt(picture, point) && !IsHidden(point, behind, before);
    });
}

// Comes out inverted when the rectangles miss each other; FirstPoint then samples nothing and
// finds nothing.
Rect ScreenLint::Overlap(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)}, {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

// Samples every kSampleStep units from kTolerance inside the edges, rows from the bottom up:
// across 100..110, x falls at 100.5, 102.5 up to 108.5. The first passing point goes to where.
bool ScreenLint::FirstPoint(const Rect& area, Vector2& where, const std::function<bool(const Vector2&)>& test) {
    for (float y = area.min.y + kTolerance; y <= area.max.y - kTolerance; y += kSampleStep)
        for (float x = area.min.x + kTolerance; x <= area.max.x - kTolerance; x += kSampleStep)
            if (test({x, y})) {
                where = {x, y};
                return true;
            }
    return false;
}

// Maps a screen point back into the model's local box as shares 0..1 across it; a world matrix
// that cannot be inverted reports failure.
bool ScreenLint::PlaceInModel(const Picture& picture, const Vector2& point, Vector2& share) {
    const Vantor::Model& model = *picture.window->GetModel();
    Vantor::Matrix4 toModel = model.GetWorldMatrix();
    if (!toModel.Invert()) return false;
    const Vantor::BoundingBox& box = model.GetBoundingBox();
    const Vantor::Vector3 local = toModel.TransformPoint(Vantor::Vector3(point.x, point.y, 0.0f));
    share = {(local.x - box.localMin.x) / (box.localMax.x - box.localMin.x),
             (local.y - box.localMin.y) / (box.localMax.y - box.localMin.y)};
    return true;
}

// The shares are scaled into the span the model uses: with u spanning 0.5..1, a point halfway
// across reads u 0.75. A point that cannot be placed is not opaque.
bool ScreenLint::IsOpaqueAt(const Picture& picture, const Vector2& point) {
    Vector2 share;
    if (!PlaceInModel(picture, point, share)) return false;
    const Rect& span = picture.span;
    return picture.opacity->IsOpaque(span.min.x + (span.max.x - span.min.x) * share.x,
                                     span.min.y + (span.max.y - span.min.y) * share.y);
}

// Only pictures strictly between the two depths, holding the point in their box and opaque there,
// hide it.
bool ScreenLint::IsHidden(const Vector2& point, float behind, float before) const {
    return std::any_of(pictures_.begin(), pictures_.end(), [&](const Picture& other) {
        const float depth = other.window->GetDepth();
        return depth < behind - kSameDepth && depth > before + kSameDepth && other.box.Holds({point, point}, 0.0f) &&
               IsOpaqueAt(other, point);
    });
}

// Bounds the screen positions of the centres of opaque grid cells, so transparent margins do not
// count; a picture with no opaque cell gives an inverted box.
Rect ScreenLint::OpaqueBox(const Picture& picture) const {
    const Vantor::Model& model = *picture.window->GetModel();
    const Vantor::BoundingBox& box = model.GetBoundingBox();
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    constexpr int kCells = PictureOpacity::kCells;
    const Rect& span = picture.span;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            const float fx = (x + 0.5f) / kCells, fy = (y + 0.5f) / kCells;
            if (!picture.opacity->IsOpaque(span.min.x + fx * (span.max.x - span.min.x),
                                           span.min.y + fy * (span.max.y - span.min.y)))
                continue;
            const Vantor::Vector3 p = model.GetWorldMatrix().TransformPoint(
                Vantor::Vector3(box.localMin.x + fx * (box.localMax.x - box.localMin.x),
                                box.localMin.y + fy * (box.localMax.y - box.localMin.y), 0.0f));
            r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
            r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
        }
    return r;
}

// Both parts match as substrings of the picture's and the item's names.
bool ScreenLint::IsIntended(const Picture& picture, const Item& item) const {
    // An empty picture part stands for any picture.
    return std::any_of(intended_.begin(), intended_.end(), [&](const Intended& intended) {
        return picture.name.find(intended.picture) != std::string::npos && item.name.find(intended.item) != std::string::npos;
    });
}

// Each call starts from an empty list and a fresh collection; every problem carries the given
// state.
std::vector<std::string> ScreenLint::Check(const std::string& state) {
    state_ = state;
    problems_.clear();
    Collect();
    for (const Item& item : items_) CheckItem(item);
    CheckArrows();
    CheckSiblingOrders();
    return problems_;
}

void ScreenLint::CheckItem(const Item& item) {
    const Rect screen{{0.0f, 0.0f}, {kScreenWidth, kScreenHeight}};
    // The item's whole box must lie on the kScreenWidth by kScreenHeight screen, give or take
    // kTolerance.
    if (!screen.Holds(item.box, kTolerance)) Problem(item.name + " leaves the screen: " + Describe(item.box));
    // What it stands on: the last picture drawn before it under it. On a panel of its own
    // window (its parent's, or a sibling of it) it keeps to the clear middle.
    const Picture* ground = nullptr;
    // Among pictures whose whole box overlaps the item's and that lie deeper than it by more than
    // kSameDepth, the least deep wins.
    for (const Picture& picture : pictures_)
        if (picture.window->GetDepth() > item.depth + kSameDepth && picture.box.Overlaps(item.box) &&
            (!ground || picture.window->GetDepth() < ground->window->GetDepth()))
            ground = &picture;
    const GUIWindow* groundParent = ground ? ground->window->GetParent() : nullptr;
    // The panel is the item's own when the ground is an ancestor of the item's window, or the
    // ground's parent is, as for a panel beside one of its ancestors.
    const bool ownPanel = ground && (IsAncestor(ground->window, item.window) || IsAncestor(groundParent, item.window));
    if (ownPanel && IsPanel(ground->texture)) {
        const Rect clear = ClearMiddle(ground->box);
        if (!clear.Holds(item.box, kTolerance))
            Problem(item.name + " " + Describe(item.box) + " runs past its panel's clear middle " + Describe(clear));
    }
    for (const Picture& picture : pictures_) {
        // Kin pictures and intended overlaps are never reported.
        if (IsKin(picture.window, item.window) || IsIntended(picture, item)) continue;
        // For a watched picture, the other windows under its parent are its parts and may lie over
        // it.
        if (item.watched && IsAncestor(item.window->GetParent(), picture.window)) continue;
        // A later picture, drawn in front, is reported wherever it is opaque over the item; one
        // behind is looked at only when it is an arrow.
        const bool later = picture.window->GetDepth() < item.depth - kSameDepth;
        const bool arrow = picture.texture == kArrowTexture;
        if (arrow) {
            const Vector2 tip = ArrowTip(*picture.window->GetModel());
            // An arrow whose tip rests in the item points at it and may touch it.
            if (item.box.Holds({tip, tip}, kTolerance)) continue;
        }
        Vector2 where;
        // An arrow drawn before it shows only where nothing drawn between them hides it.
        const float hiddenFrom = later ? item.depth : picture.window->GetDepth();
        if ((later || arrow) && Covers(picture, item.box, where, hiddenFrom, item.depth))
            Problem(picture.name + (later ? " covers " : " lies under ") + item.name + " at " + Point(where));
    }
}

// The arrow's head, the half of its picture towards the tip, shows whole: hidden, it points
// at nothing the player can follow. Its tail may tuck behind a portrait.
void ScreenLint::CheckArrows() {
    for (const Picture& arrow : pictures_) {
        if (arrow.texture != kArrowTexture) continue;
        const auto isHead = [&](const Vector2& point) {
            Vector2 share;
            // A share across of at least 0.5 is the half towards the model's local right edge,
            // where ArrowTip puts the tip.
            return PlaceInModel(arrow, point, share) && share.x >= 0.5f && IsOpaqueAt(arrow, point);
        };
        for (const Picture& picture : pictures_) {
            // Only pictures in front of the arrow, and not its kin, can cover its head.
            if (picture.window->GetDepth() >= arrow.window->GetDepth() - kSameDepth || IsKin(picture.window, arrow.window))
                continue;
            Vector2 where;
            if (FirstPoint(Overlap(arrow.box, picture.box), where,
                           [&](const Vector2& point) { return isHead(point) && IsOpaqueAt(picture, point); }))
                Problem(picture.name + " covers the pointing arrow's head at " + Point(where));
        }
    }
}

void ScreenLint::CheckSiblingOrders() {
    for (std::size_t a = 0; a < pictures_.size(); ++a)
        for (std::size_t b = a + 1; b < pictures_.size(); ++b) {
            // Each unordered pair is compared once; pictures without a parent never clash.
            const GUIWindow& first = *pictures_[a].window;
            const GUIWindow& second = *pictures_[b].window;
            if (first.GetParent() && first.GetParent() == second.GetParent() && first.GetOrder() == second.GetOrder() &&
                pictures_[a].box.Overlaps(pictures_[b].box))
                Problem(pictures_[a].name + " and " + pictures_[b].name + " overlap under one parent with order " +
                        std::to_string(first.GetOrder()));
        }
}

// Checks one hint: its box, arrow and mouse keep their opaque parts on screen, the box leaves the
// asked windows clear, the arrow ends on an asked window and the mouse stands within kMouseReach
// of it.
std::vector<std::string> ScreenLint::CheckHint(const std::string& state, const Hint& hint) {
    state_ = state;
    problems_.clear();
    Collect();
    // A window missing from the pictures (hidden, faint, resting or untextured) yields null, and
    // its checks are skipped.
    const auto pictureOf = [&](const GUIWindow* window) -> const Picture* {
        for (const Picture& picture : pictures_)
            if (picture.window == window) return &picture;
        return nullptr;
    };
    const Picture* box = pictureOf(hint.box);
    const Picture* arrow = pictureOf(hint.arrow);
    const Picture* mouse = pictureOf(hint.mouse);
    const Rect screen{{0.0f, 0.0f}, {kScreenWidth, kScreenHeight}};
    for (const Picture* picture : {box, arrow, mouse})
        if (picture && !screen.Holds(OpaqueBox(*picture), kTolerance))
            Problem("the hint's " + picture->name + " leaves the screen: " + Describe(OpaqueBox(*picture)));
    for (const GUIWindow* asked : hint.asked) {
        Vector2 where;
        // Coverage here is by the box's opacity alone, whatever lies between it and the asked
        // window.
        if (asked && box && Covers(*box, Area(*asked), where))
            Problem("the hint's box covers " + NameOf(*asked) + " at " + Point(where));
    }
    if (!arrow) return problems_;
    // The target is the first asked window whose area holds the tip, give or take kTolerance.
    const Vector2 tip = ArrowTip(*hint.arrow->GetModel());
    const auto target = std::find_if(hint.asked.begin(), hint.asked.end(), [&](const GUIWindow* asked) {
        return asked && Area(*asked).Holds({tip, tip}, kTolerance);
    });
    if (target == hint.asked.end()) {
        Problem("the hint's arrow ends at " + Point(tip) + ", on nothing the hint asks for");
    } else if (mouse && Area(**target).DistanceTo(mouse->box) > kMouseReach) {
        Problem("the hint's mouse " + Describe(mouse->box) + " stands " + Round(Area(**target).DistanceTo(mouse->box)) +
                " units off " + NameOf(**target));
    }
    return problems_;
}

// Every problem begins with the state that Check or CheckHint last set.
void ScreenLint::Problem(const std::string& what) { problems_.push_back(state_ + ": " + what); }

}  // namespace screenlint
