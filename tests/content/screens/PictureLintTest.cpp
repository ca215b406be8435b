// The picture checks' rules on pictures made here: a text's body against a light ground,
// a text drawn or not, and what reads as red.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "tests/content/screens/PictureLint.h"

namespace screenlint {
namespace {

struct Rgb {
    std::uint8_t red, green, blue;
};

constexpr Rgb kCream{246, 231, 200}, kWalnut{138, 90, 60}, kInk{43, 29, 20}, kWhite{255, 255, 255},
    kLeaf{62, 123, 54};

void Fill(Vantor::Image& picture, int left, int bottom, int right, int top, const Rgb& colour) {
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x) {
            std::uint8_t* p = picture.GetPixels() + static_cast<std::uint32_t>(y) * picture.GetRowBytes() +
                              static_cast<std::uint32_t>(x) * 3;
            p[0] = colour.red;
            p[1] = colour.green;
            p[2] = colour.blue;
        }
}

// A screen of 800 x 600 pixels, one a GUI unit, all of one colour.
void Paint(Vantor::Image& picture, const Rgb& colour) {
    picture.SetFormat(800, 600, 24, true);
    Fill(picture, 0, 0, 800, 600, colour);
}

// One bold glyph over the ground: a block of the fill inside a 4-pixel ink outline, with a
// small counter showing the ground when asked.
struct BodyCase {
    const char* what;
    Rgb ground, fill;
    bool counter;
    bool melts;
};

class TextBodies : public testing::TestWithParam<BodyCase> {};

TEST_P(TextBodies, AFillMeltingIntoALightGroundFails) {
    const BodyCase& test = GetParam();
    Vantor::Image without, with;
    Paint(without, test.ground);
    Paint(with, test.ground);
    Fill(with, 100, 100, 140, 128, kInk);
    Fill(with, 104, 104, 136, 124, test.fill);
    if (test.counter) Fill(with, 118, 112, 122, 116, test.ground);
    const ScreenLint::Text text{"the takings \"+9\"", {{96, 96}, {144, 132}}};
    EXPECT_EQ(test.melts, !PictureLint().CheckBodies("the day", {text}, with, without).empty()) << test.what;
}

INSTANTIATE_TEST_SUITE_P(PictureLint, TextBodies,
                         testing::Values(BodyCase{"white on the cream wall", kCream, kWhite, false, true},
                                         BodyCase{"cream on the cream wall", kCream, kCream, false, true},
                                         BodyCase{"leaf on the cream wall", kCream, kLeaf, false, false},
                                         BodyCase{"leaf round a counter", kCream, kLeaf, true, false},
                                         BodyCase{"white on dark wood, the outline's ground", kWalnut, kWhite, false,
                                                  false}));

TEST(PictureLint, ATextThatChangesTooLittleOfItsBoxIsNotDrawn) {
    const struct {
        const char* what;
        int right;
        bool drawn;
    } cases[] = {{"a word of ink over two fifths of its box", 120, true},
                 {"its first letters only", 106, false},
                 {"nothing: faded out or under a picture", 100, false}};
    const ScreenLint::Text title{"the title \"Café menu\"", {{100, 100}, {150, 120}}};
    for (const auto& test : cases) {
        Vantor::Image without, with;
        Paint(without, kCream);
        Paint(with, kCream);
        Fill(with, 100, 100, test.right, 120, kInk);
        EXPECT_EQ(test.drawn, PictureLint().CheckDrawn("the café menu", {title}, with, without).empty()) << test.what;
    }
}

TEST(PictureLint, RedIsTheHueOfWarningsNotOfWoodNorOfTheAccents) {
    const struct {
        const char* what;
        int red, green, blue;
        bool isRed;
    } cases[] = {
        {"berry", 166, 61, 64, true},         {"the money that is short", 230, 0, 0, true},
        {"espresso", 74, 46, 31, false},      {"cocoa", 107, 67, 48, false},
        {"walnut", 138, 90, 60, false},       {"tangerine", 240, 122, 42, false},
        {"sea", 46, 93, 120, false},          {"pink icing", 250, 170, 200, false},
        {"white", 255, 255, 255, false},      {"ink", 43, 29, 20, false},
    };
    for (const auto& test : cases) EXPECT_EQ(test.isRed, PictureLint::IsRed(test.red, test.green, test.blue)) << test.what;
}

}  // namespace
}  // namespace screenlint
