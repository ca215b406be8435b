#pragma once
// Checks that a screen is readable, from what the GUI manager holds in the middle of a
// frame, after the windows have queued their texts and before the frame is drawn.
//
// What the player reads or presses: every visible text, every visible button, check
// box, edit box, slider and scroll bar that has a picture, every shown hit area (the
// room's machines and trays) and every picture the caller watches (the clock, the
// customers); while the exclusive input list holds something, only what it holds takes
// a click. Each must lie on the 800 x 600 screen,
// inside the clear middle of the panel it stands on, and no picture drawn after it may
// cover it with an opaque part, unless that picture is its own parent or child or the
// pair is listed as intended. A pointing arrow may not lie over any of them at all but
// the one its tip ends on, and no picture drawn after an arrow may cover its head.
// Pictures sharing a parent and overlapping must have different orders, or which one
// is drawn on top is left to chance.
//
// A tutorial hint adds its own rules: its box covers none of the room's elements the
// hint lets the player click, its arrow's tip ends on one of them, the small mouse
// picture beside the arrow touches that element, and every picture of the hint lies on
// the screen.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/kernel/Vector2.h"
#include "engine/kernel/Vector4.h"

namespace Vantor {
class GUIWindow;
class Model;
}  // namespace Vantor

namespace screenlint {

class PictureOpacity;

struct Rect {
    Vantor::Vector2 min, max;
    bool Overlaps(const Rect& other) const;
    // Whether the other lies inside, with a tolerance in GUI units.
    bool Holds(const Rect& other, float tolerance) const;
    float DistanceTo(const Rect& other) const;
};

class ScreenLint {
public:
    static constexpr float kScreenWidth = 800.0f, kScreenHeight = 600.0f;
    // The clear middle of a menu window's body ("art/ui/skin/panel.svg", 512 pixels a
    // side): inside the rim and above and left of the darker step along the bottom and
    // the right edge, in shares of the art. The skin's body is kPanelTexture; the bodies
    // made from the same art at a window's size are named after it ("_menu") or are the
    // hints' box.
    static constexpr const char* kPanelTexture = "ui\\skin\\panel";
    static constexpr const char* kHintBoxTexture = "ui\\skin\\hint_box";
    static constexpr float kPanelLeft = 20.0f / 512, kPanelRight = 478.0f / 512;
    static constexpr float kPanelBottom = 34.0f / 512, kPanelTop = 492.0f / 512;
    // The pointing arrows' picture; the tip is the middle of the right edge of its model.
    static constexpr const char* kArrowTexture = "ui\\skin\\arrow";
    // How far the small mouse picture may stand off the element the arrow points at.
    static constexpr float kMouseReach = 16.0f;

    // An overlap the screens want: a picture (a part of its texture name) over an item
    // (a part of its name), and why.
    struct Intended {
        std::string picture;
        std::string item;
        std::string reason;
    };
    // The pictures of a tutorial hint and the elements it lets the player click.
    struct Hint {
        const Vantor::GUIWindow* box = nullptr;
        const Vantor::GUIWindow* arrow = nullptr;
        const Vantor::GUIWindow* mouse = nullptr;
        std::vector<const Vantor::GUIWindow*> asked;
    };

    explicit ScreenLint(std::vector<Intended> intended);
    ~ScreenLint();

    // A name for a window in the problems (a machine, a customer), in place of its place.
    void Name(const Vantor::GUIWindow* window, const std::string& name);
    // A picture the player reads (the room's clock, a customer), named; one that takes a
    // click is left out while the exclusive input list holds something else. Pictures
    // under the same parent are its parts.
    void Watch(const Vantor::GUIWindow* window, const std::string& name, bool takesClicks);
    // A window of the room that is not for the player now (the day stands still under a
    // window over it): it and its parts are neither checked nor watched.
    void Rest(const Vantor::GUIWindow* window);
    // Drops every name, watch and rest (the windows named may be gone).
    void Forget();
    // "<state>: <problem>" lines for the screen as it stands; empty when it is readable.
    std::vector<std::string> Check(const std::string& state);
    std::vector<std::string> CheckHint(const std::string& state, const Hint& hint);

    // One print of a text: what it says, where it lies on screen, the colour it was
    // printed in.
    struct Print {
        std::string text;
        Rect box;
        Vantor::Color colour;
    };
    // The texts the last check found, each window's together, where they lie on screen,
    // and the prints that make them.
    struct Text {
        std::string name;
        Rect box;
        std::vector<Print> prints;
    };
    const std::vector<Text>& GetTexts() const { return texts_; }

    // A menu body or hint box on the screen, shown whole (its window and those above it
    // fully faded in) and with no other window's picture over the middle: the rectangle
    // of its clear middle.
    struct Panel {
        std::string name;
        const Vantor::GUIWindow* window;
        Rect middle;
        // The texture coordinates its model spans.
        Rect span;
    };
    static std::vector<Panel> Panels();

    // Where the window's picture is drawn (its model's box on the screen), or its
    // rectangle when it has no model.
    static Rect PictureBox(const Vantor::GUIWindow& window);
    // The clear middle of a panel drawn over the box.
    static Rect ClearMiddle(const Rect& box);
    // The screen point of the arrow model's tip.
    static Vantor::Vector2 ArrowTip(const Vantor::Model& arrow);

private:
    struct Item;
    struct Picture;

    void Collect();
    void CollectTexts(const Vantor::GUIWindow& window);
    void CollectControl(const Vantor::GUIWindow& window, const char* kind);
    std::string ControlName(const Vantor::GUIWindow& window, const char* kind) const;
    std::string NameOf(const Vantor::GUIWindow& window) const;
    const PictureOpacity& OpacityOf(const Vantor::GUIWindow& window);
    // The first point of the rectangle where the picture is opaque, if any.
    bool Covers(const Picture& picture, const Rect& area, Vantor::Vector2& where) const;
    // The same, skipping the points that a picture drawn after "behind" and before
    // "before" (depths) hides.
    bool Covers(const Picture& picture, const Rect& area, Vantor::Vector2& where, float behind, float before) const;
    bool IsHidden(const Vantor::Vector2& point, float behind, float before) const;
    static bool IsOpaqueAt(const Picture& picture, const Vantor::Vector2& point);
    // Where the point lies in the picture's model, in shares of its box (0 to 1 across
    // it); false when the model is flat.
    static bool PlaceInModel(const Picture& picture, const Vantor::Vector2& point, Vantor::Vector2& share);
    static Rect Overlap(const Rect& a, const Rect& b);
    // The first point of the rectangle's sampling grid that passes the test, if any.
    static bool FirstPoint(const Rect& area, Vantor::Vector2& where, const std::function<bool(const Vantor::Vector2&)>& test);
    // Round the picture's opaque cells.
    Rect OpaqueBox(const Picture& picture) const;
    bool IsIntended(const Picture& picture, const Item& item) const;
    void CheckItem(const Item& item);
    void CheckArrows();
    void CheckSiblingOrders();
    void Problem(const std::string& what);

    std::vector<Intended> intended_;
    std::map<const Vantor::GUIWindow*, std::string> names_;
    std::map<const Vantor::GUIWindow*, bool> watched_;
    std::set<const Vantor::GUIWindow*> resting_;
    std::map<std::string, std::unique_ptr<PictureOpacity>> opacities_;
    std::string state_;
    std::vector<Item> items_;
    std::vector<Text> texts_;
    std::vector<Picture> pictures_;
    std::vector<std::string> problems_;
};

}  // namespace screenlint
