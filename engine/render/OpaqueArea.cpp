/*
 * Learns, for each row of a picture, the run of opaque texels around the middle column. Every row
 * starts as full width, and each see-through texel noted pulls that row's left or right edge in
 * toward the middle. Largest then tries every band of consecutive rows and keeps the
 * widest-by-tallest overlap of their runs.
 */
#include "engine/render/OpaqueArea.h"

#include <algorithm>

namespace Vantor {

OpaqueArea::OpaqueArea(std::uint32_t width, std::uint32_t height)
    : width_(width), middle_(width / 2), runs_(height, Run{0, width}) {}

// A see-through texel left of the middle moves the row's left edge past it, and any other
// see-through texel moves the right edge onto it. With width 8 (middle 4), texels 2 and 5 give the
// run [3, 5).
void OpaqueArea::Note(std::uint32_t x, std::uint32_t y, bool opaque) {
    if (opaque || y >= runs_.size()) return;
    Run& run = runs_[y];
    if (x < middle_)
        run.left = std::max(run.left, x + 1);
    else
        run.right = std::min(run.right, x);
}

OpaqueArea::Rect OpaqueArea::Largest() const {
    Rect best;
    std::uint64_t bestArea = 0;
    if (width_ == 0) return best;
    // Every band of rows, widened downwards while its rows' runs still overlap.
    for (std::size_t top = 0; top < runs_.size(); ++top) {
        std::uint32_t left = 0, right = width_;
        for (std::size_t bottom = top; bottom < runs_.size(); ++bottom) {
            left = std::max(left, runs_[bottom].left);
            right = std::min(right, runs_[bottom].right);
            if (right <= left) break;
            // Area is width times band height, in 64 bits. Rows 2 to 4 with overlap [3, 5) give 2
            // * 3 = 6.
            const std::uint64_t area = std::uint64_t{right - left} * (bottom + 1 - top);
            if (area > bestArea) {
                bestArea = area;
                best = {left, static_cast<std::uint32_t>(top), right, static_cast<std::uint32_t>(bottom + 1)};
            }
        }
    }
    return best;
}

}  // namespace Vantor
