/*
 * Follows the pixels of a MemoryImage through the forms that can hold them: the 32-bit array, a
 * palette with indices, a premultiplied copy in display format, and a texture. The tests convert
 * or purge an image and then read it back, which rebuilds the array from whichever form is left.
 * They also cover the transparency flags, the run-length tables derived from the pixels, and the
 * guard word kept right after the last pixel. The fixture supplies an image table with a 16-bit
 * display, where a round trip through display format costs the low colour bits.
 */
#include "framework/graphics/AppImages.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

#include <new>

using namespace Vorn;
using graphicstest::Bytes;
using graphicstest::Pixels;
using graphicstest::SetPixels;

namespace {

// Masks, bit counts and shifts state the same layout three times and must agree: 0x7E0 is 6 bits
// wide and starts at bit 5.
NativeDisplay Format565()
{
    NativeDisplay f;
    f.mBitCount = 16;
    f.mRedMask = 0xF800;
    f.mGreenMask = 0x7E0;
    f.mBlueMask = 0x1F;
    f.mRedBits = 5;
    f.mGreenBits = 6;
    f.mBlueBits = 5;
    f.mRedShift = 11;
    f.mGreenShift = 5;
    f.mBlueShift = 0;
    return f;
}

// An image table of its own with a 16-bit display, so that purging keeps
// the pixels in display format.
struct DisplayFixture : ::testing::Test
{
    // Declared before app, so it is destroyed after it and the pointer in app.mDisplay stays valid
    // for the whole life of the table.
    NativeDisplay display = Format565();
    AppImages app;
    DisplayFixture() { app.mDisplay = &display; }
};

TEST(MemoryImageTest, EmptyImageHasOnlyTheGuardWord)
{
    MemoryImage image;
    // With a width of 0 there are no pixels, so the guard word moves to index 0 and GetBits()
    // still returns a readable buffer.
    image.Create(0, 7);
    EXPECT_EQ(image.GetBits()[0], MemoryImage::kGuardWord);
}

TEST(MemoryImageTest, CreateGivesTransparentPixelsOnDemand)
{
    MemoryImage image;
    image.Create(4, 4);
    // Until the pixels are analysed both flags are set, the cautious answer. CommitBits then finds
    // alpha 0 everywhere and drops mHasAlpha, which stands for partly transparent pixels only.
    EXPECT_TRUE(image.mHasTrans);
    EXPECT_TRUE(image.mHasAlpha);
    EXPECT_EQ(Pixels(image), std::vector<uint32_t>(16, 0));
    EXPECT_EQ(image.GetBits()[16], MemoryImage::kGuardWord);
    image.CommitBits();
    EXPECT_TRUE(image.mHasTrans);
    EXPECT_FALSE(image.mHasAlpha);
}

TEST(MemoryImageTest, ImpossibleSizesFailLikeExhaustedMemory)
{
    MemoryImage image;
    EXPECT_THROW(image.Create(-1, 4), std::bad_alloc);
    // The product is 4,900,000,000; wrapped to 32 bits it would be 605,032,704 and ask for a far
    // smaller buffer than the size promises.
    EXPECT_THROW(image.Create(70000, 70000), std::bad_alloc); // more than 32 bits of words
    EXPECT_EQ(image.mWidth, 0);
}

TEST(MemoryImageTest, CommitBitsAnalysesTransparency)
{
    struct Case
    {
        std::vector<uint32_t> pixels;
        bool trans, alpha;
    };
    // An alpha of 0 sets trans and an alpha from 1 to 254 sets alpha, whatever the colour:
    // 0x00FFFFFF counts as transparent.
    const Case cases[] = {
        {{0xFF000000, 0xFFFFFFFF}, false, false},
        {{0xFF000000, 0x00FFFFFF}, true, false},
        {{0x80000000, 0xFFFFFFFF}, false, true},
        {{0x00000000, 0x01000000}, true, true},
    };
    for (const Case& c : cases)
    {
        MemoryImage image;
        SetPixels(image, 2, c.pixels);
        EXPECT_EQ(image.mHasTrans, c.trans);
        EXPECT_EQ(image.mHasAlpha, c.alpha);
    }
}

TEST(MemoryImageTest, ForcedModeIsNeverRecomputed)
{
    MemoryImage image;
    // The flags are forced before the pixels arrive and contradict them on purpose. CommitBits
    // leaves both flags alone, and mBitsChanged stays set.
    image.SetImageMode(false, false);
    SetPixels(image, 2, {0x00000000, 0x80000000});
    image.CommitBits();
    EXPECT_FALSE(image.mHasTrans);
    EXPECT_FALSE(image.mHasAlpha);
    EXPECT_TRUE(image.mBitsChanged);
}

TEST(MemoryImageTest, SettingPixelsFromTheOwnBuffer)
{
    MemoryImage image;
    SetPixels(image, 2, {1, 2, 3, 4});
    const int count = image.mChangeCount;
    // Handing an image its own buffer at the same size is no change, so the counter stays where it
    // was.
    image.SetBits(image.GetBits(), 2, 2, true);
    EXPECT_EQ(image.mChangeCount, count);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{1, 2, 3, 4}));

    // A part of the old pixels stays readable while the array is replaced.
    image.SetBits(image.GetBits() + 2, 1, 2, false);
    // The source began at index 2, the second row of the old 2 × 2 image, and the guard word now
    // follows the two remaining pixels.
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(image.mBits[2], MemoryImage::kGuardWord);
}

TEST(MemoryImageTest, ChangesDropDerivedTablesButNotTheTexture)
{
    NativeDisplay display = Format565();
    MemoryImage image;
    SetPixels(image, 2, {0xFF000000, 0xFFFFFFFF});
    // All three derived tables are built first, so that the null checks after Clear() prove they
    // were dropped.
    image.GetNativeAlphaData(display);
    image.GetRLAlphaData();
    image.GetRLAdditiveData(display);
    // Only a non-null value to compare with; it points at no real texture. It is reset at the end
    // so that the image is not destroyed while holding it.
    auto* texture = reinterpret_cast<TextureGrid*>(&display);
    image.mTexture = texture;
    const int count = image.mChangeCount;
    image.Clear();
    EXPECT_EQ(image.mChangeCount, count + 1);
    EXPECT_EQ(image.mNativeData, nullptr);
    EXPECT_EQ(image.mRLAlphaTable, nullptr);
    EXPECT_EQ(image.mRLAdditiveTable, nullptr);
    EXPECT_EQ(image.mTexture, texture);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0, 0}));
    image.mTexture = nullptr;
}

TEST(MemoryImageTest, PaletteHoldsUpTo256ExactColours)
{
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 256; ++i)
        pixels.push_back(0xFF000000 | i * 0x010101);
    // The 257th pixel repeats colour 3, so the palette is exactly full and the last index must be
    // 3.
    pixels.push_back(pixels[3]);

    MemoryImage image;
    SetPixels(image, 257, pixels);
    ASSERT_TRUE(image.Palletize());
    EXPECT_TRUE(image.IsPalettized());
    EXPECT_EQ(image.mBits, nullptr);
    EXPECT_TRUE(image.mWantsPalette);
    EXPECT_EQ(image.mColorIndices[256], 3);
    EXPECT_EQ(Pixels(image), pixels); // rebuilt, and no longer palettised
    EXPECT_FALSE(image.IsPalettized());

    pixels.back() = 0xFF123456; // a 257th colour
    MemoryImage tooMany;
    SetPixels(tooMany, 257, pixels);
    tooMany.mWantsPalette = true;
    // A failed attempt keeps the pixels and withdraws the request for a palette.
    EXPECT_FALSE(tooMany.Palletize());
    EXPECT_FALSE(tooMany.IsPalettized());
    EXPECT_FALSE(tooMany.mWantsPalette);
    EXPECT_EQ(Pixels(tooMany), pixels);
}

TEST(MemoryImageTest, PaletteIsInOrderOfFirstAppearance)
{
    // Negative as signed values: the sorted search must still find them.
    const uint32_t c = 0xFFFF0000, a = 0x80000001, b = 0x00000002;
    MemoryImage image;
    SetPixels(image, 5, {c, a, c, b, a});
    ASSERT_TRUE(image.Palletize());
    EXPECT_EQ(image.mColorTable[0], c);
    EXPECT_EQ(image.mColorTable[1], a);
    EXPECT_EQ(image.mColorTable[2], b);
    EXPECT_EQ(Bytes(image.mColorIndices.get(), 5), (std::vector<uint8_t>{0, 1, 0, 2, 1}));
    // The analysis over the whole table sees only the image's colours.
    image.mBitsChanged = true;
    SetPixels(image, 1, {0xFF000000});
    ASSERT_TRUE(image.Palletize());
    // Setting the flag makes CommitBits analyse again, now from the palette. The earlier image had
    // a colour with alpha 0, so an entry beyond the one in use could wrongly report transparency.
    image.mBitsChanged = true;
    image.CommitBits();
    EXPECT_FALSE(image.mHasTrans);
}

TEST(MemoryImageTest, RunLengthAlphaCountsToTheEndOfEachRun)
{
    MemoryImage image;
    SetPixels(image, 6, {0, 0, 0x00FFFFFF, 0xFF000000, 0xFF123456, 0x80000000, // row 0
                         0xFF000000, 0x80000000, 0x80000000, 0x10000000, 0, 0});
    // Each byte counts the pixels left in its run, itself included. Runs group pixels by alpha,
    // not colour: 0x00FFFFFF continues the transparent run, and alpha 0x80 and 0x10 share one.
    EXPECT_EQ(Bytes(image.GetRLAlphaData(), 12), (std::vector<uint8_t>{3, 2, 1, 2, 1, 1, 1, 3, 2, 1, 2, 1}));

    std::vector<uint32_t> wide(300, 0x80FFFFFF);
    MemoryImage runs;
    SetPixels(runs, 300, wide);
    // A byte holds at most 255, so the entry is the smaller of 300 - x and 255: still 255 at x 45,
    // then 254 at x 46.
    const uint8_t* table = runs.GetRLAlphaData();
    EXPECT_EQ(table[0], 255);
    EXPECT_EQ(table[45], 255);
    EXPECT_EQ(table[46], 254);
    EXPECT_EQ(table[299], 1);

    // Equal pixels in neighbouring rows do not join, since a run ends with its row.
    MemoryImage column;
    SetPixels(column, 1, {0, 0, 0xFF000000});
    EXPECT_EQ(Bytes(column.GetRLAlphaData(), 3), (std::vector<uint8_t>{1, 1, 1}));
}

TEST(MemoryImageTest, RunLengthTablesOfAPalettisedImageUseItsIndices)
{
    NativeDisplay display = Format565();
    MemoryImage image;
    // The faint pixel premultiplies to black in display format.
    SetPixels(image, 4, {0xFFFFFFFF, 0x01010101, 0, 0xFF0000FF});
    ASSERT_TRUE(image.Palletize());
    EXPECT_EQ(Bytes(image.GetRLAlphaData(), 4), (std::vector<uint8_t>{1, 1, 1, 1}));
    // For additive drawing a run depends on whether the display colour is black, so the faint
    // pixel joins the transparent one in a run of 2, although their alpha classes differ.
    EXPECT_EQ(Bytes(image.GetRLAdditiveData(display), 4), (std::vector<uint8_t>{1, 2, 1, 1}));
    EXPECT_TRUE(image.IsPalettized());
}

TEST_F(DisplayFixture, NativeCopyPremultipliesIntoTheDisplayFormat)
{
    MemoryImage image(app);
    SetPixels(image, 2, {0xFFFF8040, 0x80FF8040});
    const uint32_t* native = image.GetNativeAlphaData(display);
    // Alpha sits in the top byte and the 565 colour in the low 16 bits: 0xFF >> 3 = 31, 0x80 >> 2
    // = 32, 0x40 >> 3 = 8.
    EXPECT_EQ(native[0], 0xFF000000u | 31u << 11 | 32u << 5 | 8u);
    // alpha 128: each channel × 129 / 256 first
    EXPECT_EQ(native[1], 0x80000000u | 16u << 11 | 16u << 5 | 4u);

    image.PurgeBits();
    EXPECT_EQ(image.mBits, nullptr);
    EXPECT_TRUE(image.mPurgeBits);
    // Back from display format: the low bits the format does not keep are lost.
    EXPECT_EQ(Pixels(image)[0], 0xFFF88040u);
}

TEST_F(DisplayFixture, PurgeKeepsPixelsWithoutAnotherCopy)
{
    MemoryImage image(app);
    SetPixels(image, 1, {0xFF112233});
    // Neither half of this test leaves a second copy to rebuild from, so purging must keep the
    // array. The request itself stays noted in mPurgeBits.
    app.m3DAccelerated = true; // no texture yet
    image.PurgeBits();
    EXPECT_NE(image.mBits, nullptr);

    app.m3DAccelerated = false;
    app.mDisplay = nullptr; // no display format to convert to
    image.PurgeBits();
    EXPECT_NE(image.mBits, nullptr);
    EXPECT_TRUE(image.mPurgeBits);
}

TEST_F(DisplayFixture, WithThreeDThePixelsGoToTheTextureAndComeBackFromIt)
{
    MemoryImage image(app);
    SetPixels(image, 2, {0xFF000000, 0x80FFFFFF});
    ASSERT_TRUE(image.Palletize());
    image.mTexture = reinterpret_cast<TextureGrid*>(&display);
    app.m3DAccelerated = true;
    image.PurgeBits();
    // The texture now counts as the copy to restore from, so the palette and indices go as well.
    EXPECT_FALSE(image.IsPalettized());
    EXPECT_EQ(image.mColorIndices, nullptr);

    // The callback fills an array the image has already allocated and returns true for success. It
    // writes only the two pixels; the guard word behind them is not its job.
    app.mRecoverBits = [](MemoryImage& purged) {
        purged.mBits[0] = 0xFF000000;
        purged.mBits[1] = 0x80FFFFFF;
        return true;
    };
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xFF000000, 0x80FFFFFF}));
    EXPECT_EQ(image.mBits[2], MemoryImage::kGuardWord);
    image.mTexture = nullptr;
}

TEST_F(DisplayFixture, DeletingBuffersOfAPurgedImageRebuildsItsPixelsFirst)
{
    MemoryImage image(app);
    // This colour has zeros in the bits that 565 drops, so it survives the round trip unchanged.
    SetPixels(image, 1, {0xFFF88040});
    image.PurgeBits();
    ASSERT_EQ(image.mBits, nullptr);
    // The display copy is the only form left here, so the pixels must be rebuilt before it goes or
    // they would be lost.
    image.DeleteNativeData();
    EXPECT_EQ(image.mNativeData, nullptr);
    EXPECT_EQ(Pixels(image)[0], 0xFFF88040u);
}

TEST_F(DisplayFixture, PendingConversionsPalettiseAndPurge)
{
    MemoryImage image(app);
    SetPixels(image, 2, {0xFF000000, 0xFFFFFFFF});
    image.mWantsPalette = true;
    image.mPurgeBits = true;
    app.RestoreImages();
    EXPECT_TRUE(image.IsPalettized());
    EXPECT_NE(image.mNativeData, nullptr); // the purge built the display copy
    app.PurgeImages();
    EXPECT_EQ(image.mNativeData, nullptr);
    // Exact white shows that the pixels came from the palette; from display format it would return
    // as 0xFFF8FCF8.
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF}));
}

TEST_F(DisplayFixture, CopiesDuplicateEveryFormAndRegisterWithTheSameTable)
{
    MemoryImage source(app);
    SetPixels(source, 2, {0x00000000, 0xFFFFFFFF});
    // The forced flags contradict the pixels, so a copy that analysed them afresh instead of
    // taking over the flags would fail below.
    source.SetImageMode(false, true);
    source.GetRLAlphaData();
    source.mImageFlags = MemoryImage::TEXFLAG_A4R4G4B4;
    {
        MemoryImage copy(source);
        EXPECT_EQ(app.ImageCount(), 2u);
        EXPECT_TRUE(copy.mForced);
        EXPECT_FALSE(copy.mHasTrans);
        EXPECT_TRUE(copy.mHasAlpha);
        EXPECT_EQ(copy.mImageFlags, MemoryImage::TEXFLAG_A4R4G4B4);
        EXPECT_EQ(copy.mBits[2], MemoryImage::kGuardWord);
        EXPECT_EQ(Bytes(copy.mRLAlphaTable.get(), 2), Bytes(source.mRLAlphaTable.get(), 2));
        EXPECT_EQ(Pixels(copy), Pixels(source));
    }
    // The copy left the table when its scope ended.
    EXPECT_EQ(app.ImageCount(), 1u);

    // A source holding its pixels only in display format builds them for
    // the copy and drops them again.
    source.PurgeBits();
    ASSERT_EQ(source.mBits, nullptr);
    MemoryImage copy(source);
    EXPECT_EQ(source.mBits, nullptr);
    // White comes back as 31 << 3 = 0xF8 for red and blue and 63 << 2 = 0xFC for green.
    EXPECT_EQ(Pixels(copy), (std::vector<uint32_t>{0, 0xFFF8FCF8}));
}

} // namespace
