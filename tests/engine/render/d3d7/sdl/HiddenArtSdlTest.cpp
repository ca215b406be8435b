// Art partly under an opaque picture, drawn by the model manager through OpenGL under an
// X server at the display sizes a player has: clipped round the picture's pixels, the
// frame comes out the same pixel for pixel as with every model drawn whole, wherever the
// picture's edges fall between pixel centres; a cover that claims pixels it does not
// paint over shows in that comparison.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/HiddenModels.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/ModelTestSupport.h"
#include "tests/engine/render/d3d7/DrawingScenes.h"

namespace modeltest {
namespace {

using Vantor::HiddenModels;

// A 32-bit TGA, rows bottom first, each texel's 0xAARRGGBB given by its column and row
// from the top.
std::string Tga(int width, int height, const std::function<std::uint32_t(int x, int y)>& texel) {
    std::string file(18, '\0');
    file[2] = 2;  // true colour
    file[12] = static_cast<char>(width);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 32;
    file[17] = 8;  // alpha bits
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = texel(x, y);
            for (int shift : {0, 8, 16, 24}) file.push_back(static_cast<char>(argb >> shift));
        }
    return file;
}

constexpr HiddenModels::Rect kArt{40.37f, 30.61f, 770.13f, 580.29f};

struct CoverPlace {
    const char* name;
    HiddenModels::Rect cover;  // in the 800 x 600 units of the camera
    bool framed;               // a picture opaque only inside its see-through rim
};

struct DisplaySize {
    const char* mode;
};

class HiddenArtSdlTest : public ModelTest,
                         public ::testing::WithParamInterface<std::tuple<CoverPlace, DisplaySize>> {
protected:
    void SetUp() override {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
        ModelManagersTest::SetUp();
        MakeConfig(std::get<1>(GetParam()).mode);
        MakeScene();
        Values().vsync = false;
        camera_ = scenes::MakeSceneCamera();
        // Art of many colours, magnified: a texel sampled a little off shows.
        WriteBytes(L"pictures\\art.tga", Bytes(Tga(32, 32, [](int x, int y) {
                       return 0xFF000000u | std::uint32_t(x * 8) << 16 | std::uint32_t(y * 8) << 8 |
                              std::uint32_t((x * 37 + y * 91) & 0xFF);
                   })));
        WriteBytes(L"pictures\\cover.tga", Bytes(Tga(4, 4, [](int, int) { return 0xFF3060A0u; })));
        // See-through in its outer ring of texels.
        WriteBytes(L"pictures\\framed.tga", Bytes(Tga(32, 32, [](int x, int y) {
                       return (x % 31 == 0 || y % 31 == 0 ? 0x00000000u : 0xFF000000u) | 0xA03060u;
                   })));
    }

    static ModelFileWriter::Bytes Bytes(const std::string& file) { return {file.begin(), file.end()}; }

    // A quad of the material over the rect, drawn at that depth (farther first).
    Model* QuadOver(const Vantor::ShaderDescriptor& material, const HiddenModels::Rect& rect, float depth) {
        Model* quad = MakeQuad(Models(), 0, 0, 0, ModelFlags::kFixedDepth, &material);
        quad->SetCamera(camera_);
        quad->SetDepth(depth);
        quad->SetWorldMatrix(Vantor::Matrix4::Translation({rect.left, rect.bottom, 0}) *
                             Vantor::Matrix4::Scale({rect.right - rect.left, rect.top - rect.bottom, 1}));
        return quad;
    }

    // The last pass drawn again, with or without leaving out hidden art, as captured.
    std::unique_ptr<Vantor::Image> DrawnAgain(bool leaveOutHiddenArt) {
        Models().DrawAgain(leaveOutHiddenArt);
        auto picture = std::make_unique<Vantor::Image>();
        renderSystem_->CaptureScreen(*picture);
        return picture;
    }

    // Pixels where the two pictures differ in some channel; the first of them, its row
    // counted from the top, in `first`.
    static int DifferingPixels(const Vantor::Image& a, const Vantor::Image& b, std::string& first) {
        int count = 0;
        for (int y = 0; y < int(a.GetHeight()); ++y)
            for (int x = 0; x < int(a.GetWidth()); ++x)
                if (scenes::Distance(scenes::PixelAt(a, x, y), scenes::PixelAt(b, x, y)) != 0 && count++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(int(a.GetHeight()) - 1 - y) + "): " +
                            scenes::Describe(scenes::PixelAt(a, x, y)) + " clipped, " +
                            scenes::Describe(scenes::PixelAt(b, x, y)) + " whole";
        return count;
    }

    // Whether the last pass clipped the model round a cover.
    bool Clipped(const Model* model) {
        const std::vector<Model*>& list = Models().GetSecondList();
        for (std::size_t place = 0; place < list.size(); ++place)
            if (list[place] == model) return Models().GetHiddenModels().ClipOf(place) != nullptr;
        return false;
    }

    Vantor::Camera* camera_ = nullptr;
};

TEST_P(HiddenArtSdlTest, ArtClippedRoundACoverShowsAsItsWholeDraw) {
    const CoverPlace& place = std::get<0>(GetParam());
    const Vantor::ShaderDescriptor art(true, false, "pictures\\art", false);
    const Vantor::ShaderDescriptor cover(place.framed, false, place.framed ? "pictures\\framed" : "pictures\\cover",
                                         false);
    Model* behind = QuadOver(art, kArt, 5.0f);
    Model* front = QuadOver(cover, place.cover, 1.0f);
    Vantor::Image picture;
    // The first frame uploads the pictures; the second knows the cover's is opaque.
    PresentAndCapture(picture);
    PresentAndCapture(picture);
    ASSERT_TRUE(Clipped(behind));
    const std::unique_ptr<Vantor::Image> clipped = DrawnAgain(true);
    std::string first;
    EXPECT_EQ(0, DifferingPixels(*clipped, *DrawnAgain(false), first)) << "the first at " << first;
    Models().ReleaseModel(behind);
    Models().ReleaseModel(front);
}

// A cover taken for opaque though a column of its texels is see-through: the art it is
// clipped round shows there when drawn whole, and the comparison finds it.
TEST_P(HiddenArtSdlTest, ACoverThatClaimsPixelsItDoesNotPaintShowsInTheComparison) {
    WriteBytes(L"pictures\\edged.tga", Bytes(Tga(64, 64, [](int x, int) {
                   return x == 32 ? 0x00000000u : 0xFF3060A0u;
               })));
    const Vantor::ShaderDescriptor art(true, false, "pictures\\art", false);
    const Vantor::ShaderDescriptor cover(true, false, "pictures\\edged", false);
    Model* behind = QuadOver(art, kArt, 5.0f);
    Model* front = QuadOver(cover, std::get<0>(GetParam()).cover, 1.0f);
    Vantor::Image picture;
    PresentAndCapture(picture);
    const Vantor::ShaderUser& material = *front->GetShaderUser();
    material.GetShader()->GetTexture(0, 0)->opaque = true;
    PresentAndCapture(picture);
    ASSERT_TRUE(Clipped(behind));
    const std::unique_ptr<Vantor::Image> clipped = DrawnAgain(true);
    std::string first;
    EXPECT_GT(DifferingPixels(*clipped, *DrawnAgain(false), first), 0);
    Models().ReleaseModel(behind);
    Models().ReleaseModel(front);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, HiddenArtSdlTest,
    ::testing::Combine(::testing::Values(CoverPlace{"InTheMiddle", {100.37f, 90.61f, 700.13f, 520.29f}, false},
                                         CoverPlace{"OverTheTopLeft", {0.5f, 250.25f, 500.75f, 600}, false},
                                         CoverPlace{"OnWholeUnits", {100, 100, 700, 500}, false},
                                         CoverPlace{"FramedInTheMiddle", {80.2f, 70.7f, 730.9f, 540.4f}, true}),
                       ::testing::Values(DisplaySize{"1024x768x32"}, DisplaySize{"800x600x32"})),
    [](const auto& info) {
        const std::string mode = std::get<1>(info.param).mode;
        return std::string(std::get<0>(info.param).name) + "At" + mode.substr(0, mode.find('x', 5));
    });

}  // namespace
}  // namespace modeltest
