// The largest opaque rectangle of a picture around its middle column, as a texture
// learns it while writing its texels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/OpaqueArea.h"

namespace {

struct AreaCase {
    const char* name;
    std::vector<std::string> rows;  // '#' opaque, '.' see-through; row 0 first
    Vantor::OpaqueArea::Rect expected;
};

class OpaqueAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(OpaqueAreaTest, FindsTheLargestOpaqueRectangleAroundTheMiddle) {
    const AreaCase& c = GetParam();
    // The width comes from row 0, so every row must be that long.
    const auto width = static_cast<std::uint32_t>(c.rows.front().size());
    const auto height = static_cast<std::uint32_t>(c.rows.size());
    Vantor::OpaqueArea area(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) area.Note(x, y, c.rows[y][x] == '#');
    const Vantor::OpaqueArea::Rect found = area.Largest();
    // An empty result is checked only for being empty; its coordinates are not compared.
    EXPECT_EQ(c.expected.IsEmpty(), found.IsEmpty());
    if (c.expected.IsEmpty()) return;
    EXPECT_EQ(c.expected.left, found.left);
    EXPECT_EQ(c.expected.top, found.top);
    EXPECT_EQ(c.expected.right, found.right);
    EXPECT_EQ(c.expected.bottom, found.bottom);
}

// A rect runs from left, top inclusive to right, bottom exclusive, so four by two texels, all
// opaque, give 0, 0, 4, 2. In ATallerNarrowerOneIsLarger, the full-height column two texels wide
// (area 10) beats the full row (area 6). In MiddleColumnSeeThrough, the result lies wholly left of
// see-through column 3: 3 by 2 there against 2 by 2 to its right.
INSTANTIATE_TEST_SUITE_P(
    Pictures, OpaqueAreaTest,
    ::testing::Values(AreaCase{"AllOpaque", {"####", "####"}, {0, 0, 4, 2}},
                      AreaCase{"SeeThroughRim", {"......", ".####.", ".####.", "......"}, {1, 1, 5, 3}},
                      AreaCase{"RoundedCorners", {"..##..", ".####.", "######", "######", ".####.", "..##.."},
                               {1, 1, 5, 5}},
                      AreaCase{"AHoleLeftOfTheMiddle", {"######", "#.####", "######"}, {2, 0, 6, 3}},
                      AreaCase{"AHoleRightOfTheMiddle", {"######", "####.#", "######"}, {0, 0, 4, 3}},
                      AreaCase{"ATallerNarrowerOneIsLarger", {"..##..", "..##..", "######", "..##..", "..##.."},
                               {2, 0, 4, 5}},
                      AreaCase{"MiddleColumnSeeThrough", {"###.##", "###.##"}, {0, 0, 3, 2}},
                      AreaCase{"NothingOpaque", {"....", "...."}, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
