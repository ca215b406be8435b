// Drawing through the Direct3D 7 device on OpenGL, checked on the pixels read back from
// the back buffer: where geometry lands, depth, culling, blending, stencil, lighting,
// viewport and clears, the capture path and the picture shown in the window.

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "platform/DirectDrawGLSeams.h"
#include "platform/DirectDrawSeams.h"
#include "tests/platform/sdl/Direct3DGLTestSupport.h"

namespace gltest {
namespace {

using Direct3DGLDrawTest = Direct3DGLTest;

// The triangle covers pixels (0,0), (32,0) and (0,32) of the 64-pixel target, so a pixel is inside
// when x + y stays under 32. (2,2), (28,2) and (2,28) pass that test; (28,28) sums to 56 and lies
// beyond the diagonal.
TEST_F(Direct3DGLDrawTest, ATriangleLandsWhereItsClipCoordinatesSay) {
    Clear(kBlue);
    // The top-left half of the top-left quarter: y up in clip space is the top row.
    ColouredVertex vertices[3] = {{-1, 1, 0.5f, 0, 0, -1, 0xFFFF0000, 0, 0},
                                  {0, 1, 0.5f, 0, 0, -1, 0xFFFF0000, 0, 0},
                                  {-1, 0, 0.5f, 0, 0, -1, 0xFFFF0000, 0, 0}};
    // The index list {0, 1, 2} draws the three vertices once, as one triangle.
    Draw(vertices, kColouredFormat, 3, {0, 1, 2});

    EXPECT_EQ(Pixel(2, 2), kRed);
    EXPECT_EQ(Pixel(28, 2), kRed);
    EXPECT_EQ(Pixel(2, 28), kRed);
    EXPECT_EQ(Pixel(28, 28), kBlue);  // beyond the diagonal
    EXPECT_EQ(Pixel(60, 2), kBlue);
    EXPECT_EQ(Pixel(2, 60), kBlue);
}

// The quad's edges fall on pixel boundaries, so the test checks the last row and column inside it
// and the first ones outside.
TEST_F(Direct3DGLDrawTest, AQuadCoversExactlyItsPixels) {
    Clear(kBlue);
    // The area {-1, 1, 0, 0} spans clip x from -1 to 0 and clip y from 1 down to 0, which maps to
    // pixels 0 to 31 in both directions.
    DrawQuad({-1, 1, 0, 0}, 0.5f, 0xFF00FF00);
    EXPECT_EQ(Pixel(0, 0), kGreen);
    EXPECT_EQ(Pixel(31, 31), kGreen);
    EXPECT_EQ(Pixel(32, 31), kBlue);
    EXPECT_EQ(Pixel(31, 32), kBlue);
}

// Each case draws a red quad and then a green one over the whole target, each at its own depth.
// The case names the colour left at the centre.
struct DepthCase {
    const char* name;
    DWORD zEnable;
    DWORD zWrite;
    float redZ;    // drawn first
    float greenZ;  // drawn second
    DWORD expected;
};

// A parameterised fixture that reuses the shared Direct3D fixture with one DepthCase per instance.
class DepthTest : public Direct3DGLTest, public ::testing::WithParamInterface<DepthCase> {};

// Both render states are set before the clear, so the clear and both draws run under the same
// depth settings.
TEST_P(DepthTest, TheDepthTestDecidesWhatShows) {
    const DepthCase& c = GetParam();
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, c.zEnable);
    device_->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, c.zWrite);
    Clear(kBlue);
    DrawQuad(kWhole, c.redZ, 0xFFFF0000);
    DrawQuad(kWhole, c.greenZ, 0xFF00FF00);
    EXPECT_EQ(Pixel(32, 32), c.expected);
}

// With writes on, the quad drawn nearer first keeps its depth and hides the later, farther one.
// Without writes, the buffer keeps only the cleared depth, and both quads pass against it, so the
// second quad wins. The lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, DepthTest,
                         ::testing::Values(DepthCase{"NearFirstHidesFar", D3DZB_TRUE, TRUE, 0.2f, 0.8f, kRed},
                                           DepthCase{"NearSecondCovers", D3DZB_TRUE, TRUE, 0.8f, 0.2f, kGreen},
                                           DepthCase{"NoTestLastWins", D3DZB_FALSE, TRUE, 0.2f, 0.8f, kGreen},
                                           DepthCase{"NoWritesKeepNothing", D3DZB_TRUE, FALSE, 0.2f, 0.8f,
                                                     kGreen}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Direct3DGLDrawTest, DepthRunsFromZeroToOneAsInDirect3D) {
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    // The Z buffer holds z itself: cleared to 0.5, a quad at 0.4 passes, one at 0.6 does not.
    Clear(kBlue, 0.5f);
    // This quad covers the left half at depth 0.4 and passes against the cleared 0.5. The next
    // quad covers the right half at 0.6 and fails.
    DrawQuad({-1, 1, 0, -1}, 0.4f, 0xFFFF0000);
    DrawQuad({0, 1, 1, -1}, 0.6f, 0xFFFF0000);
    EXPECT_EQ(PixelAt(-0.5f, 0), kRed);
    EXPECT_EQ(PixelAt(0.5f, 0), kBlue);

    // Below z = 0 lies in front of the near plane: clipped away.
    Clear(kBlue);
    // At z = -0.5 the quad lies in front of the near plane and is clipped, even though this draw
    // does no depth test.
    DrawQuad(kWhole, -0.5f, 0xFFFF0000);
    EXPECT_EQ(Pixel(32, 32), kBlue);
}

// One clockwise and one counter-clockwise triangle, each fully red. The last two fields give the
// colour expected inside each triangle under the mode.
struct CullCase {
    const char* name;
    DWORD mode;
    DWORD clockwiseShows;         // left triangle
    DWORD counterClockwiseShows;  // right triangle
};

class CullTest : public Direct3DGLTest, public ::testing::WithParamInterface<CullCase> {};

// The culling mode is set before the clear and the draw, and it stays set until the fixture ends.
TEST_P(CullTest, CullingDropsTheTrianglesTheModeNames) {
    const CullCase& c = GetParam();
    device_->SetRenderState(D3DRENDERSTATE_CULLMODE, c.mode);
    Clear(kBlue);
    const DWORD red = 0xFFFF0000;
    ColouredVertex vertices[6] = {// left: bottom-left, top, bottom-right: clockwise on screen
                                  {-0.9f, -0.5f, 0.5f, 0, 0, -1, red, 0, 0},
                                  {-0.5f, 0.5f, 0.5f, 0, 0, -1, red, 0, 0},
                                  {-0.1f, -0.5f, 0.5f, 0, 0, -1, red, 0, 0},
                                  // right: bottom-left, bottom-right, top: counter-clockwise
                                  {0.1f, -0.5f, 0.5f, 0, 0, -1, red, 0, 0},
                                  {0.9f, -0.5f, 0.5f, 0, 0, -1, red, 0, 0},
                                  {0.5f, 0.5f, 0.5f, 0, 0, -1, red, 0, 0}};
    Draw(vertices, kColouredFormat, 6, {0, 1, 2, 3, 4, 5});
    // The points sampled are (-0.5, -0.2) and (0.5, -0.2), in the lower part of each triangle,
    // where both triangles are wide enough to cover them.
    EXPECT_EQ(PixelAt(-0.5f, -0.2f), c.clockwiseShows);
    EXPECT_EQ(PixelAt(0.5f, -0.2f), c.counterClockwiseShows);
}

// D3DCULL_CW drops the clockwise (left) triangle, so blue shows through there. D3DCULL_CCW drops
// the right triangle.
INSTANTIATE_TEST_SUITE_P(Modes, CullTest,
                         ::testing::Values(CullCase{"None", D3DCULL_NONE, kRed, kRed},
                                           CullCase{"Clockwise", D3DCULL_CW, kBlue, kRed},
                                           CullCase{"CounterClockwise", D3DCULL_CCW, kRed, kBlue}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Direct3DGLDrawTest, AQuadDrawnAsAStripKeepsTheWindingOfBothItsTriangles) {
    // Top-left, top-right, bottom-left, bottom-right: a strip's second triangle is turned
    // round, so both show clockwise.
    for (auto [mode, shows] : {std::pair{D3DCULL_CCW, kRed}, std::pair{D3DCULL_CW, kBlue}}) {
        // Culling counter-clockwise triangles keeps both halves of the strip red. Culling
        // clockwise ones removes both halves and leaves the cleared blue.
        device_->SetRenderState(D3DRENDERSTATE_CULLMODE, mode);
        Clear(kBlue);
        DrawQuad(kWhole, 0.5f, 0xFFFF0000, D3DPT_TRIANGLESTRIP);
        // The two points lie in different triangles of the strip: the top-left one is in the
        // first, the bottom-right one in the second.
        EXPECT_EQ(PixelAt(-0.5f, 0.5f), shows) << "cull mode " << mode;
        EXPECT_EQ(PixelAt(0.5f, -0.5f), shows) << "cull mode " << mode;
    }
}

// The quad's colour 0x80FF0000 has alpha 0x80, about one half. The expected value is RGB with no
// alpha byte.
struct BlendCase {
    const char* name;
    DWORD enabled;
    DWORD source;
    DWORD destination;
    DWORD expected;  // half-transparent red over blue
};

class BlendTest : public Direct3DGLTest, public ::testing::WithParamInterface<BlendCase> {};

// The cleared blue is the destination and the quad's half-transparent red is the source.
TEST_P(BlendTest, BlendingMixesAsTheFactorsSay) {
    const BlendCase& c = GetParam();
    Clear(kBlue);
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, c.enabled);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, c.source);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, c.destination);
    DrawQuad(kWhole, 0.5f, 0x80FF0000);
    // Near allows for rounding in the blend, since values such as 0x7F and 0x80 depend on how the
    // half alpha is rounded.
    EXPECT_TRUE(Near(Pixel(32, 32), c.expected));
}

// AlphaOver gives red 0xFF×0x80/0xFF = 0x80 and blue 0xFF×(1 − 0x80/0xFF) ≈ 0x7F. Additive adds
// red to blue to get 0xFF00FF. Multiplying takes blue times the red source colour, which is 0.
// BOTHSRCALPHA makes source alpha and its inverse the two factors, so it matches AlphaOver despite
// the ZERO destination. The last case expects the destination alpha to count as 1, which leaves
// plain red.
INSTANTIATE_TEST_SUITE_P(
    Factors, BlendTest,
    ::testing::Values(BlendCase{"Off", FALSE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, kRed},
                      BlendCase{"AlphaOver", TRUE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x80007F},
                      BlendCase{"Additive", TRUE, D3DBLEND_ONE, D3DBLEND_ONE, 0xFF00FF},
                      BlendCase{"Multiplying", TRUE, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, kBlack},
                      BlendCase{"BothSourceAlpha", TRUE, D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, 0x80007F},
                      BlendCase{"DestinationAlphaIsOne", TRUE, D3DBLEND_DESTALPHA, D3DBLEND_ZERO, kRed}),
    [](const auto& info) { return info.param.name; });

// clearedStencil is the value the stencil is cleared to. increment is the pass operation the red
// quad applies to it. The green quad then draws only where the result is 0.
struct StencilCase {
    const char* name;
    DWORD increment;
    DWORD clearedStencil;
    DWORD expected;
};

class StencilTest : public Direct3DGLTest, public ::testing::WithParamInterface<StencilCase> {};

// The clear passes depth 1.0 and the case's stencil value together. The red quad always passes and
// applies the case's increment to every pixel.
TEST_P(StencilTest, IncrementingWrapsOnlyWhenAskedTo) {
    const StencilCase& c = GetParam();
    Clear(kBlue, 1.0f, c.clearedStencil);
    device_->SetRenderState(D3DRENDERSTATE_STENCILENABLE, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_STENCILFUNC, D3DCMP_ALWAYS);
    device_->SetRenderState(D3DRENDERSTATE_STENCILPASS, c.increment);
    DrawQuad(kWhole, 0.5f, 0xFFFF0000);
    // Green only where the stencil is now 0.
    device_->SetRenderState(D3DRENDERSTATE_STENCILFUNC, D3DCMP_EQUAL);
    // INCR takes 255 round to 0, so green passes. INCRSAT holds at 255, and INCR from 0 gives 1,
    // so red remains in both of those cases.
    device_->SetRenderState(D3DRENDERSTATE_STENCILREF, 0);
    DrawQuad(kWhole, 0.5f, 0xFF00FF00);
    EXPECT_EQ(Pixel(32, 32), c.expected);
}

// These cases cover the pairs of cleared value and operation that show whether the increment wraps
// at 255.
INSTANTIATE_TEST_SUITE_P(Operations, StencilTest,
                         ::testing::Values(StencilCase{"IncrementWraps", D3DSTENCILOP_INCR, 255, kGreen},
                                           StencilCase{"SaturatingStays", D3DSTENCILOP_INCRSAT, 255, kRed},
                                           StencilCase{"FromZeroCountsUp", D3DSTENCILOP_INCR, 0, kRed}),
                         [](const auto& info) { return info.param.name; });

// Each pixel passes the EQUAL 0 test once, and its increment to 1 makes every later draw there
// fail. This is a way to draw each pixel once without overlaps.
TEST_F(Direct3DGLDrawTest, EqualZeroAndIncrementDrawEachPixelOnce) {
    Clear(kBlue);
    device_->SetRenderState(D3DRENDERSTATE_STENCILENABLE, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_STENCILFUNC, D3DCMP_EQUAL);
    device_->SetRenderState(D3DRENDERSTATE_STENCILREF, 0);
    device_->SetRenderState(D3DRENDERSTATE_STENCILPASS, D3DSTENCILOP_INCR);
    DrawQuad({-1, 1, 0, -1}, 0.5f, 0xFFFF0000);
    // The left half already holds stencil 1 from the red quad, so only the right half takes the
    // green.
    DrawQuad(kWhole, 0.5f, 0xFF00FF00);
    EXPECT_EQ(PixelAt(-0.5f, 0), kRed);
    EXPECT_EQ(PixelAt(0.5f, 0), kGreen);
}

// Both material sources are taken from the vertex colour, so the ambient light multiplies the
// quad's own colour.
TEST_F(Direct3DGLDrawTest, LitGeometryWithoutLightsTakesTheAmbientColour) {
    device_->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    device_->SetRenderState(D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    Clear(kBlue);
    DrawQuad(kWhole, 0.5f, 0xFFFFFFFF);
    // No light is set and the ambient starts at 0, so even white geometry comes out black.
    EXPECT_EQ(Pixel(32, 32), kBlack) << "the ambient light starts black";

    // An ambient of 0x80 grey times yellow (0xFF, 0xFF, 0) gives 0x80 red, 0x80 green and 0 blue,
    // so 0x808000.
    device_->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFF808080);
    DrawQuad(kWhole, 0.5f, 0xFFFFFF00);
    EXPECT_TRUE(Near(Pixel(32, 32), 0x808000)) << "ambient light times the vertex colour";
}

TEST_F(Direct3DGLDrawTest, SkippedDrawingReachesNoPixelAndTheStatesSetMeanwhileApplyWhenItResumes) {
    Clear(kBlue);
    // From here, until SkipDrawing(false), draws are expected to leave the pixels alone.
    platform::seam::SkipDrawing(true);
    DrawQuad(kWhole, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(32, 32), kBlue);
    // These render states are set while drawing is skipped. The final draw expects them to have
    // taken effect.
    device_->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    device_->SetRenderState(D3DRENDERSTATE_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    device_->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFF808080);
    DrawQuad(kWhole, 0.5f, 0xFFFFFFFF);
    Clear(kRed);
    EXPECT_EQ(Pixel(32, 32), kRed) << "clears still clear";

    // Once drawing resumes, no state is set again. The lit result relies on the states set during
    // the skip.
    platform::seam::SkipDrawing(false);
    DrawQuad(kWhole, 0.5f, 0xFFFFFF00);
    EXPECT_TRUE(Near(Pixel(32, 32), 0x808000)) << "lit by the ambient light set while drawing was skipped";
}

// Full white ambient times a material whose ambient is pure green gives green.
TEST_F(Direct3DGLDrawTest, WithoutVertexColoursLightingUsesTheMaterial) {
    device_->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFFFFFFFF);
    D3DMATERIAL7 material{};
    material.ambient = D3DCOLORVALUE{{0}, {1}, {0}, {1}};
    device_->SetMaterial(&material);
    Clear(kBlue);
    // This quad carries no vertex colour, so the material supplies the colour that the lighting
    // uses.
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    EXPECT_EQ(Pixel(32, 32), kGreen);
}

// The directional light points along +z, away from the viewer. Only a surface whose normal points
// back along −z faces it and gets the full white diffuse term.
TEST_F(Direct3DGLDrawTest, ADirectionalLightShinesAlongItsDirection) {
    device_->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = D3DCOLORVALUE{{1}, {1}, {1}, {1}};
    light.dvDirection = D3DVECTOR{{0}, {0}, {1}};  // away from the viewer
    light.dvRange = D3DLIGHT_RANGE_MAX;
    ASSERT_EQ(device_->SetLight(0, &light), D3D_OK);
    ASSERT_EQ(device_->LightEnable(0, TRUE), D3D_OK);
    Clear(kBlue);
    // The last argument is the normal given to the quad's vertices. With (0, 0, −1), the dot
    // product with the reversed light direction is 1, so red stays at full strength.
    DrawQuad({-1, 1, 0, -1}, 0.5f, 0xFFFF0000, {{0}, {0}, {-1}});  // facing the viewer: lit
    DrawQuad({0, 1, 1, -1}, 0.5f, 0xFFFF0000, {{0}, {0}, {1}});    // facing away: dark
    EXPECT_EQ(PixelAt(-0.5f, 0), kRed);
    EXPECT_EQ(PixelAt(0.5f, 0), kBlack);
}

// The viewport's x and y count pixels from the top-left of the target. Clip y = 1 maps to the
// viewport's top row.
TEST_F(Direct3DGLDrawTest, TheViewportPlacesTheClipSpaceFromTheTop) {
    Clear(kBlue);
    // The fields are x = 32, y = 0, width = 32, height = 32, and depth from 0 to 1. That covers
    // pixels 32 to 63 across and 0 to 31 down.
    D3DVIEWPORT7 viewport{32, 0, 32, 32, 0, 1};  // the top-right quarter
    ASSERT_EQ(device_->SetViewport(&viewport), D3D_OK);
    DrawQuad(kWhole, 0.5f, 0xFF00FF00);
    EXPECT_EQ(Pixel(48, 16), kGreen);
    EXPECT_EQ(Pixel(16, 16), kBlue);
    EXPECT_EQ(Pixel(48, 48), kBlue);
}

// Depth writes are turned off before the clear. The clear must still set both the colour and the
// depth inside its rectangle.
TEST_F(Direct3DGLDrawTest, ClearingARectangleClearsItAloneWhateverTheWriteMasks) {
    Clear(kBlue);
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    device_->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, FALSE);
    D3DRECT rect{{0}, {0}, {16}, {16}};
    // The rectangle runs from (0,0) to (16,16), with x2 and y2 exclusive. It clears the colour to
    // red and the depth to 0.1.
    ASSERT_EQ(device_->Clear(1, &rect, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 0.1f, 0), D3D_OK);
    EXPECT_EQ(Pixel(8, 8), kRed);
    EXPECT_EQ(Pixel(24, 8), kBlue);
    EXPECT_EQ(Pixel(8, 56), kBlue);
    // The depth went in too: a quad at 0.5 stays behind it there only.
    DrawQuad(kWhole, 0.5f, 0xFF00FF00);
    // The quad at 0.5 fails against the 0.1 in the cleared corner, so red stays there. Elsewhere
    // it passes against the earlier whole clear and turns green.
    EXPECT_EQ(Pixel(8, 8), kRed);
    EXPECT_EQ(Pixel(24, 8), kGreen);
}

// What the framebuffer OpenGL draws into now has as its depth attachment: a
// renderbuffer, or GL_NONE.
GLint DepthAttachment() {
    // The function is looked up at run time through SDL, because SDL_opengl.h need not declare the
    // framebuffer-object entry points.
    const auto attachment = reinterpret_cast<void (*)(GLenum, GLenum, GLenum, GLint*)>(
        SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
    // If the query leaves the value unset, the −1 stays, and it matches neither GL_NONE nor
    // GL_RENDERBUFFER in the tests.
    GLint type = -1;
    attachment(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    return type;
}

// The Z buffer is attached only once a draw needs depth. It must hold the depth of the earlier
// clear and everything written while attached, and a whole clear detaches it again.
TEST_F(Direct3DGLDrawTest, TheZBufferJoinsTheFramebufferFromTheFirstDrawTestingItToItsNextWholeClear) {
    Clear(kBlack, 0.5f);
    // Depth testing is off by default here, so this quad at 0.9 draws red and needs no Z buffer.
    DrawQuad(kWhole, 0.9f, 0xFFFF0000);
    EXPECT_EQ(DepthAttachment(), GL_NONE) << "no draw tested depth";
    EXPECT_EQ(Pixel(32, 32), kRed);
    // The clear made while it was out holds: behind 0.5 nothing shows, before it all does.
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    // This green quad at 0.7 fails against the 0.5 cleared before the buffer was attached, so red
    // stays.
    DrawQuad(kWhole, 0.7f, 0xFF00FF00);
    EXPECT_EQ(DepthAttachment(), GL_RENDERBUFFER);
    EXPECT_EQ(Pixel(32, 32), kRed);
    // This blue quad covers the left half at 0.3. It passes and writes 0.3 into the attached
    // buffer there.
    DrawQuad({-1, 1, 0, -1}, 0.3f, 0xFF0000FF);
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE);
    // With the depth test off, this white quad covers the top half without touching the depth.
    DrawQuad({-1, 1, 1, 0}, 0.9f, 0xFFFFFFFF);
    EXPECT_EQ(DepthAttachment(), GL_RENDERBUFFER) << "it stays until the next whole clear";
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    // The green quad at 0.4 fails against the 0.3 at the bottom left, so blue stays there. It
    // passes against the 0.5 at the bottom right.
    DrawQuad(kWhole, 0.4f, 0xFF00FF00);
    EXPECT_EQ(PixelAt(-0.5f, -0.5f), kBlue) << "the depth drawn while it was in is kept";
    EXPECT_EQ(PixelAt(0.5f, -0.5f), kGreen);
    // A whole clear of the colour alone is enough to detach the Z buffer.
    Clear(kBlack);
    EXPECT_EQ(DepthAttachment(), GL_NONE);
}

// The partial clear to 1.0 comes while no Z buffer is attached. It must land on top of the whole
// clear to 0.2, not be lost or applied before it.
TEST_F(Direct3DGLDrawTest, ClearingPartOfAZBufferThatIsOutFollowsTheWholeClearBeforeIt) {
    Clear(kBlack, 0.2f);
    D3DRECT left{{0}, {0}, {32}, {64}};
    // The rectangle covers the left half, columns 0 to 31 across the full height, and sets its
    // depth to 1.0.
    ASSERT_EQ(device_->Clear(1, &left, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    DrawQuad(kWhole, 0.5f, 0xFF00FF00);
    EXPECT_EQ(PixelAt(-0.5f, 0), kGreen);
    EXPECT_EQ(PixelAt(0.5f, 0), kBlack);
}

// Each case sets up a depth buffer by clearing it, then draws a red quad at 0.5 under one
// comparison and one write setting. The case says whether a Z buffer had to be attached and what
// shows on each side.
struct HeldDepthCase {
    const char* name;
    float clearedZ;
    bool clearedInPart;  // then 0.1 over the left half
    DWORD comparison;
    DWORD zWrite;
    bool attached;   // the Z buffer, after a red quad at 0.5
    DWORD leftShows;  // left and right of the middle
    DWORD rightShows;
};

class HeldDepthTest : public Direct3DGLTest, public ::testing::WithParamInterface<HeldDepthCase> {};

// The buffer holds one depth everywhere, or the cleared depth plus 0.1 on the left. The quad at
// 0.5 either passes everywhere or it does not.
TEST_P(HeldDepthTest, ADepthTestEveryFragmentPassesAgainstTheDepthTheBufferHoldsNeedsNoZBuffer) {
    const HeldDepthCase& c = GetParam();
    Clear(kBlack, c.clearedZ);
    if (c.clearedInPart) {
        D3DRECT left{{0}, {0}, {32}, {64}};
        ASSERT_EQ(device_->Clear(1, &left, D3DCLEAR_ZBUFFER, 0, 0.1f, 0), D3D_OK);
    }
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    device_->SetRenderState(D3DRENDERSTATE_ZFUNC, c.comparison);
    device_->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, c.zWrite);
    DrawQuad(kWhole, 0.5f, 0xFFFF0000);
    // A Z buffer is attached only when some fragment could fail or depth is written. A draw that
    // passes everywhere leaves it out.
    EXPECT_EQ(DepthAttachment(), c.attached ? GL_RENDERBUFFER : GL_NONE);
    EXPECT_EQ(PixelAt(-0.5f, 0), c.leftShows);
    EXPECT_EQ(PixelAt(0.5f, 0), c.rightShows);
}

// Some cases pass everywhere: 0.5 < 1.0, and 0.5 > 0.2 under GREATER. They need no buffer. Failing
// cases (0.5 against 0.2, or the equal 0.5 under LESS), writing depth, and a left half cleared to
// 0.1 all need one. The last of these fails on the left only, where 0.5 < 0.1 is false.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldDepthTest,
    ::testing::Values(HeldDepthCase{"NearerThanTheClear", 1.0f, false, D3DCMP_LESS, FALSE, false, kRed, kRed},
                      HeldDepthCase{"FurtherThanTheClear", 0.2f, false, D3DCMP_LESS, FALSE, true, kBlack, kBlack},
                      HeldDepthCase{"OnTheClear", 0.5f, false, D3DCMP_LESS, FALSE, true, kBlack, kBlack},
                      HeldDepthCase{"FurtherAsAsked", 0.2f, false, D3DCMP_GREATER, FALSE, false, kRed, kRed},
                      HeldDepthCase{"WritingDepth", 1.0f, false, D3DCMP_LESS, TRUE, true, kRed, kRed},
                      HeldDepthCase{"ClearedInPart", 1.0f, true, D3DCMP_LESS, FALSE, true, kBlack, kRed}),
    [](const auto& info) { return info.param.name; });

// Pixels written through a lock of the back buffer must survive a later draw that does not cover
// them.
TEST_F(Direct3DGLDrawTest, MemoryWrittenIntoTheBackBufferStaysUnderLaterDrawing) {
    Clear(kBlue);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(backBuffer_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    DWORD white = 0xFFFFFF;
    // Each pixel takes 4 bytes and each row lPitch bytes, so (60,60) sits at 60 × pitch + 240. The
    // white quad is drawn at the top left and does not reach it.
    std::memcpy(static_cast<BYTE*>(desc.lpSurface) + 60 * desc.lPitch + 60 * 4, &white, 4);
    ASSERT_EQ(backBuffer_->Unlock(nullptr), DD_OK);
    DrawQuad({-1, 1, 0, 0}, 0.5f, 0xFF00FF00);
    EXPECT_EQ(Pixel(60, 60), kWhite);
    EXPECT_EQ(Pixel(8, 8), kGreen);
    EXPECT_EQ(Pixel(40, 40), kBlue);
}

// Quarters red, green (top), blue, white (bottom), drawn by clears.
void DrawQuarters(IDirect3DDevice7* device) {
    // Each rectangle gives x1, y1, x2 and y2 with the far edges exclusive. Only the target is
    // cleared, so the depth of 1 and stencil of 0 passed along are not used.
    struct {
        D3DRECT rect;
        DWORD colour;
    } quarters[] = {{{{0}, {0}, {32}, {32}}, 0xFFFF0000},
                    {{{32}, {0}, {64}, {32}}, 0xFF00FF00},
                    {{{0}, {32}, {32}, {64}}, 0xFF0000FF},
                    {{{32}, {32}, {64}, {64}}, 0xFFFFFFFF}};
    for (auto& quarter : quarters) device->Clear(1, &quarter.rect, D3DCLEAR_TARGET, quarter.colour, 1, 0);
}

// A windowed program's screenshot path: a Blt from the back buffer into a system-memory surface it
// then locks.
TEST_F(Direct3DGLDrawTest, TheCapturePathCopiesTheBackBufferIntoSystemMemory) {
    DrawQuarters(device_);
    // The surface matches the back buffer in size and X8R8G8B8 format, so the Blt copies the
    // pixels one to one without scaling.
    DDSURFACEDESC2 desc = Desc(kSize, kSize, DDSCAPS_SYSTEMMEMORY | DDSCAPS_OFFSCREENPLAIN,
                               platform::PixelFormatX8R8G8B8());
    IDirectDrawSurface7* copy = nullptr;
    ASSERT_EQ(directDraw_->CreateSurface(&desc, &copy, nullptr), DD_OK);
    ASSERT_EQ(copy->Blt(nullptr, backBuffer_, nullptr, 0, nullptr), DD_OK);
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(locked);
    // The surface is locked read-only, and the pixels are read with memcpy at the row pitch the
    // lock reports.
    ASSERT_EQ(copy->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
    auto at = [&](int x, int y) {
        DWORD value = 0;
        std::memcpy(&value, static_cast<BYTE*>(locked.lpSurface) + y * locked.lPitch + x * 4, 4);
        return value;
    };
    // Top row first; the unused byte of X8R8G8B8 stays 0.
    EXPECT_EQ(at(16, 16), kRed);
    EXPECT_EQ(at(48, 16), kGreen);
    EXPECT_EQ(at(16, 48), kBlue);
    EXPECT_EQ(at(48, 48), kWhite);
    // The copy is unlocked before it is released. A release count of 0 shows that no other
    // reference to it was left behind.
    copy->Unlock(nullptr);
    EXPECT_EQ(copy->Release(), 0u);
}

// The window (2 x 64 pixels square) was given the quarters, scaled to its size.
void ExpectQuartersShown(HWND window) {
    int width = 0, height = 0;
    // The picture comes back as rows of 32-bit pixels with the size written into width and height.
    // Keeping is then turned off so later presents store nothing.
    std::vector<DWORD> shown = platform::seam::PresentedPicture(window, width, height);
    platform::seam::KeepPresentedPictures(false);
    ASSERT_EQ(width, 2 * kSize);
    ASSERT_EQ(height, 2 * kSize);
    // The top byte is masked off so that only the RGB compares with the colour constants. The
    // points (32,32) through (96,96) are the centres of the four 64-pixel quarters.
    auto at = [&](int x, int y) { return shown[size_t(y) * width + x] & 0xFFFFFF; };
    EXPECT_EQ(at(32, 32), kRed);
    EXPECT_EQ(at(96, 32), kGreen);
    EXPECT_EQ(at(32, 96), kBlue);
    EXPECT_EQ(at(96, 96), kWhite);
}

// The back buffer copied onto the primary over the window's client area, as a windowed
// game presents it; the picture shown is kept.
HRESULT ShowInWindow(HWND window, IDirectDrawSurface7* primary, IDirectDrawSurface7* backBuffer) {
    RECT client{};
    GetClientRect(window, &client);
    // A Blt onto the primary takes its destination in screen coordinates, so both corners of the
    // client area are converted from client coordinates.
    POINT topLeft{0, 0}, bottomRight{client.right, client.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    RECT screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // Keeping is switched on before the Blt, so the picture this present shows is stored for
    // ExpectQuartersShown.
    platform::seam::KeepPresentedPictures(true);
    return primary->Blt(&screen, backBuffer, nullptr, DDBLT_WAIT, nullptr);
}

// The 64-pixel back buffer is stretched over the 128-pixel client area, so each quarter doubles in
// size.
TEST_F(Direct3DGLDrawTest, ABltOntoThePrimaryShowsTheBackBufferScaledToTheClientArea) {
    DrawQuarters(device_);
    ASSERT_EQ(ShowInWindow(window_, primary_, backBuffer_), DD_OK);
    ExpectQuartersShown(window_);
    // Presenting leaves the back buffer as it was.
    EXPECT_EQ(Pixel(16, 16), kRed);
}

// No surface memory may be held after drawing into the back buffer and showing it on the primary.
TEST_F(Direct3DGLDrawTest, TheScreenBuffersDrawnAndShownHoldNoMemoryOfTheirOwn) {
    DrawQuarters(device_);
    DrawQuad({-1, 1, 0, 0}, 0.5f, 0xFF00FF00);
    // A null destination rectangle blits over the whole primary.
    ASSERT_EQ(primary_->Blt(nullptr, backBuffer_, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // OpenGL holds their pixels: a copy of each would cost a screen's worth.
    EXPECT_EQ(platform::seam::SurfaceMemoryHeld(), 0u);
    // Locked, the back buffer's memory comes with its pixels.
    EXPECT_EQ(Pixel(8, 8), kGreen);
    EXPECT_EQ(Pixel(48, 48), kWhite);
}

// The scissor test of the platform's extension: a clipped draw changes the pixels of its
// rectangle alone (in the render target's pixels, rows from the top), each as the whole
// draw makes it; clears, and the picture shown in the window after the scene, are never
// clipped.
TEST_F(Direct3DGLDrawTest, AClippedDrawChangesThePixelsOfItsScissorRectangleAsTheWholeDrawDoes) {
    // Texels of their own colours, magnified and filtered: any shift in sampling shows.
    IDirectDrawSurface7* texture = MakeTexture(8, 8, platform::PixelFormatA8R8G8B8(), 1, [](DWORD, DWORD x, DWORD y) {
        // Each texel gets its own colour from its x and y, in A8R8G8B8, so a one-texel shift in
        // sampling changes the result.
        return 0xFF000000u | (x * 31u) << 16 | (y * 29u) << 8 | ((x * 7u + y * 13u) & 0xFFu);
    });
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    // The edges fall between pixel centres. Like the other areas here, it gives left, top, right
    // and bottom in clip coordinates.
    const Area art{-0.93f, 0.81f, 0.77f, -0.89f};
    Clear(kBlack);
    DrawTexturedQuad(art, 0, 0, 1, 1);
    // This records the unclipped result row by row, 64 × 64 pixels, as the reference for the
    // clipped draws.
    std::vector<DWORD> whole;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) whole.push_back(Pixel(x, y));

    // The bands round a middle rectangle, one draw each.
    const RECT bands[] = {{0, 0, kSize, 20}, {0, 41, kSize, kSize}, {0, 20, 13, 41}, {37, 20, kSize, 41}};
    // The bands together cover every pixel outside columns 13 to 36 and rows 20 to 40. Each band
    // is a scissor rectangle with its far edges exclusive, in rows from the top.
    Clear(kBlack);
    ASSERT_EQ(device_->SetRenderState(D3DRENDERSTATE_SCISSORTESTENABLE, TRUE), D3D_OK);
    for (const RECT& band : bands) {
        ASSERT_EQ(device_->SetScissorRect(&band), D3D_OK);
        DrawTexturedQuad(art, 0, 0, 1, 1);
    }
    // inMiddle counts pixels that were left black inside the uncovered rectangle. differing counts
    // pixels in the bands that do not match the reference.
    int inMiddle = 0, differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool middle = x >= 13 && x < 37 && y >= 20 && y < 41;
            inMiddle += middle && Pixel(x, y) == kBlack;
            differing += !middle && Pixel(x, y) != whole[size_t(y * kSize + x)];
        }
    // The middle spans 37 − 13 = 24 columns and 41 − 20 = 21 rows, so 504 pixels stay black.
    EXPECT_EQ(inMiddle, 24 * 21) << "the middle is left as it was";
    EXPECT_EQ(differing, 0) << "the bands are drawn as the whole draw drew them";

    // Still on: a clear reaches every pixel, and so does the copy into the window.
    DrawQuarters(device_);
    // The scissor is narrowed to the 4 × 4 corner and stays enabled. The clears in DrawQuarters
    // just before must have filled every pixel anyway.
    RECT corner{0, 0, 4, 4};
    ASSERT_EQ(device_->SetScissorRect(&corner), D3D_OK);
    // The textured quad covers the whole target, but it may change only the corner, so (8,8) keeps
    // the red of the clear.
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    EXPECT_EQ(Pixel(8, 8), kRed);
    EXPECT_NE(Pixel(2, 2), kRed);
    // The present runs with the scissor still set, and the window must still show all four
    // quarters.
    ASSERT_EQ(ShowInWindow(window_, primary_, backBuffer_), DD_OK);
    ExpectQuartersShown(window_);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

// A device is refused when the DirectDraw object has no window.
TEST_F(Direct3DGLDrawTest, WithoutAWindowNoDeviceCanBeMade) {
    void* object = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    auto* directDraw = static_cast<IDirectDraw7*>(object);
    // With a null window and DDSCL_NORMAL, the cooperative level and surface creation still
    // succeed. Only CreateDevice fails.
    ASSERT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    DDSURFACEDESC2 desc =
        Desc(kSize, kSize, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, platform::PixelFormatX8R8G8B8());
    IDirectDrawSurface7* target = nullptr;
    ASSERT_EQ(directDraw->CreateSurface(&desc, &target, nullptr), DD_OK);
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &object), DD_OK);
    auto* direct3D = static_cast<IDirect3D7*>(object);
    IDirect3DDevice7* device = nullptr;
    // The failing call must leave the out pointer null. Each object made here must then come back
    // to a count of 0.
    EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DTnLHalDevice, target, &device), DDERR_NO3D);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(direct3D->Release(), 0u);
    EXPECT_EQ(target->Release(), 0u);
    EXPECT_EQ(directDraw->Release(), 0u);
}

// After DestroyWindow, clears, draws and texture binds must still return success, and the texture
// must still release cleanly.
TEST_F(Direct3DGLDrawTest, AWindowDestroyedUnderTheDeviceLeavesItHarmless) {
    Clear(kBlue);
    ASSERT_TRUE(DestroyWindow(window_));
    // Nothing can be drawn any more; the calls stay valid and everything is released.
    Clear(kRed);
    // This draw, like the clear just before, runs on a device whose window is gone. Only its
    // completion is checked, not its pixels.
    DrawQuad(kWhole, 0.5f, 0xFF00FF00);
    IDirectDrawSurface7* texture = MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1,
                                               [](DWORD, DWORD, DWORD) { return 0xFFFFFFFFu; });
    EXPECT_EQ(device_->SetTexture(0, texture), D3D_OK);
    EXPECT_EQ(device_->SetTexture(0, nullptr), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
}

// Vertices with D3DFVF_XYZRHW are rejected with D3DERR_INVALIDVERTEXFORMAT.
TEST_F(Direct3DGLDrawTest, TransformedVerticesAreRefused) {
    float vertices[3][4] = {{0, 0, 0.5f, 1}, {10, 0, 0.5f, 1}, {0, 10, 0.5f, 1}};
    WORD indices[3] = {0, 1, 2};
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    // These are four floats per vertex: x, y, z and rhw, in screen pixels.
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZRHW, vertices, 3, indices, 3, 0),
              D3DERR_INVALIDVERTEXFORMAT);
    // The scene is still open after the refused draw, and EndScene must close it as usual.
    EXPECT_EQ(device_->EndScene(), D3D_OK);
}

// Full screen: a flipping chain of the display mode's size, shown by Flip.
class Direct3DGLFlipTest : public ::testing::Test {
protected:
    // The window is a 128-pixel borderless popup. The fixture makes no DirectDraw objects, so each
    // test creates and releases its own.
    void SetUp() override {
        // The last argument 0 keeps any value already set. The variable is only given "disabled:"
        // when it is missing.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
        // The windowing state is reset before the class is registered and again in TearDown, so no
        // window or mode leaks between tests.
        platform::seam::ResetWindowing();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"gl flip window";
        ASSERT_NE(RegisterClassW(&windowClass), 0);
        window_ = CreateWindowExW(0, L"gl flip window", L"GL", WS_POPUP, 0, 0, 2 * kSize, 2 * kSize, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(window_, SW_SHOW);
    }
    void TearDown() override { platform::seam::ResetWindowing(); }
    HWND window_ = nullptr;
};

// Drawing into the back buffer of a full-screen chain and flipping must show that buffer's picture
// in the window.
TEST_F(Direct3DGLFlipTest, AFlipShowsTheBackBufferInTheWindow) {
    void* object = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    auto* directDraw = static_cast<IDirectDraw7*>(object);
    // A flipping primary chain needs the exclusive full-screen level, set before the surfaces are
    // created.
    ASSERT_EQ(directDraw->SetCooperativeLevel(window_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // Only the caps and the back-buffer count are given. The chain's size comes from the display
    // mode.
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    IDirectDrawSurface7* front = nullptr;
    ASSERT_EQ(directDraw->CreateSurface(&desc, &front, nullptr), DD_OK);
    // The back buffer is found through its DDSCAPS_BACKBUFFER cap, and the device is made on it.
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    IDirectDrawSurface7* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &object), DD_OK);
    auto* direct3D = static_cast<IDirect3D7*>(object);
    IDirect3DDevice7* device = nullptr;
    ASSERT_EQ(direct3D->CreateDevice(IID_IDirect3DTnLHalDevice, back, &device), D3D_OK);
    DDSURFACEDESC2 mode{};
    mode.dwSize = sizeof(mode);
    // The back buffer's description gives the mode's width and height, which set the quarters in
    // place of kSize.
    back->GetSurfaceDesc(&mode);
    // Quarters of the mode's size.
    LONG w = LONG(mode.dwWidth), h = LONG(mode.dwHeight);
    struct {
        D3DRECT rect;
        DWORD colour;
    } quarters[] = {{{{0}, {0}, {w / 2}, {h / 2}}, 0xFFFF0000},
                    {{{w / 2}, {0}, {w}, {h / 2}}, 0xFF00FF00},
                    {{{0}, {h / 2}, {w / 2}, {h}}, 0xFF0000FF},
                    {{{w / 2}, {h / 2}, {w}, {h}}, 0xFFFFFFFF}};
    // The clears fill the back buffer's four quarters with red, green, blue and white.
    for (auto& quarter : quarters) device->Clear(1, &quarter.rect, D3DCLEAR_TARGET, quarter.colour, 1, 0);

    // Keeping must be on before Flip, so the picture it presents is stored for the check.
    platform::seam::KeepPresentedPictures(true);
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT | DDFLIP_NOVSYNC), DD_OK);
    ExpectQuartersShown(window_);

    EXPECT_EQ(device->Release(), 0u);
    // The back buffer is released before the front, and its count of 0 refers to this reference
    // alone. The chain itself goes with the front buffer's release.
    EXPECT_EQ(back->Release(), 0u);  // chain members live as long as the front buffer
    EXPECT_EQ(front->Release(), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
    // The normal cooperative level is restored before the last release of the DirectDraw object,
    // which must then come back to 0.
    directDraw->SetCooperativeLevel(window_, DDSCL_NORMAL);
    EXPECT_EQ(directDraw->Release(), 0u);
}

}  // namespace
}  // namespace gltest
