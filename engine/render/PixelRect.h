#pragma once
// A rectangle of the render target's pixels, counted from its top left: from left to
// just before right, and from top to just before bottom.

#include <cstdint>

namespace Vantor {

struct PixelRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    std::int64_t Area() const { return IsEmpty() ? 0 : std::int64_t{right - left} * (bottom - top); }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace Vantor
