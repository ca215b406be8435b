/*
 * Keeps one bit per tile in 64-bit words, each tile row starting a fresh word. This lets the union
 * and overlap of two sets of one target run word by word.
 */
#include "platform/TileSet.h"

#include <algorithm>

namespace platform::ddraw {

void TileSet::Reset(DWORD width, DWORD height) {
    width_ = width;
    height_ = height;
    // Counts are rounded up. A width of 100 gives 2 columns, the second only 36 pixels wide, and
    // up to 64 columns share one word per row.
    columns_ = (width + kTileSize - 1) / kTileSize;
    rows_ = (height + kTileSize - 1) / kTileSize;
    wordsPerRow_ = (columns_ + 63) / 64;
    words_.assign(std::size_t{wordsPerRow_} * rows_, 0);
}

void TileSet::Add(const RECT& pixels) {
    const LONG left = std::max<LONG>(pixels.left, 0), top = std::max<LONG>(pixels.top, 0);
    const LONG right = std::min<LONG>(pixels.right, LONG(width_)), bottom = std::min<LONG>(pixels.bottom, LONG(height_));
    if (left >= right || top >= bottom) return;
    // Right and bottom are exclusive, hence the minus one: pixels 60 to 130 reach columns 0
    // through 2.
    const DWORD firstColumn = DWORD(left / kTileSize), lastColumn = DWORD((right - 1) / kTileSize);
    for (DWORD row = DWORD(top / kTileSize); row <= DWORD((bottom - 1) / kTileSize); ++row) {
        std::uint64_t* words = &words_[std::size_t{row} * wordsPerRow_];
        for (DWORD column = firstColumn; column <= lastColumn; ++column) words[column / 64] |= std::uint64_t{1} << (column % 64);
    }
}

void TileSet::Add(const TileSet& other) {
    // Both sets are taken to be of one target, and only the words they both have are combined.
    for (std::size_t i = 0; i < words_.size() && i < other.words_.size(); ++i) words_[i] |= other.words_[i];
}

bool TileSet::Has(DWORD column, DWORD row) const {
    return column < columns_ && row < rows_ &&
           (words_[std::size_t{row} * wordsPerRow_ + column / 64] >> (column % 64) & 1) != 0;
}

bool TileSet::Meets(const TileSet& other) const {
    for (std::size_t i = 0; i < words_.size() && i < other.words_.size(); ++i)
        if (words_[i] & other.words_[i]) return true;
    return false;
}

RECT TileSet::Pixels(DWORD firstColumn, DWORD firstRow, DWORD lastColumn, DWORD lastRow) const {
    // Clamping the far edges keeps a last tile cut short by the target inside it.
    return RECT{LONG(firstColumn) * kTileSize, LONG(firstRow) * kTileSize,
                std::min<LONG>(LONG(lastColumn + 1) * kTileSize, LONG(width_)),
                std::min<LONG>(LONG(lastRow + 1) * kTileSize, LONG(height_))};
}

}  // namespace platform::ddraw
