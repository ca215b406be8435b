/*
 * Tests DepthRange::OfVertices, which maps every vertex through a clip matrix into the viewport's
 * depths. It returns the lowest and highest, clamped to the clip range, or nothing when a vertex
 * lies on or behind the eye's plane or there are no vertices. AllPass says whether every depth of
 * a range passes a comparison with a stored depth.
 */
#include "platform/DepthRange.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::ddraw::DepthRange;

// Three packed floats, 12 bytes, which RangeOf passes as the vertex stride.
struct Position {
    float x, y, z;
};

D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1;
    return m;
}

// w is the position's z: a perspective divide.
D3DMATRIX Perspective() {
    D3DMATRIX m = Identity();
    // w takes z and loses its 1, so z / w is 1 for any vertex in front of the eye.
    m._34 = 1;
    m._44 = 0;
    return m;
}

std::optional<DepthRange> RangeOf(const std::vector<Position>& positions, const D3DMATRIX& toClip, float minZ = 0,
                                  float maxZ = 1) {
    return DepthRange::OfVertices(reinterpret_cast<const BYTE*>(positions.data()), DWORD(positions.size()),
                                  sizeof(Position), toClip, minZ, maxZ);
}

TEST(DepthRangeTest, TheRangeRunsOverEveryVertexInTheViewportsDepths) {
    // Depths 0.25 and 0.75 map into the viewport's 0.5 to 1 as 0.5 + z * 0.5, giving 0.625 and
    // 0.875; the vertex at 0.5 lies between them.
    const auto range = RangeOf({{0, 0, 0.25f}, {1, 0, 0.75f}, {0, 1, 0.5f}}, Identity(), 0.5f, 1.0f);
    ASSERT_TRUE(range);
    EXPECT_FLOAT_EQ(range->lowest, 0.625f);
    EXPECT_FLOAT_EQ(range->highest, 0.875f);
}

TEST(DepthRangeTest, AVertexBeyondTheClipRangeCountsAtItsEdge) {
    // Clip depths -0.5 and 1.5 clamp to the edges 0 and 1.
    const auto range = RangeOf({{0, 0, -0.5f}, {1, 0, 1.5f}}, Identity());
    ASSERT_TRUE(range);
    EXPECT_EQ(range->lowest, 0.0f);
    EXPECT_EQ(range->highest, 1.0f);
}

TEST(DepthRangeTest, AVertexOnOrBehindTheEyesPlaneLeavesTheRangeUntold) {
    EXPECT_TRUE(RangeOf({{0, 0, 0.5f}, {1, 0, 2.0f}}, Perspective()));
    // A w of 0 or below, from z 0 or -1, gives no range, and so does an empty vertex list.
    EXPECT_FALSE(RangeOf({{0, 0, 0.5f}, {1, 0, 0.0f}}, Perspective()));
    EXPECT_FALSE(RangeOf({{0, 0, 0.5f}, {1, 0, -1.0f}}, Perspective()));
    EXPECT_FALSE(RangeOf({}, Identity()));
}

struct PassCase {
    const char* name;
    DWORD comparison;
    DepthRange range;
    float stored;
    bool allPass;
};

class DepthRangePassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(DepthRangePassTest, EveryDepthPassesOnlyWhereNoRoundingCanTurnTheComparison) {
    const PassCase& c = GetParam();
    EXPECT_EQ(c.range.AllPass(c.comparison, c.stored), c.allPass);
}

// 1 - 2^-24, the largest float below 1; a range ending there against a stored 1 does not all pass
// a less comparison.
constexpr float kJustBelowOne = 1.0f - 1.0f / float(1 << 24);
// Equal never counts as all passing, even for one depth equal to the stored one. Greater fails
// once the range reaches below the stored 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DepthRangePassTest,
    ::testing::Values(PassCase{"LessBefore", D3DCMP_LESS, {0.2f, 0.5f}, 1.0f, true},
                      PassCase{"LessOnTheStoredDepth", D3DCMP_LESS, {0.2f, 1.0f}, 1.0f, false},
                      PassCase{"LessWithinRounding", D3DCMP_LESS, {0.2f, kJustBelowOne}, 1.0f, false},
                      PassCase{"LessEqualBefore", D3DCMP_LESSEQUAL, {0.2f, 0.5f}, 1.0f, true},
                      PassCase{"GreaterBehind", D3DCMP_GREATER, {0.5f, 0.9f}, 0.2f, true},
                      PassCase{"GreaterAcross", D3DCMP_GREATER, {0.1f, 0.9f}, 0.2f, false},
                      PassCase{"Always", D3DCMP_ALWAYS, {1.0f, 1.0f}, 0.0f, true},
                      PassCase{"Never", D3DCMP_NEVER, {0.2f, 0.5f}, 1.0f, false},
                      PassCase{"Equal", D3DCMP_EQUAL, {0.5f, 0.5f}, 0.5f, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
