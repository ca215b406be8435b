#pragma once
// Inside the platform layer: the window depths a draw's vertices lie at. Window depth is
// affine across a triangle on the screen, so no fragment of a draw lies outside the
// range of its vertices' depths: where the whole depth buffer holds one value, the range
// tells whether every fragment passes the depth test against it, and the test can be
// left out with the same picture.

#include <cstddef>
#include <optional>

#include "platform/Direct3D.h"

namespace platform::ddraw {

class DepthRange {
public:
    // The lowest and highest window depth of `count` vertices (`stride` bytes each, the
    // position's three floats first) under `toClip` (world, view and projection, row
    // vectors) and the viewport's depth range; nothing where a vertex lies on or behind
    // the eye's plane.
    static std::optional<DepthRange> OfVertices(const BYTE* vertices, DWORD count, std::size_t stride,
                                                const D3DMATRIX& toClip, float minZ, float maxZ);

    // Whether every depth in the range passes the comparison (a D3DCMP value) against
    // `stored`, as a depth buffer of 24 bits compares them.
    bool AllPass(DWORD comparison, float stored) const;

    float lowest;
    float highest;
};

}  // namespace platform::ddraw
