/*
 * Checks how the application loads pictures from its program folder and copies parts of images
 * onto display images. The fixture starts a 320 by 240 application over a temporary folder; the
 * tests write small PNG files there or fill an image from memory, then compare whole pixels with
 * exact values. Loaded pixels keep their full channels, while cloned ones have passed through the
 * blitters and come back as 254.
 */
#include "StartupTestApp.h"

#include "framework/graphics/DDImage.h"
#include "framework/resources/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using runtimetest::StartupApp;
using runtimetest::StartupTest;

namespace {

// The copy follows the length of pixels, which must not exceed width * height. A failed ASSERT
// returns from this helper only: the failure is recorded, but the calling test goes on.
void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Vorn::ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(width, height));
    std::copy(pixels.begin(), pixels.end(), image.mBits.get());
    ASSERT_TRUE(Vorn::ImageLib::SavePNG(path, image));
}

// Takes the bits as rows of mWidth values with no padding between them.
std::vector<uint32_t> Pixels(Vorn::MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + image.mWidth * image.mHeight);
}

// Colours a 16-bit display keeps exactly, and what they become when drawn
// (the blitters give 254 for a full channel).
constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000;
// Black needs no second value, since an empty channel stays 0 and the alpha stays 255.
constexpr uint32_t R2 = 0xFFFE0000, G2 = 0xFF00FE00, B2 = 0xFF0000FE, W2 = 0xFFFEFEFE;

// mEnv is declared before mApp because mApp is built from its folder; in reverse order, the
// application is destroyed while the folder and the message box answerer still exist.
class VornAppImages : public ::testing::Test
{
protected:
    // A failed ASSERT here makes the test framework skip the test body, so the tests can use
    // mDisplay without checking it.
    void SetUp() override
    {
        mApp.mWidth = 320;
        mApp.mHeight = 240;
        mApp.InitApp();
        ASSERT_NE(mApp.mDisplay, nullptr);
    }

    StartupTest mEnv;
    StartupApp mApp{mEnv.mFolder};
};

} // namespace

TEST_F(VornAppImages, LoadAppImageDecodesTheFileAndItsAlphaImageOntoTheDisplay)
{
    WritePng(mEnv.mFolder.file("art/pic.png"), 3, 1, {R, G, B});
    // The alpha image lends its blue channel.
    WritePng(mEnv.mFolder.file("art/pic_.png"), 3, 1, {0xFF0000FF, 0xFF000080, 0xFF000000});

    // The name has no extension: the loader finds pic.png and its companion pic_.png by itself.
    std::unique_ptr<Vorn::MemoryImage> image = mApp.LoadAppImage("art/pic", true);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(dynamic_cast<Vorn::DDImage*>(image.get()), nullptr);
    EXPECT_EQ(image->mFilePath, "art/pic");
    // The blue values 0xFF, 0x80 and 0x00 of the alpha image became the alphas. The last pixel
    // keeps its blue although it is fully transparent.
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0xFFFF0000, 0x8000FF00, 0x000000FF}));

    EXPECT_EQ(mApp.LoadAppImage("art/missing", false), nullptr);
}

TEST_F(VornAppImages, SharedImagesAreLoadedThroughLoadAppImage)
{
    WritePng(mEnv.mFolder.file("pic.png"), 2, 1, {R, G});
    bool created = false;
    Vorn::SharedImageHandle handle = mApp.AcquireSharedImage("pic", "", &created);
    EXPECT_TRUE(created);
    ASSERT_NE(handle.GetMemoryImage(), nullptr);
    EXPECT_EQ(Pixels(*handle.GetMemoryImage()), (std::vector<uint32_t>{R, G}));
    // The lookup ignores case: while the first handle is held, "PIC" gives the same image and sets
    // created to false.
    EXPECT_EQ(mApp.AcquireSharedImage("PIC", "", &created).GetMemoryImage(), handle.GetMemoryImage());
    EXPECT_FALSE(created);
}

TEST_F(VornAppImages, CloneImageRectCopiesThePartWithTheCelLayout)
{
    Vorn::MemoryImage source(mApp.mAppImages);
    const std::vector<uint32_t> pixels = {R, G, B, W, //
                                          K, W, R, G, //
                                          B, K, G, R};
    source.SetBits(pixels.data(), 4, 3, false);
    source.mNumCols = 2;
    source.mNumRows = 3;

    struct Case
    {
        Vorn::Rect rect;
        std::vector<uint32_t> expected;
    };
    const std::vector<uint32_t> drawn = {R2, G2, B2, W2, //
                                         K,  W2, R2, G2, //
                                         B2, K,  G2, R2};
    // The rectangle (1, 1, 2, 2) takes columns 1 and 2 of rows 1 and 2: W, R from K W R G and K, G
    // from B K G R.
    for (const Case& c : {Case{Vorn::Rect(1, 1, 2, 2), {W2, R2, K, G2}}, Case{Vorn::Rect(3, 0, 1, 3), {W2, G2, R2}},
                          Case{Vorn::Rect(0, 0, 4, 3), drawn}}) {
        std::unique_ptr<Vorn::DDImage> clone = mApp.CloneImageRect(source, c.rect);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->mWidth, c.rect.mWidth);
        EXPECT_EQ(clone->mHeight, c.rect.mHeight);
        EXPECT_EQ(Pixels(*clone), c.expected) << c.rect.mX << "," << c.rect.mY;
        // The cel counts are copied unchanged and not scaled to the part: even the clone one pixel
        // wide keeps 2 columns.
        EXPECT_EQ(clone->mNumCols, 2);
        EXPECT_EQ(clone->mNumRows, 3);
    }
    std::unique_ptr<Vorn::DDImage> whole = mApp.CloneImageRect(source);
    EXPECT_EQ(Pixels(*whole), drawn);
}
