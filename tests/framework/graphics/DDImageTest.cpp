/*
 * Checks how an image keeps its picture in two places, the memory bits and a display surface, and
 * which of them counts at a given moment. Building a surface keeps the bits, drawing on the
 * surface frees them, and changing the bits drops the surface. The cases follow these moves
 * through format conversion, colour keys, counted locks and lost surfaces. Many drop one copy on
 * purpose, so that the picture can come only from the other.
 */
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DrawMode.h"
#include "DisplayFixture.h"
#include "PixelHelpers.h"

#include "platform/display/ColorKey.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Vorn;
using graphicstest::DisplayFixture;
using graphicstest::SetPixels;
using platform::PixelFormat;

namespace {

// The surface's pixels in its own format, row by row.
std::vector<uint32_t> SurfaceValues(platform::DisplaySurface& surface)
{
    platform::SurfaceDescription d;
    // A surface that cannot be locked gives an empty vector, which then fails the caller's
    // comparison.
    if (surface.lock(nullptr, d, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY) != platform::DD_OK)
        return {};
    std::vector<uint32_t> values;
    const int bytes = d.pixel_format.bytes_per_pixel();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
        {
            uint32_t v = 0;
            // Only the bytes of one pixel are copied, two in the 16-bit formats. The zeroed
            // variable keeps the upper part clear, and the low bytes fall into place on a
            // little-endian machine.
            std::memcpy(&v, static_cast<const uint8_t*>(d.surface) + y * d.pitch + x * bytes, bytes);
            values.push_back(v);
        }
    // The lock must be given back before the caller goes on, because a locked surface refuses
    // blits.
    surface.unlock();
    return values;
}

// The picture as the image gives it now (read back from the surface when
// only the surface holds it).
std::vector<uint32_t> Picture(DDImage& image)
{
    // Reading can rebuild the memory bits, so a check that they are gone has to come before this
    // call.
    const uint32_t* bits = image.GetBits();
    return bits ? std::vector<uint32_t>(bits, bits + image.mWidth * image.mHeight) : std::vector<uint32_t>{};
}

} // namespace

TEST(DDImage, BuildsItsSurfaceInTheDisplayFormatAndReadsItBackOpaqueWithTruncatedChannels)
{
    struct Case
    {
        const char* name;
        PixelFormat format;
        uint32_t surfaceValue; // of 0xFF123456: each channel keeps its top bits
        uint32_t readBack;     // widened channels get zero low bits
    };
    // In 5-6-5, 0x12, 0x34 and 0x56 shrink to 2, 13 and 10, packed as 2 << 11 | 13 << 5 | 10 =
    // 0x11AA. Widened again they are 0x10, 0x34 and 0x50. In 5-5-5 green keeps one bit less, 6,
    // and comes back as 0x30.
    const Case cases[] = {
        {"x8r8g8b8", PixelFormat::x8r8g8b8(), 0x123456, 0xFF123456},
        {"r5g6b5", PixelFormat::r5g6b5(), 0x11AA, 0xFF103450},
        {"x1r5g5b5", PixelFormat::x1r5g5b5(), 0x08CA, 0xFF103050},
    };
    for (const Case& c : cases)
    {
        DisplayFixture fixture(c.format);
        ASSERT_EQ(fixture.mResult, 0) << c.name;
        DDImage image(*fixture.mDisplay);
        SetPixels(image, 3, {0xFF123456, 0xFF123456, 0xFF123456});
        ASSERT_NE(image.GetSurface(), nullptr) << c.name;
        EXPECT_TRUE(image.mWantDDSurface);
        EXPECT_TRUE(image.mBits) << c.name << ": building keeps the memory bits";
        EXPECT_EQ(SurfaceValues(*image.mSurface), std::vector<uint32_t>(3, c.surfaceValue)) << c.name;

        // Without this the picture would come from the untouched memory bits and show no
        // truncation.
        image.DeleteMemoryCopies();
        EXPECT_EQ(Picture(image), std::vector<uint32_t>(3, c.readBack)) << c.name;
        // The guard word sits just past the three pixels. Picture() has to run first, as it
        // recreates the bits that were deleted above.
        EXPECT_EQ(image.mBits[3], MemoryImage::kGuardWord) << c.name;
    }
}

TEST(DDImage, AnImageWithSemiTransparentPixelsNeverGetsASurfaceAndDrawsInSoftware)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8());
    DDImage image(*fixture.mDisplay);
    // One pixel with alpha 0x80 is enough to refuse the surface, since a colour key can express
    // only drawn or not drawn.
    SetPixels(image, 2, {0x80FFFFFF, 0xFF000000});
    EXPECT_EQ(image.GetSurface(), nullptr);
    EXPECT_FALSE(image.LockSurface());

    image.FillRect(Rect(1, 0, 1, 1), Color(255, 0, 0), DRAWMODE_NORMAL);
    EXPECT_EQ(image.mSurface, nullptr);
    // The software fill writes the full 0xFF red, whereas the surface fills in the next test give
    // 0xFE.
    EXPECT_EQ(Picture(image), (std::vector<uint32_t>{0x80FFFFFF, 0xFFFF0000}));
}

TEST(DDImage, SurfaceFillsAndLinesWriteTheSurfaceAndFreeTheMemoryCopies)
{
    struct Case
    {
        const char* name;
        double x1, y1, x2, y2; // a line; a fill when x1 is negative
        Rect fill;
        int mode;
        std::vector<uint32_t> expected; // row 1 of a 6 x 3 black image
    };
    const uint32_t k = 0xFF000000;
    const uint32_t red = 0xFFFE0000; // the fill scales 255 by the mask and 256ths: 254
    // Lines and fills share this table because a horizontal line or a point is drawn as a fill.
    // Line ends are cut to whole pixels and both are included: 5.7 and 2.2 become 5 and 2, so the
    // width is 5 - 2 + 1 = 4.
    const std::vector<Case> cases = {
        {"opaque fill replaces", -1, 0, 0, 0, Rect(1, 1, 2, 1), DRAWMODE_NORMAL, {k, red, red, k, k, k}},
        {"multiply fill draws nothing", -1, 0, 0, 0, Rect(1, 1, 2, 1), DRAWMODE_MULTIPLY, {k, k, k, k, k, k}},
        // (5.7, 1.9)-(2.2, 1.9) is a fill at left 2, top 1, width 4.
        {"horizontal line becomes a fill", 5.7, 1.9, 2.2, 1.9, Rect(), DRAWMODE_NORMAL, {k, k, red, red, red, red}},
        {"a point is a 1 x 1 fill", 3.5, 1.2, 3.5, 1.2, Rect(), DRAWMODE_NORMAL, {k, k, k, red, k, k}},
        {"multiply line draws nothing", 3.5, 1.2, 3.5, 1.2, Rect(), DRAWMODE_MULTIPLY, {k, k, k, k, k, k}},
    };
    DisplayFixture fixture(PixelFormat::x8r8g8b8());
    for (const Case& c : cases)
    {
        DDImage image(*fixture.mDisplay);
        // Black everywhere, 6 x 3 pixels, built anew for each row so that earlier drawing does not
        // show.
        SetPixels(image, 6, std::vector<uint32_t>(18, k));
        if (c.x1 < 0)
            image.FillRect(c.fill, Color(255, 0, 0), c.mode);
        else
            image.DrawLine(c.x1, c.y1, c.x2, c.y2, Color(255, 0, 0), c.mode);
        // Must precede Picture(), which brings the bits back. It holds for the multiply rows too,
        // although they change no pixel.
        EXPECT_FALSE(image.mBits) << c.name << ": the surface alone holds the picture";
        const std::vector<uint32_t> picture = Picture(image);
        ASSERT_EQ(picture.size(), 18u) << c.name;
        // Indices 6 to 11 are row 1, the only row the shapes touch.
        EXPECT_EQ(std::vector<uint32_t>(picture.begin() + 6, picture.begin() + 12), c.expected) << c.name;
    }
}

TEST(DDImage, ColourKeyIsTheFirstNonOpaquePixelUnlessAnOpaquePixelHasItsValue)
{
    struct Case
    {
        const char* name;
        PixelFormat format;
        std::vector<uint32_t> pixels;
        uint32_t key;
        std::vector<uint32_t> surface;
        std::vector<uint32_t> readBack;
    };
    // In the 16-bit collision row the opaque pixels convert to 0 and 1, because blue 8 >> 3 is 1.
    // The lowest free value is therefore 2, which reads back as 2 << 3 = 0x10 in blue.
    const std::vector<Case> cases = {
        {"16-bit, no collision: the converted candidate", PixelFormat::r5g6b5(), {0xFF000000, 0x00FFFFFF}, 0xFFFF,
         {0x0000, 0xFFFF}, {0xFF000000, 0xFFF8FCF8}},
        // Opaque black and transparent black convert alike: the lowest value
        // no visible pixel uses becomes the key.
        {"16-bit, collision: lowest unused value", PixelFormat::r5g6b5(), {0xFF000000, 0x00000000, 0xFF000008}, 2,
         {0x0000, 0x0002, 0x0001}, {0xFF000000, 0xFF000010, 0xFF000008}},
        {"32-bit, collision: lowest unused 24-bit value", PixelFormat::x8r8g8b8(), {0xFF000000, 0x00000000},
         1, {0x000000, 0x000001}, {0xFF000000, 0xFF000001}},
        {"32-bit, no collision: the candidate taken whole", PixelFormat::x8r8g8b8(), {0xFF000000, 0x00123456},
         0x123456, {0x000000, 0x123456}, {0xFF000000, 0xFF123456}},
    };
    for (const Case& c : cases)
    {
        DisplayFixture fixture(c.format);
        DDImage image(*fixture.mDisplay);
        SetPixels(image, static_cast<int>(c.pixels.size()), c.pixels);
        ASSERT_NE(image.GetSurface(), nullptr) << c.name;
        platform::ColorKey key;
        // The key is a range in the interface. Equal ends make it a single value, so no
        // neighbouring colour becomes transparent.
        ASSERT_EQ(image.mSurface->get_color_key(platform::DDCKEY_SRCBLT, key), platform::DD_OK) << c.name;
        EXPECT_EQ(key.low, c.key) << c.name;
        EXPECT_EQ(key.high, c.key) << c.name;
        EXPECT_EQ(SurfaceValues(*image.mSurface), c.surface) << c.name;
        // The transparency is not recovered from the surface: after this the key colour itself is
        // read back with full alpha.
        image.DeleteMemoryCopies();
        EXPECT_EQ(Picture(image), c.readBack) << c.name << ": transparent pixels come back as the opaque key";
    }
}

TEST(DDImage, LocksAreCountedAndOnlyTheLastUnlockReleasesTheSurface)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8());
    DDImage image(*fixture.mDisplay);
    SetPixels(image, 2, {0xFF000000, 0xFF000000});
    ASSERT_TRUE(image.LockSurface());
    ASSERT_TRUE(image.LockSurface());
    // Two locks and one unlock leave a count of 1, so the surface itself must stay locked.
    ASSERT_TRUE(image.UnlockSurface());
    EXPECT_EQ(image.mLockCount, 1);
    platform::BlitEffects fill;
    // The fill serves as a probe: the surface answers busy while it is locked and accepts the same
    // call once the last lock is gone.
    EXPECT_EQ(image.mSurface->blit(nullptr, nullptr, nullptr, platform::DDBLT_COLORFILL, &fill),
              platform::DDERR_SURFACEBUSY)
        << "still locked";
    ASSERT_TRUE(image.UnlockSurface());
    EXPECT_EQ(image.mSurface->blit(nullptr, nullptr, nullptr, platform::DDBLT_COLORFILL, &fill), platform::DD_OK);
    EXPECT_FALSE(image.UnlockSurface()) << "an unlock without a lock is refused";
    // The refused unlock must not push the count below zero, or the next lock would be miscounted.
    EXPECT_EQ(image.mLockCount, 0);
}

TEST(DDImage, AFailedLockDrawsNothingAndKeepsTheMemoryCopies)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8());
    platform::SurfaceDescription description;
    description.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT;
    // The surface is made by hand and handed to the image, which did not build it from pixels of
    // its own.
    description.caps = platform::DDSCAPS_OFFSCREENPLAIN | platform::DDSCAPS_SYSTEMMEMORY;
    description.width = 2;
    description.height = 1;
    DDInterface::Surface surface;
    ASSERT_EQ(fixture.mDisplay->CreateSurface(description, surface), platform::DD_OK);

    DDImage image(*fixture.mDisplay);
    image.SetSurface(surface);
    image.SetImageMode(false, false);
    // The size was never given to the image, so it must have been taken from the adopted surface.
    EXPECT_EQ(image.mWidth, 2);
    // Taken before the surface is lost, because afterwards it could no longer be read.
    const std::vector<uint32_t> before = Picture(image); // memory copy of the adopted surface
    surface->lose();
    image.FillRect(Rect(0, 0, 2, 1), Color(255, 0, 0), DRAWMODE_NORMAL);
    // The image is both source and destination, so the failed lock is met on the blit road as well
    // as on the fill road.
    image.Blt(image, 0, 0, Rect(0, 0, 1, 1), Color::White, DRAWMODE_ADDITIVE);
    ASSERT_TRUE(image.mBits);
    EXPECT_EQ(Picture(image), before);
    // A failed lock must not be counted, or a later unlock would try to release a surface that was
    // never locked.
    EXPECT_EQ(image.mLockCount, 0);
}

TEST(DDImage, ALostSurfaceIsRestoredAndRefilledFromTheMemoryBits)
{
    DisplayFixture fixture(PixelFormat::r5g6b5());
    DDImage image(*fixture.mDisplay);
    // These values have no bits below the 5-6-5 precision, so they survive the trip through the
    // surface unchanged.
    SetPixels(image, 3, {0xFF0000F8, 0xFF00FC00, 0xFFF80000});
    ASSERT_NE(image.GetSurface(), nullptr);
    // GetSurface() kept the memory bits, so the picture still exists when the surface loses its
    // own.
    image.mSurface->lose();

    // The first two pixels prove the refill, since the fill touches only the third. White comes
    // back as 0xF8FCF8 after truncation.
    image.FillRect(Rect(2, 0, 1, 1), Color(255, 255, 255), DRAWMODE_NORMAL);
    EXPECT_FALSE(image.mBits);
    EXPECT_EQ(Picture(image), (std::vector<uint32_t>{0xFF0000F8, 0xFF00FC00, 0xFFF8FCF8}));

    // Lost while the surface alone held the picture: the picture is gone,
    // and the pixels read back empty for the software roads that need them.
    image.DeleteMemoryCopies();
    image.mSurface->lose();
    MemoryImage copy(fixture.mImages);
    SetPixels(copy, 3, {0xFF111111, 0xFF111111, 0xFF111111});
    // A plain memory image as destination forces the software road, which has to ask the lost
    // image for its bits.
    copy.Blt(image, 0, 0, Rect(0, 0, 3, 1), Color::White, DRAWMODE_ADDITIVE);
    EXPECT_EQ(Picture(image), std::vector<uint32_t>(3, 0u));
}

TEST(DDImage, PurgingInTwoDimensionsLeavesTheSurfaceAsTheOnlyCopy)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8());
    DDImage image(*fixture.mDisplay);
    SetPixels(image, 2, {0xFF010203, 0xFF040506});
    // Set by hand because nothing has asked for a surface yet. PurgeBits() then builds one before
    // it lets the memory bits go.
    image.mWantDDSurface = true;
    image.PurgeBits();
    EXPECT_NE(image.mSurface, nullptr);
    // Checked before Picture(), which would read the surface back into memory.
    EXPECT_FALSE(image.mBits);
    EXPECT_EQ(Picture(image), (std::vector<uint32_t>{0xFF010203, 0xFF040506}));

    // Changing the memory bits makes the surface stale: it goes unread.
    SetPixels(image, 2, {0xFF000000, 0xFF000000});
    // The old surface still showed the previous pixels, so keeping it would let later draws use an
    // outdated picture.
    EXPECT_EQ(image.mSurface, nullptr);
    // Dropping native data keeps the pixels in memory.
    ASSERT_NE(image.GetSurface(), nullptr);
    image.DeleteMemoryCopies();
    // The surface is the only copy at this point, so its pixels have to be read back before it is
    // released.
    image.DeleteNativeData();
    EXPECT_EQ(image.mSurface, nullptr);
    EXPECT_EQ(Picture(image), (std::vector<uint32_t>{0xFF000000, 0xFF000000}));
}

TEST(DDImage, VideoOnlyImagesAreNotReadBack)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8());
    DDImage image(*fixture.mDisplay);
    SetPixels(image, 2, {0xFF010203, 0xFF040506});
    ASSERT_NE(image.GetSurface(), nullptr);
    image.DeleteMemoryCopies();
    // Set last, when the surface alone holds the picture. Without the flag GetBits() would read
    // the pixels back; with it the caller gets null and must be ready for that.
    image.mVideoOnly = true;
    EXPECT_EQ(image.GetBits(), nullptr);
}
