#include "platform/SurfacePixels.h"

#include <algorithm>
#include <cstring>

namespace platform::ddraw {

SurfacePixels::SurfacePixels(std::size_t size, DWORD pitch, DWORD width, DWORD height, DWORD bytesPerPixel)
    : size_(size), pitch_(pitch), width_(width), height_(height), bytesPerPixel_(bytesPerPixel) {
    NoteZeroPixels();
}

BYTE* SurfacePixels::Data() {
    if (released_) Zero();
    // The memory is made on its first use, all zero as the pixels are noted to be.
    if (bytes_.size() != size_) bytes_.assign(size_, BYTE{0});
    if (everyPixel_ && !everyPixelWritten_) Write(RECT{0, 0, LONG(width_), LONG(height_)}, *everyPixel_, 0);
    // Whoever takes the memory may change any of it.
    everyPixel_.reset();
    return bytes_.data();
}

void SurfacePixels::Fill(const RECT& area, DWORD value, DWORD keepMask, bool now) {
    if (released_) Zero();
    const RECT clipped{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                       std::min<LONG>(area.right, LONG(width_)), std::min<LONG>(area.bottom, LONG(height_))};
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top || bytesPerPixel_ == 0) return;
    const bool everyPixel = clipped.left == 0 && clipped.top == 0 && clipped.right == LONG(width_) &&
                            clipped.bottom == LONG(height_);
    // Some bits of every pixel can wait only on top of a fill that waits too.
    if (everyPixel && !now && (keepMask == 0 || everyPixel_)) {
        everyPixel_ = (everyPixel_.value_or(0) & keepMask) | (value & ~keepMask);
        everyPixelWritten_ = false;
        return;
    }
    Data();
    Write(clipped, value, keepMask);
}

void SurfacePixels::Zero() {
    released_ = false;
    std::fill(bytes_.begin(), bytes_.end(), BYTE{0});
    NoteZeroPixels();
}

void SurfacePixels::Release() {
    std::vector<BYTE>().swap(bytes_);
    everyPixel_.reset();
    released_ = true;
}

void SurfacePixels::NoteZeroPixels() {
    // Pixels known to be zero take a later fill of some bits of each without a write.
    if (bytesPerPixel_ != 0) everyPixel_ = 0;
    everyPixelWritten_ = true;
}

void SurfacePixels::Write(const RECT& area, DWORD value, DWORD keepMask) {
    switch (bytesPerPixel_) {
    case 1: WritePixels<1>(area, value, keepMask); break;
    case 2: WritePixels<2>(area, value, keepMask); break;
    case 3: WritePixels<3>(area, value, keepMask); break;
    case 4: WritePixels<4>(area, value, keepMask); break;
    default: break;
    }
}

// A fill of whole values writes one row and copies it to the others; a fill of some
// bits reads every pixel. Constant pixel sizes keep both from calling a copy per pixel.
template <DWORD Bytes>
void SurfacePixels::WritePixels(const RECT& area, DWORD value, DWORD keepMask) {
    BYTE* first = bytes_.data() + std::size_t(area.top) * pitch_ + std::size_t(area.left) * Bytes;
    const std::size_t rowBytes = std::size_t(area.right - area.left) * Bytes;
    if (keepMask == 0) {
        for (std::size_t x = 0; x < rowBytes; x += Bytes) std::memcpy(first + x, &value, Bytes);  // little-endian
        for (LONG y = area.top + 1; y < area.bottom; ++y)
            std::memcpy(first + std::size_t(y - area.top) * pitch_, first, rowBytes);
        return;
    }
    if constexpr (Bytes == 4) {
        // A row at a time through whole pixels, so that builds without inlining (and
        // with sanitizers) make no call per pixel either.
        const std::size_t count = std::size_t(area.right - area.left);
        std::vector<DWORD> buffer(count);
        DWORD* const pixels = buffer.data();
        const DWORD kept = value & ~keepMask;
        for (LONG y = area.top; y < area.bottom; ++y) {
            BYTE* row = first + std::size_t(y - area.top) * pitch_;
            std::memcpy(pixels, row, rowBytes);
            for (std::size_t x = 0; x < count; ++x) pixels[x] = (pixels[x] & keepMask) | kept;
            std::memcpy(row, pixels, rowBytes);
        }
        return;
    }
    for (LONG y = area.top; y < area.bottom; ++y) {
        BYTE* row = first + std::size_t(y - area.top) * pitch_;
        for (std::size_t x = 0; x < rowBytes; x += Bytes) {
            DWORD old = 0;
            std::memcpy(&old, row + x, Bytes);
            const DWORD updated = (old & keepMask) | (value & ~keepMask);
            std::memcpy(row + x, &updated, Bytes);
        }
    }
}

}  // namespace platform::ddraw
