/*
 * Checks the image used to judge 3D test renderings: copying 16- and 32-bit surfaces into opaque
 * ARGB, counting pixels too far from an expected colour, and counting errors in a pattern of
 * alternating black and white columns. Small images are filled with known values, so each expected
 * count can be worked out by hand.
 */
#include "framework/graphics/D3DTestImage.h"
#include "platform/display/PixelFormat.h"
#include "platform/display/SurfaceDescription.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vorn;

TEST(D3DTestImageTest, SurfacesReadBackWithTheirChannelsOnTheTopBits)
{
    // Channels are shifted up, not stretched: 5-bit red 31 becomes 31 << 3 = 0xF8 and 6-bit green
    // 63 becomes 63 << 2 = 0xFC. Alpha is always 0xFF, even where the unused byte holds 0x12.
    const struct {
        platform::PixelFormat format;
        uint32_t pixel;
        uint32_t argb;
    } cases[] = {
        {platform::PixelFormat::r5g6b5(), 0xFFFF, 0xFFF8FCF8},  // low bits of narrow channels are zero
        {platform::PixelFormat::r5g6b5(), 0xF800, 0xFFF80000},
        {platform::PixelFormat::x1r5g5b5(), 0x03E0, 0xFF00F800},
        {platform::PixelFormat::x8r8g8b8(), 0x12345678, 0xFF345678},
        {platform::PixelFormat::x8b8g8r8(), 0x00123456, 0xFF563412},
    };
    for (const auto& c : cases) {
        // Two rows with a pitch wider than a row: the second row is read from the pitch.
        std::vector<uint32_t> memory(8, 0);
        platform::SurfaceDescription locked;
        locked.width = 2;
        locked.height = 2;
        locked.pixel_format = c.format;
        // The pitch is in bytes: 8 bytes are four 16-bit pixels and 16 bytes are four 32-bit ones,
        // so index 4 + 1 is pixel (1, 1) either way. The image has no padding, so the same pixel
        // is at index 3 there.
        if (c.format.bit_count == 16) {
            locked.pitch = 8;
            reinterpret_cast<uint16_t*>(memory.data())[4 + 1] = static_cast<uint16_t>(c.pixel);
        } else {
            locked.pitch = 16;
            memory[4 + 1] = c.pixel;
        }
        locked.surface = memory.data();
        D3DTestImage image(2, 2);
        if (c.format.bit_count == 16)
            CopySurface16ToARGB(image, locked);
        else
            CopySurface32ToARGB(image, locked);
        EXPECT_EQ(image.GetBits()[3], c.argb) << std::hex << c.pixel;
        EXPECT_EQ(image.GetBits()[0], 0xFF000000u);
    }
}

TEST(D3DTestImageTest, VerdictsAllowADistanceOf768)
{
    D3DTestImage image(10, 10);
    // The distance is the sum of the squared channel differences, here 1.
    image.FillRect(0, 0, 10, 10, 0xFF80007F);  // (1, 0, 0) away from 0x7F007F
    int count = -1;
    EXPECT_TRUE(image.CountDifferent(0x7F007F, count, 10, 10));
    EXPECT_EQ(count, 0);

    image.FillRect(9, 9, 5, 5, 0xFF7F007F);  // cut to the image; same colour within distance 1
    // The result and the count are separate: one pixel of another shade makes the result false,
    // though it is close enough not to be counted.
    EXPECT_FALSE(image.CountDifferent(0x7F007F, count, 10, 10)) << "not uniform";
    EXPECT_EQ(count, 0);

    image.FillRect(0, 0, 2, 1, 0xFF7F1C7F);  // green 28: 784 > 768
    image.FillRect(2, 0, 1, 1, 0xFF7F1B7F);  // green 27: 729, close enough
    EXPECT_FALSE(image.CountDifferent(0x7F007F, count, 10, 10));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(D3DTestImage::ColourDistance(0x00FFFFFF, 0xFF000000), 3 * 255 * 255) << "alpha is ignored";
}

TEST(D3DTestImageTest, StripesAreCountedFromTheFirstColumn)
{
    D3DTestImage image(8, 2);
    image.FillStripes();
    EXPECT_EQ(image.GetBits()[0], 0xFF000000u);
    EXPECT_EQ(image.GetBits()[1], 0xFFFFFFFFu);
    EXPECT_EQ(image.CountStripeErrors(8, 2, 0, 0), 0);
    // Counting expects black in the first column it looks at, but column 1 is white, so all 6 * 2
    // pixels are wrong.
    EXPECT_EQ(image.CountStripeErrors(6, 2, 1, 0), 12) << "shifted by one column, every value is wrong";
    EXPECT_EQ(image.CountStripeErrors(20, 20, 0, 0), 0) << "cut to the image";

    // With no width the height becomes 0 too.
    D3DTestImage empty(0, 5);
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
}
