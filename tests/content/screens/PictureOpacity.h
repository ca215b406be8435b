#pragma once
// Where a GUI picture covers what lies under it: the texture of its material's first
// stage, read once from the data folder, as a grid of cells that hold an opaque pixel.
// A stage of several frames shows one cell of its sheet at a time: such a picture counts
// as opaque all over, and so does one whose texture cannot be read.

#include <vector>

namespace Vantor {
class ShaderDescriptor;
}

namespace screenlint {

class PictureOpacity {
public:
    static constexpr int kCells = 64;
    // A pixel at least this opaque (of 255) covers what lies under it.
    static constexpr int kOpaqueAlpha = 128;

    explicit PictureOpacity(const Vantor::ShaderDescriptor& material);

    // Texture coordinates in 0..1, v upwards; outside the texture nothing is opaque.
    bool IsOpaque(float u, float v) const;

private:
    bool everywhere_ = true;
    std::vector<bool> cells_;
};

}  // namespace screenlint
