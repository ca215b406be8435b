/*
 * Mirrors the device's render states in fields, so that each setter passes a value to its Update
 * call only when it differs from the cached one. SetDefaultStates raises force_, which makes every
 * setter push even unchanged values, so the cache and the device agree after a reset.
 * ResizeStageStates sizes the per-stage caches to textureStageCount_ and must run before any
 * per-stage setter. Update clamps the configured anisotropy each frame and, while the device is
 * not ready and a recovery is pending, restores the window and resets the device.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/Config.h"
#include "engine/kernel/MathHelpers.h"
#include "engine/kernel/Window.h"

namespace Vantor {

namespace {

// Colours count as changed when a component moves by the tolerance or more.
bool SameColour(const Color& a, const Color& b) {
    return IsNearlyEqual(a.x, b.x) && IsNearlyEqual(a.y, b.y) && IsNearlyEqual(a.z, b.z) && IsNearlyEqual(a.w, b.w);
}

// Texture-matrix values, like matrices, count as unchanged within the tolerance inclusive.
bool SameTextureMatrix(const RenderSystem::TextureMatrix& a, const RenderSystem::TextureMatrix& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A difference of exactly kFloatTolerance still counts as the same value, since the test
        // is strict.
        if (std::fabs(a[i] - b[i]) > kFloatTolerance) return false;
    }
    return true;
}

}  // namespace

RenderSystem::RenderSystem(bool stencilBufferWanted, bool exactVideoMode)
    : configValues_(&Config::Instance()->values),
      stencilBufferWanted_(stencilBufferWanted),
      exactVideoMode_(exactVideoMode) {}

RenderSystem::~RenderSystem() { FreeDeviceLists(); }

void RenderSystem::Update() {
    // Clamps the configured value to [1, maxAnisotropy_]. A config of 16 with a maximum of 8 gives
    // 8, and a config of 0 gives 1. The result fits 32 bits because it is at most the config value
    // or 1.
    std::int64_t anisotropy = std::min<std::int64_t>(configValues_->textureAnisotropy, maxAnisotropy_);
    configValues_->textureAnisotropy = static_cast<std::int32_t>(std::max<std::int64_t>(anisotropy, 1));
    // This runs every Update, and unchanged stages cost only the comparison in the setter.
    for (std::uint32_t stage = 0; stage < textureStageCount_; ++stage)
        SetMaxTextureAnisotropy(static_cast<std::int32_t>(stage), configValues_->textureAnisotropy);

    // Recovery runs only while the device is not ready and a recovery is pending.
    if (ready_ || !recoverPending_) return;
    Window* window = Window::Instance();
    if (!window->IsSuspended()) {
        window->Restore();
        // A pending reset is carried out before the second restore, which happens only if the
        // reset left the device ready.
        if (resetPending_) ResetDevice(kResetDevice);
        if (ready_) window->Restore();
    }
}

void RenderSystem::CheckVideoMode() {
    std::uint32_t width = 0, height = 0, bits = 0;
    ParseDisplayMode(configValues_->mode, &width, &height, &bits);
    DeviceInfo* device = GetChosenDevice();
    ModeInfo* mode = GetChosenMode();
    // Without a chosen mode (a failed reset freed the records) the choice must run again.
    if (device && mode && device->fullscreen == configValues_->fullscreen && mode->width == width &&
        mode->height == height && mode->bitsPerPixel == bits)
        return;
    // Any mismatch with the configured mode, or a missing device or mode, leaves a reset for
    // Update's recovery path to carry out.
    resetPending_ = true;
}

void RenderSystem::ResetDevice(std::int32_t flags) {
    // Here a device reset only clears the pending flag and marks the device ready. Textures
    // recreated separately clear texturesLost_.
    if (flags & kResetDevice) {
        resetPending_ = false;
        ready_ = true;
    }
    if (flags & kTexturesRecreated) texturesLost_ = false;
}

void RenderSystem::ResizeStageStates() {
    // Existing stages keep their cached values, and new ones get placeholders. SetDefaultStates
    // then forces every stage to its defaults anyway.
    stageTextures_.resize(textureStageCount_, nullptr);
    stageAnisotropy_.resize(textureStageCount_, 0);
    stageFilters_.resize(textureStageCount_, TextureFilter::Point);
    stageAddressU_.resize(textureStageCount_, 0);
    stageAddressV_.resize(textureStageCount_, 0);
    stageTextureMatrices_.resize(textureStageCount_, TextureMatrix{1.0f, 1.0f, 0.0f, 0.0f});
    ready_ = true;
    SetDefaultStates();
}

void RenderSystem::SetDefaultStates() {
    SetMaterial(Color(0.6f, 0.6f, 0.6f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 0.0f),
                Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
    // From here until force_ is cleared, every setter reaches the device even where the cache
    // already matches. SetMaterial runs before this, so it is not forced.
    force_ = true;
    SetViewMatrix(Matrix4::Identity());
    SetWorldMatrix(Matrix4::Identity());
    SetAmbientColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    SetAlphaBlend(false);
    SetBlend(BlendFactor::Zero, BlendFactor::Zero);
    for (std::uint32_t i = 0; i < textureStageCount_; ++i) {
        auto stage = static_cast<std::int32_t>(i);
        SetTexture(stage, nullptr);
        SetMaxTextureAnisotropy(stage, 1);
        SetTextureFilter(stage, TextureFilter::Linear);
        SetTextureAdressU(stage, 1);
        SetTextureAdressV(stage, 1);
        SetTextureMatrix(stage, 1.0f, 1.0f, 0.0f, 0.0f);
    }
    SetCullMode(CullMode::None);
    SetLighting(false);
    SetNormalizeNormals(false);
    SetZ(false);
    SetZWrite(true);
    SetStencil(false);
    SetClip(std::nullopt);
    // Cleared again so that later setters filter unchanged values.
    force_ = false;
}

void RenderSystem::SetWorldMatrix(const Matrix4& matrix) {
    if (!force_ && matrix == world_) return;
    world_ = matrix;
    UpdateWorldMatrix();
}

void RenderSystem::SetViewMatrix(const Matrix4& matrix) {
    if (!force_ && matrix == view_) return;
    view_ = matrix;
    UpdateViewMatrix();
}

void RenderSystem::SetAmbientColor(const Color& colour) {
    if (!force_ && SameColour(colour, ambient_)) return;
    ambient_ = colour;
    UpdateAmbientColor();
}

void RenderSystem::SetAlphaBlend(bool enabled) {
    if (!force_ && enabled == alphaBlend_) return;
    alphaBlend_ = enabled;
    UpdateAlphaBlend();
}

void RenderSystem::SetBlend(BlendFactor source, BlendFactor destination) {
    if (!force_ && source == sourceBlend_ && destination == destinationBlend_) return;
    sourceBlend_ = source;
    destinationBlend_ = destination;
    UpdateBlend();
}

void RenderSystem::SetTexture(std::int32_t stage, Texture2D* texture) {
    // stage indexes the caches directly, so it must lie below the count set by ResizeStageStates.
    if (!force_ && texture == stageTextures_[stage]) return;
    stageTextures_[stage] = texture;
    UpdateTexture(stage);
}

void RenderSystem::SetMaxTextureAnisotropy(std::int32_t stage, std::int32_t anisotropy) {
    if (!force_ && anisotropy == stageAnisotropy_[stage]) return;
    stageAnisotropy_[stage] = anisotropy;
    UpdateMaxTextureAnisotropy(stage);
}

void RenderSystem::SetTextureFilter(std::int32_t stage, TextureFilter filter) {
    if (!force_ && filter == stageFilters_[stage]) return;
    stageFilters_[stage] = filter;
    UpdateTextureFilter(stage);
}

void RenderSystem::SetTextureAdressU(std::int32_t stage, std::int32_t address) {
    if (!force_ && address == stageAddressU_[stage]) return;
    stageAddressU_[stage] = address;
    UpdateTextureAdressU(stage);
}

void RenderSystem::SetTextureAdressV(std::int32_t stage, std::int32_t address) {
    if (!force_ && address == stageAddressV_[stage]) return;
    stageAddressV_[stage] = address;
    UpdateTextureAdressV(stage);
}

void RenderSystem::SetTextureMatrix(std::int32_t stage, float scaleU, float scaleV, float offsetU, float offsetV) {
    TextureMatrix matrix{scaleU, scaleV, offsetU, offsetV};
    // Compared value by value within the tolerance, so a tiny drift in scale or offset does not
    // reach the device.
    if (!force_ && SameTextureMatrix(matrix, stageTextureMatrices_[stage])) return;
    stageTextureMatrices_[stage] = matrix;
    UpdateTextureMatrix(stage);
}

void RenderSystem::SetCullMode(CullMode mode) {
    if (!force_ && mode == cullMode_) return;
    cullMode_ = mode;
    UpdateCullMode();
}

void RenderSystem::SetLighting(bool enabled) {
    if (!force_ && enabled == lighting_) return;
    lighting_ = enabled;
    UpdateLighting();
}

void RenderSystem::SetNormalizeNormals(bool enabled) {
    if (!force_ && enabled == normalizeNormals_) return;
    normalizeNormals_ = enabled;
    UpdateNormalizeNormals();
}

void RenderSystem::SetZ(bool enabled) {
    if (!force_ && enabled == zTest_) return;
    zTest_ = enabled;
    UpdateZ();
}

void RenderSystem::SetZWrite(bool enabled) {
    if (!force_ && enabled == zWrite_) return;
    zWrite_ = enabled;
    UpdateZWrite();
}

void RenderSystem::SetStencil(bool enabled) {
    if (!force_ && enabled == stencilTest_) return;
    stencilTest_ = enabled;
    UpdateStencil();
}

void RenderSystem::SetClip(const std::optional<PixelRect>& rect) {
    // No clip and a clip compare unequal. Two rects compare field by field.
    if (!force_ && rect == clip_) return;
    clip_ = rect;
    UpdateClip();
}

void RenderSystem::FreeDeviceLists() {
    // Once the adapter records are freed, GetChosenDevice and GetChosenMode return null, and
    // CheckVideoMode will ask for a reset.
    DeleteAllAndClear(adapters_);
    chosenAdapter_ = nullptr;
    supportedTextureFormats_ = 0;
}

DeviceInfo* RenderSystem::GetChosenDevice() const { return chosenAdapter_ ? chosenAdapter_->chosenDevice : nullptr; }

// Null when no adapter or no device is chosen.
ModeInfo* RenderSystem::GetChosenMode() const {
    DeviceInfo* device = GetChosenDevice();
    return device ? device->chosenMode : nullptr;
}

}  // namespace Vantor
