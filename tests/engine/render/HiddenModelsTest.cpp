// Flat art that a later opaque quad covers whole is left out of the draw pass; whatever
// could still show through or around the quad, or past its culled triangles, is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/kernel/Matrix4.h"
#include "engine/render/Camera.h"
#include "engine/render/HiddenModels.h"
#include "engine/render/CameraManager.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/VertexBuffer.h"
#include "platform/FailureInjection.h"
#include "tests/engine/render/ModelTestSupport.h"
#include "tests/engine/render/PictureFixtures.h"

namespace modeltest {
namespace {

using Vantor::HiddenModels;

struct CoverCase {
    const char* name;
    const char* picture;       // "opaque", "holed" or "framed"
    bool blending;
    float coverAlpha;          // of the cover's vertices
    float coverSize;           // from (0, 0); the art behind lies from (1, 1) to (2, 2)
    bool coverDrawnFirst;
    bool perspective;
    bool artHidden;
};

// Pictures for art and covers, and quads of them. Every frame is drawn whole, so that
// each shows what the pass draws.
class CoverTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        platform::seam::RepaintChangedOnly(false);
        // Two by two texels: all opaque, or one of them see-through.
        rendertest::PngPicture opaque{2, 2, 2, 8, {std::string(6, '\x80'), std::string(6, '\x80')}, {}, {}, false};
        rendertest::PngPicture holed{2, 2, 6, 8, {std::string(8, '\x80'), std::string(7, '\x80') + '\x7F'}, {}, {}, false};
        // Eight by eight, see-through in its outer ring of texels.
        rendertest::PngPicture framed{8, 8, 6, 8, {}, {}, {}, false};
        for (int y = 0; y < 8; ++y) {
            std::string row;
            for (int x = 0; x < 8; ++x) row += std::string(3, '\x80') + (x % 7 == 0 || y % 7 == 0 ? '\0' : '\xFF');
            framed.rows.push_back(row);
        }
        for (const auto& [name, picture] :
             {std::pair{"opaque", opaque}, std::pair{"holed", holed}, std::pair{"framed", framed}}) {
            const std::string png = rendertest::PngFile(picture);
            WriteBytes(L"pictures\\" + std::wstring(name, name + std::char_traits<char>::length(name)) + L".png",
                       ModelFileWriter::Bytes(png.begin(), png.end()));
        }
    }

    // Whether the last pass left the model out of its second list's draws.
    bool IsLeftOut(const Model* model) {
        const std::vector<Model*>& list = Models().GetSecondList();
        const auto at = std::find(list.begin(), list.end(), model);
        return at != list.end() && Models().GetHiddenModels().IsHidden(std::size_t(at - list.begin()));
    }

    // A quad of the picture at depth `depth` (drawn farther first), scaled from (x, y).
    Model* Quad(const Vantor::ShaderDescriptor& material, float x, float size, float depth, std::uint32_t flags,
                Vantor::Camera* camera) {
        Model* quad = MakeQuad(Models(), 0, 0, -5, flags | ModelFlags::kFixedDepth, &material);
        quad->SetWorldMatrix(Vantor::Matrix4::Translation({x, x, 0}) * Vantor::Matrix4::Scale({size, size, 1}));
        quad->SetCamera(camera);
        quad->SetDepth(depth);
        return quad;
    }
};

class HiddenModelsTest : public CoverTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(HiddenModelsTest, ArtUnderAnOpaqueQuadIsNotDrawn) {
    const CoverCase& c = GetParam();
    Vantor::Camera* camera =
        Cameras().CreateCamera(c.perspective ? Vantor::Camera::kPerspective : Vantor::Camera::kOrthographic);
    const Vantor::ShaderDescriptor art(true, false, "pictures\\opaque", true);
    const Vantor::ShaderDescriptor cover(c.blending, false, std::string("pictures\\") + c.picture, true);
    Model* behind = Quad(art, 1, 1, c.coverDrawnFirst ? 1.0f : 5.0f, 0, camera);
    Model* front = Quad(cover, 0, c.coverSize, c.coverDrawnFirst ? 5.0f : 1.0f, ModelFlags::kVertexColours, camera);
    front->SetAlpha(c.coverAlpha);
    // The first pass uploads the pictures; the second knows whether the cover's is opaque.
    RenderFrame();
    platform::seam::ClearDeviceCalls();
    RenderFrame();
    EXPECT_FALSE(IsLeftOut(front));
    EXPECT_EQ(c.artHidden, IsLeftOut(behind));
    EXPECT_EQ(c.artHidden ? 1u : 2u, Draws().size());
    Models().ReleaseModel(behind);
    Models().ReleaseModel(front);
    Cameras().DeleteCamera(camera);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, HiddenModelsTest,
    ::testing::Values(CoverCase{"Unblended", "opaque", false, 1, 4, false, false, true},
                      CoverCase{"BlendedOpaquePicture", "opaque", true, 1, 4, false, false, true},
                      CoverCase{"UnblendedHoledPicture", "holed", false, 1, 4, false, false, true},
                      CoverCase{"BlendedHoledPicture", "holed", true, 1, 4, false, false, false},
                      CoverCase{"BlendedHalfTransparent", "opaque", true, 0.5f, 4, false, false, false},
                      CoverCase{"UnderTheOpaqueMiddleOfAPicture", "framed", true, 1, 3.6f, false, false, true},
                      CoverCase{"UnderTheSeeThroughRimOfAPicture", "framed", true, 1, 2.2f, false, false, false},
                      CoverCase{"CoversOnlyPart", "opaque", false, 1, 1.5f, false, false, false},
                      CoverCase{"DrawnBeforeTheArt", "opaque", false, 1, 4, true, false, false},
                      CoverCase{"UnderAPerspectiveCamera", "opaque", false, 1, 4, false, true, false}),
    [](const auto& info) { return info.param.name; });

// A cover counts only where the device draws both its triangles: culling drops those
// that turn the way it names, as they turn on screen.
enum class Turning { kCounterClockwise, kClockwise, kApart };

struct CullCase {
    const char* name;
    std::uint32_t coverFlags;  // its cull bits
    Turning turning;           // of its triangles, as the world has them
    bool strip;                // drawn as a strip (as the GUI's own quads are), else a list
    bool mirrored;             // placed by a world matrix that turns x round
    bool artHidden;
};

// Two triangles over the unit square of a quad made by MakeQuad, turning as asked.
void TurnTriangles(Model& quad, Turning turning) {
    static const std::int32_t kCounterClockwise[6] = {0, 1, 2, 2, 3, 0};
    static const std::int32_t kClockwise[6] = {0, 2, 1, 0, 3, 2};
    static const std::int32_t kApart[6] = {0, 1, 2, 0, 3, 2};
    quad.GetIndexBuffer()->SetIndices(0, 6,
                                      turning == Turning::kCounterClockwise ? kCounterClockwise
                                      : turning == Turning::kClockwise      ? kClockwise
                                                                            : kApart);
}

// The unit square as a strip: right bottom, right top, left bottom, left top turns
// counter-clockwise; right top, right bottom, left top, left bottom, clockwise.
Model* StripQuad(Vantor::ModelManager& models, Turning turning, const Vantor::ShaderDescriptor& material) {
    Model* quad = models.CreateModel(ModelFlags::kStatic | ModelFlags::kBoundsEachFrame | ModelFlags::kVisible |
                                         ModelFlags::kVertexColours | ModelFlags::kFixedDepth,
                                     4, 4, 1, &material, nullptr, false);
    const float counterClockwise[4][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
    Vantor::ColouredVertex* vertex = quad->GetVertexBuffer()->LockColoured(0, 4);
    for (int i = 0; i < 4; ++i) {
        const float* corner = counterClockwise[turning == Turning::kClockwise ? i ^ 1 : i];
        vertex[i].position[0] = corner[0];
        vertex[i].position[1] = corner[1];
        vertex[i].position[2] = -5;
        vertex[i].u = corner[0];
        vertex[i].v = corner[1];
    }
    quad->GetVertexBuffer()->Unlock();
    const std::int32_t indices[4] = {0, 1, 2, 3};
    quad->GetIndexBuffer()->SetIndices(0, 4, indices);
    return quad;
}

class CulledCoverTest : public CoverTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CulledCoverTest, ACoverHidesArtOnlyWhereCullingKeepsItsTriangles) {
    const CullCase& c = GetParam();
    Vantor::Camera* camera = Cameras().CreateCamera(Vantor::Camera::kOrthographic);
    const Vantor::ShaderDescriptor art(true, false, "pictures\\opaque", true);
    const Vantor::ShaderDescriptor cover(false, false, "pictures\\opaque", true);
    Model* behind = Quad(art, 1, 1, 5.0f, 0, camera);
    Model* front = c.strip ? StripQuad(Models(), c.turning, cover)
                           : Quad(cover, 0, 1, 1.0f, ModelFlags::kVertexColours, camera);
    if (!c.strip) TurnTriangles(*front, c.turning);
    front->SetCamera(camera);
    front->SetDepth(1.0f);
    front->SetFlags(c.coverFlags);
    front->SetWorldMatrix(c.mirrored ? Vantor::Matrix4::Translation({4, 0, 0}) * Vantor::Matrix4::Scale({-4, 4, 1})
                                     : Vantor::Matrix4::Scale({4, 4, 1}));
    RenderFrame();
    RenderFrame();
    EXPECT_FALSE(IsLeftOut(front));
    EXPECT_EQ(c.artHidden, IsLeftOut(behind));
    Models().ReleaseModel(behind);
    Models().ReleaseModel(front);
    Cameras().DeleteCamera(camera);
}

constexpr std::uint32_t kCullClockwise = ModelFlags::kCullClockwise;
constexpr std::uint32_t kCullCounterClockwise = ModelFlags::kCullCounterClockwise;

INSTANTIATE_TEST_SUITE_P(
    Culling, CulledCoverTest,
    ::testing::Values(
        CullCase{"NotCulled", 0, Turning::kCounterClockwise, false, false, true},
        CullCase{"ClockwiseUnderCounterClockwiseCulling", kCullCounterClockwise, Turning::kClockwise, false, false,
                 true},
        CullCase{"CounterClockwiseUnderCounterClockwiseCulling", kCullCounterClockwise, Turning::kCounterClockwise,
                 false, false, false},
        CullCase{"CounterClockwiseUnderClockwiseCulling", kCullClockwise, Turning::kCounterClockwise, false, false,
                 true},
        CullCase{"ClockwiseUnderClockwiseCulling", kCullClockwise, Turning::kClockwise, false, false, false},
        CullCase{"BothSidesInTwoPasses", ModelFlags::kTwoPasses, Turning::kClockwise, false, false, true},
        CullCase{"MirroredByItsPlacingUnderClockwiseCulling", kCullClockwise, Turning::kCounterClockwise, false, true,
                 false},
        CullCase{"MirroredByItsPlacingUnderCounterClockwiseCulling", kCullCounterClockwise,
                 Turning::kCounterClockwise, false, true, true},
        CullCase{"TrianglesTurningApartUnderCulling", kCullClockwise, Turning::kApart, false, false, false},
        CullCase{"TrianglesTurningApartNotCulled", 0, Turning::kApart, false, false, true},
        CullCase{"StripUnderCounterClockwiseCulling", kCullCounterClockwise, Turning::kCounterClockwise, true, false,
                 false},
        CullCase{"StripUnderClockwiseCulling", kCullClockwise, Turning::kCounterClockwise, true, false, true},
        CullCase{"ClockwiseStripUnderCounterClockwiseCulling", kCullCounterClockwise, Turning::kClockwise, true,
                 false, true}),
    [](const auto& info) { return info.param.name; });

// Art a cover hides in part is drawn as its own triangles, clipped to the pixels round
// those the cover surely paints over (pixel centres on whole numbers, as the device has
// them, inside the cover's edges by a margin): in bands whole across above and below the
// cover, then beside it, or whole down beside it, then above and below it, whichever
// leaves out more, each band starting on the grid of 64 pixels or where the art may
// start to reach. One unit is a pixel here; pixel rows count down from the top.
struct ClipCase {
    const char* name;
    HiddenModels::Rect art;
    HiddenModels::Rect cover;
    std::vector<RECT> shown;  // none: drawn whole
    bool artHidden;
};

class ClippedArtTest : public CoverTest, public ::testing::WithParamInterface<ClipCase> {
protected:
    // A quad of the picture over the rect of the world.
    Model* QuadOver(const Vantor::ShaderDescriptor& material, const HiddenModels::Rect& rect, float depth,
                    Vantor::Camera* camera) {
        Model* quad = Quad(material, 0, 1, depth, 0, camera);
        quad->SetWorldMatrix(Vantor::Matrix4::Translation({rect.left, rect.bottom, 0}) *
                             Vantor::Matrix4::Scale({rect.right - rect.left, rect.top - rect.bottom, 1}));
        return quad;
    }
};

TEST_P(ClippedArtTest, ArtIsDrawnAsItsOwnTrianglesInThePixelsRoundTheCover) {
    const ClipCase& c = GetParam();
    Vantor::Camera* camera = Cameras().CreateCamera(Vantor::Camera::kOrthographic);
    camera->width = 800;
    camera->height = 600;
    const Vantor::ShaderDescriptor art(true, false, "pictures\\opaque", true);
    const Vantor::ShaderDescriptor cover(false, false, "pictures\\opaque", true);
    Model* behind = QuadOver(art, c.art, 5.0f, camera);
    Model* front = QuadOver(cover, c.cover, 1.0f, camera);
    RenderFrame();
    platform::seam::ClearDeviceCalls();
    RenderFrame();
    EXPECT_EQ(c.artHidden, IsLeftOut(behind));
    const std::vector<platform::seam::DeviceCall> draws = Draws();
    const std::size_t artDraws = c.artHidden ? 0 : std::max<std::size_t>(c.shown.size(), 1);
    ASSERT_EQ(artDraws + 1, draws.size());
    std::vector<RECT> shown;
    for (std::size_t i = 0; i < artDraws; ++i) {
        // The whole quad's own triangles and vertices every time.
        EXPECT_EQ((std::vector<WORD>{0, 1, 2, 2, 3, 0}), draws[i].indices);
        EXPECT_EQ(4u * sizeof(Vantor::Vertex), draws[i].vertices.size());
        shown.insert(shown.end(), draws[i].rects.begin(), draws[i].rects.end());
    }
    const auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    ASSERT_EQ(c.shown.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(same(c.shown[i], shown[i])) << "band " << i << ": " << shown[i].left << ", " << shown[i].top
                                                << " to " << shown[i].right << ", " << shown[i].bottom;
    // The cover is drawn whole, and nothing after the clipped art is clipped.
    EXPECT_TRUE(draws.back().rects.empty());
    Models().ReleaseModel(behind);
    Models().ReleaseModel(front);
    Cameras().DeleteCamera(camera);
}

// The art reaches the pixels from 39 to 762 across and rows 28 to 571.
constexpr HiddenModels::Rect kArt{40.5f, 30.25f, 760.75f, 570.5f};

INSTANTIATE_TEST_SUITE_P(
    Clips, ClippedArtTest,
    ::testing::Values(
        // The cover paints pixels 101 to 700 across (centres from 100.425 to 700.475 lie
        // inside by an eighth) and rows 100 to 499 (its edges lie at rows 99.1 and 499.8);
        // whole down beside it, the art is left out of 128 to 639 and rows 100 to 447.
        ClipCase{"CoverOnFractionalPixelsInTheMiddle",
                 kArt,
                 {100.3f, 100.2f, 700.6f, 500.9f},
                 {{39, 28, 128, 572}, {640, 28, 763, 572}, {128, 28, 640, 100}, {128, 448, 640, 572}},
                 false},
        // Pixel 128's centre lies on the cover's left edge: not taken as painted over.
        ClipCase{"CoverWithAnEdgeOnPixelCentres", kArt, {128, 0, 800, 600}, {{39, 28, 129, 572}}, false},
        ClipCase{"CoverOverTheTopRight",
                 kArt,
                 {300.5f, 200.5f, 800, 600},
                 {{39, 384, 763, 572}, {39, 28, 301, 384}},
                 false},
        ClipCase{"CoverOverTooLittleOfTheArt", kArt, {0, 0, 100, 600}, {}, false},
        // Less than a quarter of the art, but more than an eighth of the screen.
        ClipCase{"ADialogOverTheScreen",
                 {0, 0, 800, 600},
                 {250, 200, 560, 460},
                 {{0, 0, 256, 600}, {512, 0, 800, 600}, {256, 0, 512, 141}, {256, 384, 512, 600}},
                 false},
        // Past the screen's left edge the art draws nothing: the cover's pixels take in all
        // it may reach, though not all of its box.
        ClipCase{"ArtPastTheScreenUnderACoverOfItsPixels", {-100, 150, 350, 450}, {-50, 100, 400, 500}, {}, true},
        // A cover from the screen's top edge paints its first row.
        ClipCase{"ArtPastTheScreenUnderACoverFromItsEdge", {100, 300, 700, 620}, {0, 0, 800, 600}, {}, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace modeltest
