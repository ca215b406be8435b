/*
 * Makes and fills the Direct3D 7 texture surface of a Texture2D, either from a colour image and an
 * optional opacity image or from their files. A lazy texture only notes its size; its surface is
 * made on the first GetSurface, and ReleaseSurface drops the surface so the next use makes it
 * again. CreateSurface loads the pictures, picks a pixel format the device accepts and creates the
 * surface with its mip chain; UploadLevels then walks the chain and writes each level through
 * UploadLevel. directDraw_ and device_ are slots read through a pointer at every use, so textures
 * see the current interfaces after a reset. Each upload also records videoBytes, whether the
 * texture is opaque and its opaque area.
 */
#include "engine/render/d3d7/Texture2D_D3D7.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/kernel/MessageManager.h"
#include "engine/render/Image.h"
#include "engine/render/TextureImage.h"
#include "engine/render/d3d7/ClassifyPixelFormat.h"
#include "engine/render/d3d7/DeviceInfo_D3D7.h"
#include "engine/render/d3d7/RenderSystem_D3D7.h"

namespace Vantor {

namespace {

// The caps of a texture with mip levels, and of each level attached to the one above.
constexpr DWORD kMipMapCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;

// The cast assumes the render system instance is a RenderSystem_D3D7.
RenderSystem_D3D7& TheRenderSystem() { return *static_cast<RenderSystem_D3D7*>(RenderSystem::Instance()); }

// Relies on Dxt1 to Dxt5 being consecutive in TextureFormat.
bool IsCompressed(TextureFormat format) { return format >= TextureFormat::Dxt1 && format <= TextureFormat::Dxt5; }

DWORD FourCCOf(TextureFormat format) {
    // Example: Dxt3 lies two after Dxt1, so index 2 gives the code DXT3.
    const auto index =
        static_cast<char>(static_cast<std::uint32_t>(format) - static_cast<std::uint32_t>(TextureFormat::Dxt1));
    return MAKEFOURCC('D', 'X', 'T', '1' + index);
}

// The pixel formats the texture writes itself when the device supports them.
DDPIXELFORMAT DescribeFormat(TextureFormat format) {
    // A4R4G4B4 and R5G6B5 get their 16-bit masks; every other format, A8R8G8B8 included, is
    // described as 32 bits with alpha in the top byte, then red, green and blue.
    DDPIXELFORMAT pixelFormat{};
    pixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    switch (format) {
        case TextureFormat::A4R4G4B4:
            pixelFormat.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
            pixelFormat.dwRGBBitCount = 16;
            pixelFormat.dwRGBAlphaBitMask = 0xF000;
            pixelFormat.dwRBitMask = 0x0F00;
            pixelFormat.dwGBitMask = 0x00F0;
            pixelFormat.dwBBitMask = 0x000F;
            break;
        case TextureFormat::R5G6B5:
            pixelFormat.dwFlags = DDPF_RGB;
            pixelFormat.dwRGBBitCount = 16;
            pixelFormat.dwRBitMask = 0xF800;
            pixelFormat.dwGBitMask = 0x07E0;
            pixelFormat.dwBBitMask = 0x001F;
            break;
        default:
            pixelFormat.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
            pixelFormat.dwRGBBitCount = 32;
            pixelFormat.dwRGBAlphaBitMask = 0xFF000000;
            pixelFormat.dwRBitMask = 0x00FF0000;
            pixelFormat.dwGBitMask = 0x0000FF00;
            pixelFormat.dwBBitMask = 0x000000FF;
            break;
    }
    return pixelFormat;
}

// Whether the image holds width x height pixels of 8, 24 or 32 bits (a level of raw
// compressed blocks does not).
bool HoldsPixels(const Image& image) {
    // The size check protects Read: for example, 100 rows of 300 bytes need at least 30000 bytes.
    const std::uint32_t bits = image.GetBits();
    return image.GetPixels() && (bits == 8 || bits == 24 || bits == 32) &&
           image.GetSize() >= static_cast<std::uint64_t>(image.GetRowBytes()) * image.GetHeight();
}

// Red, green, blue and alpha of the pixels of a picture, the alpha taken from its
// opacity picture when it has one.
class PictureReader {
public:
    // The pictures' layouts are read once: Read runs for every pixel of every level.
    PictureReader(const Image& picture, const Image* opacity)
        : pixels_(picture.GetPixels()), rowBytes_(picture.GetRowBytes()), pixelBytes_(picture.GetBits() / 8) {
        // An opacity picture is used only when it holds pixels and matches the colour picture's
        // size; otherwise alpha comes from the colour picture alone.
        if (opacity && HoldsPixels(*opacity) && opacity->GetWidth() == picture.GetWidth() &&
            opacity->GetHeight() == picture.GetHeight()) {
            opacityPixels_ = opacity->GetPixels();
            opacityRowBytes_ = opacity->GetRowBytes();
            opacityBytes_ = opacity->GetBits() / 8;
        }
    }

    void Read(std::uint32_t x, std::uint32_t y, std::uint8_t rgba[4]) const {
        // There is no bounds check here; UploadLevel keeps x and y inside the picture by clamping
        // to its size.
        const std::uint8_t* pixel = pixels_ + std::size_t(y) * rowBytes_ + x * pixelBytes_;
        // Byte 0 is taken as red, byte 1 as green and byte 2 as blue. A one-byte grey pixel gives
        // the same value to all three, and a pixel without a fourth byte is opaque (255).
        const bool grey = pixelBytes_ == 1;
        rgba[0] = pixel[0];
        rgba[1] = pixel[grey ? 0 : 1];
        rgba[2] = pixel[grey ? 0 : 2];
        rgba[3] = pixelBytes_ == 4 ? pixel[3] : 255;
        if (opacityPixels_) {
            const std::uint8_t* alpha = opacityPixels_ + std::size_t(y) * opacityRowBytes_ + x * opacityBytes_;
            // A 32-bit opacity picture gives its fourth byte as alpha; an 8- or 24-bit one gives
            // its first byte.
            rgba[3] = opacityBytes_ == 4 ? alpha[3] : alpha[0];
        }
    }

private:
    const std::uint8_t* const pixels_;
    const std::size_t rowBytes_;
    const std::uint32_t pixelBytes_;
    const std::uint8_t* opacityPixels_ = nullptr;
    std::size_t opacityRowBytes_ = 0;
    std::uint32_t opacityBytes_ = 0;
};

// One channel of a pixel format: where its mask starts and how many bits it spans.
struct Channel {
    // Example with mask 0x07E0: shift is 5 and bit_width is 11, so width is 6; a zero mask gives
    // shift and width 0.
    explicit Channel(DWORD mask)
        : mask(mask),
          shift(mask ? static_cast<std::uint32_t>(std::countr_zero(mask)) : 0),
          width(mask ? static_cast<std::uint32_t>(std::bit_width(mask)) - shift : 0) {}

    DWORD Place(std::uint8_t value) const {
        if (!mask) return 0;
        // Scales 8 bits to the channel's width by shifting: 200 into 6 bits is 200 >> 2 = 50,
        // placed at shift 5 as 0x640. An 8-bit channel keeps the value, and a wider one shifts it
        // left.
        const DWORD scaled = width >= 8 ? DWORD(value) << (width - 8) : DWORD(value) >> (8 - width);
        return (scaled << shift) & mask;
    }

    DWORD mask;
    std::uint32_t shift;
    std::uint32_t width;
};

// Both writers return whether every pixel written is opaque, and note each pixel's
// opacity in the area when there is one.
bool WriteA8R8G8B8(const DDSURFACEDESC2& locked, const PictureReader& reader, std::uint32_t width,
                   std::uint32_t height, OpaqueArea* area) {
    // Bytes go out as blue, green, red, alpha, the memory order of a 0xAARRGGBB value on a
    // little-endian machine. Each row starts at the surface pitch, which may exceed width * 4.
    auto* surface = static_cast<std::uint8_t*>(locked.lpSurface);
    std::uint8_t lowestAlpha = 0xFF;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* out = surface + std::size_t(y) * locked.lPitch;
        for (std::uint32_t x = 0; x < width; ++x, out += 4) {
            std::uint8_t rgba[4];
            reader.Read(x, y, rgba);
            out[0] = rgba[2];
            out[1] = rgba[1];
            out[2] = rgba[0];
            out[3] = rgba[3];
            lowestAlpha = std::min(lowestAlpha, rgba[3]);
            if (area) area->Note(x, y, rgba[3] == 0xFF);
        }
    }
    // Opaque only when the lowest alpha seen is 255; a zero width or height also counts as opaque.
    return lowestAlpha == 0xFF;
}

bool WriteMasked(const DDSURFACEDESC2& locked, const PictureReader& reader, std::uint32_t width,
                 std::uint32_t height, OpaqueArea* area) {
    const DDPIXELFORMAT& format = locked.ddpfPixelFormat;
    const Channel red(format.dwRBitMask), green(format.dwGBitMask), blue(format.dwBBitMask),
        alpha(format.dwRGBAlphaBitMask);
    // Any format that is not 32 bits is written as 16 bits per pixel, taking the low half of the
    // composed value.
    const bool wide = format.dwRGBBitCount == 32;
    auto* surface = static_cast<std::uint8_t*>(locked.lpSurface);
    bool opaque = true;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* out = surface + std::size_t(y) * locked.lPitch;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t rgba[4];
            reader.Read(x, y, rgba);
            // Where the masks do not overlap, the sum equals a bitwise OR of the placed channels.
            const DWORD value = red.Place(rgba[0]) + green.Place(rgba[1]) + blue.Place(rgba[2]) + alpha.Place(rgba[3]);
            if (wide) {
                std::memcpy(out, &value, 4);
                out += 4;
            } else {
                const auto narrow = static_cast<std::uint16_t>(value);
                std::memcpy(out, &narrow, 2);
                out += 2;
            }
            // A format without an alpha mask stores no alpha, so each pixel counts as opaque
            // whatever the picture's alpha is.
            const bool opaquePixel = format.dwRGBAlphaBitMask == 0 || rgba[3] == 0xFF;
            opaque = opaque && opaquePixel;
            if (area) area->Note(x, y, opaquePixel);
        }
    }
    return opaque;
}

}  // namespace

Texture2D_D3D7::Texture2D_D3D7(const std::string& key, Image* colour, Image* opacity, bool mipMapRequest, bool lazy)
    : Texture2D(key, colour, opacity, mipMapRequest, lazy),
      renderSystem_(TheRenderSystem()),
      directDraw_(renderSystem_.GetDirectDrawSlot()),
      device_(renderSystem_.GetDeviceSlot()) {
    // A lazy texture only notes its size, taken from the colour image when there is one and 0x0
    // otherwise; the surface waits for the first GetSurface.
    if (lazy) {
        width = colour ? colour->GetWidth() : 0;
        height = colour ? colour->GetHeight() : 0;
    } else {
        CreateSurface();
    }
    // Registered whether lazy or not, and even when the surface could not be made.
    renderSystem_.RegisterTexture(this);
}

Texture2D_D3D7::Texture2D_D3D7(const std::string& key, const std::wstring& colourPath,
                               const std::wstring& opacityPath, bool mipMapRequest, bool lazy)
    : Texture2D(key, colourPath, opacityPath, mipMapRequest, lazy),
      renderSystem_(TheRenderSystem()),
      directDraw_(renderSystem_.GetDirectDrawSlot()),
      device_(renderSystem_.GetDeviceSlot()) {
    if (lazy) {
        // ReadInfo is called here instead of Load, and the size is taken from what it reads.
        image_->ReadInfo();
        width = image_->GetWidth();
        height = image_->GetHeight();
    } else {
        CreateSurface();
    }
    renderSystem_.RegisterTexture(this);
}

Texture2D_D3D7::~Texture2D_D3D7() {
    // Stages are unbound first so that no stage still points at this texture once it is deleted.
    UnbindFromStages();
    ReleaseSurface();
    renderSystem_.UnregisterTexture(this);
}

void Texture2D_D3D7::UnbindFromStages() {
    for (std::uint32_t stage = 0; stage < renderSystem_.GetTextureStageCount(); ++stage) {
        const auto index = static_cast<std::int32_t>(stage);
        if (renderSystem_.GetTexture(index) == this) renderSystem_.SetTexture(index, nullptr);
    }
}

IDirectDrawSurface7* Texture2D_D3D7::GetSurface() {
    // Can still return null, because CreateSurface does nothing while the render system is not
    // ready or lacks DirectDraw or the device, and leaves surface_ null on failure; each call
    // tries again.
    if (!surface_) CreateSurface();
    return surface_;
}

void Texture2D_D3D7::ReleaseSurface() {
    // A stage still holding this texture would keep sending nothing when it is bound
    // again, so the surface made on the next use would never reach the device.
    if (surface_) UnbindFromStages();
    if (surface_) surface_->Release();
    surface_ = nullptr;
    // The counters are reset along with the surface, so videoBytes and the opacity values describe
    // only a live surface.
    videoBytes = 0;
    opaque = false;
    opaqueArea = {};
}

void Texture2D_D3D7::CreateSurface() {
    // Does nothing while a surface exists, so calling it again never makes a second one, and does
    // nothing while the render system cannot make one.
    if (surface_ || !renderSystem_.IsReady() || !*directDraw_ || !*device_) return;
    videoBytes = 0;
    opaque = false;
    opaqueArea = {};
    // The pictures are needed only while the surface is filled, whatever happens.
    struct ImagesClearedAtEnd {
        TextureImage& image;
        ~ImagesClearedAtEnd() { image.ClearImages(); }
    } cleared{*image_};
    // Load fills the colour, opacity and mip images; the guard above clears them on every return
    // below, the failure return included.
    image_->Load();
    width = image_->GetWidth();
    height = image_->GetHeight();

    // One level for the picture plus one per mip image: 3 mip images give a count of 4, and the
    // surface is made as a complex mipmap with that count.
    const std::size_t levelCount = image_->GetMipImages().size() + 1;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(DDSURFACEDESC2);
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    if (levelCount > 1) {
        desc.dwFlags |= DDSD_MIPMAPCOUNT;
        desc.ddsCaps.dwCaps = kMipMapCaps;
        desc.dwMipMapCount = static_cast<DWORD>(levelCount);
    }
    // Hardware devices let Direct3D keep the texture where it wants; others sample
    // from system memory.
    const DeviceInfo_D3D7* device = renderSystem_.GetChosenDeviceD3D7();
    if (device && (device->guid == IID_IDirect3DHALDevice || device->guid == IID_IDirect3DTnLHalDevice))
        desc.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
    else
        desc.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    // Fills desc.ddpfPixelFormat and returns the engine format that UploadLevel writes.
    const TextureFormat format = ChooseFormat(desc.ddpfPixelFormat);

    IDirectDrawSurface7* surface = nullptr;
    const HRESULT result = (*directDraw_)->CreateSurface(&desc, &surface, nullptr);
    renderSystem_.CheckResult("Texture2D_D3D7::CreateSurface (CreateSurface) (1)", result);
    // On failure surface_ stays null, and the next GetSurface tries again.
    if (FAILED(result) || !surface) return;
    surface_ = surface;
    UploadLevels(format, levelCount);
}

TextureFormat Texture2D_D3D7::ChooseFormat(DDPIXELFORMAT& pixelFormat) const {
    const std::uint32_t supported = renderSystem_.GetSupportedTextureFormats();
    const std::uint32_t pictureBytes = image_->GetBits() / 8;
    const bool alphaWanted = image_->GetBits() == 32;

    // Example: in a 16-bit mode, a 24-bit picture takes R5G6B5 and a 32-bit picture takes A4R4G4B4
    // when the device lists them; otherwise, and in 32-bit modes, A8R8G8B8 is tried first.
    TextureFormat format = TextureFormat::A8R8G8B8;
    const ModeInfo* mode = renderSystem_.GetChosenMode();
    if (mode && mode->bitsPerPixel == 16) {
        if (pictureBytes == 3 && (supported & TextureFormatBit(TextureFormat::R5G6B5)))
            format = TextureFormat::R5G6B5;
        else if (pictureBytes == 4 && (supported & TextureFormatBit(TextureFormat::A4R4G4B4)))
            format = TextureFormat::A4R4G4B4;
    }
    // A compressed image keeps its format only when the device lists a format with the same
    // FourCC; the 32 passed here is not compared in a FourCC search.
    if (IsCompressed(image_->GetFormat())) {
        if (FindFormat(32, alphaWanted, FourCCOf(image_->GetFormat()), pixelFormat)) return image_->GetFormat();
        format = TextureFormat::A8R8G8B8;
    }
    // A format in the render system's supported set is described by DescribeFormat without asking
    // the device again.
    if (supported & TextureFormatBit(format)) {
        pixelFormat = DescribeFormat(format);
        return format;
    }
    // Otherwise the first plain RGB format the device lists is taken, trying 32 bits and then 16,
    // with alpha exactly when the picture is 32-bit; ClassifyPixelFormat names it.
    if (FindFormat(32, alphaWanted, 0, pixelFormat) || FindFormat(16, alphaWanted, 0, pixelFormat))
        return ClassifyPixelFormat(pixelFormat);
    MessageManager::Instance()->PrintFatalError(
        "Direct3D Subsystem (Texture2D_D3D7::CreateSurface): Failed to find texture format");
}

bool Texture2D_D3D7::FindFormat(std::uint32_t bits, bool alphaWanted, std::uint32_t fourCC,
                                DDPIXELFORMAT& pixelFormat) const {
    // The search carries its criteria, a found flag and where to copy the match; only found
    // decides the result, not the enumeration's return value.
    TextureFormatSearch search{bits, alphaWanted, fourCC, false, &pixelFormat};
    (*device_)->EnumTextureFormats(&Texture2D_D3D7::MatchTextureFormat, &search);
    return search.found;
}

HRESULT Texture2D_D3D7::MatchTextureFormat(LPDDPIXELFORMAT format, LPVOID context) {
    auto* search = static_cast<TextureFormatSearch*>(context);
    if (!format || !search) return D3DENUMRET_OK;
    // A plain search skips luminance and bump formats, any format whose alpha mask is 0xF000,
    // formats whose alpha presence differs from the request, other bit counts and FourCC formats;
    // a FourCC search compares only the code.
    if (search->fourCC == 0) {
        constexpr DWORD kLuminanceOrBump = DDPF_LUMINANCE | DDPF_BUMPLUMINANCE | DDPF_BUMPDUDV;
        if (format->dwFlags & kLuminanceOrBump) return D3DENUMRET_OK;
        if (format->dwRGBAlphaBitMask == 0xF000) return D3DENUMRET_OK;
        if (bool(format->dwFlags & DDPF_ALPHAPIXELS) != search->alphaWanted) return D3DENUMRET_OK;
        if (format->dwRGBBitCount != search->bits) return D3DENUMRET_OK;
        if ((format->dwFlags & DDPF_FOURCC) || format->dwFourCC != 0) return D3DENUMRET_OK;
    } else if (format->dwFourCC != search->fourCC) {
        return D3DENUMRET_OK;
    }
    *search->out = *format;
    search->found = true;
    // The first match wins: it is copied out and CANCEL stops the enumeration, so the device's
    // listing order decides between equal candidates.
    return D3DENUMRET_CANCEL;
}

void Texture2D_D3D7::UploadLevels(TextureFormat format, std::size_t levelCount) {
    const std::vector<Image*>& mipImages = image_->GetMipImages();
    // Level 0 is surface_ itself. Each later level comes from GetAttachedSurface, which adds a
    // reference that is released once the level is written; surface_ is never released here.
    IDirectDrawSurface7* level = surface_;
    for (std::size_t i = 0; level; ++i) {
        // Mip levels come from the mip images in order; only level 0 gets the opacity picture, so
        // lower levels take alpha from their own pixels.
        const Image& picture = i == 0 ? *image_->GetColourImage() : *mipImages[i - 1];
        UploadLevel(*level, picture, i == 0 ? image_->GetOpacityImage() : nullptr, format);
        IDirectDrawSurface7* next = nullptr;
        // Example with levelCount 3: levels 0, 1 and 2 are written, then no attachment is
        // requested and the loop ends. A failed GetAttachedSurface ends it early.
        if (i + 1 < levelCount) {
            DDSCAPS2 caps{kMipMapCaps, 0, 0, 0};
            if (FAILED(level->GetAttachedSurface(&caps, &next))) next = nullptr;
        }
        if (level != surface_) level->Release();
        level = next;
    }
}

void Texture2D_D3D7::UploadLevel(IDirectDrawSurface7& level, const Image& picture, const Image* opacity,
                                 TextureFormat format) {
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(DDSURFACEDESC2);
    HRESULT result;
    // Lock is retried for as long as the surface is still being drawn from.
    do {
        result = level.Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    } while (result == DDERR_WASSTILLDRAWING);
    if (FAILED(result)) {
        // The level stays unwritten; the others are still filled.
        renderSystem_.CheckResult("Texture2D_D3D7::CreateSurface (Lock)", result);
        return;
    }
    if (IsCompressed(format)) {
        if (picture.GetPixels()) {
            // Compressed blocks are copied raw, up to the smaller of the locked level's linear
            // size and the picture's size.
            const std::uint32_t bytes = std::min<std::uint32_t>(locked.dwLinearSize, picture.GetSize());
            std::memcpy(locked.lpSurface, picture.GetPixels(), bytes);
            videoBytes += static_cast<std::int32_t>(bytes);
        }
    } else if (HoldsPixels(picture)) {
        const PictureReader reader(picture, opacity);
        // Clamped to both sizes: a 300x200 picture on a 256x256 level writes 256x200 pixels, and
        // the rest of the level stays unwritten.
        const std::uint32_t levelWidth = std::min<std::uint32_t>(locked.dwWidth, picture.GetWidth());
        const std::uint32_t levelHeight = std::min<std::uint32_t>(locked.dwHeight, picture.GetHeight());
        // Only level 0 notes per-pixel opacity and sets opaque and opaqueArea.
        const bool firstLevel = &level == surface_;
        OpaqueArea area(levelWidth, levelHeight);
        const bool opaqueLevel = format == TextureFormat::A8R8G8B8
                                     ? WriteA8R8G8B8(locked, reader, levelWidth, levelHeight, firstLevel ? &area : nullptr)
                                     : WriteMasked(locked, reader, levelWidth, levelHeight, firstLevel ? &area : nullptr);
        // Whether the whole first level is opaque, every pixel of it written.
        if (firstLevel) {
            // In the 300x200 example the written part may be opaque, but 200 != 256 leaves opaque
            // false.
            opaque = opaqueLevel && levelWidth == locked.dwWidth && levelHeight == locked.dwHeight;
            // An opaque level covers its whole written rectangle; otherwise area.Largest() gives
            // the area from the pixels noted.
            opaqueArea = opaqueLevel ? OpaqueArea::Rect{0, 0, levelWidth, levelHeight} : area.Largest();
        }
        // Counts the whole level at the surface's depth, written or not: 256x256 at 16 bits adds
        // 131072 bytes.
        videoBytes += static_cast<std::int32_t>(std::uint64_t(locked.dwWidth) * locked.dwHeight *
                                                locked.ddpfPixelFormat.dwRGBBitCount / 8);
    }
    // Unlock runs for every level that was locked, whether or not anything was written.
    renderSystem_.CheckResult("Texture2D_D3D7::CreateSurface (Unlock)", level.Unlock(nullptr));
}

}  // namespace Vantor
