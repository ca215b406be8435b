/*
 * Stores glyphs in 256 lazily made pages of 256 optional entries, indexed by the high and low byte
 * of the code.
 */
#include "engine/gui/GlyphTable.h"

#include <algorithm>

namespace Vantor {

bool GlyphTable::Add(std::uint16_t code, const Glyph& glyph) {
    // Code 0x0416 goes to page 4, entry 0x16.
    std::unique_ptr<Page>& page = pages_[code / kPageSize];
    if (page == nullptr) page = std::make_unique<Page>();
    std::optional<Glyph>& entry = (*page)[code % kPageSize];
    if (entry) return false;
    entry = glyph;
    return true;
}

bool GlyphTable::IsEmpty() const {
    // Add never removes anything, so the table is empty only while no page was ever made.
    return std::all_of(pages_.begin(), pages_.end(), [](const auto& page) { return page == nullptr; });
}

}  // namespace Vantor
