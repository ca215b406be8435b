#pragma once
// A font's glyphs by UTF-16 unit. Fonts use a few blocks of the 65536 units, so the
// table keeps 256 pages of 256 entries and makes a page only when a glyph falls into it:
// a look-up costs two indexings, and a font pays for the blocks it has.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/gui/Glyph.h"

namespace Vantor {

class GlyphTable {
public:
    // The glyph of a unit, or null: none was added, or the unit is above 0xFFFF. Here,
    // inline, as every character drawn or measured asks.
    const Glyph* Find(std::uint32_t code) const {
        if (code >= pages_.size() * kPageSize) return nullptr;
        const Page* page = pages_[code / kPageSize].get();
        if (page == nullptr) return nullptr;
        const std::optional<Glyph>& glyph = (*page)[code % kPageSize];
        return glyph ? &*glyph : nullptr;
    }
    // Adds the glyph unless the unit has one already (then false, and the first stays).
    bool Add(std::uint16_t code, const Glyph& glyph);
    bool IsEmpty() const;

private:
    static constexpr std::uint32_t kPageSize = 0x100;
    using Page = std::array<std::optional<Glyph>, kPageSize>;

    std::array<std::unique_ptr<Page>, 0x10000 / kPageSize> pages_;
};

}  // namespace Vantor
