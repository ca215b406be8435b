#pragma once
// Inside the platform layer: a set of the 64 x 64 pixel tiles of a render target, on the
// grid from its top left (the last column and row may be cut short by its edges). A
// scene's repaint reckons in them: the tiles a clear or draw may reach, those whose
// pixels would come out otherwise than the kept picture shows them.

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

namespace platform::ddraw {

class TileSet {
public:
    static constexpr LONG kTileSize = 64;

    // No tile of a target of that size. Reusing a set keeps its room.
    void Reset(DWORD width, DWORD height);
    DWORD Width() const { return width_; }
    DWORD Height() const { return height_; }
    DWORD Columns() const { return columns_; }
    DWORD Rows() const { return rows_; }

    // Every tile holding a pixel of the rectangle (render target pixels; what lies beyond
    // the target is left out).
    void Add(const RECT& pixels);
    // Every tile of the other set, of the same target.
    void Add(const TileSet& other);
    bool Has(DWORD column, DWORD row) const;
    bool Meets(const TileSet& other) const;
    // The pixels of the tile rectangle (columns and rows from first to last), within the target.
    RECT Pixels(DWORD firstColumn, DWORD firstRow, DWORD lastColumn, DWORD lastRow) const;

private:
    DWORD width_ = 0, height_ = 0;
    DWORD columns_ = 0, rows_ = 0;
    DWORD wordsPerRow_ = 0;
    std::vector<std::uint64_t> words_;  // row by row, bit c of a row's words for column c
};

}  // namespace platform::ddraw
