/*
 * Measures captured screens pixel by pixel, mostly by comparing a capture drawn with its texts
 * against the same scene drawn without them, so that any pixel that differs is one a text drew.
 * PixelRange turns a GUI rectangle in ScreenLint's screen units into the picture's pixels, and
 * ForEachPixel and ForEachChangedPixel walk those pixels for every check. Panels are compared with
 * one colour sampled from their own texture and cached per panel name in panelColours_. Texts are
 * judged by the contrast of their strongest strokes, the share of their box they change, the
 * contrast of glyph bodies on light ground, whether their cores come out red, and whether tinted
 * prints show their hue. Each check returns problem lines that begin with the state's name and
 * leaves reporting to the caller.
 */
#include "tests/content/screens/PictureLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/gui/GUIWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Model.h"
#include "engine/render/ShaderUser.h"
#include "tests/engine/render/ImagePixels.h"

namespace screenlint {

namespace {

// The screen's size in GUI units, which PixelRange and the body inset divide picture sizes by to
// scale GUI units into pixels.
constexpr float kScreenWidth = ScreenLint::kScreenWidth, kScreenHeight = ScreenLint::kScreenHeight;

using Colour = PictureLint::Colour;

// Takes the first three bytes at the pixel's address as red, green and blue, in that order.
Colour At(const Vantor::Image& picture, int x, int y) {
    const std::uint8_t* p = rendertest::PixelAddress(picture, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    return {p[0], p[1], p[2]};
}

double LuminanceOf(const Colour& p) { return PictureLint::Luminance(p.red, p.green, p.blue); }

// The pixels of the picture that a GUI rectangle covers, from left to right and bottom to
// top (rows from the bottom, as the picture and the GUI both count them).
struct PixelRange {
    int left, right, bottom, top;

    // Scales the rectangle by pixels per unit, rounds its low edges up and its high edges down,
    // and treats right and top as exclusive, so only pixels lying wholly inside are kept. Example
    // at 2 pixels per unit: x from 10.3 to 20.2 becomes 20.6 to 40.4, so left 21 and right 40,
    // covering pixels 21 to 39. Clamping keeps right at least left and top at least bottom, so a
    // rectangle off the picture or thinner than a pixel yields an empty range.
    PixelRange(const Vantor::Image& picture, const Rect& area) {
        const float across = static_cast<float>(picture.GetWidth()) / kScreenWidth;
        const float up = static_cast<float>(picture.GetHeight()) / kScreenHeight;
        left = std::max(0, static_cast<int>(std::ceil(area.min.x * across)));
        right = std::max(left, std::min(static_cast<int>(picture.GetWidth()), static_cast<int>(std::floor(area.max.x * across))));
        bottom = std::max(0, static_cast<int>(std::ceil(area.min.y * up)));
        top = std::max(bottom, std::min(static_cast<int>(picture.GetHeight()), static_cast<int>(std::floor(area.max.y * up))));
    }
    bool Holds(int x, int y) const { return x >= left && x < right && y >= bottom && y < top; }
    // Row-major index counted from the bottom-left corner. Size is the index one row past the top,
    // so it equals rows times width; 5 rows of 19 pixels give 95.
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y - bottom) * static_cast<std::size_t>(right - left) +
               static_cast<std::size_t>(x - left);
    }
    std::size_t Size() const { return Index(left, top); }
};

// Calls visit(x, y) for every pixel of the picture that the GUI rectangle covers.
void ForEachPixel(const Vantor::Image& picture, const Rect& area, const std::function<void(int, int)>& visit) {
    const PixelRange range(picture, area);
    for (int y = range.bottom; y < range.top; ++y)
        for (int x = range.left; x < range.right; ++x) visit(x, y);
}

// Any channel differing at all counts as a change; there is no tolerance.
bool Changed(const Vantor::Image& withTexts, const Vantor::Image& withoutTexts, int x, int y) {
    const Colour drawn = At(withTexts, x, y), behind = At(withoutTexts, x, y);
    return drawn.red != behind.red || drawn.green != behind.green || drawn.blue != behind.blue;
}

// Calls visit(drawn, behind) for every pixel of the rectangle that the texts changed.
void ForEachChangedPixel(const Vantor::Image& withTexts, const Vantor::Image& withoutTexts, const Rect& area,
                         const std::function<void(const Colour&, const Colour&)>& visit) {
    ForEachPixel(withTexts, area, [&](int x, int y) {
        if (Changed(withTexts, withoutTexts, x, y)) visit(At(withTexts, x, y), At(withoutTexts, x, y));
    });
}

// A colour's hue in degrees (0 red, 120 green, 240 blue) and its chroma, the spread of
// its channels.
struct Tint {
    double hue;
    int chroma;
};

// The usual hexagonal hue. Example (200, 100, 150): red is largest and chroma is 100, so the hue
// is 60 × (100 − 150) / 100 = −30, which wraps to 330. A grey has chroma 0 and reports hue 0.
Tint TintOf(const Colour& c) {
    const int most = std::max({c.red, c.green, c.blue}), chroma = most - std::min({c.red, c.green, c.blue});
    if (chroma == 0) return {0.0, 0};
    double hue = most == c.red     ? 60.0 * (c.green - c.blue) / chroma
                 : most == c.green ? 60.0 * (2.0 + static_cast<double>(c.blue - c.red) / chroma)
                                   : 60.0 * (4.0 + static_cast<double>(c.red - c.green) / chroma);
    if (hue < 0.0) hue += 360.0;
    return {hue, chroma};
}

// The distance around the colour circle. Example: 350 and 10 give d = 340, so the result is 20.
double HueDistance(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 360.0 - d);
}

// Whether two prints stand on one line: their heights overlap by half the lower one's.
bool SharesALine(const Rect& a, const Rect& b) {
    // Example: heights 0 to 20 and 12 to 30 overlap by 8, but the lower height is 18 and needs 9,
    // so the two prints are not on one line. Disjoint heights give a negative overlap.
    const float overlap = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return overlap >= 0.5f * std::min(a.max.y - a.min.y, b.max.y - b.min.y);
}

bool IsTint(const Colour& c) { return TintOf(c).chroma >= PictureLint::kTintChroma; }

// The colour a print asked for, as the screen shows it: each channel clamped.
Colour Printed(const Vantor::Color& colour) {
    // The x, y and z components are treated as red, green and blue. Example: 1.2 clamps to 255,
    // and 0.5 gives 127.5, which lround makes 128.
    const auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return {channel(colour.x), channel(colour.y), channel(colour.z)};
}

std::string Describe(const Colour& c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ")";
}

std::string Describe(const Rect& r) {
    // snprintf cuts the text at 63 characters rather than overrunning the buffer.
    char text[64];
    std::snprintf(text, sizeof(text), "(%.0f, %.0f)-(%.0f, %.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
    return text;
}

std::string Number(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

}  // namespace

// Each channel is linearised with the sRGB transfer curve and then weighted, giving 0 for black
// and 1 for white.
double PictureLint::Luminance(int red, int green, int blue) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The ratio runs from 1 for equal luminances to 21 for black against white, since (1 + 0.05) / (0
// + 0.05) = 21, and it does not depend on argument order.
double PictureLint::Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Only successful reads are cached. A panel whose first stage-0 texture is missing, fails to load
// or has under 24 bits returns null and is tried again on every call.
const PictureLint::Colour* PictureLint::PanelColour(const ScreenLint::Panel& panel) {
    const auto known = panelColours_.find(panel.name);
    if (known != panelColours_.end()) return &known->second;
    const Vantor::ShaderUser& material = *panel.window->GetModel()->GetShaderUser();
    std::vector<std::wstring> files;
    material.GetStageTextureFiles(0, files);
    Vantor::Image art;
    if (files.empty() || !art.Load(files[0], true) || art.GetBits() < 24) return nullptr;
    // The middle of the part of the picture the body shows.
    const float u = (panel.span.min.x + panel.span.max.x) / 2, v = (panel.span.min.y + panel.span.max.y) / 2;
    // Texture coordinates are clamped and scaled to the last texel. Example: 256 texels with u =
    // 0.5 gives 0.5 × 255 = 127.5, which truncates to 127.
    const auto x = static_cast<int>(std::clamp(u, 0.0f, 1.0f) * static_cast<float>(art.GetWidth() - 1));
    const auto y = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(art.GetHeight() - 1));
    return &panelColours_.emplace(panel.name, At(art, x, y)).first->second;
}

// For each of ScreenLint's panels, counts how many pixels of its clear middle lie close to the
// panel's art colour. A panel whose art cannot be read is reported and skipped.
std::vector<std::string> PictureLint::CheckPanels(const std::string& state, const Vantor::Image& picture) {
    std::vector<std::string> problems;
    for (const ScreenLint::Panel& panel : ScreenLint::Panels()) {
        const Colour* colour = PanelColour(panel);
        if (!colour) {
            problems.push_back(state + ": the picture of " + panel.name + " cannot be read");
            continue;
        }
        // A pixel is alike when the sum of its three absolute channel differences stays within
        // kPanelColourDistance.
        int pixels = 0, alike = 0;
        ForEachPixel(picture, panel.middle, [&](int x, int y) {
            const Colour p = At(picture, x, y);
            ++pixels;
            alike += std::abs(p.red - colour->red) + std::abs(p.green - colour->green) +
                         std::abs(p.blue - colour->blue) <=
                     kPanelColourDistance;
        });
        // A middle that covers no pixel counts as a full share, so it is never reported.
        const double share = pixels ? static_cast<double>(alike) / pixels : 1.0;
        if (share < kLeastPanelShare)
            problems.push_back(state + ": " + panel.name + " " + Describe(panel.middle) + " shows its colour " +
                               Describe(*colour) + " in only " + Number(share * 100, "%.0f") +
                               "% of its clear middle");
    }
    return problems;
}

// Every changed pixel in the text's box becomes a stroke carrying its contrast against the pixel
// beneath it. Strokes are sorted strongest first, which CheckTexts and CheckNotRed both rely on.
std::vector<PictureLint::Stroke> PictureLint::StrokesOf(const ScreenLint::Text& text, const Vantor::Image& withTexts,
                                                        const Vantor::Image& withoutTexts) {
    std::vector<Stroke> strokes;
    ForEachChangedPixel(withTexts, withoutTexts, text.box, [&](const Colour& drawn, const Colour& behind) {
        strokes.push_back({Contrast(LuminanceOf(drawn), LuminanceOf(behind)), drawn});
    });
    std::sort(strokes.begin(), strokes.end(), [](const Stroke& a, const Stroke& b) { return a.contrast > b.contrast; });
    return strokes;
}

std::vector<std::string> PictureLint::CheckTexts(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                                 const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const {
    std::vector<std::string> problems;
    for (const ScreenLint::Text& text : texts) {
        const std::vector<Stroke> strokes = StrokesOf(text, withTexts, withoutTexts);
        // Hidden under a later picture: whether it may be is the readability check's.
        if (strokes.empty()) continue;
        // With strokes sorted by falling contrast, the index kStrokeShare times the count, rounded
        // down, reads the contrast that the strongest kStrokeShare of the strokes still reach.
        const double reached = strokes[static_cast<std::size_t>(kStrokeShare * static_cast<double>(strokes.size()))].contrast;
        if (reached < kLeastContrast)
            problems.push_back(state + ": " + text.name + " " + Describe(text.box) + " stands out by only " +
                               Number(reached, "%.1f") + ":1 from what lies behind it");
    }
    return problems;
}

// Reports a text whose box has too small a share of changed pixels.
std::vector<std::string> PictureLint::CheckDrawn(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                                 const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const {
    std::vector<std::string> problems;
    for (const ScreenLint::Text& text : texts) {
        int pixels = 0, changed = 0;
        ForEachPixel(withTexts, text.box, [&](int x, int y) {
            ++pixels;
            changed += Changed(withTexts, withoutTexts, x, y);
        });
        // A box covering no pixel gives a share of 0, so it is always reported.
        const double share = pixels ? static_cast<double>(changed) / pixels : 0.0;
        if (share < kLeastDrawnShare)
            problems.push_back(state + ": " + text.name + " " + Describe(text.box) + " changes only " +
                               Number(share * 100, "%.0f") + "% of its box");
    }
    return problems;
}

// Which pixels of a text's range lie within its glyphs: those it changed, and those its
// strokes enclose, which show the ground through a fill of the ground's own colour (or a
// letter's counter).
std::vector<bool> PictureLint::GlyphArea(const ScreenLint::Text& text, const Vantor::Image& withTexts,
                                         const Vantor::Image& withoutTexts) {
    // Every pixel starts inside. An unchanged pixel reachable from the range's border through
    // unchanged four-way neighbours is then marked outside, and whatever remains is either drawn
    // or enclosed by drawn pixels. For example, the hole of an "o" whose ring changed every pixel
    // around it is never reached and stays inside.
    const PixelRange range(withTexts, text.box);
    std::vector<bool> inside(range.Size(), true);
    std::vector<std::pair<int, int>> open;
    const auto reach = [&](int x, int y) {
        // Checking the inside flag before marking stops a pixel from being pushed twice. Changed
        // pixels block the fill.
        if (!range.Holds(x, y) || !inside[range.Index(x, y)] || Changed(withTexts, withoutTexts, x, y)) return;
        inside[range.Index(x, y)] = false;
        open.emplace_back(x, y);
    };
    for (int x = range.left; x < range.right; ++x) {
        reach(x, range.bottom);
        reach(x, range.top - 1);
    }
    for (int y = range.bottom; y < range.top; ++y) {
        reach(range.left, y);
        reach(range.right - 1, y);
    }
    // A depth-first fill driven by an explicit stack, so deep fills do not recurse.
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) reach(x + dx, y + dy);
    }
    return inside;
}

// A text's body lies deeper inside its glyphs than an outline reaches; where it stands on
// a light ground, most of it stands out from that ground.
std::vector<std::string> PictureLint::CheckBodies(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                                  const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const {
    std::vector<std::string> problems;
    // kBodyInset in GUI units becomes a pixel count, rounded up.
    const int inset = static_cast<int>(std::ceil(kBodyInset * static_cast<float>(withTexts.GetWidth()) / kScreenWidth));
    for (const ScreenLint::Text& text : texts) {
        const PixelRange range(withTexts, text.box);
        const std::vector<bool> glyphs = GlyphArea(text, withTexts, withoutTexts);
        // A body pixel needs its whole (2 × inset + 1)-pixel square inside the glyphs. With an
        // inset of 2 that is a 5 × 5 square, so pixels within the inset of the box's edge are
        // never body.
        const auto isBody = [&](int x, int y) {
            for (int dy = -inset; dy <= inset; ++dy)
                for (int dx = -inset; dx <= inset; ++dx)
                    if (!range.Holds(x + dx, y + dy) || !glyphs[range.Index(x + dx, y + dy)]) return false;
            return true;
        };
        std::vector<double> contrasts;
        ForEachPixel(withTexts, text.box, [&](int x, int y) {
            const double ground = LuminanceOf(At(withoutTexts, x, y));
            // Only grounds at or above kLightGround are measured; texts with no body on light
            // ground are skipped below.
            if (ground >= kLightGround && isBody(x, y)) contrasts.push_back(Contrast(LuminanceOf(At(withTexts, x, y)), ground));
        });
        if (contrasts.empty()) continue;
        // nth_element finds the median. For an even count it takes the upper of the two middle
        // values, so with four values it takes index 2.
        const auto middle = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 2);
        std::nth_element(contrasts.begin(), middle, contrasts.end());
        if (*middle < kLeastContrast)
            problems.push_back(state + ": " + text.name + " " + Describe(text.box) + " has a body that stands out by only " +
                               Number(*middle, "%.1f") + ":1 from the light ground behind it");
    }
    return problems;
}

// Red must exceed both other channels. Its saturation, chroma divided by red, must reach
// kLeastRedSaturation, and its hue must lie within kRedHue of 0. Example (200, 60, 60): chroma 140
// over red 200 gives 0.7, at hue 0.
bool PictureLint::IsRed(int red, int green, int blue) {
    if (red <= std::max(green, blue)) return false;
    const Tint tint = TintOf({red, green, blue});
    return static_cast<double>(tint.chroma) / red >= kLeastRedSaturation && HueDistance(tint.hue, 0.0) <= kRedHue;
}

// An untinted print counts as white: the pixel must have every channel at least kLightChannel and
// be untinted itself. A tinted print needs at least kLeastChromaShare of its chroma and a hue
// within kHueTolerance.
bool PictureLint::Shows(const Colour& pixel, const Colour& printed) {
    const Tint got = TintOf(pixel);
    if (!IsTint(printed))
        return std::min({pixel.red, pixel.green, pixel.blue}) >= kLightChannel && got.chroma < kTintChroma;
    const Tint wanted = TintOf(printed);
    return got.chroma >= kLeastChromaShare * wanted.chroma && HueDistance(got.hue, wanted.hue) <= kHueTolerance;
}

// The colour of a text is that of its strongest strokes, the cores of its glyphs.
std::vector<std::string> PictureLint::CheckNotRed(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                                  const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const {
    std::vector<std::string> problems;
    for (const ScreenLint::Text& text : texts) {
        const std::vector<Stroke> strokes = StrokesOf(text, withTexts, withoutTexts);
        // The number of strongest strokes averaged, rounded down. Texts with too few strokes to
        // give even one core are skipped.
        const auto cores = static_cast<std::size_t>(kStrokeShare * static_cast<double>(strokes.size()));
        if (cores == 0) continue;
        double red = 0, green = 0, blue = 0;
        for (std::size_t i = 0; i < cores; ++i) {
            red += strokes[i].colour.red;
            green += strokes[i].colour.green;
            blue += strokes[i].colour.blue;
        }
        const auto mean = [&](double sum) { return static_cast<int>(std::lround(sum / static_cast<double>(cores))); };
        if (IsRed(mean(red), mean(green), mean(blue)))
            problems.push_back(state + ": " + text.name + " " + Describe(text.box) + " is drawn red " +
                               Describe(Colour{mean(red), mean(green), mean(blue)}));
    }
    return problems;
}

// The bodies of a print's letters, inside any outline, show its colour; the outline and
// the glyphs' soft edges do not, so a share of the pixels it changed is enough.
std::vector<std::string> PictureLint::CheckHues(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                                const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const {
    std::vector<std::string> problems;
    const auto tinted = [](const ScreenLint::Print& print) { return IsTint(Printed(print.colour)); };
    for (const ScreenLint::Text& text : texts) {
        for (const ScreenLint::Print& print : text.prints) {
            // A tinted print stands on its own line.
            if (std::none_of(text.prints.begin(), text.prints.end(), [&](const ScreenLint::Print& other) {
                    return tinted(other) && SharesALine(print.box, other.box);
                }))
                continue;
            const Colour printed = Printed(print.colour);
            int changed = 0, shown = 0, strongest = -1;
            Colour core{0, 0, 0};
            ForEachChangedPixel(withTexts, withoutTexts, print.box, [&](const Colour& drawn, const Colour& behind) {
                ++changed;
                shown += Shows(drawn, printed);
                // The summed channel change picks the reported core. With the strict comparison,
                // the first pixel of the largest change wins.
                const int change = std::abs(drawn.red - behind.red) + std::abs(drawn.green - behind.green) +
                                   std::abs(drawn.blue - behind.blue);
                if (change > strongest) {
                    strongest = change;
                    core = drawn;
                }
            });
            // Hidden under a later picture: whether it may be is the readability check's.
            if (changed == 0) continue;
            // The share of the changed pixels that show the printed colour, compared with
            // kLeastShownShare.
            const double share = static_cast<double>(shown) / changed;
            if (share < kLeastShownShare)
                problems.push_back(state + ": " + text.name + ": \"" + print.text + "\" printed in " +
                                   (tinted(print) ? Describe(printed) : std::string("white")) + " shows it in only " +
                                   Number(share * 100, "%.0f") + "% of what it drew; its strongest stroke is " +
                                   Describe(core));
        }
    }
    return problems;
}

}  // namespace screenlint
