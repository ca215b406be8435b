/*
 * Works out, without touching pixels, whether every fragment of a draw has alpha surely 0, surely
 * 1, or neither. VertexAlpha reads the alpha byte of each vertex colour. StagesAlpha carries that
 * value through the texture stages in order, as the fixed function would, and resolves each
 * argument with ArgumentAlpha.
 */
#include "platform/FragmentAlpha.h"

namespace platform::ddraw {

namespace {

KnownAlpha Complement(KnownAlpha alpha) {
    if (alpha == KnownAlpha::kUnknown) return alpha;
    return alpha == KnownAlpha::kOne ? KnownAlpha::kZero : KnownAlpha::kOne;
}

KnownAlpha Modulate(KnownAlpha a, KnownAlpha b) {
    // Zero times anything is zero, so one known zero settles a product whose other side is
    // unknown.
    if (a == KnownAlpha::kZero || b == KnownAlpha::kZero) return KnownAlpha::kZero;
    return a == KnownAlpha::kOne && b == KnownAlpha::kOne ? KnownAlpha::kOne : KnownAlpha::kUnknown;
}

KnownAlpha ArgumentAlpha(DWORD argument, const AlphaStage& stage, KnownAlpha current, KnownAlpha diffuse,
                         DWORD textureFactor) {
    KnownAlpha alpha = KnownAlpha::kUnknown;
    switch (argument & D3DTA_SELECTMASK) {
        case D3DTA_DIFFUSE: alpha = diffuse; break;
        case D3DTA_CURRENT: alpha = current; break;
        case D3DTA_TEXTURE: alpha = stage.texture; break;
        case D3DTA_TFACTOR: {
            const DWORD factor = textureFactor >> 24;
            // Only a factor alpha of exactly 0 or 255 is known.
            if (factor == 0 || factor == 0xFF) alpha = factor ? KnownAlpha::kOne : KnownAlpha::kZero;
            break;
        }
        // Specular and any other argument stay unknown.
        default: break;
    }
    return (argument & D3DTA_COMPLEMENT) ? Complement(alpha) : alpha;
}

}  // namespace

KnownAlpha VertexAlpha(const BYTE* vertices, DWORD count, std::size_t stride, std::size_t diffuse) {
    if (count == 0) return KnownAlpha::kUnknown;
    const BYTE first = vertices[diffuse + 3];
    if (first != 0 && first != 0xFF) return KnownAlpha::kUnknown;
    for (DWORD v = 1; v < count; ++v)
        if (vertices[v * stride + diffuse + 3] != first) return KnownAlpha::kUnknown;
    return first ? KnownAlpha::kOne : KnownAlpha::kZero;
}

KnownAlpha StagesAlpha(KnownAlpha diffuse, DWORD textureFactor, const AlphaStage* stages, unsigned count) {
    KnownAlpha current = diffuse;
    // The first stage whose colour operation is disabled ends the chain, and no later stage
    // counts.
    for (unsigned s = 0; s < count && stages[s].colourOperation != D3DTOP_DISABLE; ++s) {
        const AlphaStage& stage = stages[s];
        if (!stage.samples) continue;
        const KnownAlpha first = ArgumentAlpha(stage.argument1, stage, current, diffuse, textureFactor);
        const KnownAlpha second = ArgumentAlpha(stage.argument2, stage, current, diffuse, textureFactor);
        switch (stage.alphaOperation) {
            case D3DTOP_DISABLE: break;
            case D3DTOP_SELECTARG1: current = first; break;
            case D3DTOP_SELECTARG2: current = second; break;
            case D3DTOP_MODULATE: current = Modulate(first, second); break;
            // Any other operation may give any alpha. Diffuse kOne and texture kZero under
            // D3DTOP_MODULATE give kZero; SELECTARG1 of D3DTA_CURRENT keeps what came in.
            default: current = KnownAlpha::kUnknown; break;
        }
    }
    return current;
}

}  // namespace platform::ddraw
