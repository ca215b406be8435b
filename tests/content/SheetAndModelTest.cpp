/*
 * Tests for the content builders, checked through the engine's own readers. Animation frames are
 * packed into power-of-two sheets whose material selects one cell per frame, and model shapes
 * (whole quads, parts of quads, keyed paths, progress bars and turned-over copies) are built. Each
 * model goes through ReadBack: it is built by ModelFileWriter, written into the test data folder,
 * then read by ModelFileReader, so the assertions test what the engine loads. The sheet test
 * writes both a PNG and a material, reads the material with ShaderFileReader, loads the sheet it
 * names and samples each frame's cell centre. Bad input is expected to throw Vantor::Error, and
 * some tests also require that nothing was logged as a problem.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/MaterialPresets.h"
#include "content/ModelShapes.h"
#include "content/PictureEncoder.h"
#include "content/SheetBuilder.h"
#include "engine/kernel/Error.h"
#include "engine/kernel/FileManager.h"
#include "engine/render/Image.h"
#include "engine/render/ModelFileReader.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderFileReader.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using Content::ModelShapes;
using Content::Picture;
using Content::SheetBuilder;

// A square picture whose pixels all carry the given red and green and an alpha of 255; tests tell
// frames and cells apart by byte 0, the red.
Picture Solid(int size, std::uint8_t red, std::uint8_t green) {
    Picture picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = red;
            p[1] = green;
            p[3] = 255;
        }
    return picture;
}

TEST(SheetBuilder, GridsArePowersOfTwoThatHoldTheFrames) {
    struct Case {
        int frames, columns, rows;
    };
    // Each grid has power-of-two sides and at least as many cells as frames: 5 frames take 4 x 2 =
    // 8 cells, and 49 take 8 x 8 = 64.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{4, 2, 2}, Case{5, 4, 2}, Case{8, 4, 2}, Case{49, 8, 8}}) {
        const SheetBuilder::Grid grid = SheetBuilder::GridFor(c.frames);
        EXPECT_EQ(c.columns, grid.columns) << c.frames;
        EXPECT_EQ(c.rows, grid.rows) << c.frames;
    }
    // The fixed button sheet has four cells and the check box sheet eight.
    EXPECT_EQ(4, SheetBuilder::kButton.columns * SheetBuilder::kButton.rows);
    EXPECT_EQ(8, SheetBuilder::kCheckBox.columns * SheetBuilder::kCheckBox.rows);
}

TEST(SheetBuilder, NumberedNamesCarryAsManyDigitsAsTheLastFrame) {
    // The digit count comes from the last index, frames - 1. With 12 frames the last is 11, so
    // frame 0 is padded to "00"; with 1 frame the last is 0, so one digit.
    EXPECT_EQ("ui\\anim00", SheetBuilder::NumberedName("ui\\anim", 0, 12));
    EXPECT_EQ("ui\\anim11", SheetBuilder::NumberedName("ui\\anim", 11, 12));
    EXPECT_EQ("ui\\anim0", SheetBuilder::NumberedName("ui\\anim", 0, 1));
}

TEST(SheetBuilder, FramesOfOtherSizesOrTooManyFramesAreRefused) {
    // The first call mixes a 4-pixel and an 8-pixel frame; the second gives three frames to a 2 x
    // 1 grid of two cells.
    EXPECT_THROW(SheetBuilder::Pack({Solid(4, 0, 0), Solid(8, 0, 0)}, {2, 1}), Vantor::Error);
    EXPECT_THROW(SheetBuilder::Pack({Solid(4, 0, 0), Solid(4, 0, 0), Solid(4, 0, 0)}, {2, 1}), Vantor::Error);
}

// Frame f's colour has red 40 f: the cell the engine's texture matrix selects for frame
// f (frame 0 in the top row, at the highest v) must hold it.
TEST(SheetBuilder, EachFramesCellIsTheOneItsMaterialSelects) {
    constexpr int kFrames = 6, kCell = 8;
    std::vector<Picture> frames;
    // Red is 40 f, so the six frames run from 0 to 200 and all fit in a byte.
    for (int f = 0; f < kFrames; ++f) frames.push_back(Solid(kCell, static_cast<std::uint8_t>(40 * f), 200));
    const SheetBuilder::Grid grid = SheetBuilder::GridFor(kFrames);
    contenttest::WriteData("sheet/anim.png", Content::PictureEncoder::Png(SheetBuilder::Pack(frames, grid)));
    const std::wstring material = contenttest::WriteData(
        "sheet/anim.srf", Content::ShaderFileWriter::Build(
                              Content::MaterialPresets::Grid("sheet\\anim", grid.columns, grid.rows, kFrames, 10.0f)));

    Vantor::ShaderDescriptor descriptor;
    Vantor::ShaderFileReader::Read(material, descriptor);
    ASSERT_EQ(1u, descriptor.GetStageCount());
    const Vantor::ShaderStage& stage = descriptor.GetStage(0);
    EXPECT_EQ(kFrames, stage.frames);
    std::vector<std::wstring> files;
    descriptor.GetStageTextureFiles(0, files);
    // The test expects two texture files for the stage and samples only the first, the packed
    // sheet.
    ASSERT_EQ(2u, files.size());
    Vantor::Image sheet;
    ASSERT_TRUE(sheet.Load(files[0], true));

    for (int f = 0; f < kFrames; ++f) {
        const int column = f % stage.columns;
        // Row 0 is the bottom row, so frame 0 sits in the top row. With 4 columns and 2 rows,
        // frame 5 lands in column 1 and row 2 - 1 - 1 = 0, the bottom.
        const int row = stage.rows - 1 - f / stage.columns;
        // The centre of the cell in texture space; the engine's rows run bottom first.
        const double u = (column + 0.5) / stage.columns, v = (row + 0.5) / stage.rows;
        const auto x = static_cast<std::uint32_t>(u * sheet.GetWidth());
        // v maps straight onto image row y, so the check holds only if the loaded image's row 0
        // lies at v = 0.
        const auto y = static_cast<std::uint32_t>(v * sheet.GetHeight());
        // Byte offset is row times row pitch plus column times bytes per pixel; pixel[0] is
        // compared with the frame's red.
        const std::uint8_t* pixel = sheet.GetPixels() + y * sheet.GetRowBytes() + x * (sheet.GetBits() / 8);
        EXPECT_EQ(40 * f, pixel[0]) << "frame " << f;
    }
    EXPECT_TRUE(contenttest::TakeLoggedProblems().empty());
}

// The second reader argument is passed as 0 for every model read here.
Vantor::ModelFileContents ReadBack(const std::string& file, const Content::ModelFileWriter::Model& model) {
    const std::wstring path = contenttest::WriteData(file, Content::ModelFileWriter::Build(model));
    Vantor::ModelFileContents contents;
    Vantor::ModelFileReader::Read(path, 0, contents);
    return contents;
}

TEST(ModelShapes, APathsBoxesFollowItsKeys) {
    const Vantor::ModelFileContents contents =
        ReadBack("models/path.mdl", ModelShapes::Path(20, 10, {{0, 100, 50, 1}, {4, 0, 0, 2}, {6, 0, 0, 1}}, 30.0f));
    ASSERT_EQ(7u, contents.frameCount);
    EXPECT_EQ(Vantor::ModelVertexLayout::kKeyFrames, contents.layout);
    EXPECT_FLOAT_EQ(30.0f, contents.speed);
    ASSERT_EQ(7u, contents.boxes.size());
    struct Expected {
        float x, y, scale;
    };
    const Expected expected[] = {{100, 50, 1}, {75, 37.5f, 1.25f}, {50, 25, 1.5f}, {25, 12.5f, 1.75f},
                                 {0, 0, 2},    {0, 0, 1.5f},       {0, 0, 1}};
    for (std::size_t f = 0; f < 7; ++f) {
        SCOPED_TRACE(f);
        const Vantor::BoundingBox& box = contents.boxes[f];
        EXPECT_FLOAT_EQ(expected[f].x, (box.localMin.x + box.localMax.x) / 2);
        EXPECT_FLOAT_EQ(expected[f].y, (box.localMin.y + box.localMax.y) / 2);
        // Box size is the base size times the scale, so frame 4 is 40 x 20.
        EXPECT_FLOAT_EQ(20 * expected[f].scale, box.localMax.x - box.localMin.x);
        EXPECT_FLOAT_EQ(10 * expected[f].scale, box.localMax.y - box.localMin.y);
    }
    // Frame-major records: frame 4's first corner is the box's bottom left.
    EXPECT_FLOAT_EQ(-20.0f, contents.vertices[4 * 4].position[0]);
    EXPECT_FLOAT_EQ(-10.0f, contents.vertices[4 * 4].position[1]);
}

// The part of a quad shows its picture where the whole quad would: every corner carries
// the texture coordinates the whole quad has at that place, and the box is the part's.
TEST(ModelShapes, APartOfAQuadKeepsTheWholeQuadsTextureCoordinates) {
    // The part covers x 60..340 and y 290..560. Its corners should get u 0.075 and 0.425, and v
    // about 0.483 and 0.933.
    const ModelShapes::Rect whole{0, 0, 800, 600}, part{60, 290, 280, 270};
    const Vantor::ModelFileContents contents = ReadBack("models/part.mdl", ModelShapes::QuadPart(whole, part));
    ASSERT_EQ(4u, contents.vertices.size());
    for (const Vantor::Vertex& vertex : contents.vertices) {
        SCOPED_TRACE(testing::Message() << vertex.position[0] << ", " << vertex.position[1]);
        EXPECT_TRUE(vertex.position[0] == part.x || vertex.position[0] == part.x + part.width);
        EXPECT_TRUE(vertex.position[1] == part.y || vertex.position[1] == part.y + part.height);
        EXPECT_FLOAT_EQ((vertex.position[0] - whole.x) / whole.width, vertex.u);
        EXPECT_FLOAT_EQ((vertex.position[1] - whole.y) / whole.height, vertex.v);
    }
    ASSERT_EQ(1u, contents.boxes.size());
    EXPECT_FLOAT_EQ(part.x, contents.boxes[0].localMin.x);
    EXPECT_FLOAT_EQ(part.y + part.height, contents.boxes[0].localMax.y);
}

// Art drawn in part of its picture: the quad, and a path on every frame, show just that part.
TEST(ModelShapes, QuadsAndPathsShowTheTexturePartTheyAreGiven) {
    // Texture coordinates span only 0..0.75 in u and 0..0.5 in v, so a corner at the box's minimum
    // gets 0 and any other corner gets the rectangle's far edge.
    const ModelShapes::Rect texture{0, 0, 0.75f, 0.5f};
    const ModelShapes::Model models[] = {ModelShapes::Quad({10, 20, 40, 30}, texture),
                                         ModelShapes::Path(40, 30, {{0, 0, 0, 0.5f}, {2, 0, 0, 1}}, 10, texture)};
    for (const ModelShapes::Model& model : models) {
        const Vantor::ModelFileContents contents = ReadBack("models/part.mdl", model);
        for (std::size_t i = 0; i < contents.vertices.size(); ++i) {
            SCOPED_TRACE(i);
            const Vantor::Vertex& vertex = contents.vertices[i];
            // i / 4 picks the box of the vertex's own frame, since each frame has four vertices.
            const Vantor::BoundingBox& box = contents.boxes[i / 4];
            EXPECT_FLOAT_EQ(vertex.position[0] == box.localMin.x ? 0.0f : 0.75f, vertex.u);
            EXPECT_FLOAT_EQ(vertex.position[1] == box.localMin.y ? 0.0f : 0.5f, vertex.v);
        }
    }
}

TEST(ModelShapes, PathsWithoutAStartOrOutOfOrderAreRefused) {
    // Refused cases: no keys at all, a first key that is not at frame 0, and two keys on frame 3,
    // where frames do not strictly rise.
    EXPECT_THROW(ModelShapes::Path(1, 1, {}, 1), Vantor::Error);
    EXPECT_THROW(ModelShapes::Path(1, 1, {{2, 0, 0, 1}}, 1), Vantor::Error);
    EXPECT_THROW(ModelShapes::Path(1, 1, {{0, 0, 0, 1}, {3, 0, 0, 1}, {3, 1, 0, 1}}, 1), Vantor::Error);
}

TEST(ModelShapes, AProgressBarUncoversItsPictureFrameByFrame) {
    const Vantor::ModelFileContents contents = ReadBack("models/bar.mdl", ModelShapes::ProgressBar({10, 20, 200, 16}, 5));
    ASSERT_EQ(5u, contents.frameCount);
    for (std::size_t f = 0; f < 5; ++f) {
        // The five frames show 0, 1/4, 1/2, 3/4 and all of the bar. At frame 2, for example, the
        // right edge is at 10 + 100 = 110 and u is 0.5.
        const float share = f / 4.0f;
        EXPECT_FLOAT_EQ(10 + 200 * share, contents.boxes[f].localMax.x);
        EXPECT_FLOAT_EQ(10.0f, contents.boxes[f].localMin.x);
        // The right edge's texture coordinate matches the share shown.
        EXPECT_FLOAT_EQ(share, contents.vertices[f * 4 + 1].u);
    }
}

// Twice the signed area each triangle of the model's last frame covers on screen (GUI
// units, y up): positive turns counter-clockwise.
std::vector<float> Turns(const Vantor::ModelFileContents& contents) {
    std::vector<float> turns;
    // All frames share one index list, so the last frame's vertices start at the total minus one
    // frame's count; a 5-frame bar with 20 vertices starts at 16.
    const std::size_t lastFrame = contents.vertices.size() - contents.vertices.size() / contents.frameCount;
    const auto at = [&](std::size_t slot) { return contents.vertices[lastFrame + contents.indices[slot]].position; };
    for (std::size_t first = 0; first + 2 < contents.indices.size(); first += 3) {
        const float* a = at(first);
        const float* b = at(first + 1);
        const float* c = at(first + 2);
        // The cross product of ab and ac; with y up it is positive when a, b, c run
        // counter-clockwise.
        turns.push_back((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
    }
    return turns;
}

// Every triangle turns clockwise on screen, as Direct3D's front faces do, so culling of
// counter-clockwise triangles keeps it; a model turned over turns the other way.
TEST(ModelShapes, QuadsTurnClockwiseAndTurnedOverCounterClockwise) {
    const ModelShapes::Model models[] = {ModelShapes::Quad({10, 20, 40, 30}),
                                         ModelShapes::Path(40, 30, {{0, 0, 0, 0.5f}, {2, 0, 0, 1}}, 10),
                                         ModelShapes::ProgressBar({10, 20, 200, 16}, 5)};
    for (const ModelShapes::Model& model : models)
        for (const bool turnedOver : {false, true}) {
            const Vantor::ModelFileContents contents =
                ReadBack("models/turns.mdl", turnedOver ? ModelShapes::TurnedOver(model) : model);
            const std::vector<float> turns = Turns(contents);
            // Every shape here is one quad per frame, drawn as two triangles.
            ASSERT_EQ(2u, turns.size());
            for (const float turn : turns) EXPECT_EQ(turnedOver, turn > 0) << turn;
        }
}

TEST(ModelShapes, AQuadInGuiUnitsHasItsPictureUpright) {
    const Vantor::ModelFileContents contents = ReadBack("models/quad.mdl", ModelShapes::Quad({0, 0, 800, 600}));
    // A plain quad is read back with the static layout, not the key-frame layout that paths use.
    EXPECT_EQ(Vantor::ModelVertexLayout::kStatic, contents.layout);
    ASSERT_EQ(4u, contents.vertices.size());
    // The top edge (y = 600) has v = 1, which is the picture's top row.
    EXPECT_FLOAT_EQ(600.0f, contents.vertices[2].position[1]);
    EXPECT_FLOAT_EQ(1.0f, contents.vertices[2].v);
    EXPECT_FLOAT_EQ(800.0f, contents.boxes[0].localMax.x);
    // Reading the model must not have logged any problem.
    EXPECT_TRUE(contenttest::TakeLoggedProblems().empty());
}

}  // namespace
