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
#include "engine/render/ShaderDescriptor.h"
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
    const std::vector<Model*>& drawn = Models().GetSecondList();
    EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), front));
    EXPECT_EQ(c.artHidden, std::find(drawn.begin(), drawn.end(), behind) == drawn.end());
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
