#pragma once
// The products of the look every screen shares: the GUI skin (window frames and bodies,
// buttons, check boxes, list rows, scroll bars, the name field, the in-day dimmer) and
// the window shapes the layouts choose from. Each shape is a body model placed in GUI
// units and the frame a menu window grows out of: a key-frame path whose show range is
// the opening, played backwards for the closing. The layouts, fader lists and resource
// lists that name these are XML sources below "xml/ui". The GUI effects are particle
// systems of the presets over a sparkle picture, and the paths their emitters follow:
// key-frame models that are never drawn, placed relative to the control they decorate.
// The menu background is a stack of full-screen layers in GUI units, its moving parts
// made only after loading.

#include "content/ProductGraph.h"
#include "content/ProductRecipes.h"

namespace Content {

class ScreenLookCatalogue {
public:
    // The tutorial's arrow ("skin/hint_arrow"): the code turns its model about the centre of
    // an 8 x 8 window at the hint's arrow place, so the arrow, drawn 56 units long, lies off
    // that place: its tip stands kHintArrowReach units along the hint's angle and
    // kHintArrowSide units to the left of it, where the small mouse of the hint stands.
    static constexpr float kHintArrowWindow = 8.0f;
    static constexpr float kHintArrowReach = 150.0f;
    static constexpr float kHintArrowSide = 60.0f;
    static constexpr float kHintArrowLength = 56.0f;
    // The hints' text box (window_tutorial's "window") shows a picture of its own: the
    // panel's art made at the size the layout gives the box, in the lower left of a
    // power-of-two picture. The layout's "uv" keeps to the art's share of the picture.
    static constexpr const char* kHintBoxPicture = "ui\\skin\\hint_box";
    static ProductRecipes::WindowArt HintBoxArt();

    static void AddTo(ProductGraph& graph);

private:
    static void AddSkin(ProductGraph& graph);
    static void AddWindowShapes(ProductGraph& graph);
    static void AddEffects(ProductGraph& graph);
    static void AddMenuBackground(ProductGraph& graph);
};

}  // namespace Content
