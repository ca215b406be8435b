/*
 * Checks StagesAlpha, which, given the diffuse alpha, the texture factor and a run of texture
 * stages, tells whether the alpha that comes out is surely one, surely zero, or unknown. It also
 * checks VertexAlpha, which reads each vertex's alpha byte. Helpers build stages as the engine
 * sets them, so each case changes only what it tests. Each case's name becomes its gtest parameter
 * name.
 */
#include "platform/FragmentAlpha.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ddraw::AlphaStage;
using platform::ddraw::KnownAlpha;

constexpr KnownAlpha kOne = KnownAlpha::kOne, kZero = KnownAlpha::kZero, kUnknown = KnownAlpha::kUnknown;

// Stage 0 as the engine sets it: colour and alpha of the texture modulated by the diffuse.
AlphaStage Modulating(KnownAlpha texture, bool samples = true) {
    return {D3DTOP_MODULATE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, samples, texture};
}
// A later stage as the engine sets it: the alpha passed on.
AlphaStage PassingAlphaOn(KnownAlpha texture) {
    // The disabled alpha operation passes the current alpha on, so this stage's unknown texture
    // alpha does not change the result.
    return {D3DTOP_MODULATE, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT, true, texture};
}
// A stage with both operations disabled ends the run: a later stage is ignored even if its texture
// alpha is zero.
constexpr AlphaStage kOff{D3DTOP_DISABLE, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT, true, KnownAlpha::kZero};

struct StagesCase {
    const char* name;
    KnownAlpha diffuse;
    DWORD textureFactor;
    std::vector<AlphaStage> stages;
    KnownAlpha expected;
};

class StagesAlphaTest : public ::testing::TestWithParam<StagesCase> {};

// The stages go in as a pointer and an unsigned count.
TEST_P(StagesAlphaTest, OnlyAlphaThatIsSurelyZeroOrOneIsKnown) {
    const StagesCase& c = GetParam();
    EXPECT_EQ(platform::ddraw::StagesAlpha(c.diffuse, c.textureFactor, c.stages.data(), unsigned(c.stages.size())),
              c.expected);
}

// The top byte of the texture factor is its alpha: 0xFF gives one even with unknown vertices, 0x80
// gives unknown; a complemented diffuse of one gives zero; MODULATE2X gives unknown even from two
// ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, StagesAlphaTest,
    ::testing::Values(
        StagesCase{"OpaqueTextureOpaqueVertices", kOne, 0, {Modulating(kOne)}, kOne},
        StagesCase{"TextureWithTransparentTexels", kOne, 0, {Modulating(kUnknown)}, kUnknown},
        StagesCase{"VerticesHalfFaded", kUnknown, 0, {Modulating(kOne)}, kUnknown},
        StagesCase{"VerticesFadedOut", kZero, 0, {Modulating(kUnknown)}, kZero},
        StagesCase{"NoTextureTheDiffuseGoesThrough", kOne, 0, {Modulating(kUnknown, false)}, kOne},
        StagesCase{"ALaterStageKeepsTheAlpha", kOne, 0, {Modulating(kOne), PassingAlphaOn(kUnknown)}, kOne},
        StagesCase{"AnOffStageEndsTheStages", kOne, 0, {Modulating(kOne), kOff, Modulating(kZero)}, kOne},
        StagesCase{"TheTextureAloneDecides", kZero, 0,
                   {{D3DTOP_MODULATE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, kOne}}, kOne},
        StagesCase{"AComplementTurnsItOver", kOne, 0,
                   {{D3DTOP_MODULATE, D3DTOP_SELECTARG1, D3DTA_DIFFUSE | D3DTA_COMPLEMENT, D3DTA_CURRENT, true, kOne}},
                   kZero},
        StagesCase{"AnOpaqueTextureFactor", kUnknown, 0xFF102030,
                   {{D3DTOP_MODULATE, D3DTOP_SELECTARG2, D3DTA_DIFFUSE, D3DTA_TFACTOR, true, kOne}}, kOne},
        StagesCase{"AHalfTextureFactor", kOne, 0x80102030,
                   {{D3DTOP_MODULATE, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_DIFFUSE, true, kOne}}, kUnknown},
        StagesCase{"DoublingIsNotFollowed", kOne, 0,
                   {{D3DTOP_MODULATE, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, kOne}}, kUnknown}),
    [](const auto& info) { return info.param.name; });

TEST(VertexAlphaTest, AllVerticesMustShareAnAlphaOfZeroOr255) {
    // Two 8-byte vertices, the colour (blue, green, red, alpha) at byte 4.
    const auto alphaOf = [](BYTE first, BYTE second) {
        // The alpha bytes are at offsets 7 and 15: the colour offset 4 plus 3, in each 8-byte
        // vertex.
        const BYTE vertices[16] = {0, 0, 0, 0, 1, 2, 3, first, 0, 0, 0, 0, 1, 2, 3, second};
        return platform::ddraw::VertexAlpha(vertices, 2, 8, 4);
    };
    EXPECT_EQ(alphaOf(0xFF, 0xFF), kOne);
    EXPECT_EQ(alphaOf(0, 0), kZero);
    // Mixed alphas of 0xFF and 0 are unknown, as is a shared 0x80.
    EXPECT_EQ(alphaOf(0xFF, 0), kUnknown);
    EXPECT_EQ(alphaOf(0x80, 0x80), kUnknown);
}

}  // namespace
