#pragma once
// The largest rectangle of opaque texels of a picture around its middle column, learnt
// while the picture is written texel by texel. A quad that shows the picture with its
// pixels no smaller than texels hides what lies under that rectangle (less a texel's
// rim, which filtering mixes with the texels around), though the picture has
// see-through corners or edges.

#include <cstdint>
#include <vector>

namespace Vantor {

class OpaqueArea {
public:
    // In texels, row 0 first; empty when the middle column has no opaque texel.
    struct Rect {
        std::uint32_t left = 0, top = 0, right = 0, bottom = 0;
        bool IsEmpty() const { return right <= left || bottom <= top; }
    };

    OpaqueArea(std::uint32_t width, std::uint32_t height);

    // Texels are noted row by row, left to right.
    void Note(std::uint32_t x, std::uint32_t y, bool opaque);
    Rect Largest() const;

private:
    // The opaque run of a row that holds the middle column.
    struct Run {
        std::uint32_t left = 0, right = 0;
    };
    std::uint32_t width_;
    std::uint32_t middle_;
    std::vector<Run> runs_;
};

}  // namespace Vantor
