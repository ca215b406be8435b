/*
 * Reads which parts of a GUI material's first-stage texture are opaque into a 64 by 64 grid once,
 * then answers per texture coordinate; every early return in the constructor leaves the picture
 * counted opaque all over.
 */
#include "tests/content/screens/PictureOpacity.h"

#include <string>

#include "engine/render/Image.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderStage.h"

namespace screenlint {

PictureOpacity::PictureOpacity(const Vantor::ShaderDescriptor& material) {
    if (material.GetStageCount() == 0) return;
    const Vantor::ShaderStage& stage = material.GetStage(0);
    if (stage.kind != Vantor::ShaderStage::kSingleTexture) return;
    std::vector<std::wstring> files;
    material.GetStageTextureFiles(0, files);
    Vantor::Image picture;
    if (files.empty() || !picture.Load(files[0], true) || picture.GetBits() != 32) return;
    const auto width = static_cast<int>(picture.GetWidth()), height = static_cast<int>(picture.GetHeight());
    // A cell turns opaque when any of its pixels does: in a picture 256 high, pixel row 100 falls
    // in cell row 100 * 64 / 256 = 25.
    cells_.assign(kCells * kCells, false);
    const std::uint8_t* pixels = picture.GetPixels();
    // Rows are stored bottom row first, as v runs.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] >= kOpaqueAlpha)
                cells_[static_cast<std::size_t>(y * kCells / height) * kCells + x * kCells / width] = true;
    everywhere_ = false;
}

bool PictureOpacity::IsOpaque(float u, float v) const {
    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) return false;
    if (everywhere_) return true;
    // Coordinates map to cells by truncation: u 0.5, v 0.25 reads column 32 of row 16.
    return cells_[static_cast<std::size_t>(static_cast<int>(v * kCells)) * kCells + static_cast<int>(u * kCells)];
}

}  // namespace screenlint
