#include "platform/DepthRange.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::ddraw {

std::optional<DepthRange> DepthRange::OfVertices(const BYTE* vertices, DWORD count, std::size_t stride,
                                                 const D3DMATRIX& toClip, float minZ, float maxZ) {
    if (count == 0) return std::nullopt;
    DepthRange range{1.0f, 0.0f};
    const D3DMATRIX& m = toClip;
    for (DWORD v = 0; v < count; ++v) {
        float position[3];
        std::memcpy(position, vertices + v * stride, sizeof(position));
        const float z = position[0] * m._13 + position[1] * m._23 + position[2] * m._33 + m._43;
        const float w = position[0] * m._14 + position[1] * m._24 + position[2] * m._34 + m._44;
        if (!(w > 0)) return std::nullopt;
        // Beyond the clip range a vertex is clipped; what is left of its triangle lies
        // between it and the others, clamped to the depth range.
        const float depth = minZ + std::clamp(z / w, 0.0f, 1.0f) * (maxZ - minZ);
        if (std::isnan(depth)) return std::nullopt;
        range.lowest = std::min(range.lowest, depth);
        range.highest = std::max(range.highest, depth);
    }
    return range;
}

bool DepthRange::AllPass(DWORD comparison, float stored) const {
    // Depths are rounded to 24 bits, and a fragment's is interpolated with some error:
    // a few steps of 24 bits apart they surely compare as they do here.
    constexpr float kMargin = 16.0f / float((1 << 24) - 1);
    switch (comparison) {
        case D3DCMP_ALWAYS:
            return true;
        case D3DCMP_LESS:
        case D3DCMP_LESSEQUAL:
            return highest <= stored - kMargin;
        case D3DCMP_GREATER:
        case D3DCMP_GREATEREQUAL:
            return lowest >= stored + kMargin;
        default:  // never, equal, not equal
            return false;
    }
}

}  // namespace platform::ddraw
