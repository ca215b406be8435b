/*
 * Tests how Image::Load picks a picture reader from a file's extension, ignoring its case, and
 * what it returns and logs for a misnamed, unknown or missing file. Each test first calls
 * TakeLoggedErrors to drain earlier messages, so the check after a load sees only what that load
 * logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "tests/engine/render/PictureFixtures.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Vantor::Image;

// Builds a one-by-one TGA whose single pixel is three bytes of data, small enough for any test to
// write and load.
std::string OnePixelTga() {
    rendertest::TgaPicture picture;
    picture.width = 1;
    picture.height = 1;
    picture.data = std::string("\x03\x02\x01", 3);
    return rendertest::TgaFile(picture);
}

TEST(ImageLoad, TheExtensionChoosesTheReaderWithoutRegardToCase) {
    Image image;
    ASSERT_TRUE(image.Load(rendertest::WritePicture("one.TGA", OnePixelTga()), true));
    EXPECT_EQ(1u, image.GetWidth());

    // A TGA file named as a JPEG goes to the JPEG reader, which refuses it.
    rendertest::TakeLoggedErrors();
    // The file's bytes are the same as the TGA that loaded above and only the extension differs.
    // The refusal therefore shows that the extension, not the content, chose the reader.
    EXPECT_FALSE(image.Load(rendertest::WritePicture("one.JPEG", OnePixelTga()), false));
    EXPECT_THAT(rendertest::TakeLoggedErrors(), ElementsAre(HasSubstr("Failed to decode \"pictures\\one.JPEG\"")));
}

TEST(ImageLoad, AnUnknownExtensionIsLoggedAndRefused) {
    Image image;
    rendertest::TakeLoggedErrors();
    EXPECT_FALSE(image.Load(rendertest::WritePicture("anim.gif", "GIF89a"), true));
    EXPECT_THAT(rendertest::TakeLoggedErrors(),
                ElementsAre(HasSubstr("Error: Unknown \"pictures\\anim.gif\" image file type!")));
    EXPECT_TRUE(image.IsEmpty());
}

TEST(ImageLoad, AMissingFileIsLoggedAndLeavesTheImageAlone) {
    Image image;
    rendertest::TakeLoggedErrors();
    // The four known extensions report a file they could not open. The .gif path and the path with
    // no extension report a missing image file instead. After every failed load the image is still
    // empty.
    for (const wchar_t* path : {L"pictures\\none.tga", L"pictures\\none.bmp", L"pictures\\none.png",
                                L"pictures\\none.jpg", L"pictures\\none.gif", L"pictures\\none"}) {
        EXPECT_FALSE(image.Load(path, true));
        EXPECT_TRUE(image.IsEmpty());
    }
    EXPECT_THAT(rendertest::TakeLoggedErrors(),
                ElementsAre(HasSubstr("Failed to open \"pictures\\none.tga\" file"),
                            HasSubstr("Failed to open \"pictures\\none.bmp\" file"),
                            HasSubstr("Failed to open \"pictures\\none.png\" file"),
                            HasSubstr("Failed to open \"pictures\\none.jpg\" file"),
                            HasSubstr("Error: Missing \"pictures\\none.gif\" image file!"),
                            HasSubstr("Error: Missing \"pictures\\none\" image file!")));
}

}  // namespace
