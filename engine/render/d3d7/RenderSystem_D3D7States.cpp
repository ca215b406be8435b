// The cached render states as the device receives them, the material and the device's
// own default states.

#include "engine/render/d3d7/DeviceValues.h"
#include "engine/render/d3d7/RenderSystem_D3D7.h"
#include "engine/render/d3d7/Texture2D_D3D7.h"

namespace Vantor {

namespace {

// Maps each engine blend factor to the device's factor; a value outside the listed ones gives
// D3DBLEND_ZERO.
D3DBLEND DeviceBlend(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return D3DBLEND_ZERO;
        case BlendFactor::One:
            return D3DBLEND_ONE;
        case BlendFactor::DestColour:
            return D3DBLEND_DESTCOLOR;
        case BlendFactor::InvDestColour:
            return D3DBLEND_INVDESTCOLOR;
        case BlendFactor::SrcAlpha:
            return D3DBLEND_SRCALPHA;
        case BlendFactor::InvSrcAlpha:
            return D3DBLEND_INVSRCALPHA;
        case BlendFactor::DestAlpha:
            return D3DBLEND_DESTALPHA;
        case BlendFactor::InvDestAlpha:
            return D3DBLEND_INVDESTALPHA;
        case BlendFactor::SrcAlphaSat:
            return D3DBLEND_SRCALPHASAT;
        case BlendFactor::SrcColour:
            return D3DBLEND_SRCCOLOR;
        case BlendFactor::InvSrcColour:
            return D3DBLEND_INVSRCCOLOR;
    }
    return D3DBLEND_ZERO;
}

// Any non-zero address mode wraps and 0 clamps, so 1 and 2 both give D3DTADDRESS_WRAP.
DWORD DeviceAddress(std::int32_t address) { return address != 0 ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP; }

}  // namespace

// Every render-state change goes through CheckResult with the caller's context; a failure is only
// reported here and nothing is retried.
void RenderSystem_D3D7::SetDeviceRenderState(D3DRENDERSTATETYPE state, DWORD value, const char* context) {
    CheckResult(context, device_->SetRenderState(state, value));
}

void RenderSystem_D3D7::SetDeviceTextureStageState(std::int32_t stage, D3DTEXTURESTAGESTATETYPE state, DWORD value,
                                                   const char* context) {
    CheckResult(context, device_->SetTextureStageState(static_cast<DWORD>(stage), state, value));
}

// Without a device nothing is done; otherwise the base class's defaults run first and the device
// states below are set after them.
void RenderSystem_D3D7::SetDefaultStates() {
    if (!device_) return;
    RenderSystem::SetDefaultStates();
    constexpr const char* kContext = "RenderSystem_D3D7::SetDefaultStates";
    // Every stage uses the first texture coordinate set with a two-component transform and
    // modulates colour, but only stage 0 modulates texture alpha with diffuse alpha; later stages
    // have their alpha operation disabled.
    for (std::uint32_t i = 0; i < textureStageCount_; ++i) {
        auto stage = static_cast<std::int32_t>(i);
        SetDeviceTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2, kContext);
        SetDeviceTextureStageState(stage, D3DTSS_TEXCOORDINDEX, 0, kContext);
        SetDeviceTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_MODULATE, kContext);
        SetDeviceTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE, kContext);
        SetDeviceTextureStageState(stage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE, kContext);
        SetDeviceTextureStageState(stage, D3DTSS_ALPHAOP, stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE, kContext);
    }
    // Lighting takes the diffuse and ambient colours from the vertex's first colour rather than
    // from the values given to SetMaterial.
    SetDeviceRenderState(D3DRENDERSTATE_COLORVERTEX, 1, kContext);
    SetDeviceRenderState(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1, kContext);
    SetDeviceRenderState(D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1, kContext);
    // A pixel passes only when it is strictly nearer than the stored depth, so a second draw at
    // the same depth fails.
    SetDeviceRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESS, kContext);
    if (stencilPresent_) {
        // Each pixel is drawn at most once while the stencil test is on.
        SetDeviceRenderState(D3DRENDERSTATE_STENCILFUNC, D3DCMP_EQUAL, kContext);
        // With reference 0, EQUAL and INCR on pass, a pixel whose stencil holds 0 is drawn and
        // raised to 1, and a later draw there compares 0 with 1 and fails; this relies on the
        // stencil being cleared to 0, as BeginScene does.
        SetDeviceRenderState(D3DRENDERSTATE_STENCILREF, 0, kContext);
        SetDeviceRenderState(D3DRENDERSTATE_STENCILMASK, 0xFFFFFFFF, kContext);
        SetDeviceRenderState(D3DRENDERSTATE_STENCILFAIL, D3DSTENCILOP_KEEP, kContext);
        SetDeviceRenderState(D3DRENDERSTATE_STENCILZFAIL, D3DSTENCILOP_KEEP, kContext);
        SetDeviceRenderState(D3DRENDERSTATE_STENCILPASS, D3DSTENCILOP_INCR, kContext);
    }
}

// The four colours are converted by DeviceColourValue, and power, the specular exponent, is passed
// as given.
void RenderSystem_D3D7::SetMaterial(const Color& ambient, const Color& diffuse, const Color& specular,
                                    const Color& emissive, float power) {
    if (!device_) return;
    D3DMATERIAL7 material;
    material.diffuse = DeviceColourValue(diffuse);
    material.ambient = DeviceColourValue(ambient);
    material.specular = DeviceColourValue(specular);
    material.emissive = DeviceColourValue(emissive);
    material.power = power;
    CheckResult("RenderSystem_D3D7::SetMaterial", device_->SetMaterial(&material));
}

// projection_ is sent as it stands; only the view and world matrices are adjusted below.
void RenderSystem_D3D7::UpdateProjectionMatrix() {
    if (!device_) return;
    D3DMATRIX matrix = DeviceMatrix(projection_);
    CheckResult("RenderSystem_D3D7::UpdateProjectionMatrix", device_->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &matrix));
}

void RenderSystem_D3D7::UpdateViewMatrix() {
    if (!device_) return;
    // The device's depth axis points the other way.
    Matrix4 view = view_;
    // Works on a copy so view_ keeps the engine's convention; indices 2, 6, 10 and 14 are element
    // 2 of each group of four in the array, and all four are negated.
    for (int i : {2, 6, 10, 14}) view.m[i] = -view.m[i];
    D3DMATRIX matrix = DeviceMatrix(view);
    CheckResult("RenderSystem_D3D7::UpdateViewMatrix", device_->SetTransform(D3DTRANSFORMSTATE_VIEW, &matrix));
}

void RenderSystem_D3D7::UpdateWorldMatrix() {
    if (!device_) return;
    // Column-vector transform to the device's row vectors.
    Matrix4 world = world_;
    // Only the copy is transposed; world_ itself is unchanged.
    world.Transpose();
    D3DMATRIX matrix = DeviceMatrix(world);
    CheckResult("RenderSystem_D3D7::UpdateWorldMatrix", device_->SetTransform(D3DTRANSFORMSTATE_WORLD, &matrix));
}

void RenderSystem_D3D7::UpdateAmbientColor() {
    if (!device_) return;
    // The ambient light colour is packed into one DWORD, which is the form this render state
    // takes.
    SetDeviceRenderState(D3DRENDERSTATE_AMBIENT, PackDeviceColour(ambient_), "RenderSystem_D3D7::UpdateAmbientColor");
}

void RenderSystem_D3D7::UpdateAlphaBlend() {
    if (!device_) return;
    SetDeviceRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, alphaBlend_ ? 1 : 0, "RenderSystem_D3D7::UpdateAlphaBlend");
}

void RenderSystem_D3D7::UpdateBlend() {
    if (!device_) return;
    SetDeviceRenderState(D3DRENDERSTATE_SRCBLEND, DeviceBlend(sourceBlend_), "RenderSystem_D3D7::UpdateBlend");
    SetDeviceRenderState(D3DRENDERSTATE_DESTBLEND, DeviceBlend(destinationBlend_), "RenderSystem_D3D7::UpdateBlend");
}

void RenderSystem_D3D7::UpdateTexture(std::int32_t stage) {
    if (!device_) return;
    // Every texture of this render system is a Texture2D_D3D7; binding makes its surface.
    auto* texture = static_cast<Texture2D_D3D7*>(stageTextures_[stage]);
    // A null entry sends a null surface and leaves the stage without a texture, and a texture
    // whose surface cannot be made binds null as well.
    IDirectDrawSurface7* surface = texture ? texture->GetSurface() : nullptr;
    CheckResult("RenderSystem_D3D7::UpdateTexture", device_->SetTexture(static_cast<DWORD>(stage), surface));
}

void RenderSystem_D3D7::UpdateMaxTextureAnisotropy(std::int32_t stage) {
    if (!device_) return;
    // The stage's cached anisotropy is sent as is; it takes effect only when UpdateTextureFilter
    // picks the anisotropic filters.
    SetDeviceTextureStageState(stage, D3DTSS_MAXANISOTROPY, static_cast<DWORD>(stageAnisotropy_[stage]),
                               "RenderSystem_D3D7::UpdateMaxTextureAnisotropy");
}

void RenderSystem_D3D7::UpdateTextureFilter(std::int32_t stage) {
    if (!device_) return;
    constexpr const char* kContext = "RenderSystem_D3D7::UpdateTextureFilter";
    // Example: MipMapped with textureAnisotropy 1 samples linearly within and between levels,
    // while with 4 it uses anisotropic magnification and minification and linear blending between
    // levels; any value outside the three filters sets nothing.
    switch (stageFilters_[stage]) {
        case TextureFilter::Point:
            SetDeviceTextureStageState(stage, D3DTSS_MAGFILTER, D3DTFG_POINT, kContext);
            SetDeviceTextureStageState(stage, D3DTSS_MINFILTER, D3DTFN_POINT, kContext);
            SetDeviceTextureStageState(stage, D3DTSS_MIPFILTER, D3DTFP_NONE, kContext);
            break;
        case TextureFilter::Linear:
            SetDeviceTextureStageState(stage, D3DTSS_MAGFILTER, D3DTFG_LINEAR, kContext);
            SetDeviceTextureStageState(stage, D3DTSS_MINFILTER, D3DTFN_LINEAR, kContext);
            SetDeviceTextureStageState(stage, D3DTSS_MIPFILTER, D3DTFP_NONE, kContext);
            break;
        case TextureFilter::MipMapped:
            if (configValues_->textureAnisotropy < 2) {
                SetDeviceTextureStageState(stage, D3DTSS_MAGFILTER, D3DTFG_LINEAR, kContext);
                SetDeviceTextureStageState(stage, D3DTSS_MINFILTER, D3DTFN_LINEAR, kContext);
            } else {
                SetDeviceTextureStageState(stage, D3DTSS_MAGFILTER, D3DTFG_ANISOTROPIC, kContext);
                SetDeviceTextureStageState(stage, D3DTSS_MINFILTER, D3DTFN_ANISOTROPIC, kContext);
            }
            SetDeviceTextureStageState(stage, D3DTSS_MIPFILTER, D3DTFP_LINEAR, kContext);
            break;
    }
}

void RenderSystem_D3D7::UpdateTextureAdressU(std::int32_t stage) {
    if (!device_) return;
    // The two axes are set separately, so U can wrap while V clamps.
    SetDeviceTextureStageState(stage, D3DTSS_ADDRESSU, DeviceAddress(stageAddressU_[stage]),
                               "RenderSystem_D3D7::UpdateTextureAdressU");
}

void RenderSystem_D3D7::UpdateTextureAdressV(std::int32_t stage) {
    if (!device_) return;
    SetDeviceTextureStageState(stage, D3DTSS_ADDRESSV, DeviceAddress(stageAddressV_[stage]),
                               "RenderSystem_D3D7::UpdateTextureAdressV");
}

void RenderSystem_D3D7::UpdateTextureMatrix(std::int32_t stage) {
    if (!device_) return;
    const TextureMatrix& values = stageTextureMatrices_[stage];
    // The four values form a scale and an offset. With two coordinates the device appends 1 as the
    // third input, so u' = values[0]*u + values[2] and v' = values[1]*v + values[3]. Example with
    // {0.5, 1, 0.25, 0}: u = 1 becomes 0.75.
    D3DMATRIX matrix{};
    matrix._11 = values[0];
    matrix._22 = values[1];
    matrix._31 = values[2];
    matrix._32 = values[3];
    matrix._33 = 1.0f;
    matrix._44 = 1.0f;
    // Texture transform states are consecutive from TEXTURE0, so stage 2 uses TEXTURE0 + 2.
    auto state = static_cast<D3DTRANSFORMSTATETYPE>(D3DTRANSFORMSTATE_TEXTURE0 + stage);
    CheckResult("RenderSystem_D3D7::UpdateTextureMatrix", device_->SetTransform(state, &matrix));
}

void RenderSystem_D3D7::UpdateCullMode() {
    if (!device_) return;
    // Any value besides the two windings turns culling off.
    D3DCULL cull = cullMode_ == CullMode::Clockwise          ? D3DCULL_CW
                   : cullMode_ == CullMode::CounterClockwise ? D3DCULL_CCW
                                                             : D3DCULL_NONE;
    SetDeviceRenderState(D3DRENDERSTATE_CULLMODE, cull, "RenderSystem_D3D7::UpdateCullMode");
}

void RenderSystem_D3D7::UpdateLighting() {
    if (!device_) return;
    SetDeviceRenderState(D3DRENDERSTATE_LIGHTING, lighting_ ? 1 : 0, "RenderSystem_D3D7::UpdateLighting");
}

void RenderSystem_D3D7::UpdateNormalizeNormals() {
    if (!device_) return;
    SetDeviceRenderState(D3DRENDERSTATE_NORMALIZENORMALS, normalizeNormals_ ? 1 : 0,
                         "RenderSystem_D3D7::UpdateNormalizeNormals");
}

void RenderSystem_D3D7::UpdateZ() {
    if (!device_) return;
    SetDeviceRenderState(D3DRENDERSTATE_ZENABLE, zTest_ ? 1 : 0, "RenderSystem_D3D7::UpdateZ");
}

void RenderSystem_D3D7::UpdateZWrite() {
    if (!device_) return;
    SetDeviceRenderState(D3DRENDERSTATE_ZWRITEENABLE, zWrite_ ? 1 : 0, "RenderSystem_D3D7::UpdateZWrite");
}

void RenderSystem_D3D7::UpdateStencil() {
    if (!device_) return;
    SetDeviceRenderState(D3DRENDERSTATE_STENCILENABLE, stencilTest_ ? 1 : 0, "RenderSystem_D3D7::UpdateStencil");
}

void RenderSystem_D3D7::UpdateClip() {
    if (!device_) return;
    constexpr const char* kContext = "RenderSystem_D3D7::UpdateClip";
    // Direct3D 7 has no such state: the platform's scissor test, beside its own states.
    if (clip_) {
        const RECT rect{clip_->left, clip_->top, clip_->right, clip_->bottom};
        CheckResult(kContext, device_->SetScissorRect(&rect));
    }
    // The test is enabled after the rectangle is set; when clip_ is empty, only the test is turned
    // off and the last rectangle stays on the device.
    SetDeviceRenderState(D3DRENDERSTATE_SCISSORTESTENABLE, clip_ ? 1 : 0, kContext);
}

}  // namespace Vantor
