// The picture checks' rules on pictures made here: a text's body against a light ground,
// a text drawn or not, what reads as red, and texts showing the colours the code tinted
// them in.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/kernel/Vector4.h"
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

void PrintTo(const BodyCase& test, std::ostream* out) { *out << test.what; }

class TextBodies : public testing::TestWithParam<BodyCase> {};

TEST_P(TextBodies, AFillMeltingIntoALightGroundFails) {
    const BodyCase& test = GetParam();
    Vantor::Image without, with;
    Paint(without, test.ground);
    Paint(with, test.ground);
    Fill(with, 100, 100, 140, 128, kInk);
    Fill(with, 104, 104, 136, 124, test.fill);
    if (test.counter) Fill(with, 118, 112, 122, 116, test.ground);
    const ScreenLint::Text text{"the takings \"+9\"", {{96, 96}, {144, 132}}, {}};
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

// The upgrade window's figures as the code tints them and as fonts draw them.
constexpr Rgb kRed{230, 0, 0}, kGreen{64, 204, 10}, kDarkRed{39, 0, 0}, kDarkGreen{11, 23, 1};
constexpr Vantor::Color kShort{0.9f, 0.0f, 0.0f, 1.0f}, kEnough{0.25f, 0.8f, 0.04f, 1.0f},
    kUntinted{1.0f, 1.0f, 1.0f, 1.0f};

// A line of the upgrade window on the cream: a label printed white and a figure printed
// in the colour the code chose, each a bold glyph of its fill inside an ink outline.
struct HueCase {
    const char* what;
    Rgb labelFill, figureFill;
    Vantor::Color figureColour;
    bool fails;
};

void PrintTo(const HueCase& test, std::ostream* out) { *out << test.what; }

class TextHues : public testing::TestWithParam<HueCase> {};

TEST_P(TextHues, ATintDarkenedByItsFontFails) {
    const HueCase& test = GetParam();
    Vantor::Image without, with;
    Paint(without, kCream);
    Paint(with, kCream);
    Fill(with, 100, 100, 140, 128, kInk);
    Fill(with, 103, 103, 137, 125, test.labelFill);
    Fill(with, 150, 100, 170, 128, kInk);
    Fill(with, 153, 103, 167, 125, test.figureFill);
    const ScreenLint::Print label{"Your stars:", {{96, 96}, {144, 132}}, kUntinted};
    const ScreenLint::Print figure{"1", {{146, 96}, {174, 132}}, test.figureColour};
    const ScreenLint::Text text{"text \"Your stars: 1\"", {{96, 96}, {174, 132}}, {label, figure}};
    EXPECT_EQ(test.fails, !PictureLint().CheckHues("upgrade", {text}, with, without).empty()) << test.what;
}

INSTANTIATE_TEST_SUITE_P(
    PictureLint, TextHues,
    testing::Values(HueCase{"red on a white font", kWhite, kRed, kShort, false},
                    HueCase{"green on a white font", kWhite, kGreen, kEnough, false},
                    HueCase{"red on an ink font, near black", kWhite, kDarkRed, kShort, true},
                    HueCase{"green on an ink font, near black", kWhite, kDarkGreen, kEnough, true},
                    HueCase{"green where red was asked for", kWhite, kGreen, kShort, true},
                    HueCase{"the white label of a tinted text in ink", kInk, kRed, kShort, true},
                    HueCase{"a text the code did not tint keeps its font's colours", kInk, kInk, kUntinted, false}));

// A text printed on a window in rows, as the credits are: a heading in a tint, and a row
// in white in a font that carries its own colour, on its own line.
TEST(PictureLint, AWhiteLineOfItsOwnKeepsItsFontsColour) {
    Vantor::Image without, with;
    Paint(without, kCream);
    Paint(with, kCream);
    Fill(with, 100, 100, 140, 128, kInk);
    Fill(with, 103, 103, 137, 125, kRed);
    Fill(with, 100, 200, 140, 228, kInk);
    Fill(with, 103, 203, 137, 225, kLeaf);
    const ScreenLint::Print heading{"Programming", {{96, 96}, {144, 132}}, kShort};
    const ScreenLint::Print title{"Credits", {{96, 196}, {144, 232}}, kUntinted};
    const ScreenLint::Text rows{"text \"Credits Programming\"", {{96, 96}, {144, 232}}, {title, heading}};
    EXPECT_TRUE(PictureLint().CheckHues("credits", {rows}, with, without).empty());
    ScreenLint::Text oneLine = rows;
    oneLine.prints[0].box = {{146, 96}, {194, 132}};
    Fill(with, 150, 100, 190, 128, kInk);
    Fill(with, 153, 103, 187, 125, kLeaf);
    EXPECT_FALSE(PictureLint().CheckHues("credits", {oneLine}, with, without).empty());
}

TEST(PictureLint, AFigureShowsItsTintInItsHueAndClearlyColoured) {
    const struct {
        const char* what;
        PictureLint::Colour pixel, printed;
        bool shows;
    } cases[] = {
        {"the red asked for", {230, 0, 0}, {230, 0, 0}, true},
        {"red half over the ink outline", {136, 15, 10}, {230, 0, 0}, true},
        {"red darkened to near black", {39, 0, 0}, {230, 0, 0}, false},
        {"green half over the ink outline", {53, 116, 15}, {64, 204, 10}, true},
        {"amber for red", {255, 206, 0}, {230, 0, 0}, false},
        {"the cream behind a white text", {246, 231, 200}, {255, 255, 255}, false},
        {"white for white", {255, 255, 255}, {255, 255, 255}, true},
        {"ink for white", {43, 29, 20}, {255, 255, 255}, false},
    };
    for (const auto& test : cases) EXPECT_EQ(test.shows, PictureLint::Shows(test.pixel, test.printed)) << test.what;
}

}  // namespace
}  // namespace screenlint
