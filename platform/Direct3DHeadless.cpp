/*
 * Validates, records and survey-tracks the Direct3D 7 calls of a device that keeps no GPU state of
 * its own. HeadlessDirect3D finds device capabilities in its DirectDraw owner's driver description
 * and makes devices through the overridable NewDevice. Each HeadlessDevice method opens a
 * RecordedCall, answers an injected failure first, checks its arguments, and then passes accepted
 * state to signature_ (what a draw's result depends on) and reach_ (where its vertices land).
 * Clears and draws take one of three ways, chosen by repaint_: surveyed (signature and tiles
 * noted, nothing drawn), repainting (limited to the repainted rectangles), or plain (the kept
 * picture becomes unknown). Subclasses do the drawing through ClearAreas, DrawsVertexFormat,
 * DrawingWay and DrawsNow.
 */
#include "platform/Direct3DHeadless.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/DirectDrawFormats.h"
#include "platform/DirectDrawSeams.h"
#include "platform/FailureInjection.h"
#include "platform/RecordedCall.h"

namespace platform::ddraw {

namespace {

// Bytes of one vertex of a flexible vertex format; 0 for formats the device cannot
// draw (blended positions, texture coordinates of other than two floats).
DWORD VertexSize(DWORD format) {
    // Any format bit outside these, such as blend weights or per-set texture coordinate sizes,
    // makes the format undrawable. Example: XYZ | NORMAL | DIFFUSE | TEX1 is 12 + 12 + 4 + 8 = 36
    // bytes.
    constexpr DWORD kKnown =
        D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK;
    if (format & ~kKnown) return 0;
    DWORD size = 0;
    switch (format & D3DFVF_POSITION_MASK) {
        case D3DFVF_XYZ:
            size = 12;
            break;
        case D3DFVF_XYZRHW:
            // Pre-transformed vertices carry no normal, so that pairing is refused rather than
            // sized.
            if (format & D3DFVF_NORMAL) return 0;
            size = 16;
            break;
        default:
            return 0;
    }
    if (format & D3DFVF_NORMAL) size += 12;
    if (format & D3DFVF_DIFFUSE) size += 4;
    if (format & D3DFVF_SPECULAR) size += 4;
    DWORD textures = (format & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // More coordinate sets than the device has stages is refused, not clamped.
    if (textures > D3DDP_MAXTEXCOORD) return 0;
    return size + textures * 8;
}

// Whether an index count makes whole primitives of the type.
bool WholePrimitives(D3DPRIMITIVETYPE type, DWORD indexCount) {
    // Lists need a multiple of their primitive's vertex count, strips and fans only enough for one
    // primitive: 7 indices are refused as a triangle list but accepted as a strip.
    switch (type) {
        case D3DPT_POINTLIST:
            return indexCount >= 1;
        case D3DPT_LINELIST:
            return indexCount >= 2 && indexCount % 2 == 0;
        case D3DPT_LINESTRIP:
            return indexCount >= 2;
        case D3DPT_TRIANGLELIST:
            return indexCount >= 3 && indexCount % 3 == 0;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            return indexCount >= 3;
    }
    // A type outside the six, which DrawIndexedPrimitive has already refused, counts as no whole
    // primitive.
    return false;
}

bool KnownRenderState(DWORD state) {
    // A linear search of a fixed table plus the scissor extension; SetRenderState refuses every
    // state number not listed here.
    static constexpr DWORD kStates[] = {2,   4,   7,   8,   9,   10,  14,  15,  16,  19,  20,  22,  23,  24,  25,  26,
                                        27,  28,  29,  30,  33,  34,  35,  36,  37,  38,  40,  41,  47,  48,  52,  53,
                                        54,  55,  56,  57,  58,  59,  60,  128, 129, 130, 131, 132, 133, 134, 135, 136,
                                        137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 151, 152,
                                        D3DRENDERSTATE_SCISSORTESTENABLE};
    return std::find(std::begin(kStates), std::end(kStates), state) != std::end(kStates);
}

bool KnownTransform(DWORD state) {
    // Only numbers inside these two ranges are accepted by SetTransform; everything else is
    // DDERR_INVALIDPARAMS.
    return (state >= D3DTRANSFORMSTATE_WORLD && state <= D3DTRANSFORMSTATE_WORLD3) ||
           (state >= D3DTRANSFORMSTATE_TEXTURE0 && state <= D3DTRANSFORMSTATE_TEXTURE7);
}

// The bits of a value placed under a mask, the value scaled from 0..1 to the mask's range.
DWORD PackUnit(DWORD mask, double value) {
    if (mask == 0) return 0;
    // The largest value the mask can hold, scaled by the unit value and rounded. Example: mask
    // 0x00FFFFFF with 0.5 gives llround(8388607.5) = 8388608, shifted by zero bits to 0x800000.
    uint64_t largest = (uint64_t{1} << std::popcount(mask)) - 1;
    return static_cast<DWORD>(std::llround(value * double(largest)) << std::countr_zero(mask)) & mask;
}

// The value is shifted to the mask's lowest bit and cut to it: stencil 0x1FF under mask 0xFF000000
// keeps its low 8 bits, giving 0xFF000000.
DWORD PackInteger(DWORD mask, DWORD value) { return mask ? (value << std::countr_zero(mask)) & mask : 0; }

RECT Intersect(const RECT& a, const RECT& b) {
    // The result may be empty (left >= right or top >= bottom); callers that care test for that
    // themselves.
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

HRESULT EnumerateFormats(const std::vector<DDPIXELFORMAT>& formats, LPD3DENUMPIXELFORMATSCALLBACK callback,
                         LPVOID context) {
    // Each format is passed as a copy, so a callback that writes to it leaves the list unchanged;
    // enumeration stops at D3DENUMRET_CANCEL and still answers D3D_OK.
    for (DDPIXELFORMAT format : formats)
        if (callback(&format, context) == D3DENUMRET_CANCEL) break;
    return D3D_OK;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// HeadlessDirect3D

HeadlessDirect3D::HeadlessDirect3D(HeadlessDirectDraw& owner) : owner_(owner) { owner_.AddRef(); }

HeadlessDirect3D::~HeadlessDirect3D() {
    // The owner is told before this object's reference to it is dropped, since that release may be
    // the one that ends the owner.
    owner_.Direct3DGone();
    owner_.Release();
}

HRESULT HeadlessDirect3D::QueryInterface(REFIID iid, void** object) {
    if (!object) return DDERR_INVALIDPARAMS;
    *object = nullptr;
    if (!(iid == IID_IDirect3D7)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDirect3D7*>(this);
    return D3D_OK;
}

ULONG HeadlessDirect3D::AddRef() { return ++refs_; }

ULONG HeadlessDirect3D::Release() {
    // A Release past zero returns 0 without deleting a second time.
    if (refs_ == 0) return 0;
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

// A linear search of the driver's device list; null for an unknown GUID, which callers turn into
// DDERR_INVALIDPARAMS.
const Direct3DDeviceCaps* HeadlessDirect3D::FindDevice(REFGUID guid) const {
    for (const Direct3DDeviceCaps& device : owner_.Driver().devices)
        if (device.guid == guid) return &device;
    return nullptr;
}

HRESULT HeadlessDirect3D::EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, LPVOID context) {
    if (!callback) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirect3D7::EnumDevices")) return DDERR_GENERIC;
    for (const Direct3DDeviceCaps& device : owner_.Driver().devices) {
        D3DDEVICEDESC7 desc = DescribeDevice(device);
        // The strings are copied so that the callback receives writable character buffers, as the
        // callback type asks.
        std::string description = device.description, name = device.name;
        if (callback(description.data(), name.data(), &desc, context) == D3DENUMRET_CANCEL) break;
    }
    return D3D_OK;
}

HRESULT HeadlessDirect3D::EnumZBufferFormats(REFGUID deviceGuid, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                             LPVOID context) {
    if (!callback) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirect3D7::EnumZBufferFormats")) return DDERR_GENERIC;
    const Direct3DDeviceCaps* device = FindDevice(deviceGuid);
    if (!device) return DDERR_INVALIDPARAMS;
    return EnumerateFormats(device->zBufferFormats, callback, context);
}

HRESULT HeadlessDirect3D::CreateDevice(REFGUID deviceGuid, IDirectDrawSurface7* renderTarget,
                                       IDirect3DDevice7** device) {
    // Checks run in order: null arguments, injected failure, unknown device, surface of another
    // DirectDraw, missing 3D-device capability, then an unsupported bit depth; *device stays null
    // on every refusal after the first.
    if (!renderTarget || !device) return DDERR_INVALIDPARAMS;
    *device = nullptr;
    if (ShouldFail("IDirect3D7::CreateDevice")) return DDERR_OUTOFVIDEOMEMORY;
    const Direct3DDeviceCaps* caps = FindDevice(deviceGuid);
    if (!caps) return DDERR_INVALIDPARAMS;
    auto* target = static_cast<HeadlessSurface*>(renderTarget);
    // The surface must belong to this object's own DirectDraw owner.
    if (&target->Owner() != &owner_) return DDERR_INVALIDPARAMS;
    if (!(target->Shape().caps.dwCaps & DDSCAPS_3DDEVICE)) return DDERR_INVALIDCAPS;
    if (!(caps->renderBitDepths & BitDepthFlag(target->Shape().format.dwRGBBitCount))) return DDERR_INVALIDPIXELFORMAT;
    *device = NewDevice(*caps, *target);
    return D3D_OK;
}

// The headless base makes a device that draws nothing; a subclass overrides this to return its own
// device type.
HeadlessDevice* HeadlessDirect3D::NewDevice(const Direct3DDeviceCaps& caps, HeadlessSurface& renderTarget) {
    return new HeadlessDevice(*this, caps, renderTarget);
}

// ---------------------------------------------------------------------------------------
// HeadlessDevice

HeadlessDevice::HeadlessDevice(HeadlessDirect3D& owner, const Direct3DDeviceCaps& caps, HeadlessSurface& renderTarget)
    : owner_(owner), caps_(caps), renderTarget_(&renderTarget), viewport_{0,
                                                                          0,
                                                                          renderTarget.Shape().width,
                                                                          renderTarget.Shape().height,
                                                                          0.0f,
                                                                          1.0f},
      scissor_(WholeTarget()) {
    // The owner and the render target are each kept referenced until the destructor.
    owner_.AddRef();
    renderTarget_->AddRef();
    // The signature and the reach start from the initial viewport (the whole target, depth 0..1)
    // and the initial scissor (the whole target), so that draws before any SetViewport are still
    // described.
    signature_.Viewport(viewport_);
    signature_.Scissor(scissor_);
    reach_.Viewport(viewport_);
}

HeadlessDevice::~HeadlessDevice() {
    // Each stage's texture reference taken by SetTexture is given back; empty stages are skipped.
    for (HeadlessSurface* texture : textures_)
        if (texture) texture->Release();
    renderTarget_->Release();
    owner_.Release();
}

HRESULT HeadlessDevice::QueryInterface(REFIID iid, void** object) {
    if (!object) return DDERR_INVALIDPARAMS;
    *object = nullptr;
    if (!(iid == IID_IDirect3DDevice7)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDirect3DDevice7*>(this);
    return D3D_OK;
}

ULONG HeadlessDevice::AddRef() { return ++refs_; }

ULONG HeadlessDevice::Release() {
    if (refs_ == 0) return 0;
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT HeadlessDevice::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, LPVOID context) {
    // Every device method follows this pattern: RecordedCall names the call, Injected reports a
    // forced failure, and every return goes through Answer so that the result is recorded with the
    // call.
    RecordedCall call("IDirect3DDevice7::EnumTextureFormats");
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (!callback) return call.Answer(DDERR_INVALIDPARAMS);
    return call.Answer(EnumerateFormats(caps_.textureFormats, callback, context));
}

HRESULT HeadlessDevice::BeginScene() {
    RecordedCall call("IDirect3DDevice7::BeginScene");
    // Whether the call came during a survey is recorded before any check, so refused calls carry
    // it too.
    if (seam::DeviceCall* details = call.Details()) details->surveyed = repaint_.Surveying();
    if (call.Injected()) return call.Answer(DDERR_SURFACELOST);
    if (inScene_) return call.Answer(D3DERR_SCENE_IN_SCENE);
    // A lost render target refuses the scene without entering it.
    if (renderTarget_->Lost()) return call.Answer(DDERR_SURFACELOST);
    inScene_ = true;
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::EndScene() {
    RecordedCall call("IDirect3DDevice7::EndScene");
    if (seam::DeviceCall* details = call.Details()) details->surveyed = repaint_.Surveying();
    if (call.Injected()) return call.Answer(DDERR_SURFACELOST);
    if (!inScene_) return call.Answer(D3DERR_SCENE_NOT_IN_SCENE);
    inScene_ = false;
    // Ending the scene also closes a repaint in progress on the render target.
    if (repaint_.Repainting()) repaint_.EndRepaint(*renderTarget_);
    // The scene is ended even when the target was lost during it; only the answer reports the
    // loss.
    return call.Answer(renderTarget_->Lost() ? DDERR_SURFACELOST : D3D_OK);
}

HRESULT HeadlessDevice::BeginSurvey() {
    RecordedCall call("IDirect3DDevice7::BeginSurvey");
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (inScene_) return call.Answer(D3DERR_SCENE_IN_SCENE);
    // Without changed-only repainting no survey starts; S_FALSE tells the caller, and the picture
    // is marked unknown.
    if (!seam::IsRepaintingChangedOnly()) {
        repaint_.PictureUnknown();
        return call.Answer(S_FALSE);
    }
    repaint_.BeginSurvey(*renderTarget_);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::EndSurvey(DWORD* rectCount, RECT* rects) {
    RecordedCall call("IDirect3DDevice7::EndSurvey");
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (!rectCount || !rects) return call.Answer(DDERR_INVALIDPARAMS);
    if (inScene_) return call.Answer(D3DERR_SCENE_IN_SCENE);
    if (!repaint_.Surveying()) return call.Answer(DDERR_NOTINITIALIZED);
    // While drawing is skipped the survey is dropped rather than ended; either way the rectangles
    // are copied into the caller's array and counted.
    const std::vector<RECT>& repainted = DrawsNow() ? repaint_.EndSurvey() : repaint_.DropSurvey();
    *rectCount = DWORD(repainted.size());
    std::copy(repainted.begin(), repainted.end(), rects);
    if (seam::DeviceCall* details = call.Details()) {
        // The recorded arguments are the surveyed and changed operation counts and 1 when the
        // whole target is repainted.
        details->args = {DWORD(repaint_.SurveyedOperations()), DWORD(repaint_.ChangedOperations()),
                         repaint_.RepaintedWhole() ? 1u : 0u};
        details->rects = repainted;
    }
    return call.Answer(D3D_OK);
}

// The same checks as CreateDevice, with ownership compared against the DirectDraw object behind
// this device's Direct3D object.
HRESULT HeadlessDevice::CheckRenderTarget(IDirectDrawSurface7* surface) const {
    if (!surface) return DDERR_INVALIDPARAMS;
    auto* target = static_cast<HeadlessSurface*>(surface);
    if (&target->Owner() != &owner_.Owner()) return DDERR_INVALIDPARAMS;
    if (!(target->Shape().caps.dwCaps & DDSCAPS_3DDEVICE)) return DDERR_INVALIDCAPS;
    if (!(caps_.renderBitDepths & BitDepthFlag(target->Shape().format.dwRGBBitCount))) return DDERR_INVALIDPIXELFORMAT;
    return D3D_OK;
}

HRESULT HeadlessDevice::SetRenderTarget(IDirectDrawSurface7* surface, DWORD flags) {
    RecordedCall call("IDirect3DDevice7::SetRenderTarget", {flags});
    if (seam::DeviceCall* details = call.Details()) details->surface = surface;
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (HRESULT result = CheckRenderTarget(surface); FAILED(result)) return call.Answer(result);
    auto* target = static_cast<HeadlessSurface*>(surface);
    // Referencing the new target before releasing the old keeps a target set twice alive.
    target->AddRef();
    renderTarget_->Release();
    renderTarget_ = target;
    // A new target resets the scissor to its whole area and leaves its picture unknown to the
    // repaint.
    scissor_ = WholeTarget();
    signature_.Scissor(scissor_);
    repaint_.PictureUnknown();
    return call.Answer(D3D_OK);
}

RECT HeadlessDevice::WholeTarget() const {
    return RECT{0, 0, LONG(renderTarget_->Shape().width), LONG(renderTarget_->Shape().height)};
}

// Example: scissor {600, 0, 900, 100} on an 800x600 target bounds draws to {600, 0, 800, 100};
// with the test off the bound is the whole target.
RECT HeadlessDevice::DrawBounds() const { return scissorTest_ ? Intersect(scissor_, WholeTarget()) : WholeTarget(); }

bool HeadlessDevice::CoversTarget(const std::vector<RECT>& areas) const {
    const RECT whole = WholeTarget();
    // One area alone must reach every edge; several areas tiling the target together do not count.
    return std::any_of(areas.begin(), areas.end(), [&](const RECT& area) {
        return area.left <= 0 && area.top <= 0 && area.right >= whole.right && area.bottom >= whole.bottom;
    });
}

HRESULT HeadlessDevice::Clear(DWORD rectCount, LPD3DRECT rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                              DWORD stencil) {
    RecordedCall call("IDirect3DDevice7::Clear", {flags, color, stencil});
    if (seam::DeviceCall* details = call.Details()) {
        details->surveyed = repaint_.Surveying();
        details->z = z;
        if (rects)
            for (DWORD i = 0; i < rectCount; ++i)
                details->rects.push_back({rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2});
    }

    constexpr DWORD kAllFlags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    HeadlessSurface* depth = renderTarget_->ZBuffer();
    if (call.Injected()) return call.Answer(DDERR_SURFACELOST);
    // Rectangles must be given when counted, at least one known flag must be set, and z must lie
    // in 0..1.
    if ((rectCount && !rects) || flags == 0 || (flags & ~kAllFlags) || z < 0.0f || z > 1.0f)
        return call.Answer(DDERR_INVALIDPARAMS);
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !depth) return call.Answer(D3DERR_ZBUFFER_NOTPRESENT);
    // depth is not null here: a stencil clear without a Z buffer has already been refused above.
    if ((flags & D3DCLEAR_STENCIL) && depth->Shape().format.dwStencilBitDepth == 0)
        return call.Answer(D3DERR_STENCILBUFFER_NOTPRESENT);
    if (renderTarget_->Lost()) return call.Answer(DDERR_SURFACELOST);

    // Clears are confined to the viewport: with no rectangles the viewport itself is cleared,
    // otherwise each rectangle cut to it, empty parts kept.
    RECT view{LONG(viewport_.dwX), LONG(viewport_.dwY), LONG(viewport_.dwX + viewport_.dwWidth),
              LONG(viewport_.dwY + viewport_.dwHeight)};
    clearAreas_.clear();
    if (rectCount == 0) clearAreas_.push_back(view);
    for (DWORD i = 0; i < rectCount; ++i)
        clearAreas_.push_back(Intersect(RECT{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2}, view));
    // Example: viewport 0, 0, 640, 480 on a 640x480 target with no rectangles makes one area
    // covering the target, so wholeTarget is true.
    const bool wholeTarget = CoversTarget(clearAreas_);
    if (repaint_.Surveying()) {
        // A scene that clears each buffer of its whole target first owes nothing to the picture before.
        const bool clearsEverything = wholeTarget && (flags & D3DCLEAR_TARGET) &&
                                      (!depth || (flags & D3DCLEAR_ZBUFFER)) &&
                                      (!depth || depth->Shape().format.dwStencilBitDepth == 0 ||
                                       (flags & D3DCLEAR_STENCIL));
        // The clear is surveyed by its signature; the tiles that Survey returns take every clear
        // area.
        TileSet& tiles = repaint_.Survey(DrawSignature::OfClear(clearAreas_, flags, color, z, stencil), clearsEverything);
        for (const RECT& area : clearAreas_) tiles.Add(area);
    } else if (repaint_.Repainting()) {
        // Colour within the repainted rectangles; depth and stencil as asked, for no draw
        // of the scene reaches past the rectangles.
        repaint_.RepaintAreas(WholeTarget(), repaintedAreas_);
        repaintedClearAreas_.clear();
        for (const RECT& area : clearAreas_)
            for (const RECT& repainted : repaintedAreas_) {
                const RECT part = Intersect(area, repainted);
                // Empty intersections are dropped so that no zero-sized area reaches ClearAreas.
                if (part.left < part.right && part.top < part.bottom) repaintedClearAreas_.push_back(part);
            }
        if (flags & D3DCLEAR_TARGET) ClearAreas(repaintedClearAreas_, D3DCLEAR_TARGET, color, z, stencil, wholeTarget);
        // Depth and stencil are cleared over the full areas, not only the repainted parts.
        if (flags & ~D3DCLEAR_TARGET) ClearAreas(clearAreas_, flags & ~D3DCLEAR_TARGET, color, z, stencil, wholeTarget);
    } else {
        // A colour clear outside survey and repaint changes the picture unseen; a clear of depth
        // or stencil alone keeps it known.
        if (flags & D3DCLEAR_TARGET) repaint_.PictureUnknown();
        ClearAreas(clearAreas_, flags, color, z, stencil, wholeTarget);
    }
    return call.Answer(D3D_OK);
}

void HeadlessDevice::ClearAreas(const std::vector<RECT>& areas, DWORD flags, D3DCOLOR color, D3DVALUE z,
                                DWORD stencil, bool) {
    HeadlessSurface* depth = renderTarget_->ZBuffer();
    const DDPIXELFORMAT& format = renderTarget_->Shape().format;
    for (const RECT& area : areas) {
        // The colour is packed in the target's pixel format; a keep mask of 0 replaces every bit
        // of the pixel.
        if (flags & D3DCLEAR_TARGET) renderTarget_->Fill(area, PackColour(format, color), 0);
        if (depth && (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL))) {
            const DDPIXELFORMAT& depthFormat = depth->Shape().format;
            DWORD value = 0, cleared = 0;
            if (flags & D3DCLEAR_ZBUFFER) {
                value |= PackUnit(depthFormat.dwZBitMask, z);
                cleared |= depthFormat.dwZBitMask;
            }
            if (flags & D3DCLEAR_STENCIL) {
                value |= PackInteger(depthFormat.dwStencilBitMask, stencil);
                cleared |= depthFormat.dwStencilBitMask;
            }
            // Only the cleared fields are replaced and the others kept: with Z mask 0x00FFFFFF and
            // stencil mask 0xFF000000, a Z-only clear keeps 0xFF000000, so the stencil survives.
            depth->Fill(area, value, ~cleared);
        }
    }
}

HRESULT HeadlessDevice::SetTransform(D3DTRANSFORMSTATETYPE state, LPD3DMATRIX matrix) {
    RecordedCall call("IDirect3DDevice7::SetTransform", {state});
    // The matrix is recorded whenever one is given, even if the state is then refused.
    if (seam::DeviceCall* details = call.Details(); details && matrix) details->matrix = *matrix;
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (!matrix || !KnownTransform(state)) return call.Answer(DDERR_INVALIDPARAMS);
    // Accepted matrices reach only the signature and the reach; the headless device transforms
    // nothing itself.
    signature_.Transform(state, *matrix);
    reach_.Transform(state, *matrix);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::SetViewport(LPD3DVIEWPORT7 viewport) {
    RecordedCall call("IDirect3DDevice7::SetViewport");
    if (seam::DeviceCall* details = call.Details(); details && viewport) details->viewport = *viewport;
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (!viewport) return call.Answer(DDERR_INVALIDPARAMS);
    const SurfaceShape& target = renderTarget_->Shape();
    // The sums are taken in 64 bits so that a large dwX plus a width cannot wrap past 32 bits and
    // pass the bound.
    bool inside = viewport->dwWidth > 0 && viewport->dwHeight > 0 &&
                  uint64_t{viewport->dwX} + viewport->dwWidth <= target.width &&
                  uint64_t{viewport->dwY} + viewport->dwHeight <= target.height;
    // The depth range must lie within 0..1 and not be reversed; MinZ equal to MaxZ is allowed.
    bool depthRange = viewport->dvMinZ >= 0.0f && viewport->dvMaxZ <= 1.0f && viewport->dvMinZ <= viewport->dvMaxZ;
    if (!inside || !depthRange) return call.Answer(DDERR_INVALIDPARAMS);
    viewport_ = *viewport;
    signature_.Viewport(viewport_);
    reach_.Viewport(viewport_);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::SetMaterial(LPD3DMATERIAL7 material) {
    RecordedCall call("IDirect3DDevice7::SetMaterial");
    if (seam::DeviceCall* details = call.Details(); details && material) details->material = *material;
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (!material) return call.Answer(DDERR_INVALIDPARAMS);
    signature_.Material(*material);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::SetLight(DWORD index, LPD3DLIGHT7 light) {
    RecordedCall call("IDirect3DDevice7::SetLight", {index});
    if (seam::DeviceCall* details = call.Details(); details && light) details->light = *light;
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    // Point, spot and directional types only, with a range from 0 to D3DLIGHT_RANGE_MAX; the index
    // itself is not checked here.
    bool valid = light && light->dltType >= D3DLIGHT_POINT && light->dltType <= D3DLIGHT_DIRECTIONAL &&
                 light->dvRange >= 0.0f && light->dvRange <= D3DLIGHT_RANGE_MAX;
    if (!valid) return call.Answer(DDERR_INVALIDPARAMS);
    signature_.Light(index, *light);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    RecordedCall call("IDirect3DDevice7::SetRenderState", {state, value});
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    if (!KnownRenderState(state)) return call.Answer(DDERR_INVALIDPARAMS);
    // The scissor enable is also kept apart from the signature, for DrawBounds and the choice of
    // clipped draws.
    if (state == D3DRENDERSTATE_SCISSORTESTENABLE) scissorTest_ = value != 0;
    signature_.RenderState(state, value);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::SetScissorRect(const RECT* rect) {
    RecordedCall call("IDirect3DDevice7::SetScissorRect");
    if (seam::DeviceCall* details = call.Details(); details && rect) details->rects.push_back(*rect);
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    // A zero-sized rectangle is accepted, as is one reaching past the target, which DrawBounds
    // cuts down later.
    if (!rect || rect->left < 0 || rect->top < 0 || rect->right < rect->left || rect->bottom < rect->top)
        return call.Answer(DDERR_INVALIDPARAMS);
    scissor_ = *rect;
    signature_.Scissor(scissor_);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, LPVOID vertices,
                                             DWORD vertexCount, WORD* indices, DWORD indexCount, DWORD flags) {
    RecordedCall call("IDirect3DDevice7::DrawIndexedPrimitive", {type, vertexFormat, vertexCount, indexCount, flags});
    if (seam::DeviceCall* details = call.Details()) details->surveyed = repaint_.Surveying();
    constexpr DWORD kKnownFlags = D3DDP_WAIT | D3DDP_DONOTCLIP | D3DDP_DONOTUPDATEEXTENTS | D3DDP_DONOTLIGHT;
    DWORD vertexSize = VertexSize(vertexFormat);
    if (call.Injected()) return call.Answer(DDERR_SURFACELOST);
    if (!inScene_) return call.Answer(D3DERR_SCENE_NOT_IN_SCENE);
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return call.Answer(D3DERR_INVALIDPRIMITIVETYPE);
    // A format needs both a known size and this device's acceptance; the GL device, for one,
    // refuses transformed vertices.
    if (vertexSize == 0 || !DrawsVertexFormat(vertexFormat)) return call.Answer(D3DERR_INVALIDVERTEXFORMAT);
    if (!vertices || !indices || vertexCount == 0 || vertexCount > D3DMAXNUMVERTICES ||
        !WholePrimitives(type, indexCount) || (flags & ~kKnownFlags))
        return call.Answer(DDERR_INVALIDPARAMS);

    // Every index must address one of the vertices handed over.
    if (std::any_of(indices, indices + indexCount, [&](WORD index) { return index >= vertexCount; }))
        return call.Answer(DDERR_INVALIDPARAMS);
    const auto* vertexBytes = static_cast<const BYTE*>(vertices);
    if (seam::DeviceCall* details = call.Details()) {
        details->indices.assign(indices, indices + indexCount);
        // The recorded vertex bytes are exactly vertexCount times the format's size.
        details->vertices.assign(vertexBytes, vertexBytes + size_t(vertexCount) * vertexSize);
    }
    if (renderTarget_->Lost()) return call.Answer(DDERR_SURFACELOST);

    drawAreas_.clear();
    // clipped_ tells the drawing subclass to draw once per rectangle of drawAreas_ rather than
    // unclipped.
    clipped_ = scissorTest_;
    if (repaint_.Surveying()) {
        SurveyDraw(type, vertexFormat, vertexBytes, vertexSize, vertexCount, indices, indexCount, flags);
        // A surveyed draw is marked clipped with no rectangles, so it reaches no pixel.
        clipped_ = true;
    } else if (repaint_.Repainting()) {
        repaint_.RepaintAreas(DrawBounds(), drawAreas_);
        // Repainted whole, an unclipped draw stays so.
        const RECT whole = WholeTarget();
        // Example: repainting a whole 800x600 target with the scissor test off gives one area {0,
        // 0, 800, 600}, so the draw stays unclipped; any other set of areas clips it.
        clipped_ = scissorTest_ || drawAreas_.size() != 1 || drawAreas_[0].left != 0 || drawAreas_[0].top != 0 ||
                   drawAreas_[0].right != whole.right || drawAreas_[0].bottom != whole.bottom;
    } else {
        repaint_.PictureUnknown();
        // Outside survey and repaint, a draw with the scissor test on is clipped to the scissor
        // rectangle as set, not to DrawBounds.
        if (scissorTest_) drawAreas_.push_back(scissor_);
    }
    // The rectangles are recorded only for clipped draws.
    if (seam::DeviceCall* details = call.Details(); details && clipped_) details->rects = drawAreas_;
    return call.Answer(D3D_OK);
}

void HeadlessDevice::SurveyDraw(D3DPRIMITIVETYPE type, DWORD vertexFormat, const BYTE* vertices, DWORD vertexSize,
                                DWORD vertexCount, const WORD* indices, DWORD indexCount, DWORD flags) {
    // Each bound texture contributes its content version to the signature (0 for an empty stage)
    // and is reported to the repaint as sampled.
    std::array<std::uint64_t, D3DDP_MAXTEXCOORD> textures{};
    for (std::size_t stage = 0; stage < textures_.size(); ++stage)
        if (textures_[stage]) {
            textures[stage] = textures_[stage]->ContentVersion();
            repaint_.Sampled(*textures_[stage]);
        }
    // The drawing way is part of the signature, so the same draw made through another way counts
    // as changed.
    const std::uint64_t signature = signature_.OfDraw(textures, DrawingWay(), type, vertexFormat, vertices,
                                                      std::size_t{vertexCount} * vertexSize, indices, indexCount, flags);
    // The tiles returned by Survey are handed to the reach with the draw's bounds and vertices.
    reach_.Add(repaint_.Survey(signature, false), DrawBounds(), type, vertexFormat, vertices, vertexSize, vertexCount,
               indices, indexCount);
}

HRESULT HeadlessDevice::SetTexture(DWORD stage, IDirectDrawSurface7* texture) {
    RecordedCall call("IDirect3DDevice7::SetTexture", {stage});
    if (seam::DeviceCall* details = call.Details()) details->surface = texture;
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    auto* surface = static_cast<HeadlessSurface*>(texture);
    // The stage is checked before the surface; a null texture is accepted and empties the stage.
    if (stage >= textures_.size()) return call.Answer(DDERR_INVALIDPARAMS);
    if (surface && (&surface->Owner() != &owner_.Owner() || !(surface->Shape().caps.dwCaps & DDSCAPS_TEXTURE)))
        return call.Answer(DDERR_INVALIDPARAMS);
    // Referencing the new texture before releasing the old keeps a texture set twice on one stage
    // alive.
    if (surface) surface->AddRef();
    if (textures_[stage]) textures_[stage]->Release();
    textures_[stage] = surface;
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    RecordedCall call("IDirect3DDevice7::SetTextureStageState", {stage, state, value});
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    // Stage numbers up to D3DDP_MAXTEXCOORD - 1 and states from COLOROP to TEXTURETRANSFORMFLAGS
    // only.
    bool valid = stage < D3DDP_MAXTEXCOORD && state >= D3DTSS_COLOROP && state <= D3DTSS_TEXTURETRANSFORMFLAGS;
    if (!valid) return call.Answer(DDERR_INVALIDPARAMS);
    signature_.StageState(stage, state, value);
    return call.Answer(D3D_OK);
}

HRESULT HeadlessDevice::LightEnable(DWORD index, BOOL enable) {
    RecordedCall call("IDirect3DDevice7::LightEnable", {index, static_cast<DWORD>(enable)});
    if (call.Injected()) return call.Answer(DDERR_GENERIC);
    // Neither the index nor a previous SetLight is checked here; the call always succeeds unless
    // failure is injected.
    signature_.LightEnable(index, enable);
    return call.Answer(D3D_OK);
}

}  // namespace platform::ddraw
