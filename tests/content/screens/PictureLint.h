#pragma once
// Checks a picture of the screen as drawn against what the GUI holds: the clear middle of
// every menu body shows its picture's colour (not what lies behind a body culled away or
// left undrawn, nor black), and every text stands out from what lies behind it by a
// luminance contrast of at least 3:1.
//
// A text's contrast is read from two pictures of one frame, with and without the texts:
// the pixels the text changed, each compared with what it covers; the contrast most of
// its strokes reach counts, so that the soft edges of the glyphs do not.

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
    static constexpr double kLeastContrast = 3.0;
    // The share of a body's clear middle that must show its colour: texts, buttons and
    // pictures on it take the rest.
    static constexpr double kLeastPanelShare = 0.35;
    // The sum of the channels' differences within which a pixel shows the body's colour.
    static constexpr int kPanelColourDistance = 24;
    // The share of a text's changed pixels that must reach the contrast.
    static constexpr double kStrokeShare = 0.2;

    // "<state>: <problem>" lines, none when the picture passes.
    std::vector<std::string> CheckPanels(const std::string& state, const Vantor::Image& picture);
    std::vector<std::string> CheckTexts(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                        const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const;

    // The contrast of two relative luminances, (lighter + 0.05) / (darker + 0.05).
    static double Contrast(double a, double b);
    // The relative luminance of an sRGB colour of 8-bit channels.
    static double Luminance(int red, int green, int blue);

private:
    struct Colour {
        int red, green, blue;
    };
    // The colour in the middle of a body's picture, read once from the data folder.
    const Colour* PanelColour(const ScreenLint::Panel& panel);

    std::map<std::string, Colour> panelColours_;
};

}  // namespace screenlint
