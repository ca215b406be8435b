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

int LargestChannelDifference(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

std::unique_ptr<Vantor::Image> DrawnAgain(bool leaveOutHiddenArt) {
    Vantor::ModelManager::Instance()->DrawAgain(leaveOutHiddenArt);
    auto picture = std::make_unique<Vantor::Image>();
    Vantor::RenderSystem::Instance()->CaptureScreen(*picture);
    return picture;
}

}  // namespace

std::unique_ptr<Vantor::Image> ShortcutOracle::DrawnWithoutTexts() {
    std::vector<Vantor::Model*> batches;
    for (Vantor::GUIFont* font : Vantor::GUIManager::Instance()->GetFontManager()->GetInstances())
        if (Vantor::Model* batch = font->GetModel(); batch && (batch->GetFlags() & Vantor::ModelFlags::kVisible)) {
            batch->ClearFlags(Vantor::ModelFlags::kVisible);
            batches.push_back(batch);
        }
    std::unique_ptr<Vantor::Image> picture = DrawnAgain(true);
    for (Vantor::Model* batch : batches) batch->SetFlags(Vantor::ModelFlags::kVisible);
    Vantor::ModelManager::Instance()->DrawAgain(true);
    return picture;
}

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
    // Every picture compared is drawn again, from one state of the device: the first
    // drawing of a frame may still be bringing a new picture's levels to the device.
    const std::unique_ptr<Vantor::Image> reference = DrawnAgain(true);
    const std::string withoutPass = Difference(*reference, *DrawnAgain(false), 0);
    if (!withoutPass.empty()) faults.push_back("drawn without the hidden-art pass, " + withoutPass);
    platform::seam::UseTexturePrograms(false);
    const std::string withoutPrograms = Difference(*reference, *DrawnAgain(true), kProgramLevels);
    platform::seam::UseTexturePrograms(true);
    if (!withoutPrograms.empty()) faults.push_back("drawn without the texture programs, " + withoutPrograms);
    // The back buffer as the frame left it.
    Vantor::ModelManager::Instance()->DrawAgain(true);
    return faults;
}

}  // namespace e2e
