// Flat art that a later opaque quad covers whole is left out of the draw pass; whatever
// could still show through or around the quad, or past its culled triangles, is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/kernel/Matrix4.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraManager.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/VertexBuffer.h"
#include "platform/FailureInjection.h"
#include "tests/engine/render/ModelTestSupport.h"
#include "tests/engine/render/PictureFixtures.h"

namespace modeltest {
namespace {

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

// Pictures for art and covers, and quads of them.
class CoverTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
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

// Art a cover hides only in part is drawn whole, as its own triangles: cut into others
// it would be sampled a little differently where it shows.
TEST_F(CoverTest, ArtPartlyUnderACoverIsDrawnAsItsOwnTriangles) {
    Vantor::Camera* camera = Cameras().CreateCamera(Vantor::Camera::kOrthographic);
    camera->width = 4;
    camera->height = 4;
    const Vantor::ShaderDescriptor art(true, false, "pictures\\opaque", true);
    const Vantor::ShaderDescriptor cover(false, false, "pictures\\opaque", true);
    Model* behind = Quad(art, 1, 1, 5.0f, 0, camera);
    // Over the art's left three quarters.
    Model* front = Quad(cover, 0, 1, 1.0f, ModelFlags::kVertexColours, camera);
    front->SetWorldMatrix(Vantor::Matrix4::Scale({1.75f, 2.5f, 1}));
    RenderFrame();
    platform::seam::ClearDeviceCalls();
    RenderFrame();
    EXPECT_FALSE(IsLeftOut(behind));
    const std::vector<platform::seam::DeviceCall> draws = Draws();
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ((std::vector<WORD>{0, 1, 2, 2, 3, 0}), draws[0].indices);
    EXPECT_EQ(4u * sizeof(Vantor::Vertex), draws[0].vertices.size());
    Models().ReleaseModel(behind);
    Models().ReleaseModel(front);
    Cameras().DeleteCamera(camera);
}

}  // namespace
}  // namespace modeltest
