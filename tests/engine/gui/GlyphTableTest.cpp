// A font's glyph table: look-ups by unit across its pages, the first of two glyphs for a
// unit kept, and memory only for the blocks of units a font has.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/gui/GlyphTable.h"

namespace {

using Vantor::Glyph;
using Vantor::GlyphTable;

Glyph WithWidth(float width) {
    Glyph glyph;
    glyph.width = width;
    return glyph;
}

TEST(GlyphTableTest, FindsEachUnitAddedAndNoOther) {
    GlyphTable table;
    EXPECT_TRUE(table.IsEmpty());
    const std::uint16_t added[] = {0x0000, 0x0041, 0x00FF, 0x0100, 0x20AC, 0xFFFF};
    for (std::uint16_t code : added) EXPECT_TRUE(table.Add(code, WithWidth(float(code))));
    EXPECT_FALSE(table.IsEmpty());
    for (std::uint16_t code : added) {
        SCOPED_TRACE(code);
        ASSERT_NE(table.Find(code), nullptr);
        EXPECT_EQ(table.Find(code)->width, float(code));
    }
    // Neighbours on the same page, a page never touched, and units beyond 16 bits.
    for (std::uint32_t code : {0x0001u, 0x0042u, 0x00FEu, 0x0101u, 0x4E00u, 0xFFFEu, 0x10000u, 0x1FFFFu, 0x10041u}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(table.Find(code), nullptr);
    }
}

TEST(GlyphTableTest, ASecondGlyphForAUnitIsRefusedAndTheFirstStays) {
    GlyphTable table;
    EXPECT_TRUE(table.Add(u'A', WithWidth(0.5f)));
    EXPECT_FALSE(table.Add(u'A', WithWidth(3.0f)));
    EXPECT_EQ(table.Find(u'A')->width, 0.5f);
}

TEST(GlyphTableTest, AnEmptyTableHoldsNoEntryPerUnit) {
    // A pointer for each of the 65536 units would be 512 KB in every loaded font.
    EXPECT_LT(sizeof(GlyphTable), 0x10000u / 16);
}

}  // namespace
