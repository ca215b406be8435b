// Texturing through the Direct3D 7 device on OpenGL: orientation and formats, mip
// chains and filters, addressing, the texture matrix, stage combiners, compressed
// textures (and the decoder that stands in when OpenGL cannot take them).

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "platform/DirectDrawSeams.h"
#include "platform/GLPixels.h"
#include "tests/platform/sdl/Direct3DGLTestSupport.h"

namespace gltest {
namespace {

constexpr DWORD kDxt1 = MAKEFOURCC('D', 'X', 'T', '1');

// Texel (0, 0) red, (1, 0) green, (0, 1) blue, (1, 1) white: row 0 is v = 0.
DWORD Corners(DWORD, DWORD x, DWORD y) {
    // Indexed [y][x], so the outer index is the texel row: blue sits at colours[1][0], which is x
    // = 0, y = 1, and texels are returned as 0xAARRGGBB for MakeTexture to pack.
    static const DWORD colours[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFFFF}};
    return colours[y][x];
}

// The format is a function that builds the DDPIXELFORMAT when the test body calls it, so the
// platform helpers and the local builders below can be listed side by side.
struct FormatCase {
    const char* name;
    DDPIXELFORMAT (*format)();
};

// Red in bits 10 to 14, green in 5 to 9, blue in 0 to 4 and alpha in the top bit of a 16-bit
// texel.
DDPIXELFORMAT A1R5G5B5() { return platform::RgbPixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000); }
// Red in the lowest byte: the one layout here that is converted before its upload.
DDPIXELFORMAT X8B8G8R8() { return platform::RgbPixelFormat(32, 0x0000FF, 0x00FF00, 0xFF0000, 0); }

// The shared device set-up, run once for each format in the list below.
class TextureFormatTest : public Direct3DGLTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TextureFormatTest, AnAsymmetricTextureComesOutTheRightWayUp) {
    // Every channel Corners uses is either 0 or 0xFF, so exact equality is expected below even for
    // the 4-, 5- and 6-bit formats.
    IDirectDrawSurface7* texture = MakeTexture(2, 2, GetParam().format(), 1, Corners);
    ASSERT_EQ(device_->SetTexture(0, texture), D3D_OK);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);  // v = 0 along the top edge
    // The 2 x 2 texture spread over 64 x 64 pixels gives each texel one 32-pixel quarter, and (16,
    // 16) is the centre of the top-left quarter, texel (0, 0).
    EXPECT_EQ(Pixel(16, 16), kRed);
    EXPECT_EQ(Pixel(48, 16), kGreen);
    EXPECT_EQ(Pixel(16, 48), kBlue);
    EXPECT_EQ(Pixel(48, 48), kWhite);
    // Unbound first: the device holds its own reference to a bound texture, so the release count
    // could not reach 0 otherwise.
    device_->SetTexture(0, nullptr);
    EXPECT_EQ(texture->Release(), 0u);
}

// The lambda names each instantiation after its case, so a failure reports e.g.
// Formats/TextureFormatTest.AnAsymmetricTextureComesOutTheRightWayUp/R5G6B5.
INSTANTIATE_TEST_SUITE_P(Formats, TextureFormatTest,
                         ::testing::Values(FormatCase{"A8R8G8B8", platform::PixelFormatA8R8G8B8},
                                           FormatCase{"X8R8G8B8", platform::PixelFormatX8R8G8B8},
                                           FormatCase{"R8G8B8", platform::PixelFormatR8G8B8},
                                           FormatCase{"A4R4G4B4", platform::PixelFormatA4R4G4B4},
                                           FormatCase{"R5G6B5", platform::PixelFormatR5G6B5},
                                           FormatCase{"A1R5G5B5", A1R5G5B5},
                                           FormatCase{"X8B8G8R8", X8B8G8R8}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Direct3DGLTest, TheDeviceHoldsABoundTexture) {
    IDirectDrawSurface7* texture = MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, Corners);
    // Binding adds the device's reference, so releasing the test's own leaves a count of 1 and the
    // draw below shows the texture is still usable.
    ASSERT_EQ(device_->SetTexture(0, texture), D3D_OK);
    EXPECT_EQ(texture->Release(), 1u) << "the device's reference remains";
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    EXPECT_EQ(Pixel(48, 48), kWhite);
    device_->SetTexture(0, nullptr);  // lets the texture go
}

TEST_F(Direct3DGLTest, AnUploadedTextureIsKeptByOpenGLAloneAndReadBackWhenLocked) {
    // Surface memory before the texture exists, so the check below measures only what its two
    // levels add.
    const std::size_t before = platform::seam::SurfaceMemoryHeld();
    // Level 0 red, level 1 green.
    IDirectDrawSurface7* texture = MakeTexture(64, 64, platform::PixelFormatA8R8G8B8(), 2, [](DWORD level, DWORD, DWORD) {
        return level == 0 ? 0xFFFF0000u : 0xFF00FF00u;
    });
    // 64 x 64 x 4 = 16384 bytes is level 0 alone in A8R8G8B8; growth below that means level 0's
    // pixels are not held in surface memory once MakeTexture has unlocked it, before any draw.
    EXPECT_LT(platform::seam::SurfaceMemoryHeld() - before, 64u * 64u * 4u) << "the levels' memory is kept";

    device_->SetTexture(0, texture);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    // 64 texels across 64 pixels needs no minification, so level 0, red, is what is sampled.
    EXPECT_EQ(Pixel(32, 32), kRed);
    device_->SetTexture(0, nullptr);

    // Texture and mipmap caps pick the next level of the chain, as MakeTexture walks it.
    DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 0, 0, 0};
    IDirectDrawSurface7* second = nullptr;
    ASSERT_EQ(texture->GetAttachedSurface(&caps, &second), DD_OK);
    // Each level is locked read-only and its bottom-right texel compared: the colour has to come
    // back through the lock, as the title requires.
    for (auto [level, colour] : {std::pair{texture, 0xFFFF0000u}, std::pair{second, 0xFF00FF00u}}) {
        DDSURFACEDESC2 locked{};
        locked.dwSize = sizeof(locked);
        ASSERT_EQ(level->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
        DWORD last = 0;
        // Rows are stepped by lPitch rather than width x 4, so padding after a row is skipped; for
        // level 0 that is row 63 at column 63, byte 252.
        std::memcpy(&last, static_cast<BYTE*>(locked.lpSurface) + (locked.dwHeight - 1) * locked.lPitch +
                                (locked.dwWidth - 1) * 4, 4);
        // The width printed, 64 or 32, tells the two levels apart in a failure.
        EXPECT_EQ(last, colour) << "level " << locked.dwWidth;
        level->Unlock(nullptr);
    }
    // GetAttachedSurface added a reference to the second level; dropped here so the texture's own
    // release can reach 0.
    second->Release();
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(Direct3DGLTest, StageZeroModulatesColourAndAlphaByTheVertexColour) {
    // A white texture, half-transparent: the vertex colour tints it and its alpha counts.
    IDirectDrawSurface7* texture =
        MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, [](DWORD, DWORD, DWORD) { return 0x80FFFFFFu; });
    device_->SetTexture(0, texture);
    // Alpha becomes texture alpha times vertex alpha, and the blend below turns that alpha into
    // coverage over the clear.
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Clear(kBlack);
    DrawQuad(kWhole, 0.5f, 0xFFFF0000);  // texture white x red, alpha 0.5 x 1
    // 0x80 / 255 is about 0.502, times red 255 gives about 128, which is 0x80, over black; Near
    // allows 2 per channel for rounding.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x800000));
    Clear(kBlack);
    DrawQuad(kWhole, 0.5f, 0x00FF0000);  // vertex alpha 0: nothing shows
    // Vertex alpha 0 makes the product 0, so SRCALPHA / INVSRCALPHA keeps the black clear
    // untouched.
    EXPECT_EQ(Pixel(32, 32), kBlack);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(Direct3DGLTest, ALaterStageModulatesColourAndPassesAlpha) {
    // As the render system sets them: every stage modulates colour, stage 0 alone alpha.
    IDirectDrawSurface7* yellow =
        MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, [](DWORD, DWORD, DWORD) { return 0xFFFFFF00u; });
    IDirectDrawSurface7* cyan =  // and transparent
        MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, [](DWORD, DWORD, DWORD) { return 0x0000FFFFu; });
    device_->SetTexture(0, yellow);
    device_->SetTexture(1, cyan);
    // Only the operations are set; the stages' arguments stay as the device starts them.
    for (DWORD stage : {0u, 1u}) device_->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // With stage 1's alpha off, the alpha leaving the chain is stage 0's, from the opaque yellow
    // texture.
    device_->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    // Yellow times cyan is green; the alpha stays stage 0's (opaque), not cyan's 0.
    EXPECT_EQ(Pixel(32, 32), kGreen);

    // A stage whose colour operation is off ends the chain there.
    device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // No Clear before this draw: stage 0's alpha is opaque, so the quad wholly covers the green
    // left by the last one.
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    EXPECT_EQ(Pixel(32, 32), 0xFFFF00u);
    device_->SetTexture(0, nullptr);
    device_->SetTexture(1, nullptr);
    yellow->Release();
    cyan->Release();
}

// How OpenGL draws now: the fixed function, or a program sampling the texture alone or
// times a colour.
enum class Drawing { kFixedFunction, kTexture, kTintedTexture };

// Reads whatever the device's last draw left bound, so it only means something right after a draw
// on the device's context.
Drawing CurrentDrawing() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    // Program 0 means no program is in use, which is OpenGL's fixed-function pipeline.
    if (program == 0) return Drawing::kFixedFunction;
    // Looked up at run time through SDL_GL_GetProcAddress rather than called by name.
    const auto location = reinterpret_cast<GLint (*)(GLuint, const char*)>(SDL_GL_GetProcAddress("glGetUniformLocation"));
    // A location of -1 means the program has no active uniform named tint; any program that has
    // one counts as the tinted kind.
    return location(GLuint(program), "tint") >= 0 ? Drawing::kTintedTexture : Drawing::kTexture;
}

struct DrawingCase {
    const char* name;
    DWORD colourOperation, colourArgument1, colourArgument2;
    DWORD alphaOperation;
    DWORD vertexColour;  // 0: vertices without colours
    DWORD lastVertexColour;  // the bottom-right vertex's
    // A bool, passed straight to D3DRENDERSTATE_LIGHTING, so false and true arrive as 0 and 1.
    bool lit;
    bool secondStage;  // a second texture modulating the colour
    // The path CurrentDrawing must report after the draw, alongside the pixel that must be the
    // same whichever path drew it.
    Drawing drawing;
    DWORD expected;  // the pixel at the middle, 0xRRGGBB
};

class StageDrawingTest : public Direct3DGLTest, public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(StageDrawingTest, ADrawOfItsTextureAloneOrTimesOneColourTakesAProgramWithTheSamePixels) {
    const DrawingCase& c = GetParam();
    IDirectDrawSurface7* texture =
        MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, [](DWORD, DWORD, DWORD) { return 0xFF4080C0u; });
    IDirectDrawSurface7* green =
        MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, [](DWORD, DWORD, DWORD) { return 0xFF00FF00u; });
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, c.colourOperation);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, c.colourArgument1);
    device_->SetTextureStageState(0, D3DTSS_COLORARG2, c.colourArgument2);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOperation);
    // The alpha arguments are the same for every case; only the alpha operation varies.
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // Stage 1 is given a texture and an operation only in the SecondStage case.
    if (c.secondStage) {
        device_->SetTexture(1, green);
        device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    }
    device_->SetRenderState(D3DRENDERSTATE_LIGHTING, c.lit);
    // Blended over blue: the alpha shows too.
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Blue, so a case whose alpha is below one shows the blend in its blue channel.
    Clear(kBlue);
    // vertexColour 0 selects DrawTexturedQuad's vertices, which carry no colour at all.
    if (c.vertexColour) {
        ColouredVertex vertices[4] = {{-1, 1, 0.5f, 0, 0, -1, c.vertexColour, 0, 0},
                                      {1, 1, 0.5f, 0, 0, -1, c.vertexColour, 1, 0},
                                      {-1, -1, 0.5f, 0, 0, -1, c.vertexColour, 0, 1},
                                      {1, -1, 0.5f, 0, 0, -1, c.lastVertexColour, 1, 1}};
        Draw(vertices, kColouredFormat, 4, kQuadIndices);
    } else {
        DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    }
    // Checked after the draw, since the device chooses the program while drawing.
    EXPECT_EQ(CurrentDrawing(), c.drawing);
    // (16, 16) lies in the first triangle, whose three vertices all carry vertexColour, so
    // VaryingColours must come out the same there as Tinted, 0x204060.
    EXPECT_TRUE(Near(Pixel(16, 16), c.expected, 1));
    device_->SetTexture(0, nullptr);
    device_->SetTexture(1, nullptr);
    texture->Release();
    green->Release();
}

// The texture's colour without its alpha; Complemented takes 0xFF minus each channel, giving 0xBF,
// 0x7F, 0x3F.
constexpr DWORD kTexel = 0x4080C0;
// Grey is 0x80 a channel: Tinted gives 0x40 x 0x80 / 255 = 0x20, 0x80 to 0x40 and 0xC0 to 0x60,
// which is 0x204060.
constexpr DWORD kWhiteVertex = 0xFFFFFFFF, kGreyVertex = 0xFF808080, kHalfTransparentVertex = 0x80FFFFFF;
// HalfTransparent halves the texel and adds half the blue clear: blue is 0xC0 x 0.5 + 0xFF x 0.5,
// about 0xDF; SecondStage is the texel times green, 0x008000.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageDrawingTest,
    ::testing::Values(
        DrawingCase{"ModulatedByWhite", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, kWhiteVertex,
                    kWhiteVertex, false, false, Drawing::kTexture, kTexel},
        DrawingCase{"WhiteFirst", D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, kWhiteVertex,
                    kWhiteVertex, false, false, Drawing::kTexture, kTexel},
        DrawingCase{"WithoutVertexColours", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE, 0, 0,
                    false, false, Drawing::kTexture, kTexel},
        DrawingCase{"TextureSelectedOverVaryingColours", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                    D3DTOP_SELECTARG1, kGreyVertex, kWhiteVertex, false, false, Drawing::kTexture, kTexel},
        DrawingCase{"Tinted", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, kGreyVertex,
                    kGreyVertex, false, false, Drawing::kTintedTexture, 0x204060},
        DrawingCase{"HalfTransparent", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE,
                    kHalfTransparentVertex, kHalfTransparentVertex, false, false, Drawing::kTintedTexture, 0x2040DF},
        DrawingCase{"AlphaOfTheTextureAlone", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
                    kHalfTransparentVertex, kHalfTransparentVertex, false, false, Drawing::kTexture, kTexel},
        DrawingCase{"VaryingColours", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, kGreyVertex,
                    kWhiteVertex, false, false, Drawing::kFixedFunction, 0x204060},
        DrawingCase{"DiffuseSelected", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
                    0xFFFF0000, 0xFFFF0000, false, false, Drawing::kFixedFunction, kRed},
        DrawingCase{"Complemented", D3DTOP_MODULATE, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE,
                    D3DTOP_SELECTARG1, kWhiteVertex, kWhiteVertex, false, false, Drawing::kFixedFunction, 0xBF7F3F},
        DrawingCase{"SecondStage", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, kWhiteVertex,
                    kWhiteVertex, false, true, Drawing::kFixedFunction, 0x008000},
        DrawingCase{"Lit", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, kWhiteVertex,
                    kWhiteVertex, true, false, Drawing::kFixedFunction, kBlack}),
    [](const auto& info) { return info.param.name; });

TEST_F(Direct3DGLTest, ThirtyTwoBitTexturesGoInUnderTheUnsizedFormat) {
    // Named so, with blue, green, red, alpha bytes, the driver may keep them in that order.
    IDirectDrawSurface7* texture = MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, Corners);
    device_->SetTexture(0, texture);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    // Fetched through SDL like the other calls not named in the header.
    const auto activeTexture = reinterpret_cast<void (*)(GLenum)>(SDL_GL_GetProcAddress("glActiveTexture"));
    GLint unit = 0, format = 0;
    // The active unit is saved and restored around the query, so the device finds OpenGL's state
    // as its own draws left it.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    activeTexture(GL_TEXTURE0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    activeTexture(GLenum(unit));
    // GL_RGBA rather than a sized internal format such as GL_RGBA8.
    EXPECT_EQ(format, GL_RGBA);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

struct MipCase {
    const char* name;
    DWORD minify;
    DWORD mip;
    // With 16 texels a repeat, 4 repeats is 64 texels on 64 pixels (level 0), 8 is two texels a
    // pixel (level 1) and 16 four texels a pixel (level 2).
    float repeats;  // texture widths across the 64 pixels (16 texels wide: 4 is one texel a pixel)
    // When set, the texture matrix scales the coordinates instead of the vertices carrying them.
    bool throughMatrix;
    DWORD expected;
};

class MipTest : public Direct3DGLTest, public ::testing::WithParamInterface<MipCase> {};

TEST_P(MipTest, MinificationPicksTheLevelTheFiltersSay) {
    const MipCase& c = GetParam();
    // 16 x 16, five levels: red, green, blue, yellow, white.
    static const DWORD levels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFFFF};
    IDirectDrawSurface7* texture = MakeTexture(16, 16, platform::PixelFormatA8R8G8B8(), 5,
                                               [](DWORD level, DWORD, DWORD) { return levels[level]; });
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, c.minify);
    // Set for every case; only the anisotropic filter reads it.
    device_->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, 4);
    device_->SetTextureStageState(0, D3DTSS_MIPFILTER, c.mip);
    float extent = c.repeats;
    if (c.throughMatrix) {
        // Scaling u and v by the repeats with the vertices running 0 to 1 gives the same texels a
        // pixel as vertex coordinates 0 to repeats.
        D3DMATRIX scale{};
        scale._11 = scale._22 = c.repeats;
        scale._33 = scale._44 = 1;
        device_->SetTransform(D3DTRANSFORMSTATE_TEXTURE0, &scale);
        device_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        extent = 1;
    }
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, extent, extent);
    // Near allows for filtering; each case lands on a whole level, so the colour should be that
    // level's.
    EXPECT_TRUE(Near(Pixel(32, 32), c.expected));
    device_->SetTexture(0, nullptr);
    texture->Release();
}

// LinearBetweenLevelsOnALevel sits exactly on level 1, so blending neighbouring levels still gives
// green; NoMipFilterStaysOnTop reads level 0 even at four texels a pixel.
INSTANTIATE_TEST_SUITE_P(
    Filters, MipTest,
    ::testing::Values(MipCase{"OneTexelAPixel", D3DTFN_POINT, D3DTFP_POINT, 4, false, kRed},
                      MipCase{"HalfSize", D3DTFN_POINT, D3DTFP_POINT, 8, false, kGreen},
                      MipCase{"QuarterSize", D3DTFN_POINT, D3DTFP_POINT, 16, false, kBlue},
                      MipCase{"LinearBetweenLevelsOnALevel", D3DTFN_LINEAR, D3DTFP_LINEAR, 8, false, kGreen},
                      MipCase{"Anisotropic", D3DTFN_ANISOTROPIC, D3DTFP_POINT, 8, false, kGreen},
                      MipCase{"NoMipFilterStaysOnTop", D3DTFN_POINT, D3DTFP_NONE, 16, false, kRed},
                      MipCase{"ScaledByTheTextureMatrix", D3DTFN_POINT, D3DTFP_POINT, 16, true, kBlue}),
    [](const auto& info) { return info.param.name; });

// The minifying filter of the sampler OpenGL has bound to unit 0 now.
GLint BoundMinifyingFilter() {
    // Every call goes through a function pointer from SDL rather than the header's declarations.
    const auto getInteger = reinterpret_cast<void (*)(GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetIntegerv"));
    const auto activeTexture = reinterpret_cast<void (*)(GLenum)>(SDL_GL_GetProcAddress("glActiveTexture"));
    const auto samplerParameter =
        reinterpret_cast<void (*)(GLuint, GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetSamplerParameteriv"));
    GLint unit = 0, sampler = 0, filter = 0;
    getInteger(GL_ACTIVE_TEXTURE, &unit);
    // GL_SAMPLER_BINDING is read for the active unit, so unit 0 is made active for the query and
    // the previous unit restored straight after.
    activeTexture(GL_TEXTURE0);
    getInteger(GL_SAMPLER_BINDING, &sampler);
    activeTexture(GLenum(unit));
    // Whatever sampler unit 0 had is queried, and its minifying filter returned as OpenGL names
    // it.
    samplerParameter(GLuint(sampler), GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

TEST_F(Direct3DGLTest, ADrawThatNeverMinifiesSamplesWithoutChoosingALevel) {
    // Red over a green level: the picture shows which level was read.
    // Red on the first level, green on the second.
    const auto levelColours = [](DWORD level, DWORD, DWORD) { return level ? 0xFF00FF00u : 0xFFFF0000u; };
    // 16 x 16 with two levels, so the picture says which one the draw read.
    IDirectDrawSurface7* texture = MakeTexture(16, 16, platform::PixelFormatA8R8G8B8(), 2, levelColours);
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    Clear(kBlack);
    // No minification, so the expected sampler filter has no mipmap part and the picture shows
    // level 0.
    DrawTexturedQuad(kWhole, 0, 0, 4, 4);  // 64 texels over 64 pixels
    EXPECT_EQ(BoundMinifyingFilter(), GL_LINEAR);
    EXPECT_EQ(Pixel(32, 32), kRed);
    // No Clear between the draws: both cover the whole target with opaque texels.
    DrawTexturedQuad(kWhole, 0, 0, 8, 8);  // two texels a pixel
    // At exactly two texels a pixel the level of detail is 1, so the linear blend between levels
    // still gives pure green.
    EXPECT_EQ(BoundMinifyingFilter(), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(Pixel(32, 32), kGreen);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(Direct3DGLTest, ALevelRewrittenAfterItsChainWasDrawnShowsInTheNextDraw) {
    // Red on the first level, green on the second.
    const auto levelColours = [](DWORD level, DWORD, DWORD) { return level ? 0xFF00FF00u : 0xFFFF0000u; };
    IDirectDrawSurface7* texture = MakeTexture(16, 16, platform::PixelFormatA8R8G8B8(), 2, levelColours);
    device_->SetTexture(0, texture);
    // A mip filter, so the second level is what the draw below reads.
    device_->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_POINT);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 8, 8);  // two texels a pixel: the second level
    EXPECT_EQ(Pixel(32, 32), kGreen);

    DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 0, 0, 0};
    IDirectDrawSurface7* second = nullptr;
    ASSERT_EQ(texture->GetAttachedSurface(&caps, &second), DD_OK);
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(locked);
    // Write-only: the whole level is overwritten, row by row at lPitch.
    ASSERT_EQ(second->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), DD_OK);
    // Stored as one 32-bit word, which in A8R8G8B8 is opaque blue.
    const DWORD opaqueBlue = 0xFF0000FFu;
    for (DWORD y = 0; y < locked.dwHeight; ++y)
        for (DWORD x = 0; x < locked.dwWidth; ++x)
            std::memcpy(static_cast<BYTE*>(locked.lpSurface) + y * locked.lPitch + x * 4, &opaqueBlue, 4);
    ASSERT_EQ(second->Unlock(nullptr), DD_OK);
    // Drops the reference GetAttachedSurface added.
    second->Release();

    DrawTexturedQuad(kWhole, 0, 0, 8, 8);
    // Blue here means the rewritten level reached OpenGL before this draw, not just the level
    // drawn first.
    EXPECT_EQ(Pixel(32, 32), kBlue);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(Direct3DGLTest, ATextureWithoutLevelsSamplesUnderAMipFilter) {
    IDirectDrawSurface7* texture = MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, Corners);
    device_->SetTexture(0, texture);
    // A mipmapped filter over a texture with only level 0 would leave it incomplete in OpenGL,
    // which samples as black; red means that did not happen.
    device_->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    EXPECT_EQ(Pixel(16, 16), kRed);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

struct AddressCase {
    const char* name;
    DWORD mode;
    DWORD expected[4];  // across four quarters of u from 0 to 2
};

class AddressTest : public Direct3DGLTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTest, CoordinatesBeyondOneFollowTheAddressMode) {
    const AddressCase& c = GetParam();
    // Two texels, red then green, one row.
    IDirectDrawSurface7* texture = MakeTexture(2, 1, platform::PixelFormatA8R8G8B8(), 1,
                                               [](DWORD, DWORD x, DWORD) { return x ? 0xFF00FF00u : 0xFFFF0000u; });
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, D3DTSS_ADDRESSU, c.mode);
    // Only the Border case reads this colour.
    device_->SetTextureStageState(0, D3DTSS_BORDERCOLOR, 0xFF0000FF);
    Clear(kBlack);
    // u runs 0 to 2 over 64 pixels; the sampled centres 8, 24, 40 and 56 give u of about 0.27,
    // 0.77, 1.27 and 1.77, so mirror turns 1.27 into 0.73 (green) and 1.77 into 0.23 (red).
    DrawTexturedQuad(kWhole, 0, 0, 2, 1);
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_EQ(Pixel(8 + 16 * quarter, 32), c.expected[quarter]) << "quarter " << quarter;
    device_->SetTexture(0, nullptr);
    texture->Release();
}

INSTANTIATE_TEST_SUITE_P(Modes, AddressTest,
                         ::testing::Values(AddressCase{"Wrap", D3DTADDRESS_WRAP, {kRed, kGreen, kRed, kGreen}},
                                           AddressCase{"Mirror", D3DTADDRESS_MIRROR, {kRed, kGreen, kGreen, kRed}},
                                           AddressCase{"Clamp", D3DTADDRESS_CLAMP, {kRed, kGreen, kGreen, kGreen}},
                                           AddressCase{"Border", D3DTADDRESS_BORDER, {kRed, kGreen, kBlue, kBlue}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Direct3DGLTest, TheTextureMatrixOffsetsLieInItsThirdRow) {
    // The render system's texture matrix: scale on the diagonal, offsets in row 3.
    IDirectDrawSurface7* texture = MakeTexture(2, 2, platform::PixelFormatA8R8G8B8(), 1, Corners);
    device_->SetTexture(0, texture);
    D3DMATRIX matrix{};
    // u' = u x _11 + v x _21 + _31, so the third row is added to the coordinates as an offset.
    matrix._11 = matrix._22 = 1;
    matrix._31 = 0.5f;  // u moves on by one texel
    matrix._33 = matrix._44 = 1;
    device_->SetTransform(D3DTRANSFORMSTATE_TEXTURE0, &matrix);
    device_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    // At (16, 16) u is 0.25, moved to 0.75, which is texel (1, 0), green; at (48, 16) u becomes
    // 1.25, wrapped to 0.25, red.
    EXPECT_EQ(Pixel(16, 16), kGreen);
    EXPECT_EQ(Pixel(48, 16), kRed);
    EXPECT_EQ(Pixel(16, 48), kWhite);

    // Switched off, the matrix no longer applies.
    device_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    // Same quad, same texture; only the flags changed.
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    EXPECT_EQ(Pixel(16, 16), kRed);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(Direct3DGLTest, ALinearFilterSamplesAtDirect3DPixelCentres) {
    // Two texels, red then blue, whose centres lie at u = 0.25 and 0.75.
    IDirectDrawSurface7* texture = MakeTexture(2, 1, platform::PixelFormatA8R8G8B8(), 1,
                                               [](DWORD, DWORD x, DWORD) { return x ? 0xFF0000FFu : 0xFFFF0000u; });
    device_->SetTexture(0, texture);
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    // u = 2 / 64, about 0.03, below red's centre, so the clamped linear filter gives pure red.
    EXPECT_EQ(Pixel(2, 32), kRed);
    // Pixel 32 read at x = 32.0 gives u = 0.5, half of each texel; at x = 32.5 it would be u of
    // about 0.508, near 0x7B0084, outside the tolerance of 2.
    EXPECT_TRUE(Near(Pixel(32, 32), 0x800080)) << "sampled at the pixel centre, half way between the texels";
    // u = 61 / 64, about 0.95, past blue's centre, clamped to blue.
    EXPECT_EQ(Pixel(61, 32), kBlue);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

// One DXT1 block: colour 0 and colour 1, with index rows of 2 bits a texel.
std::vector<BYTE> Dxt1Block(WORD colour0, WORD colour1, BYTE row0, BYTE row1, BYTE row2, BYTE row3) {
    // Each colour is stored low byte first, then the four index rows, one byte a row, texel x in
    // bits 2x and 2x + 1.
    return {BYTE(colour0), BYTE(colour0 >> 8), BYTE(colour1), BYTE(colour1 >> 8), row0, row1, row2, row3};
}

TEST_F(Direct3DGLTest, ADxt1TextureComesOutTheRightWayUp) {
    // Red over blue: the first index rows are the top of the picture.
    IDirectDrawSurface7* texture = MakeCompressedTexture(kDxt1, 4, 4, Dxt1Block(0xF800, 0x001F, 0, 0, 0x55, 0x55));
    device_->SetTexture(0, texture);
    Clear(kBlack);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    // Each of the 4 texel rows covers 16 pixels, so y = 8 is row 0 and y = 56 is row 3.
    EXPECT_EQ(Pixel(32, 8), kRed);
    EXPECT_EQ(Pixel(32, 56), kBlue);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(Direct3DGLTest, ADxt1BlockInThreeColourModeHasTransparentTexels) {
    // Colour 0 not above colour 1: index 3 is transparent black.
    IDirectDrawSurface7* texture =
        MakeCompressedTexture(kDxt1, 4, 4, Dxt1Block(0x001F, 0xF800, 0, 0, 0xFF, 0xFF));
    device_->SetTexture(0, texture);
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Green, so a transparent texel shows it through the SRCALPHA / INVSRCALPHA blend.
    Clear(0xFF00FF00);
    DrawTexturedQuad(kWhole, 0, 0, 1, 1);
    // The top rows use index 0, colour 0, opaque; rows 2 and 3 are all index 3, fully transparent.
    EXPECT_EQ(Pixel(32, 8), kBlue);
    EXPECT_EQ(Pixel(32, 56), kGreen);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

// The decoder used when OpenGL offers no S3TC: RGBA bytes of one texel.
std::vector<BYTE> Texel(const std::vector<BYTE>& decoded, DWORD width, DWORD x, DWORD y) {
    // Four bytes a texel, rows of `width` texels: texel (1, 0) of a 2-wide image is bytes 4 to 7.
    auto first = decoded.begin() + (y * width + x) * 4;
    return {first, first + 4};
}

TEST(DxtDecoderTest, Dxt1FourColourBlockInterpolatesBetweenItsEnds) {
    // Indices 0, 1, 2, 3 along the top row; red to blue.
    std::vector<BYTE> decoded = platform::ddraw::DecodeDxt(Dxt1Block(0xF800, 0x001F, 0xE4, 0, 0, 0).data(), 4, 4,
                                                           kDxt1);
    // Colour 0 is above colour 1, so the block has four colours; index 0 is colour 0.
    EXPECT_EQ(Texel(decoded, 4, 0, 0), (std::vector<BYTE>{255, 0, 0, 255}));
    EXPECT_EQ(Texel(decoded, 4, 1, 0), (std::vector<BYTE>{0, 0, 255, 255}));
    // Index 2 is (2 x colour 0 + colour 1) / 3: red 2 x 255 / 3 = 170 and blue 255 / 3 = 85.
    EXPECT_EQ(Texel(decoded, 4, 2, 0), (std::vector<BYTE>{170, 0, 85, 255}));
    EXPECT_EQ(Texel(decoded, 4, 3, 0), (std::vector<BYTE>{85, 0, 170, 255}));
    // Row 3's index byte is 0, so every texel there is colour 0.
    EXPECT_EQ(Texel(decoded, 4, 0, 3), (std::vector<BYTE>{255, 0, 0, 255}));
}

TEST(DxtDecoderTest, Dxt1ThreeColourBlockHasAHalfwayColourAndTransparency) {
    std::vector<BYTE> decoded = platform::ddraw::DecodeDxt(Dxt1Block(0x001F, 0xF800, 0xE4, 0, 0, 0).data(), 4, 4,
                                                           kDxt1);
    // With colour 0 not above colour 1, index 2 is the halfway colour, 255 / 2 rounded down to 127
    // in red and blue.
    EXPECT_EQ(Texel(decoded, 4, 2, 0), (std::vector<BYTE>{127, 0, 127, 255}));
    // Index 3 is all zero, alpha included.
    EXPECT_EQ(Texel(decoded, 4, 3, 0), (std::vector<BYTE>{0, 0, 0, 0}));
}

TEST(DxtDecoderTest, Dxt3CarriesFourBitsOfAlphaATexel) {
    // Sixteen 4-bit alphas, two a byte, the low nibble first: 15 expands to 255, 0 stays 0.
    std::vector<BYTE> block{0x0F, 0x00, 0, 0, 0, 0, 0, 0xF0};  // texel 0 alpha 15, texel 15 alpha 15
    std::vector<BYTE> colour = Dxt1Block(0xFFFF, 0x0000, 0, 0, 0, 0);
    block.insert(block.end(), colour.begin(), colour.end());
    std::vector<BYTE> decoded = platform::ddraw::DecodeDxt(block.data(), 4, 4, MAKEFOURCC('D', 'X', 'T', '3'));
    EXPECT_EQ(Texel(decoded, 4, 0, 0), (std::vector<BYTE>{255, 255, 255, 255}));
    // Texel 1 takes the high nibble of the first byte, 0.
    EXPECT_EQ(Texel(decoded, 4, 1, 0), (std::vector<BYTE>{255, 255, 255, 0}));
    // Texel (3, 3) is the sixteenth, the high nibble of the last byte.
    EXPECT_EQ(Texel(decoded, 4, 3, 3), (std::vector<BYTE>{255, 255, 255, 255}));
}

TEST(DxtDecoderTest, Dxt5InterpolatesAlphaBetweenItsEnds) {
    // Alpha 255 and 0; texel indices 0, 1, 2 then 7 along the top row (3 bits each).
    std::vector<BYTE> block{255, 0, 0b10001000, 0b00001110, 0, 0, 0, 0};
    std::vector<BYTE> colour = Dxt1Block(0xFFFF, 0x0000, 0, 0, 0, 0);
    block.insert(block.end(), colour.begin(), colour.end());
    std::vector<BYTE> decoded = platform::ddraw::DecodeDxt(block.data(), 4, 4, MAKEFOURCC('D', 'X', 'T', '5'));
    EXPECT_EQ(Texel(decoded, 4, 0, 0)[3], 255);
    EXPECT_EQ(Texel(decoded, 4, 1, 0)[3], 0);
    // With alpha 0 above alpha 1, index i from 2 to 7 gives ((8 - i) x alpha 0 + (i - 1) x alpha
    // 1) / 7; index 2 is 1530 / 7, 218 rounded down.
    EXPECT_EQ(Texel(decoded, 4, 2, 0)[3], 218);  // (6 x 255 + 0) / 7
    EXPECT_EQ(Texel(decoded, 4, 3, 0)[3], 36);   // (1 x 255 + 6 x 0) / 7
}

TEST(DxtDecoderTest, ALevelSmallerThanABlockKeepsItsTopLeftTexels) {
    std::vector<BYTE> decoded = platform::ddraw::DecodeDxt(Dxt1Block(0xF800, 0x001F, 0x04, 0, 0, 0).data(), 2, 1,
                                                           kDxt1);
    // 2 x 1 texels at 4 bytes each, though the block itself covers 4 x 4.
    ASSERT_EQ(decoded.size(), 8u);
    // 0x04 gives texel 0 index 0 (colour 0) and texel 1 index 1 (colour 1); texels outside the 2 x
    // 1 level are dropped.
    EXPECT_EQ(Texel(decoded, 2, 0, 0), (std::vector<BYTE>{255, 0, 0, 255}));
    EXPECT_EQ(Texel(decoded, 2, 1, 0), (std::vector<BYTE>{0, 0, 255, 255}));
}

}  // namespace
}  // namespace gltest
