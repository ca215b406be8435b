#pragma once
// Inside the platform layer: the most texels of a texture that a draw's triangles lay
// along one step of a pixel, across or down the screen. Where that is at most one, the
// level of detail is never above zero, so OpenGL samples with the magnifying filter
// alone whatever the minifying one says: a device may then sample with a filter that
// reads no mip level but the first and get the same picture, while a software renderer
// spares choosing a level and reading two of them for every pixel.

#include <cstddef>

#include "platform/Direct3D.h"

namespace platform::ddraw {

class TexelScale {
public:
    // The draw's vertices as the device got them: `stride` bytes each, the position's
    // three floats first and the texture coordinates' two at `coordinates`.
    struct Vertices {
        const BYTE* data;
        std::size_t stride;
        std::size_t coordinates;
    };
    // Where clip space lands: the product of the world, view and projection matrices
    // (row vectors) and the viewport's size in pixels.
    struct Screen {
        D3DMATRIX toClip;
        float width, height;
    };

    // Texels per pixel over the triangles the indices make, by the largest measure
    // OpenGL allows for it (the sum of the steps in u and v). Infinite where it cannot be
    // told: lines and points, or a triangle under a perspective divide.
    static float Largest(D3DPRIMITIVETYPE type, const Vertices& vertices, const WORD* indices, DWORD indexCount,
                         const Screen& screen, float textureWidth, float textureHeight);
};

}  // namespace platform::ddraw
