#include "platform/TexelScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::ddraw::TexelScale;

// Position and texture coordinates, as a vertex without normal or colour.
struct Vertex {
    float x, y, z, u, v;
};

// Clip space 2 units across for a 200 x 100 viewport, a matrix scaling x and y, w 1.
D3DMATRIX Scaling(float x, float y) {
    D3DMATRIX m{};
    m._11 = x;
    m._22 = y;
    m._33 = m._44 = 1;
    return m;
}

// A rectangle from (0, 0) to (1, 1) in clip units with texture coordinates 0 to 1.
const std::vector<Vertex> kSquare{{0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 1, 0, 0, 0}, {1, 1, 0, 1, 0}};

struct ScaleCase {
    const char* name;
    std::vector<Vertex> vertices;
    std::vector<WORD> indices;
    D3DPRIMITIVETYPE type;
    D3DMATRIX toClip;
    float textureWidth, textureHeight;
    float expected;
};

class TexelScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TexelScaleTest, TheLargestStepOfAPixelInTexels) {
    const ScaleCase& c = GetParam();
    const TexelScale::Vertices vertices{reinterpret_cast<const BYTE*>(c.vertices.data()), sizeof(Vertex), 12};
    const TexelScale::Screen screen{c.toClip, 200, 100};
    const float scale = TexelScale::Largest(c.type, vertices, c.indices.data(), DWORD(c.indices.size()), screen,
                                            c.textureWidth, c.textureHeight);
    if (std::isinf(c.expected))
        EXPECT_TRUE(std::isinf(scale)) << scale;
    else
        EXPECT_NEAR(scale, c.expected, 1e-5f);
}

// The square covers 100 x 50 pixels.
const float kUnknown = INFINITY;
INSTANTIATE_TEST_SUITE_P(
    Draws, TexelScaleTest,
    ::testing::Values(
        ScaleCase{"OneTexelAPixel", kSquare, {0, 1, 2, 2, 1, 3}, D3DPT_TRIANGLELIST, Scaling(1, 1), 100, 50, 1},
        ScaleCase{"Magnified", kSquare, {0, 1, 2, 2, 1, 3}, D3DPT_TRIANGLELIST, Scaling(1, 1), 64, 32, 0.64f},
        ScaleCase{"MinifiedDownTheScreenOnly", kSquare, {0, 1, 2, 2, 1, 3}, D3DPT_TRIANGLELIST, Scaling(1, 1), 100,
                  64, 1.28f},
        ScaleCase{"ScaledByTheMatrix", kSquare, {0, 1, 2, 2, 1, 3}, D3DPT_TRIANGLELIST, Scaling(0.5f, 0.5f), 100,
                  50, 2},
        ScaleCase{"AStrip", kSquare, {0, 1, 2, 3}, D3DPT_TRIANGLESTRIP, Scaling(1, 1), 200, 50, 2},
        ScaleCase{"AFan", kSquare, {0, 1, 3, 2}, D3DPT_TRIANGLEFAN, Scaling(1, 1), 100, 100, 2},
        // Turned by 45 degrees, a step of 0.71 texels: OpenGL may take |du| + |dv| for
        // it, and so does the measure.
        ScaleCase{"TurnedSquareTakesTheSumOfBothSteps",
                  {{0, -1, 0, 0, 0}, {1, 0, 0, 1, 0}, {-1, 0, 0, 0, 1}, {0, 1, 0, 1, 1}},
                  {0, 1, 2, 2, 1, 3}, D3DPT_TRIANGLELIST, Scaling(1, 2), 100, 100, 1},
        ScaleCase{"TheLargestTriangleCounts", {{0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 1, 0, 0, 0}, {1, 1, 0, 4, 0}},
                  {0, 1, 2, 2, 1, 3}, D3DPT_TRIANGLELIST, Scaling(1, 1), 100, 50, 7},
        ScaleCase{"ATriangleOnALineCoversNothing", {{0, 0, 0, 0, 0}, {1, 0, 0, 9, 9}, {0.5f, 0, 0, 3, 0}},
                  {0, 1, 2}, D3DPT_TRIANGLELIST, Scaling(1, 1), 100, 50, 0},
        ScaleCase{"LinesAreNotMeasured", kSquare, {0, 1}, D3DPT_LINELIST, Scaling(1, 1), 100, 50, kUnknown},
        ScaleCase{"APerspectiveDivideIsNotMeasured", {{0, 0, 0, 0, 1}, {1, 0, 1, 1, 1}, {0, 1, 0, 0, 0}}, {0, 1, 2},
                  D3DPT_TRIANGLELIST,
                  [] {
                      D3DMATRIX m = Scaling(1, 1);
                      m._34 = 1;  // w grows with z
                      return m;
                  }(),
                  100, 50, kUnknown}),
    [](const auto& info) { return info.param.name; });

}  // namespace
