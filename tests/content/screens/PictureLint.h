#pragma once
// Checks a picture of the screen as drawn against what the GUI holds: the clear middle of
// every menu body shows its picture's colour (not what lies behind a body culled away or
// left undrawn, nor black), and every text stands out from what lies behind it by a
// luminance contrast of at least 3:1.
//
// A text's contrast is read from two pictures of one frame, with and without the texts:
// the pixels the text changed, each compared with what it covers; the contrast most of
// its strokes reach counts, so that the soft edges of the glyphs do not. Texts the caller
// names may be held to more: their bodies, not only their outlines, stand out, or their
// strokes are not red. A text the code tints shows its colours: each print in a tint
// shows that hue, and the white parts of a line tinted in part show light.

#include <map>
#include <string>
#include <vector>

#include "tests/content/screens/ScreenLint.h"

namespace Vantor {
class Image;
}

namespace screenlint {

class PictureLint {
public:
    // Red, green and blue bytes of a pixel.
    struct Colour {
        int red, green, blue;
    };

    static constexpr double kLeastContrast = 3.0;
    // The share of a body's clear middle that must show its colour: texts, buttons and
    // pictures on it take the rest.
    static constexpr double kLeastPanelShare = 0.35;
    // The sum of the channels' differences within which a pixel shows the body's colour.
    static constexpr int kPanelColourDistance = 24;
    // The share of a text's changed pixels that must reach the contrast.
    static constexpr double kStrokeShare = 0.2;
    // The share of its box a text drawn whole changes at the least: its glyphs and their
    // outlines (the titles change about half).
    static constexpr double kLeastDrawnShare = 0.25;
    // A text that must stand out by its body, not by its outline alone: how far inside its
    // glyphs its body lies (GUI units; outlines are 2.3 units wide), and from how light a
    // ground on (relative luminance) its body must stand out, as the body of a window's
    // text does from the cream.
    static constexpr float kBodyInset = 2.4f;
    static constexpr double kLightGround = 0.6;
    // Strokes whose hue lies this close to pure red, in degrees, read as red.
    static constexpr double kRedHue = 15.0;
    static constexpr double kLeastRedSaturation = 0.35;
    // A pixel shows a tint when its hue lies this close, in degrees, and it keeps this
    // share of the tint's chroma (the spread of its channels): not darkened to near black.
    static constexpr double kHueTolerance = 20.0;
    static constexpr double kLeastChromaShare = 0.5;
    // A colour of less chroma is no tint: printed so, a text shows light pixels, their
    // darkest channel at least this bright.
    static constexpr int kTintChroma = 26;
    static constexpr int kLightChannel = 215;
    // The share of a print's changed pixels that must show its colour: its letters'
    // bodies, which within an ink outline at body-text sizes make a tenth of them and more.
    static constexpr double kLeastShownShare = 0.05;

    // "<state>: <problem>" lines, none when the picture passes.
    std::vector<std::string> CheckPanels(const std::string& state, const Vantor::Image& picture);
    std::vector<std::string> CheckTexts(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                        const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const;
    // The texts show: each changed at least kLeastDrawnShare of the pixels of its box.
    std::vector<std::string> CheckDrawn(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                        const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const;
    std::vector<std::string> CheckBodies(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                         const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const;
    // Red is for what the player lacks: texts of what is within reach are drawn otherwise.
    std::vector<std::string> CheckNotRed(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                         const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const;
    // The prints the code tinted, and the white ones on their lines, show their colours.
    std::vector<std::string> CheckHues(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                       const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const;

    // The contrast of two relative luminances, (lighter + 0.05) / (darker + 0.05).
    static double Contrast(double a, double b);
    // The relative luminance of an sRGB colour of 8-bit channels.
    static double Luminance(int red, int green, int blue);
    static bool IsRed(int red, int green, int blue);
    // Whether a pixel shows the colour a text was printed in.
    static bool Shows(const Colour& pixel, const Colour& printed);

private:
    // The pixels a text changed, each with its contrast to what it covers, the strongest
    // first.
    struct Stroke {
        double contrast;
        Colour colour;
    };
    static std::vector<Stroke> StrokesOf(const ScreenLint::Text& text, const Vantor::Image& withTexts,
                                         const Vantor::Image& withoutTexts);
    // Per pixel of the text's box, row by row from its bottom left: within its glyphs.
    static std::vector<bool> GlyphArea(const ScreenLint::Text& text, const Vantor::Image& withTexts,
                                       const Vantor::Image& withoutTexts);
    // The colour in the middle of a body's picture, read once from the data folder.
    const Colour* PanelColour(const ScreenLint::Panel& panel);

    std::map<std::string, Colour> panelColours_;
};

}  // namespace screenlint
