/*
 * Converts between DirectDraw surface memory and the byte arrays OpenGL takes. Packed pixels are
 * read whole into a DWORD and split through each format mask by Channel, or written back through
 * PackColour. DXT blocks decode into 4x4 texel arrays that DecodeDxt scatters into the output.
 * Alpha helpers overwrite only channel 3, so the colour block must be decoded first.
 */
#include "platform/GLPixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/DirectDrawFormats.h"

namespace platform::ddraw {

namespace {

// One channel of a packed pixel, widened to 8 bits; 255 where the format has no mask.
class Channel {
public:
    // shift_ is the mask's lowest set bit and largest_ the channel's top value; mask 0xF800 gives
    // shift 11 and largest 31. A zero mask never reaches the division, as From returns first.
    explicit Channel(DWORD mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), largest_(mask ? mask >> shift_ : 0) {}

    BYTE From(DWORD pixel) const {
        if (!mask_) return 255;
        DWORD value = (pixel & mask_) >> shift_;
        // Scales to 0..255 with rounding; the 64-bit product cannot overflow for a 32-bit channel.
        // Example: 16 of 31 gives (4080 + 15) / 31 = 132.
        return static_cast<BYTE>((uint64_t{value} * 255 + largest_ / 2) / largest_);
    }

private:
    DWORD mask_;
    int shift_;
    DWORD largest_;
};

using Texel = std::array<BYTE, 4>;  // red, green, blue, alpha

Texel Expand565(unsigned colour) {
    // Bit replication keeps 0 at 0 and lifts the top value to 255: red 16 gives 128 | 4 = 132,
    // matching Channel's rounding.
    unsigned r = (colour >> 11) & 31, g = (colour >> 5) & 63, b = colour & 31;
    return {BYTE((r << 3) | (r >> 2)), BYTE((g << 2) | (g >> 4)), BYTE((b << 3) | (b >> 2)), 255};
}

Texel Mix(const Texel& a, const Texel& b, unsigned weightA, unsigned weightB) {
    Texel mixed{};
    // Integer division truncates; alpha is set opaque whatever the inputs.
    for (int i = 0; i < 3; ++i) mixed[i] = BYTE((a[i] * weightA + b[i] * weightB) / (weightA + weightB));
    mixed[3] = 255;
    return mixed;
}

// The 16 texels of a colour block; `threeColourMode` allows DXT1's punch-through alpha.
std::array<Texel, 16> DecodeColourBlock(const BYTE* block, bool threeColourMode) {
    unsigned c0 = block[0] | (block[1] << 8), c1 = block[2] | (block[3] << 8);
    std::array<Texel, 4> palette{Expand565(c0), Expand565(c1)};
    // In DXT1, endpoints with c0 <= c1 select three colours plus transparent black; the alpha
    // formats pass false and always take four colours, the middle two at thirds.
    if (threeColourMode && c0 <= c1) {
        palette[2] = Mix(palette[0], palette[1], 1, 1);
        palette[3] = {0, 0, 0, 0};
    } else {
        palette[2] = Mix(palette[0], palette[1], 2, 1);
        palette[3] = Mix(palette[0], palette[1], 1, 2);
    }
    uint32_t indices = 0;
    std::memcpy(&indices, block + 4, 4);
    std::array<Texel, 16> texels{};
    // Two bits per texel, texel 0 in the lowest bits, texels running along rows.
    for (int i = 0; i < 16; ++i) texels[i] = palette[(indices >> (2 * i)) & 3];
    return texels;
}

void ExplicitAlpha(const BYTE* block, std::array<Texel, 16>& texels) {
    uint64_t bits = 0;
    std::memcpy(&bits, block, 8);
    // Four bits per texel; times 17 maps 15 to 255 and 8 to 136.
    for (int i = 0; i < 16; ++i) texels[i][3] = BYTE(((bits >> (4 * i)) & 15) * 17);
}

void InterpolatedAlpha(const BYTE* block, std::array<Texel, 16>& texels) {
    unsigned a0 = block[0], a1 = block[1];
    std::array<unsigned, 8> palette{a0, a1};
    if (a0 > a1) {
        // Example: a0 200, a1 60 gives palette[2] = (6 * 200 + 60) / 7 = 180. With a0 <= a1 there
        // are four values between them, plus 0 and 255.
        for (unsigned i = 1; i < 7; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (unsigned i = 1; i < 5; ++i) palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    uint64_t bits = 0;
    std::memcpy(&bits, block + 2, 6);
    for (int i = 0; i < 16; ++i) texels[i][3] = BYTE(palette[(bits >> (3 * i)) & 7]);
}

}  // namespace

std::vector<BYTE> SurfaceToRgba(const BYTE* pixels, DWORD pitch, DWORD width, DWORD height,
                                const DDPIXELFORMAT& format) {
    const DWORD bytes = BytesPerPixel(format);
    const Channel red(format.dwRBitMask), green(format.dwGBitMask), blue(format.dwBBitMask),
        alpha((format.dwFlags & DDPF_ALPHAPIXELS) ? format.dwRGBAlphaBitMask : 0);
    std::vector<BYTE> rgba(size_t(width) * height * 4);
    BYTE* out = rgba.data();
    for (DWORD y = 0; y < height; ++y) {
        const BYTE* row = pixels + size_t(y) * pitch;
        for (DWORD x = 0; x < width; ++x) {
            DWORD pixel = 0;
            // pixel starts at 0, so bytes beyond the pixel's size stay clear for the masks.
            std::memcpy(&pixel, row + size_t(x) * bytes, bytes);  // little-endian, as the surface's memory
            *out++ = red.From(pixel);
            *out++ = green.From(pixel);
            *out++ = blue.From(pixel);
            *out++ = alpha.From(pixel);
        }
    }
    return rgba;
}

void BgraToSurface(const BYTE* bgra, DWORD width, DWORD height, const DDPIXELFORMAT& format, BYTE* pixels,
                   DWORD pitch) {
    const DWORD bytes = BytesPerPixel(format);
    for (DWORD y = 0; y < height; ++y) {
        BYTE* row = pixels + size_t(y) * pitch;
        for (DWORD x = 0; x < width; ++x, bgra += 4) {
            // Blue lands in the low byte and alpha in the high byte, the DWORD order PackColour is
            // handed.
            DWORD argb = DWORD(bgra[0]) | DWORD(bgra[1]) << 8 | DWORD(bgra[2]) << 16 | DWORD(bgra[3]) << 24;
            DWORD packed = PackColour(format, argb);
            std::memcpy(row + size_t(x) * bytes, &packed, bytes);
        }
    }
}

bool AllPixelsOpaque(const BYTE* pixels, DWORD pitch, DWORD width, DWORD height, const DDPIXELFORMAT& format) {
    const DWORD alpha = (format.dwFlags & DDPF_ALPHAPIXELS) ? format.dwRGBAlphaBitMask : 0;
    if (!alpha) return true;
    const DWORD bytes = BytesPerPixel(format);
    for (DWORD y = 0; y < height; ++y) {
        const BYTE* row = pixels + std::size_t(y) * pitch;
        for (DWORD x = 0; x < width; ++x) {
            DWORD value = 0;
            std::memcpy(&value, row + std::size_t(x) * bytes, bytes);  // little-endian
            // A pixel counts as opaque only when every alpha bit is set.
            if ((value & alpha) != alpha) return false;
        }
    }
    return true;
}

std::vector<BYTE> DecodeDxt(const BYTE* blocks, DWORD width, DWORD height, DWORD fourCC) {
    const bool dxt1 = fourCC == MAKEFOURCC('D', 'X', 'T', '1');
    const bool explicitAlpha = fourCC == MAKEFOURCC('D', 'X', 'T', '2') || fourCC == MAKEFOURCC('D', 'X', 'T', '3');
    // DXT1 blocks hold only colour; the others put 8 alpha bytes before the 8-byte colour block,
    // hence the + 8 below.
    const DWORD blockBytes = dxt1 ? 8 : 16;
    // Partial blocks count whole, and a side under 4 still takes one block.
    const DWORD blocksWide = std::max<DWORD>(1, (width + 3) / 4), blocksHigh = std::max<DWORD>(1, (height + 3) / 4);
    std::vector<BYTE> rgba(size_t(width) * height * 4);
    for (DWORD by = 0; by < blocksHigh; ++by) {
        for (DWORD bx = 0; bx < blocksWide; ++bx, blocks += blockBytes) {
            std::array<Texel, 16> texels = DecodeColourBlock(dxt1 ? blocks : blocks + 8, dxt1);
            if (explicitAlpha)
                ExplicitAlpha(blocks, texels);
            else if (!dxt1)
                InterpolatedAlpha(blocks, texels);
            for (DWORD i = 0; i < 16; ++i) {
                DWORD x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Texels in the padding beyond the surface's edges are decoded and dropped.
                if (x < width && y < height)
                    std::copy(texels[i].begin(), texels[i].end(), &rgba[(size_t(y) * width + x) * 4]);
            }
        }
    }
    return rgba;
}

}  // namespace platform::ddraw
