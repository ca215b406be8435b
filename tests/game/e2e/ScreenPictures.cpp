/*
 * Captures each screen of a walk, writes it to disk under a running number, and checks the
 * capture: the frame must have been drawn, and it must hold enough content. The drawing must also
 * match itself with its shortcuts turned off (through ShortcutOracle), and the screen must differ
 * enough from the one before. Take is the single entry point, and it calls the static share
 * measures in turn. previous_ carries the last non-empty capture from one Take to the next, which
 * makes the change check depend on the order of the calls.
 */
#include "tests/game/e2e/ScreenPictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "platform/DirectDrawGLSeams.h"
#include "tests/engine/render/d3d7/DrawingScenes.h"
#include "tests/game/e2e/ShortcutOracle.h"

namespace e2e {

namespace {

using scenes::PixelAt;
using scenes::Rgb;

// Packs the three channels into one 0xRRGGBB key for counting colours. For example, (255, 128, 0)
// becomes 0xFF8000. Unpacked reverses it.
std::uint32_t Packed(const Rgb& colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 |
           static_cast<std::uint32_t>(colour.blue);
}

Rgb Unpacked(std::uint32_t colour) {
    return {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour & 0xFF)};
}

// Counts the pixels as a double, so that the shares below divide in floating point rather than as
// integers.
double PixelCount(const Vantor::Image& picture) {
    return static_cast<double>(picture.GetWidth()) * static_cast<double>(picture.GetHeight());
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.1f%%", share * 100.0);
    return text;
}

}  // namespace

ScreenPictures::ScreenPictures(std::string prefix) : prefix_(std::move(prefix)) {}

ScreenPictures::~ScreenPictures() = default;

// Works in two passes. The first finds the most frequent colour. The second counts the pixels
// whose Distance from that colour exceeds kVisibleDistance. For example, a 100x100 picture with
// 400 such pixels gives 0.04, which is under kLeastContent.
double ScreenPictures::ContentShare(const Vantor::Image& picture) {
    const int width = static_cast<int>(picture.GetWidth()), height = static_cast<int>(picture.GetHeight());
    std::unordered_map<std::uint32_t, int> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ++counts[Packed(PixelAt(picture, x, y))];
    // A picture with zero width or height counts nothing, so max_element would return end(); such
    // a picture is reported as having no content.
    if (counts.empty()) return 0.0;
    // When several colours share the top count, the map's iteration order decides which one is
    // taken.
    const auto common = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const Rgb mostCommon = Unpacked(common->first);
    int away = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) away += scenes::Distance(PixelAt(picture, x, y), mostCommon) > kVisibleDistance;
    return away / PixelCount(picture);
}

// Compares only the overlapping area of the two pictures but divides by the full size of after.
// Pixels of after that lie outside before therefore count as unchanged.
double ScreenPictures::ChangedShare(const Vantor::Image& before, const Vantor::Image& after) {
    const int width = static_cast<int>(std::min(before.GetWidth(), after.GetWidth()));
    const int height = static_cast<int>(std::min(before.GetHeight(), after.GetHeight()));
    int changed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            changed += scenes::Distance(PixelAt(before, x, y), PixelAt(after, x, y)) > kVisibleDistance;
    return changed / PixelCount(after);
}

std::vector<std::string> ScreenPictures::Take(const std::string& name) {
    auto picture = std::make_unique<Vantor::Image>();
    Vantor::RenderSystem::Instance()->CaptureScreen(*picture);
    char number[8];
    // The number is the count of files already kept plus one, padded to two digits, so the first
    // file is _01_.
    std::snprintf(number, sizeof(number), "%02zu", files_.size() + 1);
    const std::string file = prefix_ + "_" + number + "_" + name;
    scenes::KeepCapture(*picture, file);
    files_.push_back("captures/" + file + ".png");

    std::vector<std::string> faults;
    if (platform::seam::IsDrawingSkipped()) faults.push_back(name + ": the frame was played undrawn");
    // The file is recorded even when the capture is empty. Returning here leaves previous_ as it
    // was, so the next Take compares against the last capture that had pixels.
    if (picture->GetWidth() == 0 || picture->GetHeight() == 0) {
        faults.push_back(name + ": nothing captured");
        return faults;
    }
    const double content = ContentShare(*picture);
    if (content < kLeastContent)
        faults.push_back(name + ": only " + Percent(content) + " away from the most common colour");
    for (const std::string& fault : ShortcutOracle::Check()) faults.push_back(name + ": " + fault);
    if (previous_) {
        const double change = ChangedShare(*previous_, *picture);
        if (change < kLeastChange) faults.push_back(name + ": only " + Percent(change) + " changed from the screen before");
    }
    // Kept only after every check, so ChangedShare always compares the current capture with the
    // one before it.
    previous_ = std::move(picture);
    return faults;
}

}  // namespace e2e
