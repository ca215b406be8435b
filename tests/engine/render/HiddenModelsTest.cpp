// Flat art that a later opaque quad covers whole is left out of the draw pass; whatever
// could still show through or around the quad is drawn.

#include <gtest/gtest.h>

#include <algorithm>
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
    const char* picture;       // "opaque" or "holed"
    bool blending;
    float coverAlpha;          // of the cover's vertices
    float coverSize;           // from (0, 0); the art behind lies from (1, 1) to (2, 2)
    bool coverDrawnFirst;
    bool perspective;
    bool artHidden;
};

class HiddenModelsTest : public ModelTest, public ::testing::WithParamInterface<CoverCase> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Two by two texels: all opaque, or one of them see-through.
        rendertest::PngPicture opaque{2, 2, 2, 8, {std::string(6, '\x80'), std::string(6, '\x80')}, {}, {}, false};
        rendertest::PngPicture holed{2, 2, 6, 8, {std::string(8, '\x80'), std::string(7, '\x80') + '\x7F'}, {}, {}, false};
        for (const auto& [name, picture] : {std::pair{"opaque", opaque}, std::pair{"holed", holed}}) {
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
                      CoverCase{"CoversOnlyPart", "opaque", false, 1, 1.5f, false, false, false},
                      CoverCase{"DrawnBeforeTheArt", "opaque", false, 1, 4, true, false, false},
                      CoverCase{"UnderAPerspectiveCamera", "opaque", false, 1, 4, false, true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace modeltest
