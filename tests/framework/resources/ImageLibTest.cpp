/*
 * Checks which files DecodeImageFile opens for a given name and how a second image supplies the
 * alpha of the first. A test writes small pictures into its own temporary folder through Put, then
 * compares the 0xAARRGGBB pixels that Decode returns. Colours and alphas differ between candidate
 * files, so the pixels tell which file was read.
 */
#include "ImageTestFiles.h"
#include "framework/resources/ImageLib.h"

#include "support/TempDir.h"

#include <png.h>

#include <gtest/gtest.h>

using namespace Vorn;
using namespace imagetest;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// A one-pixel TGA file in `color`.
std::string Dot(uint32_t color)
{
    return Tga(1, 1, 32, {color});
}

// A grey PNG whose values become alpha when it serves as an alpha image.
std::string GreyPng(int width, const std::string& values)
{
    // The layout keeps its default bit depth of 8, so a row is one byte per pixel and `values`
    // must hold `width` bytes.
    PngLayout layout;
    layout.width = width;
    layout.height = 1;
    layout.colorType = PNG_COLOR_TYPE_GRAY;
    layout.rows = {values};
    return Png(layout);
}

class ImageLibTest : public ::testing::Test
{
protected:
    void Put(const std::string& name, const std::string& bytes) { testsupport::write_file(dir.file(name), bytes); }
    // A picture that fails to decode comes back as an empty vector, so `{}` in an expectation
    // means no image.
    std::vector<uint32_t> Decode(const std::string& name, bool alpha = false)
    {
        return PixelsOf(ImageLib::DecodeImageFile(dir.file(name), alpha));
    }

    testsupport::TempDir dir;
};

TEST_F(ImageLibTest, TheExtensionChoosesTheReaderAndNoneTriesThemInOrder)
{
    Put("images/rock.tga", Dot(kRed));
    Put("images/rock.png", GreyPng(1, "\x40"));
    Put("data.old/stone.tga", Dot(kGreen));
    Put("images/cliff.png", GreyPng(1, "\x40"));
    const struct
    {
        const char* name;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"images/rock", {kRed}},              // the TGA reader comes first
        {"images/rock.PNG", {0xFF404040}},    // letter case of the extension does not matter
        {"images/cliff.tga", {}},             // only the reader of the given extension
        {"images/cliff", {0xFF404040}},
        {"images/rock.bmp", {}},              // no reader for it
        {"images/rock.jpeg", {}},
        {"data.old/stone", {kGreen}},         // the folder's dot is no extension
        {"images\\rock", {kRed}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.name), c.pixels) << c.name;
}

TEST_F(ImageLibTest, AlphaImageLendsItsBlueChannel)
{
    Put("images/rock.tga", Tga(2, 1, 32, {0x80123456, 0xFF654321}));
    // The explicit length keeps the leading zero byte, at which a plain literal would end. Alpha
    // 0x80 thus becomes 0x00 and 0xFF becomes 0xC8, while the colours stay.
    Put("images/_rock.png", GreyPng(2, std::string("\x00\xC8", 2)));
    EXPECT_EQ(Decode("images/rock", true), (std::vector<uint32_t>{0x00123456, 0xC8654321}));
    EXPECT_EQ(Decode("images/rock", false), (std::vector<uint32_t>{0x80123456, 0xFF654321}));
    // A given extension is kept: only images/_rock.tga would serve.
    EXPECT_EQ(Decode("images/rock.tga", true), (std::vector<uint32_t>{0x80123456, 0xFF654321}));
    Put("images/_rock.tga", Tga(2, 1, 32, {0xFF000011, 0xFF000022}));
    EXPECT_EQ(Decode("images/rock.tga", true), (std::vector<uint32_t>{0x11123456, 0x22654321}));
}

TEST_F(ImageLibTest, TrailingUnderscoreAlphaImageIsTheSecondChoice)
{
    Put("rock.tga", Tga(2, 1, 32, {0xFF111111, 0xFF222222}));
    Put("rock_.tga", Tga(2, 1, 32, {0xFF0000AA, 0xFF0000BB}));
    EXPECT_EQ(Decode("rock", true), (std::vector<uint32_t>{0xAA111111, 0xBB222222}));
    // With an extension the second form ends in "tga_", which no reader takes.
    EXPECT_EQ(Decode("rock.tga", true), (std::vector<uint32_t>{0xFF111111, 0xFF222222}));
    // With both forms present the leading underscore wins: the alphas are 0x01 and 0x02, not 0xAA
    // and 0xBB.
    Put("_rock.tga", Tga(2, 1, 32, {0xFF000001, 0xFF000002}));
    EXPECT_EQ(Decode("rock", true), (std::vector<uint32_t>{0x01111111, 0x02222222}));
}

TEST_F(ImageLibTest, AlphaImageAloneTakesTheAlphaOnlyColor)
{
    Put("images/rock_.tga", Tga(2, 1, 32, {0xFF0000FF, 0x12345640}));
    EXPECT_EQ(Decode("images/rock", true), (std::vector<uint32_t>{0xFFFFFFFF, 0x40FFFFFF}));
    // The colour outlives this test, so it is set back below; the expectation above relies on
    // 0xFFFFFF.
    ImageLib::gAlphaOnlyColor = 0x102030;
    EXPECT_EQ(Decode("images/rock", true), (std::vector<uint32_t>{0xFF102030, 0x40102030}));
    ImageLib::gAlphaOnlyColor = 0xFFFFFF;
    EXPECT_EQ(Decode("images/rock", false), std::vector<uint32_t>{});
}

TEST_F(ImageLibTest, AlphaImageOfAnotherSizeIsDropped)
{
    // Both pictures have two pixels, 2 × 1 against 1 × 2, so comparing pixel counts would not tell
    // them apart. Had the second been used, both alphas would be 0.
    Put("rock.tga", Tga(2, 1, 32, {0x80123456, 0x7F654321}));
    Put("_rock.tga", Tga(1, 2, 32, {0, 0}));
    EXPECT_EQ(Decode("rock", true), (std::vector<uint32_t>{0x80123456, 0x7F654321}));
}

TEST_F(ImageLibTest, MissingFilesAreQuietAndDamageIsNamed)
{
    EXPECT_EQ(Decode("nothing", true), std::vector<uint32_t>{});
    EXPECT_EQ(ImageLib::LastError(), "");
    // The file exists but is no PNG, so unlike the missing one above it must leave an error that
    // names its path.
    Put("bad.png", "not a png at all");
    EXPECT_EQ(Decode("bad", true), std::vector<uint32_t>{});
    EXPECT_NE(ImageLib::LastError().find(dir.file("bad.png")), std::string::npos) << ImageLib::LastError();
}

} // namespace
