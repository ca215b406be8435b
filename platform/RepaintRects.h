#pragma once
// Inside the platform layer: the rectangles a scene is repainted in, covering the tiles
// whose pixels changed. Each rectangle starts on the tiles' grid (a software renderer
// draws a clipped pixel as the whole draw does when the clip's left and top edges lie on
// its 64-pixel grid), no two share a pixel (a blended draw made in both would blend
// twice), and there are few of them (a draw reaching several is made once in each): the
// tiles of the set are gathered into as few rectangles as the count allows, taking in
// as few other tiles as it can.

#include <cstddef>
#include <vector>

#include "platform/TileSet.h"

namespace platform::ddraw {

class RepaintRects {
public:
    // At most `most` rectangles of pixels (none for an empty set) holding every tile of
    // the set, in `rects`.
    static void Covering(const TileSet& tiles, std::size_t most, std::vector<RECT>& rects);
};

}  // namespace platform::ddraw
