#include "platform/DirectDrawHeadless.h"

#include <algorithm>
#include <bit>

#include "platform/Desktop.h"
#include "platform/Direct3DHeadless.h"
#include "platform/DirectDrawFormats.h"
#include "platform/FailureInjection.h"
#include "platform/RecordedCall.h"
#include "platform/WinDisplay.h"

namespace platform::ddraw {

namespace {

// The one DirectDraw object that holds exclusive (full-screen) mode, if any.
HeadlessDirectDraw* exclusiveOwner = nullptr;

// Content versions of surfaces, each taken once.
std::uint64_t NextContentVersion() {
    // Starts at 0 and each call returns one more than the last, so the first version handed out is
    // 1 and a newly taken version differs from every earlier one.
    static std::uint64_t last = 0;
    return ++last;
}

// A function-local static, so the list exists before the first surface registers itself; the
// constructor adds each surface and the destructor removes it.
std::vector<HeadlessSurface*>& LiveSurfaces() {
    static std::vector<HeadlessSurface*> surfaces;
    return surfaces;
}

// Rows of uncompressed surfaces are padded to a multiple of this many bytes.
constexpr DWORD kPitchAlignment = 8;

DisplayModeCaps DesktopDisplayMode() {
    DesktopMode desktop = Desktop();
    return {static_cast<DWORD>(desktop.width), static_cast<DWORD>(desktop.height),
            static_cast<DWORD>(desktop.bitsPerPixel), static_cast<DWORD>(desktop.refreshRate)};
}

// Bytes from one row (of pixels, or of 4x4 blocks) to the next.
DWORD RowPitch(DWORD width, const DDPIXELFORMAT& format) {
    // Compressed rows are counted in 4x4 blocks, rounded up and at least one: a width of 10 gives
    // (10 + 3) / 4 = 3 blocks, a width of 2 gives 1; no padding applies to them.
    if (IsBlockCompressed(format)) return std::max<DWORD>(1, (width + 3) / 4) * BytesPerBlock(format);
    DWORD bytes = width * BytesPerPixel(format);
    // Rounds up to the alignment: 3 pixels of 3 bytes are 9 bytes, and (9 + 7) / 8 * 8 = 16.
    return (bytes + kPitchAlignment - 1) / kPitchAlignment * kPitchAlignment;
}

DWORD StorageSize(const SurfaceShape& shape) {
    // A compressed level's size comes whole from the format helper; otherwise it is the padded row
    // pitch times the number of rows.
    if (IsBlockCompressed(shape.format)) return CompressedLevelSize(shape.format, shape.width, shape.height);
    return RowPitch(shape.width, shape.format) * shape.height;
}

// The refresh rate is passed apart from the mode so EnumDisplayModes can report 0 when the caller
// did not ask for rates.
DDSURFACEDESC2 DescribeMode(const DisplayModeCaps& mode, DWORD refreshRate) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(DDSURFACEDESC2);
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    desc.dwWidth = mode.width;
    desc.dwHeight = mode.height;
    desc.ddpfPixelFormat = DisplayPixelFormat(mode.bitsPerPixel);
    desc.lPitch = static_cast<LONG>(RowPitch(mode.width, desc.ddpfPixelFormat));
    desc.dwRefreshRate = refreshRate;
    return desc;
}

// The refresh rate is left out, so a mode change that only alters the rate keeps video memory.
bool SameMode(const DisplayModeCaps& a, const DisplayModeCaps& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

// The surfaces of a driver in video memory lose their contents when the display mode
// changes under them.
void LoseVideoMemory(const HeadlessDirectDraw& owner) {
    // Walks every live surface of every DirectDraw object and marks only those of this owner that
    // sit in video memory.
    for (HeadlessSurface* surface : LiveSurfaces())
        if (&surface->Owner() == &owner && surface->InVideoMemory()) surface->MarkLost();
}

// Puts a surface in video memory unless it asks for system memory or for a managed
// texture; refuses contradicting requests.
HRESULT PlaceInMemory(DDSCAPS2& caps) {
    // At most one of system memory, video memory and managed may be asked for, and managing is
    // allowed only for textures.
    bool system = caps.dwCaps & DDSCAPS_SYSTEMMEMORY;
    bool video = caps.dwCaps & DDSCAPS_VIDEOMEMORY;
    bool managed = caps.dwCaps2 & (DDSCAPS2_TEXTUREMANAGE | DDSCAPS2_D3DTEXTUREMANAGE);
    // Each bool counts as 0 or 1, so any two of the three requests together exceed 1.
    if (int{system} + int{video} + int{managed} > 1) return DDERR_INVALIDCAPS;
    if (managed && !(caps.dwCaps & DDSCAPS_TEXTURE)) return DDERR_INVALIDCAPS;
    // Neither system memory nor managing was asked for, so the surface goes to local video memory;
    // a managed texture gets neither memory flag.
    if (!system && !managed) caps.dwCaps |= DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    return DD_OK;
}

// Right and bottom are exclusive; they are cast to DWORD only after the earlier checks have made
// them greater than a non-negative left or top.
bool ValidRect(const RECT& rect, DWORD width, DWORD height) {
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           static_cast<DWORD>(rect.right) <= width && static_cast<DWORD>(rect.bottom) <= height;
}

// The caller's dwSize is written back into the filled structure; the emulation caps never claim
// 3D, and the driver caps claim it only when the driver lists devices.
DDCAPS DescribeDriver(const DisplayDriverCaps& driver, DWORD size, bool emulation) {
    DDCAPS caps{};
    caps.dwSize = size;
    caps.dwCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | (!emulation && !driver.devices.empty() ? DDCAPS_3D : 0);
    caps.dwCaps2 = driver.canRenderWindowed ? DDCAPS2_CANRENDERWINDOWED : 0;
    caps.ddsCaps.dwCaps = DDSCAPS_BACKBUFFER | DDSCAPS_COMPLEX | DDSCAPS_FLIP | DDSCAPS_FRONTBUFFER |
                          DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY | DDSCAPS_TEXTURE |
                          DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY | DDSCAPS_VISIBLE | DDSCAPS_ZBUFFER | DDSCAPS_MIPMAP |
                          DDSCAPS_LOCALVIDMEM;
    return caps;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// HeadlessDirectDraw

HeadlessDirectDraw::HeadlessDirectDraw(const DisplayDriverCaps& driver)
    : driver_(driver), mode_(DesktopDisplayMode()) {}

// A DirectDraw object that goes away while holding exclusive mode gives it up, so another object
// can take it.
HeadlessDirectDraw::~HeadlessDirectDraw() {
    if (exclusiveOwner == this) exclusiveOwner = nullptr;
}

// The Direct3D object is made on the first query for it and kept; later queries add a reference to
// that same object.
HRESULT HeadlessDirectDraw::QueryInterface(REFIID iid, void** object) {
    if (!object) return DDERR_INVALIDPARAMS;
    *object = nullptr;
    // Checked after *object has been set to null, so an injected failure still leaves the caller a
    // null pointer.
    if (ShouldFail("IDirectDraw7::QueryInterface")) return E_NOINTERFACE;
    if (iid == IID_IDirectDraw7) {
        AddRef();
        *object = static_cast<IDirectDraw7*>(this);
        return DD_OK;
    }
    if (iid == IID_IDirect3D7) {
        if (direct3D_)
            direct3D_->AddRef();
        else
            direct3D_ = NewDirect3D();
        *object = static_cast<IDirect3D7*>(direct3D_);
        return DD_OK;
    }
    return E_NOINTERFACE;
}

ULONG HeadlessDirectDraw::AddRef() { return ++refs_; }

// A Release beyond the last reference returns 0 and deletes nothing.
ULONG HeadlessDirectDraw::Release() {
    if (refs_ == 0) return 0;
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT HeadlessDirectDraw::CreateClipper(DWORD, IDirectDrawClipper** clipper, void* outer) {
    if (!clipper) return DDERR_INVALIDPARAMS;
    *clipper = nullptr;
    if (outer) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDraw7::CreateClipper")) return DDERR_OUTOFMEMORY;
    *clipper = new HeadlessClipper(*this);
    return DD_OK;
}

// Only the root goes back to the caller; the other members of the chain are reached through
// GetAttachedSurface.
HRESULT HeadlessDirectDraw::CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7** surface, void* outer) {
    if (!desc || !surface) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (outer) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDraw7::CreateSurface")) return DDERR_OUTOFVIDEOMEMORY;

    std::vector<SurfaceShape> chain;
    HRESULT result = ShapeChain(*desc, chain);
    if (FAILED(result)) return result;

    // The root is made first and passed to every later member, so each member knows its root
    // before it is linked.
    HeadlessSurface* root = NewSurface(chain[0], nullptr);
    HeadlessSurface* previous = root;
    for (size_t i = 1; i < chain.size(); ++i) {
        HeadlessSurface* next = NewSurface(chain[i], root);
        previous->Chain(next);
        previous = next;
    }
    // Remembering the primary lets ShapePrimary refuse a second one until PrimaryGone is called.
    if (chain[0].caps.dwCaps & DDSCAPS_PRIMARYSURFACE) primary_ = root;
    *surface = root;
    return DD_OK;
}

HRESULT HeadlessDirectDraw::ShapeChain(const DDSURFACEDESC2& desc, std::vector<SurfaceShape>& chain) const {
    // DDSD_CAPS is required; any surface other than the primary also needs both a width and a
    // height, neither of them zero.
    if (!(desc.dwFlags & DDSD_CAPS)) return DDERR_INVALIDPARAMS;
    if (desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) return ShapePrimary(desc, chain);
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) || desc.dwWidth == 0 ||
        desc.dwHeight == 0)
        return DDERR_INVALIDPARAMS;

    DDSCAPS2 caps = desc.ddsCaps;
    if (HRESULT result = PlaceInMemory(caps); FAILED(result)) return result;
    if ((caps.dwCaps & DDSCAPS_MIPMAP) && !(caps.dwCaps & DDSCAPS_TEXTURE)) return DDERR_INVALIDCAPS;

    bool depth = caps.dwCaps & DDSCAPS_ZBUFFER;
    // A Z buffer must name its pixel format, and the DDPF_ZBUFFER flag must agree with the Z
    // buffer caps both ways; without a named format a surface takes the current display mode's
    // format.
    if (depth && !(desc.dwFlags & DDSD_PIXELFORMAT)) return DDERR_INVALIDPIXELFORMAT;
    DDPIXELFORMAT format =
        (desc.dwFlags & DDSD_PIXELFORMAT) ? desc.ddpfPixelFormat : DisplayPixelFormat(mode_.bitsPerPixel);
    if (depth != bool(format.dwFlags & DDPF_ZBUFFER)) return DDERR_INVALIDPIXELFORMAT;
    // A format that is not block-compressed and has no known bytes per pixel is refused.
    if (!IsBlockCompressed(format) && BytesPerPixel(format) == 0) return DDERR_INVALIDPIXELFORMAT;

    DWORD levels = 1;
    // Only DDSCAPS_MIPMAP with DDSCAPS_COMPLEX builds several levels; a full chain runs to 1x1, so
    // 256x64 gives bit_width(256) = 9 levels, and asking for 0 or more than 9 is refused.
    if ((caps.dwCaps & DDSCAPS_MIPMAP) && (caps.dwCaps & DDSCAPS_COMPLEX)) {
        DWORD fullChain = std::bit_width(std::max(desc.dwWidth, desc.dwHeight));
        levels = (desc.dwFlags & DDSD_MIPMAPCOUNT) ? desc.dwMipMapCount : fullChain;
        if (levels == 0 || levels > fullChain) return DDERR_INVALIDPARAMS;
    }
    for (DWORD level = 0; level < levels; ++level) {
        SurfaceShape shape;
        // Each level halves both sides, kept at least 1: for 256x64, level 6 is 4x1 and level 8 is
        // 1x1.
        shape.width = std::max<DWORD>(1, desc.dwWidth >> level);
        shape.height = std::max<DWORD>(1, desc.dwHeight >> level);
        shape.format = format;
        shape.caps = caps;
        if (level > 0) shape.caps.dwCaps2 |= DDSCAPS2_MIPMAPSUBLEVEL;
        // Counts this level and those below it: in a 9-level chain, level 0 reports 9 and the last
        // level reports 1; a mipmap without DDSCAPS_COMPLEX reports 1.
        if (caps.dwCaps & DDSCAPS_MIPMAP) shape.mipLevels = levels - level;
        chain.push_back(shape);
    }
    return DD_OK;
}

HRESULT HeadlessDirectDraw::ShapePrimary(const DDSURFACEDESC2& desc, std::vector<SurfaceShape>& chain) const {
    // One primary per DirectDraw object; its size and format always come from the display mode, so
    // a request naming them is refused.
    if (primary_) return DDERR_PRIMARYSURFACEALREADYEXISTS;
    if (desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT)) return DDERR_INVALIDPARAMS;
    DDSCAPS2 caps = desc.ddsCaps;
    if (caps.dwCaps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_TEXTURE | DDSCAPS_ZBUFFER | DDSCAPS_MIPMAP))
        return DDERR_INVALIDCAPS;
    caps.dwCaps |= DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM | DDSCAPS_VISIBLE;

    DWORD backBuffers = (desc.dwFlags & DDSD_BACKBUFFERCOUNT) ? desc.dwBackBufferCount : 0;
    bool flipping = caps.dwCaps & DDSCAPS_FLIP;
    // DDSCAPS_FLIP and a back buffer count above zero must come together; a flipping chain further
    // needs DDSCAPS_COMPLEX and exclusive mode.
    if (flipping != (backBuffers > 0)) return DDERR_INVALIDPARAMS;
    if (flipping && !(caps.dwCaps & DDSCAPS_COMPLEX)) return DDERR_DDSCAPSCOMPLEXREQUIRED;
    if (flipping && !(cooperativeLevel_ & DDSCL_EXCLUSIVE)) return DDERR_NOEXCLUSIVEMODE;

    SurfaceShape front;
    front.width = mode_.width;
    front.height = mode_.height;
    front.format = DisplayPixelFormat(mode_.bitsPerPixel);
    front.caps = caps;
    if (flipping) front.caps.dwCaps |= DDSCAPS_FRONTBUFFER;
    front.backBufferCount = backBuffers;
    chain.push_back(front);
    // Back buffers copy the front's shape without the primary, front and visible caps; only the
    // first is marked as the back buffer, and only the front reports the count.
    for (DWORD i = 0; i < backBuffers; ++i) {
        SurfaceShape back = front;
        back.caps.dwCaps &= ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE);
        if (i == 0) back.caps.dwCaps |= DDSCAPS_BACKBUFFER;
        back.backBufferCount = 0;
        chain.push_back(back);
    }
    return DD_OK;
}

// Derived DirectDraw objects override this to make surfaces of their own kind for each shape of a
// chain.
HeadlessSurface* HeadlessDirectDraw::NewSurface(const SurfaceShape& shape, HeadlessSurface* root) {
    return new HeadlessSurface(*this, shape, root);
}

HeadlessDirect3D* HeadlessDirectDraw::NewDirect3D() { return new HeadlessDirect3D(*this); }

HRESULT HeadlessDirectDraw::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 filter, LPVOID context,
                                             LPDDENUMMODESCALLBACK2 callback) {
    if (!callback) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDraw7::EnumDisplayModes")) return DDERR_GENERIC;
    // Only the fields the filter flags name are compared, and the depth is matched through
    // dwRGBBitCount; the callback can stop the enumeration by returning DDENUMRET_CANCEL.
    for (const DisplayModeCaps& mode : driver_.displayModes) {
        if (filter) {
            if ((filter->dwFlags & DDSD_WIDTH) && filter->dwWidth != mode.width) continue;
            if ((filter->dwFlags & DDSD_HEIGHT) && filter->dwHeight != mode.height) continue;
            if ((filter->dwFlags & DDSD_PIXELFORMAT) && filter->ddpfPixelFormat.dwRGBBitCount != mode.bitsPerPixel)
                continue;
            if ((filter->dwFlags & DDSD_REFRESHRATE) && filter->dwRefreshRate != mode.refreshRate) continue;
        }
        DDSURFACEDESC2 desc = DescribeMode(mode, (flags & DDEDM_REFRESHRATES) ? mode.refreshRate : 0);
        if (callback(&desc, context) == DDENUMRET_CANCEL) break;
    }
    return DD_OK;
}

HRESULT HeadlessDirectDraw::GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) {
    // Either structure may be left null but not both; each one's dwSize is read before the
    // structure is overwritten.
    if (!driverCaps && !emulationCaps) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDraw7::GetCaps")) return DDERR_GENERIC;
    if (driverCaps) *driverCaps = DescribeDriver(driver_, driverCaps->dwSize, false);
    if (emulationCaps) *emulationCaps = DescribeDriver(driver_, emulationCaps->dwSize, true);
    return DD_OK;
}

HRESULT HeadlessDirectDraw::GetDisplayMode(LPDDSURFACEDESC2 mode) {
    if (!mode) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDraw7::GetDisplayMode")) return DDERR_GENERIC;
    *mode = DescribeMode(mode_, mode_.refreshRate);
    return DD_OK;
}

HRESULT HeadlessDirectDraw::RestoreDisplayMode() {
    // Refused while another object holds exclusive mode; otherwise the desktop mode is restored
    // and, where it differs from the mode this object held, adopted with its video-memory surfaces
    // marked lost.
    RecordedCall call("IDirectDraw7::RestoreDisplayMode");
    HRESULT result = DD_OK;
    if (call.Injected())
        result = DDERR_GENERIC;
    else if (exclusiveOwner && exclusiveOwner != this)
        result = DDERR_NOEXCLUSIVEMODE;
    else {
        platform::RestoreDesktopDisplayMode();
        // Read after the restore, so the comparison is made against the desktop's restored mode.
        if (!SameMode(mode_, DesktopDisplayMode())) {
            mode_ = DesktopDisplayMode();
            LoseVideoMemory(*this);
        }
    }
    return call.Answer(result);
}

HRESULT HeadlessDirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
    // Exclusive and full screen must come together, exactly one of exclusive or normal must be
    // set, and exclusive needs a window: DDSCL_EXCLUSIVE alone is refused, and so is DDSCL_NORMAL
    // | DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN.
    RecordedCall call("IDirectDraw7::SetCooperativeLevel", {flags});
    HRESULT result = DD_OK;
    bool exclusive = flags & DDSCL_EXCLUSIVE;
    bool fullScreen = flags & DDSCL_FULLSCREEN;
    bool normal = flags & DDSCL_NORMAL;
    if (call.Injected())
        result = DDERR_EXCLUSIVEMODEALREADYSET;
    else if (exclusive != fullScreen || exclusive == normal || (exclusive && !window))
        result = DDERR_INVALIDPARAMS;
    else if (exclusive && exclusiveOwner && exclusiveOwner != this)
        result = DDERR_EXCLUSIVEMODEALREADYSET;
    else {
        // The holder may ask for exclusive mode again; asking for normal mode gives exclusive mode
        // up, and the flags are kept for ShapePrimary to check.
        if (exclusive)
            exclusiveOwner = this;
        else if (exclusiveOwner == this)
            exclusiveOwner = nullptr;
        cooperativeLevel_ = flags;
    }
    return call.Answer(result);
}

// A requested refresh rate of 0 matches a mode of any rate.
bool HeadlessDirectDraw::OffersMode(DWORD width, DWORD height, DWORD bits, DWORD refreshRate) const {
    return std::any_of(driver_.displayModes.begin(), driver_.displayModes.end(), [&](const DisplayModeCaps& mode) {
        return mode.width == width && mode.height == height && mode.bitsPerPixel == bits &&
               (refreshRate == 0 || mode.refreshRate == refreshRate);
    });
}

HRESULT HeadlessDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                                           DWORD flags) {
    // Refused while another object holds exclusive mode, or when the driver lists no such mode.
    RecordedCall call("IDirectDraw7::SetDisplayMode", {width, height, bitsPerPixel, refreshRate, flags});
    HRESULT result = DD_OK;
    if (call.Injected())
        result = DDERR_UNSUPPORTEDMODE;
    else if (exclusiveOwner && exclusiveOwner != this)
        result = DDERR_NOEXCLUSIVEMODE;
    else if (!OffersMode(width, height, bitsPerPixel, refreshRate))
        result = DDERR_INVALIDMODE;
    else {
        // A refresh rate of 0 keeps the rate of the previous mode.
        DisplayModeCaps mode{width, height, bitsPerPixel, refreshRate ? refreshRate : mode_.refreshRate};
        // The window layer shows the mode (full screen, cursor in mode coordinates).
        platform::SetDisplayMode(static_cast<int>(width), static_cast<int>(height), static_cast<int>(bitsPerPixel));
        // Video memory is lost only when width, height or depth change, compared before mode_
        // takes the new mode.
        if (!SameMode(mode, mode_)) LoseVideoMemory(*this);
        mode_ = mode;
    }
    return call.Answer(result);
}

// Nothing is waited for here: BLOCKBEGIN and BLOCKEND succeed at once, BLOCKBEGINEVENT is
// unsupported and any other flag value is invalid.
HRESULT HeadlessDirectDraw::WaitForVerticalBlank(DWORD flags, HANDLE) {
    RecordedCall call("IDirectDraw7::WaitForVerticalBlank", {flags});
    HRESULT result = DD_OK;
    if (call.Injected())
        result = DDERR_GENERIC;
    else if (flags == DDWAITVB_BLOCKBEGINEVENT)
        result = DDERR_UNSUPPORTED;
    else if (flags != DDWAITVB_BLOCKBEGIN && flags != DDWAITVB_BLOCKEND)
        result = DDERR_INVALIDPARAMS;
    return call.Answer(result);
}

// ---------------------------------------------------------------------------------------
// HeadlessSurface

HeadlessSurface::HeadlessSurface(HeadlessDirectDraw& owner, const SurfaceShape& shape, HeadlessSurface* root)
    : owner_(owner),
      shape_(shape),
      root_(root ? root : this),
      refs_(root ? 0 : 1),
      pitch_(RowPitch(shape.width, shape.format)),
      pixels_(StorageSize(shape), pitch_, shape.width, shape.height, BytesPerPixel(shape.format)),
      contentVersion_(NextContentVersion()) {
    // A chain holds one reference on its DirectDraw object, through its root.
    if (IsRoot()) owner_.AddRef();
    // Registered so that a mode change can find the surface and mark it lost; a root starts with
    // one reference, a member with none.
    LiveSurfaces().push_back(this);
}

// Chain members are deleted only here, by their root, and never through their own Release.
HeadlessSurface::~HeadlessSurface() {
    std::erase(LiveSurfaces(), this);
    if (zBuffer_) {
        // Cleared before the release, so a Z buffer that stays alive can be attached again.
        zBuffer_->attachedTo_ = nullptr;
        zBuffer_->Release();
    }
    if (clipper_) clipper_->Release();
    if (!IsRoot()) return;
    // The next member is read before the current one is deleted.
    for (HeadlessSurface* member = next_; member;) {
        HeadlessSurface* following = member->next_;
        delete member;
        member = following;
    }
    // PrimaryGone comes before the owner's release, which may delete the owner.
    if (shape_.caps.dwCaps & DDSCAPS_PRIMARYSURFACE) owner_.PrimaryGone();
    owner_.Release();
}

const std::vector<HeadlessSurface*>& HeadlessSurface::Live() { return LiveSurfaces(); }

// Starts at the root whichever member is asked, so the front is always first.
std::vector<HeadlessSurface*> HeadlessSurface::ChainFromRoot() const {
    std::vector<HeadlessSurface*> chain;
    for (HeadlessSurface* surface = root_; surface; surface = surface->next_) chain.push_back(surface);
    return chain;
}

HRESULT HeadlessSurface::QueryInterface(REFIID iid, void** object) {
    if (!object) return DDERR_INVALIDPARAMS;
    *object = nullptr;
    if (!(iid == IID_IDirectDrawSurface7)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDirectDrawSurface7*>(this);
    return DD_OK;
}

ULONG HeadlessSurface::AddRef() { return ++refs_; }

ULONG HeadlessSurface::Release() {
    // Surfaces made with a chain live as long as its root, whatever their own count says.
    if (refs_ == 0) return 0;
    ULONG left = --refs_;
    // A member never deletes itself: its count may reach 0 and stay there, and later releases
    // return 0.
    if (left == 0 && IsRoot()) delete this;
    return left;
}

// Only a Z buffer of the same owner and size can be attached; a surface holds at most one and a Z
// buffer serves at most one surface, with a reference kept until the holder's destructor.
HRESULT HeadlessSurface::AddAttachedSurface(IDirectDrawSurface7* surface) {
    if (!surface) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDrawSurface7::AddAttachedSurface")) return DDERR_CANNOTATTACHSURFACE;
    auto* depth = static_cast<HeadlessSurface*>(surface);
    if (&depth->owner_ != &owner_ || !(depth->shape_.caps.dwCaps & DDSCAPS_ZBUFFER)) return DDERR_CANNOTATTACHSURFACE;
    if (zBuffer_ || depth->attachedTo_) return DDERR_SURFACEALREADYATTACHED;
    if (depth->shape_.width != shape_.width || depth->shape_.height != shape_.height) return DDERR_CANNOTATTACHSURFACE;
    depth->AddRef();
    depth->attachedTo_ = this;
    zBuffer_ = depth;
    return DD_OK;
}

HRESULT HeadlessSurface::GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7** surface) {
    if (!caps || !surface) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (ShouldFail("IDirectDrawSurface7::GetAttachedSurface")) return DDERR_NOTFOUND;
    // The next chain member is tried before the Z buffer, and a surface matches when it has every
    // requested caps bit: asking the primary for DDSCAPS_BACKBUFFER finds the first back buffer,
    // and asking with no bits finds the next member if there is one.
    for (HeadlessSurface* attached : {next_, zBuffer_}) {
        if (!attached) continue;
        const DDSCAPS2& has = attached->shape_.caps;
        if ((has.dwCaps & caps->dwCaps) == caps->dwCaps && (has.dwCaps2 & caps->dwCaps2) == caps->dwCaps2) {
            attached->AddRef();
            *surface = attached;
            return DD_OK;
        }
    }
    return DDERR_NOTFOUND;
}

HRESULT HeadlessSurface::GetSurfaceDesc(LPDDSURFACEDESC2 desc) {
    if (!desc) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDrawSurface7::GetSurfaceDesc")) return DDERR_GENERIC;
    *desc = Describe();
    return DD_OK;
}

// Compressed surfaces report the size of their whole memory, others the row pitch; the back buffer
// and mip counts are reported only when not zero.
DDSURFACEDESC2 HeadlessSurface::Describe() const {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(DDSURFACEDESC2);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = shape_.width;
    desc.dwHeight = shape_.height;
    if (IsBlockCompressed(shape_.format)) {
        desc.dwFlags |= DDSD_LINEARSIZE;
        desc.dwLinearSize = static_cast<DWORD>(pixels_.Size());
    } else {
        desc.dwFlags |= DDSD_PITCH;
        desc.lPitch = static_cast<LONG>(pitch_);
    }
    if (shape_.backBufferCount) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = shape_.backBufferCount;
    }
    if (shape_.mipLevels) {
        desc.dwFlags |= DDSD_MIPMAPCOUNT;
        desc.dwMipMapCount = shape_.mipLevels;
    }
    desc.ddpfPixelFormat = shape_.format;
    desc.ddsCaps = shape_.caps;
    return desc;
}

HRESULT HeadlessSurface::IsLost() { return Lost() ? DDERR_SURFACELOST : DD_OK; }

// The version lives on the root, so one number covers changes to any member of the chain.
void HeadlessSurface::ContentChanged() { root_->contentVersion_ = NextContentVersion(); }

// One lock at a time; a rectangle moves the returned pointer to its first byte while the
// description stays that of the whole surface, and a read-only lock does not count as a change at
// Unlock.
HRESULT HeadlessSurface::Lock(RECT* rect, LPDDSURFACEDESC2 desc, DWORD flags, HANDLE) {
    if (!desc) return DDERR_INVALIDPARAMS;
    if (ShouldFail("IDirectDrawSurface7::Lock")) return DDERR_SURFACELOST;
    if (Lost()) return DDERR_SURFACELOST;
    if (locked_) return DDERR_SURFACEBUSY;

    size_t offset = 0;
    if (rect) {
        if (!ValidRect(*rect, shape_.width, shape_.height)) return DDERR_INVALIDRECT;
        if (IsBlockCompressed(shape_.format)) {
            // A compressed rectangle must start on a 4x4 block boundary: top 8 and left 4 start at
            // 2 block rows down and 1 block across.
            if (rect->left % 4 || rect->top % 4) return DDERR_INVALIDRECT;
            offset = size_t(rect->top / 4) * pitch_ + size_t(rect->left / 4) * BytesPerBlock(shape_.format);
        } else {
            // For top 2 and left 3 at 4 bytes per pixel with a pitch of 16, the offset is 2 * 16 +
            // 3 * 4 = 44.
            offset = size_t(rect->top) * pitch_ + size_t(rect->left) * BytesPerPixel(shape_.format);
        }
    }
    *desc = Describe();
    desc->dwFlags |= DDSD_LPSURFACE;
    desc->lpSurface = pixels_.Data() + offset;
    locked_ = true;
    lockedForWriting_ = !(flags & DDLOCK_READONLY);
    return DD_OK;
}

HRESULT HeadlessSurface::Unlock(RECT*) {
    if (ShouldFail("IDirectDrawSurface7::Unlock")) return DDERR_GENERIC;
    // The rectangle is ignored; a new content version is taken only when the lock allowed writing.
    if (!locked_) return DDERR_NOTLOCKED;
    locked_ = false;
    if (lockedForWriting_) ContentChanged();
    return DD_OK;
}

HRESULT HeadlessSurface::Restore() {
    if (ShouldFail("IDirectDrawSurface7::Restore")) return DDERR_WRONGMODE;
    // Only the root can be restored, which zeroes the memory of every member of the chain.
    if (!IsRoot()) return DDERR_IMPLICITLYCREATED;
    if (!lost_) return DD_OK;
    // The memory comes back, its contents do not.
    for (HeadlessSurface* surface : ChainFromRoot()) surface->pixels_.Zero();
    lost_ = false;
    ContentChanged();
    return DD_OK;
}

HRESULT HeadlessSurface::SetClipper(IDirectDrawClipper* clipper) {
    if (ShouldFail("IDirectDrawSurface7::SetClipper")) return DDERR_GENERIC;
    // The new clipper gains its reference before the old one is released, so setting the same
    // clipper again does not drop its last reference; null detaches.
    if (clipper) clipper->AddRef();
    if (clipper_) clipper_->Release();
    clipper_ = clipper;
    return DD_OK;
}

HRESULT HeadlessSurface::Flip(IDirectDrawSurface7* target, DWORD flags) {
    RecordedCall call("IDirectDrawSurface7::Flip", {flags});
    HRESULT result = DD_OK;
    if (seam::DeviceCall* details = call.Details()) {
        details->target = this;
        details->surface = target;
    }
    // Flipping needs a front buffer with at least one member behind it, that is not lost and with
    // no member locked.
    std::vector<HeadlessSurface*> chain = ChainFromRoot();
    auto locked = [](HeadlessSurface* surface) { return surface->locked_; };
    if (call.Injected())
        result = DDERR_SURFACELOST;
    else if (!(shape_.caps.dwCaps & DDSCAPS_FRONTBUFFER) || !next_)
        result = DDERR_NOTFLIPPABLE;
    else if (Lost())
        result = DDERR_SURFACELOST;
    else if (std::any_of(chain.begin(), chain.end(), locked))
        result = DDERR_SURFACEBUSY;
    else if (target) {
        // The search starts after the front, so the front can't be its own target; a target swaps
        // memory with the front alone.
        auto found = std::find(chain.begin() + 1, chain.end(), static_cast<HeadlessSurface*>(target));
        if (found == chain.end()) {
            result = DDERR_INVALIDPARAMS;
        } else {
            std::swap(pixels_, (*found)->pixels_);
            ContentChanged();
        }
    } else {
        // Each buffer takes over the memory of the one behind it; the front's goes last.
        for (size_t i = 0; i + 1 < chain.size(); ++i) std::swap(chain[i]->pixels_, chain[i + 1]->pixels_);
        ContentChanged();
    }
    return call.Answer(result);
}

HRESULT HeadlessSurface::Blt(RECT* destRect, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags, LPDDBLTFX) {
    RecordedCall call("IDirectDrawSurface7::Blt", {flags});
    HRESULT result = DD_OK;
    auto* from = static_cast<HeadlessSurface*>(source);
    // A missing rectangle stands for the whole surface; the source rectangle is worked out only
    // when there is a source.
    RECT dest = destRect ? *destRect : RECT{0, 0, LONG(shape_.width), LONG(shape_.height)};
    RECT sourceArea{};
    if (from) sourceArea = sourceRect ? *sourceRect : RECT{0, 0, LONG(from->shape_.width), LONG(from->shape_.height)};
    if (seam::DeviceCall* details = call.Details()) {
        details->target = this;
        details->surface = source;
        details->rects = {dest, sourceArea};
    }

    // Only these timing flags are accepted, so a fill or any other effect is refused, as is a Blt
    // without a source.
    constexpr DWORD kSupportedFlags = DDBLT_WAIT | DDBLT_DONOTWAIT | DDBLT_ASYNC;
    if (call.Injected())
        result = DDERR_SURFACELOST;
    else if (flags & ~kSupportedFlags)
        result = DDERR_UNSUPPORTED;
    else if (!from)
        result = DDERR_INVALIDPARAMS;
    else if (Lost() || from->Lost())
        result = DDERR_SURFACELOST;
    else if (locked_ || from->locked_)
        result = DDERR_SURFACEBUSY;
    else if (!SamePixelFormat(shape_.format, from->shape_.format) || IsBlockCompressed(shape_.format))
        result = DDERR_UNSUPPORTEDFORMAT;
    else if (!ValidRect(sourceArea, from->shape_.width, from->shape_.height) || dest.left >= dest.right ||
             dest.top >= dest.bottom || (!clipper_ && !ValidRect(dest, shape_.width, shape_.height)))
        result = DDERR_INVALIDRECT;
    else {
        CopyRect(dest, *from, sourceArea);
        ContentChanged();
    }
    return call.Answer(result);
}

void HeadlessSurface::CopyRect(const RECT& dest, HeadlessSurface& source, const RECT& sourceRect) {
    // A clipper keeps the copy inside this surface; pixels are taken from the nearest
    // source pixel, so a different size stretches.
    const DWORD bytes = BytesPerPixel(shape_.format);
    // When a surface is blitted onto itself, overlapping areas are read from a copy taken before
    // any byte is written.
    const std::vector<BYTE> snapshot =
        &source == this ? std::vector<BYTE>(Pixels(), Pixels() + pixels_.Size()) : std::vector<BYTE>{};
    const BYTE* from = &source == this ? snapshot.data() : source.Pixels();
    const int64_t destWidth = dest.right - dest.left, destHeight = dest.bottom - dest.top;
    const int64_t sourceWidth = sourceRect.right - sourceRect.left, sourceHeight = sourceRect.bottom - sourceRect.top;
    // The written area is the destination cut to this surface's bounds; source positions are still
    // worked out from the uncut destination.
    const LONG top = std::max<LONG>(dest.top, 0), bottom = std::min<LONG>(dest.bottom, LONG(shape_.height));
    const LONG left = std::max<LONG>(dest.left, 0), right = std::min<LONG>(dest.right, LONG(shape_.width));
    const bool sameSize = destWidth == sourceWidth && destHeight == sourceHeight;
    for (LONG y = top; y < bottom; ++y) {
        // Samples at row centres: stretching 2 rows to 4 gives source rows 2/8, 6/8, 10/8, 14/8,
        // that is 0, 0, 1, 1; shrinking 4 rows to 2 gives 4/4 and 12/4, that is rows 1 and 3.
        int64_t sy = sourceRect.top + ((2 * (y - dest.top) + 1) * sourceHeight) / (2 * destHeight);
        BYTE* row = Pixels() + size_t(y) * pitch_;
        const BYTE* sourceRow = from + size_t(sy) * source.pitch_;
        // When the sizes match, a destination cut at the left moves the source start by as many
        // pixels, so the row copy stays aligned.
        if (sameSize) {
            // Every frame's present: whole rows at once.
            if (left < right)
                std::copy_n(sourceRow + size_t(sourceRect.left + (left - dest.left)) * bytes, size_t(right - left) * bytes,
                            row + size_t(left) * bytes);
            continue;
        }
        for (LONG x = left; x < right; ++x) {
            // The same centred nearest-pixel rule as for rows, applied across.
            int64_t sx = sourceRect.left + ((2 * (x - dest.left) + 1) * sourceWidth) / (2 * destWidth);
            std::copy_n(sourceRow + size_t(sx) * bytes, bytes, row + size_t(x) * bytes);
        }
    }
}

// ---------------------------------------------------------------------------------------
// HeadlessClipper

HeadlessClipper::HeadlessClipper(HeadlessDirectDraw& owner) : owner_(owner) { owner_.AddRef(); }

// A clipper holds a reference on its DirectDraw object for as long as it lives.
HeadlessClipper::~HeadlessClipper() { owner_.Release(); }

HRESULT HeadlessClipper::QueryInterface(REFIID iid, void** object) {
    if (!object) return DDERR_INVALIDPARAMS;
    *object = nullptr;
    if (!(iid == IID_IDirectDrawClipper)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDirectDrawClipper*>(this);
    return DD_OK;
}

ULONG HeadlessClipper::AddRef() { return ++refs_; }

ULONG HeadlessClipper::Release() {
    if (refs_ == 0) return 0;
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

// Returns whatever window SetHWnd stored last, which is null before the first SetHWnd.
HRESULT HeadlessClipper::GetHWnd(HWND* window) {
    if (!window) return DDERR_INVALIDPARAMS;
    *window = window_;
    return DD_OK;
}

// The flags are ignored and any window, null included, is stored as given.
HRESULT HeadlessClipper::SetHWnd(DWORD, HWND window) {
    if (ShouldFail("IDirectDrawClipper::SetHWnd")) return DDERR_GENERIC;
    window_ = window;
    return DD_OK;
}

}  // namespace platform::ddraw
