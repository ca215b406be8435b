#pragma once
// Inside the platform layer: the memory of one system-memory surface. A fill of every
// pixel is only noted, and written when the memory is next used: a headless device
// clears its whole target and Z buffer every frame and draws nothing into them, so
// that nobody may ever look at those pixels. The memory itself is made only when it is
// first used: an OpenGL back buffer or Z buffer keeps its pixels in OpenGL and may never
// use its own.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/DirectDraw.h"

namespace platform::ddraw {

class SurfacePixels {
public:
    // `height` rows of `width` pixels of `bytesPerPixel` bytes each (0 for formats of
    // compressed blocks, which are never filled), `pitch` bytes apart, in `size` bytes.
    SurfacePixels(std::size_t size, DWORD pitch, DWORD width, DWORD height, DWORD bytesPerPixel);

    // The memory, with every fill written; memory not yet made, or given back, comes
    // all zero.
    BYTE* Data();
    std::size_t Size() const { return size_; }
    // Gives the memory back while the pixels are kept elsewhere (a texture uploaded to
    // OpenGL); whoever keeps them puts them into Data() again before it is used.
    void Release();
    bool IsReleased() const { return released_; }
    // The value every pixel holds, where that is known without looking at the memory
    // (a fill of every pixel, or memory not yet made).
    std::optional<DWORD> EveryPixel() const { return everyPixel_; }
    // Bytes of memory held: 0 before the first use and while given back.
    std::size_t Held() const { return bytes_.capacity(); }

    // Sets each pixel inside `area` (cut to the surface) to (pixel & keepMask) |
    // (value & ~keepMask), value little-endian. A fill of every pixel waits unless
    // `now` asks for it at once (the memory is handed out).
    void Fill(const RECT& area, DWORD value, DWORD keepMask, bool now);
    // Every byte zero, as when the memory was new.
    void Zero();

private:
    // The state of new memory: every pixel zero, and written.
    void NoteZeroPixels();
    void Write(const RECT& area, DWORD value, DWORD keepMask);
    template <DWORD Bytes>
    void WritePixels(const RECT& area, DWORD value, DWORD keepMask);

    std::vector<BYTE> bytes_;
    std::size_t size_;
    bool released_ = false;
    DWORD pitch_;
    DWORD width_;
    DWORD height_;
    DWORD bytesPerPixel_;
    std::optional<DWORD> everyPixel_;  // the value of every pixel, where all are known to hold it
    bool everyPixelWritten_ = false;    // whether the memory holds that value already
};

}  // namespace platform::ddraw
