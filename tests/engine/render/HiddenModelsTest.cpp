// Flat art that a later opaque quad covers whole is left out of the draw pass, and art
// it covers in part is drawn around it; whatever could still show through or around
// the quad is drawn.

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

struct PartCase {
    const char* name;
    const char* picture;  // of the cover: "opaque", "holed" or "framed" (an 8 x 8 picture see-through in its rim)
    bool blending;
    float coverAlpha;
    float coverLeft, coverBottom, coverSize;  // the art lies from (1, 1) to (2, 2)
    float turn;                               // of the art about the z axis, in radians
    bool otherCamera;
    std::uint32_t artFlags;
    float cameraWidth;  // the view's width in world units, 4 high
    int strips;         // the art's strips; 0 when it is drawn whole
};

// The triangles of a draw, by their corners' places and texture coordinates.
struct DrawnVertex {
    float x, y, u, v;
};
std::vector<std::array<DrawnVertex, 3>> Triangles(const platform::seam::DeviceCall& draw, std::size_t vertexSize) {
    std::vector<std::array<DrawnVertex, 3>> triangles;
    const auto vertex = [&](WORD index) {
        const BYTE* at = draw.vertices.data() + std::size_t{index} * vertexSize;
        float position[2], uv[2];
        std::memcpy(position, at, sizeof position);
        std::memcpy(uv, at + vertexSize - sizeof uv, sizeof uv);
        return DrawnVertex{position[0], position[1], uv[0], uv[1]};
    };
    for (std::size_t i = 0; i + 2 < draw.indices.size(); i += 3)
        triangles.push_back({vertex(draw.indices[i]), vertex(draw.indices[i + 1]), vertex(draw.indices[i + 2])});
    return triangles;
}

bool Inside(const std::array<DrawnVertex, 3>& t, float x, float y) {
    const auto side = [&](const DrawnVertex& a, const DrawnVertex& b) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
}

class PartlyHiddenModelsTest : public CoverTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(PartlyHiddenModelsTest, ArtPartlyUnderAnOpaqueQuadIsDrawnAroundIt) {
    const PartCase& c = GetParam();
    Vantor::Camera* camera = Cameras().CreateCamera(Vantor::Camera::kOrthographic);
    Vantor::Camera* other = Cameras().CreateCamera(Vantor::Camera::kOrthographic);
    for (Vantor::Camera* each : {camera, other}) {
        each->width = c.cameraWidth;
        each->height = 4;
    }
    const Vantor::ShaderDescriptor art(true, false, "pictures\\opaque", true);
    const Vantor::ShaderDescriptor cover(c.blending, false, std::string("pictures\\") + c.picture, true);
    Model* behind = Quad(art, 0, 1, 5.0f, c.artFlags, camera);
    behind->SetWorldMatrix(Vantor::Matrix4::Translation({1.5f, 1.5f, 0}) * Vantor::Matrix4::RotationZ(c.turn) *
                           Vantor::Matrix4::Translation({-0.5f, -0.5f, 0}));
    Model* front = Quad(cover, 0, c.coverSize, 1.0f, ModelFlags::kVertexColours, c.otherCamera ? other : camera);
    front->SetWorldMatrix(Vantor::Matrix4::Translation({c.coverLeft, c.coverBottom, 0}) *
                          Vantor::Matrix4::Scale({c.coverSize, c.coverSize, 1}));
    front->SetAlpha(c.coverAlpha);
    RenderFrame();
    platform::seam::ClearDeviceCalls();
    RenderFrame();
    const std::vector<platform::seam::DeviceCall> draws = Draws();
    ASSERT_EQ(2u, draws.size());
    const auto triangles = Triangles(draws[0], sizeof(Vantor::Vertex));
    EXPECT_EQ(c.strips == 0 ? 2u : 2u * c.strips, triangles.size());
    // Every corner keeps the texture coordinates the whole quad has at its place.
    for (const auto& triangle : triangles)
        for (const DrawnVertex& corner : triangle) {
            EXPECT_NEAR(corner.x, corner.u, 1e-5f);
            EXPECT_NEAR(corner.y, corner.v, 1e-5f);
        }
    // Each place of the art that the cover's opaque part leaves is drawn once; one well
    // under it, not at all. The places in the quad's own units.
    const float opaqueFrom = std::string(c.picture) == "framed" ? 0.25f : 0.0f;
    const float coverLeft = c.coverLeft + opaqueFrom * c.coverSize, coverRight = c.coverLeft + (1 - opaqueFrom) * c.coverSize;
    const float coverBottom = c.coverBottom + opaqueFrom * c.coverSize, coverTop = c.coverBottom + (1 - opaqueFrom) * c.coverSize;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            // Off the quad's diagonal, where its two triangles meet.
            const float x = (float(i) + 0.5f) / 20, y = (float(j) + 0.3f) / 20;
            const float worldX = 1 + x, worldY = 1 + y;
            const bool wellUnder = worldX > coverLeft + 0.02f && worldX < coverRight - 0.02f &&
                                   worldY > coverBottom + 0.02f && worldY < coverTop - 0.02f;
            const bool clear = worldX < coverLeft || worldX > coverRight || worldY < coverBottom || worldY > coverTop;
            const auto times = std::count_if(triangles.begin(), triangles.end(),
                                             [&](const auto& triangle) { return Inside(triangle, x, y); });
            SCOPED_TRACE(testing::Message() << "at " << worldX << ", " << worldY);
            if (clear || c.strips == 0) EXPECT_EQ(1, times);
            if (wellUnder && c.strips > 0) EXPECT_EQ(0, times);
        }
    Models().ReleaseModel(behind);
    Models().ReleaseModel(front);
    Cameras().DeleteCamera(other);
    Cameras().DeleteCamera(camera);
}

// Art culled as it is drawn in part: its strips turn as the quad's triangles do, so that
// culling treats them alike; a quad whose triangles turn apart is drawn whole.
TEST_F(CoverTest, CutArtTurnsAsTheQuadItComesFrom) {
    Vantor::Camera* camera = Cameras().CreateCamera(Vantor::Camera::kOrthographic);
    camera->width = 4;
    camera->height = 4;
    const Vantor::ShaderDescriptor art(true, false, "pictures\\opaque", true);
    const Vantor::ShaderDescriptor cover(false, false, "pictures\\opaque", true);
    for (const auto& [turning, strip] : {std::pair{Turning::kCounterClockwise, true}, std::pair{Turning::kClockwise, true},
                                         std::pair{Turning::kClockwise, false}, std::pair{Turning::kApart, false}}) {
        SCOPED_TRACE(testing::Message() << "turning " << int(turning) << (strip ? " as a strip" : " as a list"));
        Model* behind = strip ? StripQuad(Models(), turning, art) : Quad(art, 0, 1, 5.0f, 0, camera);
        if (!strip) TurnTriangles(*behind, turning);
        behind->SetCamera(camera);
        behind->SetDepth(5.0f);
        behind->SetFlags(turning == Turning::kCounterClockwise ? ModelFlags::kCullClockwise
                                                               : ModelFlags::kCullCounterClockwise);
        behind->SetWorldMatrix(Vantor::Matrix4::Translation({1, 1, 0}));
        // Over the art's left half.
        Model* front = Quad(cover, 0, 1, 1.0f, ModelFlags::kVertexColours, camera);
        front->SetWorldMatrix(Vantor::Matrix4::Translation({0, 0, 0}) * Vantor::Matrix4::Scale({1.5f, 2.5f, 1}));
        RenderFrame();
        platform::seam::ClearDeviceCalls();
        RenderFrame();
        const std::vector<platform::seam::DeviceCall> draws = Draws();
        ASSERT_EQ(2u, draws.size());
        const auto triangles =
            Triangles(draws[0], strip ? sizeof(Vantor::ColouredVertex) : sizeof(Vantor::Vertex));
        const bool cut = turning != Turning::kApart;
        EXPECT_EQ(2u, triangles.size());
        EXPECT_EQ(cut, Models().GetHiddenModels().GetParts().size() == 1);
        if (cut)
            for (const auto& t : triangles) {
                const float turn = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
                EXPECT_EQ(turning == Turning::kCounterClockwise, turn > 0);
            }
        Models().ReleaseModel(behind);
        Models().ReleaseModel(front);
    }
    Cameras().DeleteCamera(camera);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, PartlyHiddenModelsTest,
    ::testing::Values(
        PartCase{"CoveredOnOneSide", "opaque", false, 1, -1, 0.25f, 2.5f, 0, false, 0, 4, 1},
        PartCase{"CoveredOnTwoSides", "opaque", true, 1, 0.4f, 0.4f, 1.2f, 0, false, 0, 4, 2},
        PartCase{"AHoleInTheMiddle", "opaque", false, 1, 1.2f, 1.2f, 0.6f, 0, false, 0, 4, 4},
        PartCase{"UnderAnOpaqueMiddle", "framed", true, 1, 0.8f, 0.8f, 2, 0, false, 0, 4, 2},
        PartCase{"UnderAnOpaqueMiddleDrawnSmallerThanItsTexels", "framed", true, 1, 0.8f, 0.8f, 2, 0, false, 0, 4000, 0},
        PartCase{"CoverNotOpaque", "holed", true, 1, -1, 0.25f, 2.5f, 0, false, 0, 4, 0},
        PartCase{"CoverHalfTransparent", "opaque", true, 0.5f, -1, 0.25f, 2.5f, 0, false, 0, 4, 0},
        PartCase{"CoverOverTooLittle", "opaque", false, 1, 0, 0, 1.2f, 0, false, 0, 4, 0},
        PartCase{"ArtTurned", "opaque", false, 1, 1.2f, 1.2f, 0.6f, 0.3f, false, 0, 4, 0},
        PartCase{"ArtTurnedAQuarter", "opaque", false, 1, 1.2f, 1.2f, 0.6f, 1.5707964f, false, 0, 4, 0},
        PartCase{"CoverOfAnotherCamera", "opaque", false, 1, -1, 0.25f, 2.5f, 0, true, 0, 4, 0},
        PartCase{"ArtDepthTested", "opaque", false, 1, -1, 0.25f, 2.5f, 0, false, ModelFlags::kDepthTest, 4, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace modeltest
