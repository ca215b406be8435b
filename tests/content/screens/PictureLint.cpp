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

constexpr float kScreenWidth = ScreenLint::kScreenWidth, kScreenHeight = ScreenLint::kScreenHeight;

struct Pixel {
    int red, green, blue;
};

Pixel At(const Vantor::Image& picture, int x, int y) {
    const std::uint8_t* p = rendertest::PixelAddress(picture, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    return {p[0], p[1], p[2]};
}

double LuminanceOf(const Pixel& p) { return PictureLint::Luminance(p.red, p.green, p.blue); }

// Calls visit(x, y) for every pixel of the picture that the GUI rectangle covers (rows
// from the bottom, as the picture and the GUI both count them).
void ForEachPixel(const Vantor::Image& picture, const Rect& area, const std::function<void(int, int)>& visit) {
    const float across = static_cast<float>(picture.GetWidth()) / kScreenWidth;
    const float up = static_cast<float>(picture.GetHeight()) / kScreenHeight;
    const int left = std::max(0, static_cast<int>(std::ceil(area.min.x * across)));
    const int right = std::min(static_cast<int>(picture.GetWidth()), static_cast<int>(std::floor(area.max.x * across)));
    const int bottom = std::max(0, static_cast<int>(std::ceil(area.min.y * up)));
    const int top = std::min(static_cast<int>(picture.GetHeight()), static_cast<int>(std::floor(area.max.y * up)));
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x) visit(x, y);
}

std::string Describe(const Rect& r) {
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

double PictureLint::Luminance(int red, int green, int blue) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double PictureLint::Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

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
    const auto x = static_cast<std::uint32_t>(std::clamp(u, 0.0f, 1.0f) * static_cast<float>(art.GetWidth() - 1));
    const auto y = static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(art.GetHeight() - 1));
    const std::uint8_t* p = rendertest::PixelAddress(art, x, y);
    return &panelColours_.emplace(panel.name, Colour{p[0], p[1], p[2]}).first->second;
}

std::vector<std::string> PictureLint::CheckPanels(const std::string& state, const Vantor::Image& picture) {
    std::vector<std::string> problems;
    for (const ScreenLint::Panel& panel : ScreenLint::Panels()) {
        const Colour* colour = PanelColour(panel);
        if (!colour) {
            problems.push_back(state + ": the picture of " + panel.name + " cannot be read");
            continue;
        }
        int pixels = 0, alike = 0;
        ForEachPixel(picture, panel.middle, [&](int x, int y) {
            const Pixel p = At(picture, x, y);
            ++pixels;
            alike += std::abs(p.red - colour->red) + std::abs(p.green - colour->green) +
                         std::abs(p.blue - colour->blue) <=
                     kPanelColourDistance;
        });
        const double share = pixels ? static_cast<double>(alike) / pixels : 1.0;
        if (share < kLeastPanelShare)
            problems.push_back(state + ": " + panel.name + " " + Describe(panel.middle) + " shows its colour (" +
                               std::to_string(colour->red) + ", " + std::to_string(colour->green) + ", " +
                               std::to_string(colour->blue) + ") in only " + Number(share * 100, "%.0f") +
                               "% of its clear middle");
    }
    return problems;
}

std::vector<std::string> PictureLint::CheckTexts(const std::string& state, const std::vector<ScreenLint::Text>& texts,
                                                 const Vantor::Image& withTexts, const Vantor::Image& withoutTexts) const {
    std::vector<std::string> problems;
    for (const ScreenLint::Text& text : texts) {
        std::vector<double> contrasts;
        ForEachPixel(withTexts, text.box, [&](int x, int y) {
            const Pixel drawn = At(withTexts, x, y), behind = At(withoutTexts, x, y);
            if (drawn.red == behind.red && drawn.green == behind.green && drawn.blue == behind.blue) return;
            contrasts.push_back(Contrast(LuminanceOf(drawn), LuminanceOf(behind)));
        });
        // Hidden under a later picture: whether it may be is the readability check's.
        if (contrasts.empty()) continue;
        const auto strokes = contrasts.begin() + static_cast<std::ptrdiff_t>(kStrokeShare * contrasts.size());
        std::nth_element(contrasts.begin(), strokes, contrasts.end(), std::greater<>());
        if (*strokes < kLeastContrast)
            problems.push_back(state + ": " + text.name + " " + Describe(text.box) + " stands out by only " +
                               Number(*strokes, "%.1f") + ":1 from what lies behind it");
    }
    return problems;
}

}  // namespace screenlint
