#pragma once
// Inside the platform layer: what decides the pixels of a device's draws and clears, as
// one 64-bit number each, for a scene's repaint to tell which of them are the same as in
// the scene before. The device gives it every state as it is set (render and texture
// stage states, transforms, viewport, material, lights, scissor rectangle); each keeps a
// term in a running sum, so that a draw costs the hash of its own vertices and indices
// and not that of every state. Two draws with the same number are taken as the same:
// a mixing hash makes one by chance for two different draws about once in 2^64.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Direct3D.h"

namespace platform::ddraw {

class DrawSignature {
public:
    void RenderState(DWORD state, DWORD value);
    void StageState(DWORD stage, DWORD state, DWORD value);
    void Transform(DWORD state, const D3DMATRIX& matrix);
    void Viewport(const D3DVIEWPORT7& viewport);
    void Material(const D3DMATERIAL7& material);
    void Light(DWORD index, const D3DLIGHT7& light);
    void LightEnable(DWORD index, BOOL enable);
    void Scissor(const RECT& rect);

    // A draw under the states now: the content versions of the textures bound to the
    // stages (0 for none), how the backend draws (`way`: a switch of its own that changes
    // pixels), then the draw's own arguments with its vertices' bytes.
    std::uint64_t OfDraw(const std::array<std::uint64_t, D3DDP_MAXTEXCOORD>& textures, DWORD way,
                         D3DPRIMITIVETYPE type, DWORD vertexFormat, const void* vertices, std::size_t vertexBytes,
                         const WORD* indices, DWORD indexCount, DWORD flags) const;
    // A clear of the areas (already inside the viewport).
    static std::uint64_t OfClear(const std::vector<RECT>& areas, DWORD flags, D3DCOLOR colour, D3DVALUE z,
                                 DWORD stencil);

private:
    struct LightSlot {
        std::uint64_t light = 0;  // hash of its description, 0 while never set
        bool enabled = false;
        std::uint64_t term = 0;
    };

    // Gives the slot the term of its new value in the sum.
    void Put(std::uint64_t slot, std::uint64_t value, std::uint64_t& term);
    void PutLight(DWORD index, LightSlot& light);

    std::uint64_t sum_ = 0;
    std::array<std::uint64_t, 256> renderTerms_{};
    std::array<std::array<std::uint64_t, D3DTSS_TEXTURETRANSFORMFLAGS + 1>, D3DDP_MAXTEXCOORD> stageTerms_{};
    std::array<std::uint64_t, D3DTRANSFORMSTATE_TEXTURE7 + 1> transformTerms_{};
    std::uint64_t viewportTerm_ = 0, materialTerm_ = 0, scissorTerm_ = 0;
    std::map<DWORD, LightSlot> lights_;
};

}  // namespace platform::ddraw
