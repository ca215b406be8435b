/*
 * Checks that the frame on screen matches the same frame drawn again with each of the renderer's
 * shortcuts disabled, and captures the frame drawn without its text batches. Every redraw goes
 * through ModelManager::DrawAgain and is followed by a screen capture. After the extra drawings,
 * RepaintAgain puts the back buffer back as the frame left it, so the next frame's partial repaint
 * builds on the right pixels. Check compares exactly, except for the texture-program case, which
 * allows kProgramLevels per channel.
 */
#include "tests/game/e2e/ShortcutOracle.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/Image.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/ModelManager.h"
#include "engine/render/RenderSystem.h"
#include "platform/DirectDrawGLSeams.h"
#include "tests/engine/render/d3d7/DrawingScenes.h"

namespace e2e {

namespace {

using scenes::PixelAt;
using scenes::Rgb;

// Takes the largest absolute difference over the three channels. For example, (10, 20, 30) against
// (14, 18, 30) gives 4, which still passes when levels is 4 because only values above levels
// count.
int LargestChannelDifference(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

std::unique_ptr<Vantor::Image> Captured() {
    auto picture = std::make_unique<Vantor::Image>();
    Vantor::RenderSystem::Instance()->CaptureScreen(*picture);
    return picture;
}

// The rectangles the frame was repainted in, as "(left, top)-(right, bottom)" from the top left.
std::string LastRepaint() {
    const auto& rects = Vantor::RenderSystem::Instance()->GetLastRepaint();
    // When the last frame has no rectangle list, it was painted in full.
    if (!rects) return "drawn whole";
    std::string text = "repainted in";
    for (const Vantor::PixelRect& rect : *rects)
        text += " (" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) +
                ", " + std::to_string(rect.bottom) + ")";
    return text;
}

// The argument chooses whether the pass that leaves out hidden art runs. Check passes false to
// draw without that shortcut.
std::unique_ptr<Vantor::Image> DrawnAgain(bool leaveOutHiddenArt) {
    Vantor::ModelManager::Instance()->DrawAgain(leaveOutHiddenArt);
    return Captured();
}

}  // namespace

// The first redraw is captured and thrown away; the reason is given in the header.
void ShortcutOracle::ResumeDrawing() {
    platform::seam::SkipDrawing(false);
    Vantor::ModelManager::Instance()->DrawAgain(true);
    Captured();
}

std::unique_ptr<Vantor::Image> ShortcutOracle::DrawnWithoutTexts() {
    std::vector<Vantor::Model*> batches;
    for (Vantor::GUIFont* font : Vantor::GUIManager::Instance()->GetFontManager()->GetInstances())
        if (Vantor::Model* batch = font->GetModel(); batch && (batch->GetFlags() & Vantor::ModelFlags::kVisible)) {
            batch->ClearFlags(Vantor::ModelFlags::kVisible);
            batches.push_back(batch);
        }
    std::unique_ptr<Vantor::Image> picture = DrawnAgain(true);
    // The flags must be restored before RepaintAgain; otherwise the back buffer would be left
    // without its texts.
    for (Vantor::Model* batch : batches) batch->SetFlags(Vantor::ModelFlags::kVisible);
    Vantor::ModelManager::Instance()->RepaintAgain();
    return picture;
}

// Size mismatches are reported before any pixel is read. Pixels are scanned row by row, and
// count++ == 0 holds only for the first pixel over the limit, which fixes the reported position.
// The y coordinate is the one PixelAt takes, which the message labels as counted from the bottom
// left.
std::string ShortcutOracle::Difference(const Vantor::Image& expected, const Vantor::Image& actual, int levels) {
    if (expected.GetWidth() != actual.GetWidth() || expected.GetHeight() != actual.GetHeight())
        return "a picture of another size";
    const int width = static_cast<int>(expected.GetWidth()), height = static_cast<int>(expected.GetHeight());
    int count = 0, firstX = 0, firstY = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (LargestChannelDifference(PixelAt(expected, x, y), PixelAt(actual, x, y)) > levels && count++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
           std::to_string(firstY) + " from the bottom left): " + scenes::Describe(PixelAt(expected, firstX, firstY)) +
           " drawn, " + scenes::Describe(PixelAt(actual, firstX, firstY)) + " without the shortcut";
}

std::vector<std::string> ShortcutOracle::Check() {
    std::vector<std::string> faults;
    // The picture as the frames built it, each repainting what changed since the one
    // before, against the frame drawn again whole.
    const std::unique_ptr<Vantor::Image> built = Captured();
    // The built picture is captured before any redraw overwrites the screen. The whole redraw with
    // the hidden-art pass on then serves as the reference for the two shortcut checks that follow.
    const std::unique_ptr<Vantor::Image> reference = DrawnAgain(true);
    const std::string repainted = Difference(*built, *reference, 0);
    if (!repainted.empty()) faults.push_back("repainting only what changed (" + LastRepaint() + "), " + repainted);
    const std::string withoutPass = Difference(*reference, *DrawnAgain(false), 0);
    if (!withoutPass.empty()) faults.push_back("drawn without the hidden-art pass, " + withoutPass);
    // Texture programs are switched back on right after their redraw, before the result is
    // examined, so later drawing is unaffected whatever the outcome.
    platform::seam::UseTexturePrograms(false);
    const std::string withoutPrograms = Difference(*reference, *DrawnAgain(true), kProgramLevels);
    platform::seam::UseTexturePrograms(true);
    if (!withoutPrograms.empty()) faults.push_back("drawn without the texture programs, " + withoutPrograms);
    // The back buffer as the frame left it, for the next frame's repaint to build on.
    Vantor::ModelManager::Instance()->RepaintAgain();
    return faults;
}

}  // namespace e2e
