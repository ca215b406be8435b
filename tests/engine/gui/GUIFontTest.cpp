// Bitmap fonts: reading the glyph file and refusing broken ones, measuring texts, and
// the batch of quads a frame's characters become.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/gui/GUIFont.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Model.h"
#include "engine/render/VertexBuffer.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace guitest {
namespace {

using Vantor::ColouredVertex;

// An 'A' half the size wide whose picture is one of many in the texture.
FontFileWriter::Record PlacedA() {
    // Its picture is a 0.125 by 0.0625 rectangle at (0.25, 0.5) in the texture, and it advances
    // half the size.
    FontFileWriter::Record a = GlyphRecord(u'A', 0.5f);
    a.x = 0.25f;
    a.y = 0.5f;
    a.w = 0.125f;
    a.h = 0.0625f;
    return a;
}

class GUIFontTest : public GUITest {
protected:
    // Vertex i of the font's batch model.
    static const ColouredVertex& BatchVertex(const GUIFont& font, std::uint32_t i) {
        // The vertex data is read as an array of ColouredVertex, the layout the batch is written
        // in.
        return reinterpret_cast<const ColouredVertex*>(font.GetModel()->GetVertexBuffer()->GetData())[i];
    }
    static Vector2 BatchPosition(const GUIFont& font, std::uint32_t i) {
        return {BatchVertex(font, i).position[0], BatchVertex(font, i).position[1]};
    }
    // Six indices are drawn for each quad of the batch.
    static std::uint32_t DrawnIndices(const GUIFont& font) { return font.GetModel()->GetIndexBuffer()->GetCount(); }
};

// ---- Reading the glyph file -------------------------------------------------------

TEST_F(GUIFontTest, ReadsEveryRecordAndTheWidestAdvance) {
    const FontFileWriter::Record a = PlacedA();
    // The second record, code 0xFFFF at 0.75, is wider than the A and so gives the widest advance.
    GUIFont& font = *fonts_->LoadFont(0, nullptr, WriteFont("read", {a, GlyphRecord(0xFFFF, 0.75f)}));
    ASSERT_TRUE(font.HasCharacter(u'A'));
    const Vantor::Glyph& glyph = *font.FindGlyph(u'A');
    EXPECT_EQ(glyph.x, 0.25f);
    EXPECT_EQ(glyph.y, 0.5f);
    EXPECT_EQ(glyph.w, 0.125f);
    EXPECT_EQ(glyph.h, 0.0625f);
    EXPECT_EQ(glyph.width, 0.5f);
    EXPECT_TRUE(font.HasCharacter(0xFFFF));
    EXPECT_FALSE(font.HasCharacter(u'B'));
    EXPECT_EQ(font.GetWidest(), 0.75f);
    // A font whose size was never set has size 1.
    EXPECT_EQ(font.GetSize(), 1.0f);
    EXPECT_TRUE(TakeErrors().empty());
}

struct BrokenFile {
    const char* what;
    void (*spoil)(FontFileWriter::Bytes& bytes);
    const char* error;
};

TEST_F(GUIFontTest, BrokenFilesAreLoggedAndGiveAnEmptyFont) {
    const char* format = "Incorrect \"data\\fonts\\broken\\font.fnt\" file format";
    // As the labels say, byte 0 holds the length, byte 8 the magic and byte 9 the version; cutting
    // the file to 11 bytes with a matching length makes the next read fall one byte short.
    const BrokenFile cases[] = {
        {"wrong magic", [](FontFileWriter::Bytes& b) { b[8] = 'X'; }, format},
        {"length one byte more", [](FontFileWriter::Bytes& b) { ++b[0]; }, format},
        {"length one byte less", [](FontFileWriter::Bytes& b) { --b[0]; }, format},
        {"wrong version", [](FontFileWriter::Bytes& b) { b[9] = 200; },
         "Incorrect \"data\\fonts\\broken\\font.fnt\" format version, current is 201"},
        {"cut in the head", [](FontFileWriter::Bytes& b) { b.resize(11), b[0] = 11; },
         "Failed to read 1 bytes from \"data\\fonts\\broken\\font.fnt\" file"},
    };
    for (const BrokenFile& broken : cases) {
        SCOPED_TRACE(broken.what);
        FontFileWriter::Bytes bytes = FontFileWriter::Build({GlyphRecord(u'A', 0.5f)});
        broken.spoil(bytes);
        GUIFont& font = *fonts_->LoadFont(0, nullptr, WriteFont("broken", bytes));
        EXPECT_FALSE(font.HasCharacter(u'A'));
        EXPECT_EQ(font.GetWidest(), 0.0f);
        // Each broken file logs exactly its one error and keeps no glyph.
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{broken.error});
    }
}

TEST_F(GUIFontTest, AMissingFileGivesAnEmptyFont) {
    GUIFont& font = *fonts_->LoadFont(0, nullptr, L"data\\fonts\\none\\font.fnt");
    EXPECT_FALSE(font.HasCharacter(u'A'));
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Failed to open"), std::string::npos) << errors[0];
}

TEST_F(GUIFontTest, RecordsReadBeforeAShortReadAreDiscarded) {
    // The count promises three records; the file holds two whole ones.
    FontFileWriter::Bytes bytes = FontFileWriter::Build({GlyphRecord(u'A', 0.5f), GlyphRecord(u'B', 2.0f)});
    // The record count is raised to 3 while only two records follow.
    bytes[13] = 3;
    GUIFont& font = *fonts_->LoadFont(0, nullptr, WriteFont("short", bytes));
    EXPECT_FALSE(font.HasCharacter(u'A'));
    EXPECT_FALSE(font.HasCharacter(u'B'));
    EXPECT_EQ(font.GetWidest(), 0.0f);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(GUIFontTest, ADuplicatedCodeKeepsTheFirstRecord) {
    GUIFont& font = *fonts_->LoadFont(
        0, nullptr, WriteFont("twice", {GlyphRecord(u'A', 0.5f), GlyphRecord(u'A', 3.0f), GlyphRecord(u'B', 0.25f)}));
    ASSERT_TRUE(font.HasCharacter(u'A'));
    EXPECT_EQ(font.FindGlyph(u'A')->width, 0.5f);
    EXPECT_TRUE(font.HasCharacter(u'B'));
    // The dropped width of 3 is not taken as the widest; only the kept 0.5 counts.
    EXPECT_EQ(font.GetWidest(), 0.5f) << "a dropped record does not count";
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"(GUIFont::GUIFont): Dublicated character"});
}

TEST_F(GUIFontTest, UnitsAboveTheTableHaveNoGlyph) {
    // 0xF600 fits in 16 bits and has its glyph; 0x1F600 does not fit and must not alias it.
    GUIFont& font = *fonts_->LoadFont(0, nullptr, WriteFont("high", {GlyphRecord(0xF600, 0.5f)}));
    EXPECT_TRUE(font.HasCharacter(0xF600));
    EXPECT_FALSE(font.HasCharacter(0x1F600)) << "not the glyph of its low 16 bits";

    // Measured and drawn as a character without a glyph: a blank.
    font.SetSize(10.0f);
    Vector2 extent;
    // Measured at size 10 as a blank 10 wide and 10 high.
    ExpectVector({10.0f, 10.0f}, font.MeasureText(extent, L"\U0001F600", 0.0f, -1.0f));
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, L"\U0001F600");
    // A character without a glyph adds no quad to the batch.
    EXPECT_EQ(font.GetBatchCount(), 0u);
}

// ---- Measuring ----------------------------------------------------------------------

TEST_F(GUIFontTest, OneCharacterMeasuresSizeTimesWidthBySizeTimesHeightRatio) {
    // In the test font M is 0.8 wide and i is 0.25, as the measures below show.
    GUIFont& font = LoadTestFont(0, 20.0f);
    font.SetHeightRatio(1.5f);
    font.SetShiftRatio(3.0f);  // only the distance between characters
    Vector2 extent;
    ExpectVector({20.0f * 0.8f, 20.0f * 1.5f}, font.MeasureText(extent, L"M", 0.0f, -1.0f));
    // The shift ratio scales only M's advance, 0.8 x 3, and i adds its own 0.25 box: 20 x 2.65 =
    // 53 wide.
    ExpectVector({20.0f * (0.8f * 3.0f + 0.25f), 30.0f}, font.MeasureText(extent, L"Mi", 0.0f, -1.0f));
}

TEST_F(GUIFontTest, EmptyTextMeasuresNothingAndBlanksTheirAdvances) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    font.SetSpaceSize(0.3f);
    // The extent starts at (5, 5) to show an empty text sets it to zero rather than keeping it.
    Vector2 extent(5, 5);
    ExpectVector({0.0f, 0.0f}, font.MeasureText(extent, L"", 0.0f, -1.0f));
    // Two blank boxes of 3 side by side, as high as the size.
    ExpectVector({6.0f, 10.0f}, font.MeasureText(extent, L"  ", 0.0f, -1.0f));
}

TEST_F(GUIFontTest, AnExplicitSizeAdvancesThePenWhileBoxesKeepTheFontSize) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    Vector2 extent;
    // Boxes 0..10 and 20..30, both 10 high.
    ExpectVector({30.0f, 10.0f}, font.MeasureText(extent, L"AA", 0.0f, 20.0f));
}

// A quarter turn stacks the two 10-unit boxes into one 10 wide and 20 high.
TEST_F(GUIFontTest, TurnedTextMeasuresItsTurnedBoxes) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    Vector2 extent;
    ExpectVector({10.0f, 20.0f}, font.MeasureText(extent, L"AA", std::numbers::pi_v<float> / 2, -1.0f));
}

// The widest glyph is 1 at size 10, so every cell is 10 units.
TEST_F(GUIFontTest, MonospaceAdvancesByTheWidestCell) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    font.SetMonospace(true);
    Vector2 extent;
    // Cells of 10; the last box is the glyph's own width from the pen.
    ExpectVector({20.0f + 10.0f, 10.0f}, font.MeasureText(extent, L"iiA", 0.0f, -1.0f));
}

// ---- The batch ----------------------------------------------------------------------

TEST_F(GUIFontTest, ACharacterBecomesATexturedColouredQuad) {
    const FontFileWriter::Record a = PlacedA();
    GUIFont& font = *fonts_->LoadFont(0, nullptr, WriteFont("quad", {a}));
    font.SetSize(20.0f);
    // At size 20 the half-size-wide A is 10 wide and 20 high, with y growing upwards from 200.
    font.AddText({100, 200}, 0.0f, {1, 0, 0, 1}, L"A");

    ASSERT_EQ(font.GetBatchCount(), 1u);
    EXPECT_EQ(DrawnIndices(font), 6u);
    // Top-left, bottom-left, top-right, bottom-right.
    const Vector2 positions[4] = {{100, 220}, {100, 200}, {110, 220}, {110, 200}};
    // u runs from 0.25 to 0.25 + 0.125, and the top vertices take v + h = 0.5625.
    const float uv[4][2] = {{0.25f, 0.5625f}, {0.25f, 0.5f}, {0.375f, 0.5625f}, {0.375f, 0.5f}};
    for (std::uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectVector(positions[i], BatchPosition(font, i));
        EXPECT_EQ(BatchVertex(font, i).position[2], 0.0f);
        EXPECT_EQ(BatchVertex(font, i).normal[2], 1.0f);
        EXPECT_FLOAT_EQ(BatchVertex(font, i).u, uv[i][0]);
        EXPECT_FLOAT_EQ(BatchVertex(font, i).v, uv[i][1]);
        // Red {1, 0, 0, 1} packed as 0xFFFF0000, with the alpha in the top byte.
        EXPECT_EQ(BatchVertex(font, i).colour, 0xFFFF0000u);
    }
    const Vantor::IndexBuffer& indices = *font.GetModel()->GetIndexBuffer();
    const auto* stored = reinterpret_cast<const std::uint16_t*>(indices.GetData());
    // The index buffer already holds the pattern of the next quad, two triangles over vertices 4
    // to 7, though only six indices are drawn.
    EXPECT_EQ(std::vector<std::uint16_t>(stored + 6, stored + 12), (std::vector<std::uint16_t>{4, 5, 6, 6, 5, 7}));
}

TEST_F(GUIFontTest, BlanksAndUnknownCharactersAdvanceWithoutAQuad) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    font.SetSpaceSize(0.5f);
    font.SetShiftRatio(2.0f);
    // The A advances 2 x 10 x 1 = 20; the blank, the unknown Z and the line feed 5 each, so the L
    // starts at 35.
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, L"A Z\nL");
    // A advances 2 x 10 x 1, the blank, the unknown Z and the line feed 5 each.
    ASSERT_EQ(font.GetBatchCount(), 2u);
    // Vertex 5 is the L's bottom-left corner, the second vertex of the second quad.
    ExpectVector({35.0f, 0.0f}, BatchPosition(font, 5));
}

TEST_F(GUIFontTest, MonospaceCentresEachCharacterInItsCell) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    font.SetMonospace(true);
    // At size 10 the i is 2.5 wide; (10 - 2.5) / 2 = 3.75 centres it in its cell.
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, L"iZA");
    ASSERT_EQ(font.GetBatchCount(), 2u);
    // The i of 2.5 centred in the cell of 10; the unknown Z takes a whole cell.
    ExpectVector({3.75f, 0.0f}, BatchPosition(font, 1));
    ExpectVector({6.25f, 0.0f}, BatchPosition(font, 3));
    // The Z fills the cell from 10 to 20, so the A's quad starts at 20.
    ExpectVector({20.0f, 0.0f}, BatchPosition(font, 5));
}

TEST_F(GUIFontTest, TextTurnedByAQuarterRunsUpwards) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    font.AddText({100, 100}, std::numbers::pi_v<float> / 2, {1, 1, 1, 1}, L"AL");
    ASSERT_EQ(font.GetBatchCount(), 2u);
    ExpectVector({90.0f, 100.0f}, BatchPosition(font, 0));   // top-left: up is -x
    ExpectVector({100.0f, 110.0f}, BatchPosition(font, 5));  // the L starts one A further up
}

TEST_F(GUIFontTest, The1025thCharacterOfAFrameIsDroppedAndLogged) {
    GUIFont& font = LoadTestFont(0, 1.0f);
    // One character more than the batch holds.
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, std::wstring(GUIFont::kBatchCapacity + 1, L'A'));
    EXPECT_EQ(font.GetBatchCount(), GUIFont::kBatchCapacity);
    EXPECT_EQ(DrawnIndices(font), GUIFont::kBatchCapacity * 6);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Font: characters buffer is overflowed"});

    // The next frame starts at the first character again.
    font.EndBatch();
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, L"AA");
    EXPECT_EQ(font.GetBatchCount(), 2u);
    EXPECT_EQ(DrawnIndices(font), 12u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(GUIFontTest, FramesThatKeepOverflowingLogOneLine) {
    GUIFont& font = LoadTestFont(0, 1.0f);
    const std::wstring tooLong(GUIFont::kBatchCapacity + 500, L'A');
    // A console full of text overflows every frame it is drawn: one line, not one per
    // dropped character and frame.
    for (int frame = 0; frame < 3; ++frame) {
        font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, tooLong);
        font.AddCharacter({0, 0}, 0.0f, {1, 1, 1, 1}, L'A');
        EXPECT_EQ(font.GetBatchCount(), GUIFont::kBatchCapacity);
        font.EndBatch();
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Font: characters buffer is overflowed"});

    // Once a frame fits, the next overflow is news again.
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, L"AA");
    font.EndBatch();
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, tooLong);
    font.EndBatch();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Font: characters buffer is overflowed"});
}

TEST_F(GUIFontTest, TheBatchIsLockedOnceAndKeptUntilAnEmptyFrame) {
    GUIFont& font = LoadTestFont(0, 1.0f);
    const Vantor::VertexBuffer& vertices = *font.GetModel()->GetVertexBuffer();
    font.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, L"AM");
    // The first character of a frame locks the vertex buffer; EndBatch unlocks it.
    EXPECT_TRUE(vertices.IsLocked());
    font.EndBatch();
    EXPECT_FALSE(vertices.IsLocked());
    EXPECT_EQ(DrawnIndices(font), 12u) << "the closed batch still draws";
    font.EndBatch();
    // An EndBatch with no text since the last one leaves nothing to draw.
    EXPECT_EQ(DrawnIndices(font), 0u) << "a frame without text draws nothing";
}

TEST_F(GUIFontTest, TheBatchModelIsRegisteredAtDepthMinus9) {
    const std::uint32_t before = Models().GetModelCount();
    // Loading a font adds exactly one model, its batch model, and unloading removes it.
    GUIFont& font = LoadTestFont();
    EXPECT_EQ(Models().GetModelCount(), before + 1);
    EXPECT_EQ(font.GetModel()->GetFlags(), GUIFont::kBatchModelFlags);
    EXPECT_EQ(font.GetDepth(), -9.0f);
    EXPECT_EQ(font.GetModel()->GetCamera(), camera_);
    fonts_->UnloadFont(0);
    EXPECT_EQ(Models().GetModelCount(), before);
}

TEST_F(GUIFontTest, AnInstanceSharesTheGlyphsAndTakesTheSourceMeasuresWhenDrawing) {
    GUIFont& font = LoadTestFont(0, 10.0f);
    font.SetMonospace(true);
    // The copy is an instance: it points at its source, shares the same glyph records and has a
    // model of its own.
    GUIFont instance(font);
    EXPECT_EQ(instance.GetSource(), &font);
    EXPECT_EQ(instance.FindGlyph(u'A'), font.FindGlyph(u'A'));
    EXPECT_TRUE(instance.IsMonospace());
    // The widest advance of the test font is 1, the width of A.
    EXPECT_EQ(instance.GetWidest(), 1.0f);
    EXPECT_NE(instance.GetModel(), font.GetModel());

    font.SetMonospace(false);
    font.SetSize(20.0f);
    instance.AddText({0, 0}, 0.0f, {1, 1, 1, 1}, L"A");
    EXPECT_EQ(instance.GetSize(), 20.0f);
    // Drawn at the source's new size of 20, the A's top-right vertex lands at (20, 20).
    ExpectVector({20.0f, 20.0f}, BatchPosition(instance, 2));
}

}  // namespace
}  // namespace guitest
