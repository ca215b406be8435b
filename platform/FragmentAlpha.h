#pragma once
// Inside the platform layer: what the alpha of every fragment of a draw is known to be,
// from the vertices' colours and the texture stages' alpha operations, as far as it is
// surely 0 or surely 1. A device blending by source alpha draws an opaque draw without
// blending and leaves out a fully transparent one: both give the same picture.

#include <cstddef>

#include "platform/Direct3D.h"

namespace platform::ddraw {

enum class KnownAlpha { kUnknown, kZero, kOne };

// One texture stage as it bears on alpha.
struct AlphaStage {
    DWORD colourOperation;  // D3DTOP_DISABLE ends the stages
    DWORD alphaOperation;
    DWORD argument1;
    DWORD argument2;
    bool samples;         // a stage without a texture passes its input on
    KnownAlpha texture;  // of the texture it samples
};

// The alpha byte the colours (blue, green, red, alpha bytes at `diffuse` in each vertex
// of `stride` bytes) all share, when it is 0 or 255.
KnownAlpha VertexAlpha(const BYTE* vertices, DWORD count, std::size_t stride, std::size_t diffuse);

// The alpha the stages make of the diffuse alpha, with the texture factor's alpha for
// D3DTA_TFACTOR.
KnownAlpha StagesAlpha(KnownAlpha diffuse, DWORD textureFactor, const AlphaStage* stages, unsigned count);

}  // namespace platform::ddraw
