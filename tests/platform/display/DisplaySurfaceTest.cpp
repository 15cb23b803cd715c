/*
 * Checks off-screen surfaces: their descriptions, locks, colour keys, fills, copies and stretches.
 * Most pixel tests fill a surface with consecutive numbers, blit, and compare the values read
 * back, so each result tells which source pixel it came from. The fixture makes a device at the
 * normal level without a window, which is enough for surfaces that are not shown. The refusal
 * tests also fix which code is answered.
 */
#include "DisplayTestSupport.h"

#include "platform/display/PixelFormat.h"

#include <vector>

using namespace platform;

namespace {

class DisplaySurfaceTest : public DisplayTest
{
protected:
    // Runs the base set-up first, then makes a new device for each test, so no surface or key
    // carries over from one to the next.
    void SetUp() override
    {
        DisplayTest::SetUp();
        device = make_device();
        ASSERT_EQ(device->set_cooperative_level(nullptr, DDSCL_NORMAL), DD_OK);
    }

    // A surface whose pixel (x, y) holds `first` + y * width + x.
    std::shared_ptr<DisplaySurface> numbered(int width, int height, uint32_t first, const PixelFormat& format)
    {
        // Created with an explicit format, so the tests choose the pixel size. The numbers used
        // stay small enough for a 16-bit pixel to hold them unchanged.
        auto surface = make(*device, with_format(width, height, format));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                set_pixel(*surface, x, y, first + static_cast<uint32_t>(y * width + x));
        return surface;
    }

    // Collects the pixels row by row, by width and not by pitch, so the padding at the end of a
    // row never enters the comparison.
    std::vector<uint32_t> pixels_of(DisplaySurface& surface)
    {
        SurfaceDescription d;
        surface.get_description(d);
        std::vector<uint32_t> values;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                values.push_back(pixel_at(surface, x, y));
        return values;
    }

    std::shared_ptr<DisplayDevice> device;
};

} // namespace

TEST_F(DisplaySurfaceTest, DescribesFormatsWithPaddedPitch)
{
    struct Case { PixelFormat format; int width; int pitch; };
    // Pitch is width times bytes per pixel, rounded up to a multiple of 8: three 24-bit pixels
    // take 9 bytes and give 16, five 32-bit pixels take 20 and give 24.
    const Case cases[] = {
        {PixelFormat::x8r8g8b8(), 2, 8},
        {PixelFormat::x8r8g8b8(), 3, 16},   // rows padded to 8 bytes: odd widths show pitch misuse
        {PixelFormat::x8b8g8r8(), 5, 24},
        {PixelFormat::r5g6b5(), 3, 8},
        {PixelFormat::x1r5g5b5(), 5, 16},
        {PixelFormat::r8g8b8(), 3, 16},
        {PixelFormat::a8r8g8b8(), 1, 8},
        {PixelFormat::a4r4g4b4(), 4, 8},
        {PixelFormat::palette8(), 9, 16},
    };
    for (const auto& c : cases) {
        auto surface = make(*device, with_format(c.width, 7, c.format));
        ASSERT_TRUE(surface);
        SurfaceDescription d;
        ASSERT_EQ(surface->get_description(d), DD_OK);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, 7);
        EXPECT_EQ(d.pitch, c.pitch) << c.format.bit_count << " bits, width " << c.width;
        EXPECT_EQ(d.pixel_format, c.format);
        EXPECT_EQ(d.caps, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
        // Only these four flags are compared, so a description may carry others as well.
        EXPECT_EQ(d.flags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT),
                  DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT);
    }

    // Without a format of its own a surface takes the display mode's.
    SurfaceDescription d;
    make(*device, plain(4, 4))->get_description(d);
    EXPECT_EQ(d.pixel_format, PixelFormat::x8r8g8b8());
}

TEST_F(DisplaySurfaceTest, RefusesDescriptionsItCannotHold)
{
    // The height value stays at 4 and only its flag is cleared: a field without its flag counts as
    // not given.
    SurfaceDescription no_height = plain(4, 4);
    no_height.flags &= ~DDSD_HEIGHT;
    struct Case { const char* what; SurfaceDescription description; ResultCode result; };
    // 20000 breaks the limit for one side, while 16000 × 16000 passes it and fails on the total
    // size. Of the masks, 0xFC00 and 0x07E0 share bit 0x0400, and 0x1F800 has a bit above the
    // sixteenth.
    const Case cases[] = {
        {"no height", no_height, DDERR_INVALIDPARAMS},
        {"zero width", plain(0, 4), DDERR_INVALIDPARAMS},
        {"negative height", plain(4, -1), DDERR_INVALIDPARAMS},
        {"too wide", plain(20000, 1), DDERR_TOOBIGWIDTH},
        {"too high", plain(1, 20000), DDERR_TOOBIGHEIGHT},
        {"too big", plain(16000, 16000), DDERR_TOOBIGSIZE},
        {"flip caps off screen", plain(4, 4, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_FLIP), DDERR_INVALIDCAPS},
        {"both memories", plain(4, 4, DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY), DDERR_INVALIDCAPS},
        {"12 bits", with_format(4, 4, PixelFormat::rgb(12, 0xF00, 0x0F0, 0x00F)), DDERR_INVALIDPIXELFORMAT},
        {"overlapping masks", with_format(4, 4, PixelFormat::rgb(16, 0xFC00, 0x07E0, 0x001F)),
         DDERR_INVALIDPIXELFORMAT},
        {"mask outside the pixel", with_format(4, 4, PixelFormat::rgb(16, 0x1F800, 0x07E0, 0x001F)),
         DDERR_INVALIDPIXELFORMAT},
        {"alpha without its flag", with_format(4, 4, PixelFormat{DDPF_RGB, 16, 0x0F00, 0x00F0, 0x000F, 0xF000}),
         DDERR_INVALIDPIXELFORMAT},
    };
    for (const auto& c : cases) {
        // A new empty pointer for each case, to see that a refusal leaves it empty.
        std::shared_ptr<DisplaySurface> surface;
        EXPECT_EQ(device->create_surface(c.description, surface), c.result) << c.what;
        EXPECT_FALSE(surface) << c.what;
    }
}

TEST_F(DisplaySurfaceTest, CountsLocksAndRefusesBlitsWhileLocked)
{
    auto target = numbered(5, 4, 0, PixelFormat::r5g6b5());
    auto source = numbered(5, 4, 100, PixelFormat::r5g6b5());

    // Two locks are held on the target at once, so it takes two unlocks to free it.
    SurfaceDescription whole, part;
    ASSERT_EQ(target->lock(nullptr, whole, DDLOCK_WAIT), DD_OK);
    const SurfaceRect area{2, 1, 4, 3};
    ASSERT_EQ(target->lock(&area, part, DDLOCK_WAIT), DD_OK);
    // The partial lock points into the same memory: one row of 16 bytes plus two pixels of 2
    // bytes, 20 bytes from the start.
    EXPECT_EQ(static_cast<uint8_t*>(part.surface) - static_cast<uint8_t*>(whole.surface), 1 * whole.pitch + 2 * 2);
    EXPECT_EQ(whole.pitch, 16);
    EXPECT_TRUE(whole.flags & DDSD_LPSURFACE);

    // DDBLT_WAIT does not wait for a lock to end: the blit is refused at once, whether the locked
    // surface is written or read.
    EXPECT_EQ(target->blit(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(source->blit(nullptr, target.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY)
        << "a locked source is busy too";
    EXPECT_EQ(target->unlock(), DD_OK);
    EXPECT_EQ(target->blit(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY)
        << "one lock is still out";
    EXPECT_EQ(target->unlock(), DD_OK);
    EXPECT_EQ(target->unlock(), DDERR_NOTLOCKED);
    EXPECT_EQ(target->blit(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // The source's last pixel is 100 + 3 × 5 + 4 = 119, so the blit finally went through.
    EXPECT_EQ(pixel_at(*target, 4, 3), 119u);

    // The right edge of 6 lies one past the width of 5. Areas are refused, not trimmed.
    const SurfaceRect outside{3, 3, 6, 4};
    EXPECT_EQ(target->lock(&outside, part, DDLOCK_WAIT), DDERR_INVALIDRECT);
    EXPECT_EQ(target->unlock(), DDERR_NOTLOCKED) << "a refused lock is not counted";
}

TEST_F(DisplaySurfaceTest, BlitsWithAndWithoutColourKey)
{
    const PixelFormat formats[] = {PixelFormat::x8r8g8b8(), PixelFormat::r5g6b5(), PixelFormat::x1r5g5b5(),
                                   PixelFormat::r8g8b8()};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.bit_count);
        auto source = numbered(4, 3, 10, format);   // 10 .. 21
        auto plain_copy = numbered(6, 5, 0, format);
        // The source area holds 15 and 16 above 19 and 20, and lands with its corner at (3, 2).
        // The neighbours checked afterwards keep their own numbers, such as 2 × 6 + 2 = 14.
        const SurfaceRect from{1, 1, 3, 3}, to{3, 2, 5, 4};
        ASSERT_EQ(plain_copy->blit(&to, source.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
        EXPECT_EQ(pixel_at(*plain_copy, 3, 2), 15u);
        EXPECT_EQ(pixel_at(*plain_copy, 4, 2), 16u);
        EXPECT_EQ(pixel_at(*plain_copy, 3, 3), 19u);
        EXPECT_EQ(pixel_at(*plain_copy, 4, 3), 20u);
        EXPECT_EQ(pixel_at(*plain_copy, 2, 2), 14u) << "outside the area stays";
        EXPECT_EQ(pixel_at(*plain_copy, 5, 3), 23u);

        // Keyed: the source's own key range, or an override, is left out.
        // Destinations numbered from 100 show which pixels were kept.
        auto keyed = numbered(6, 5, 100, format);
        // Asking for the source's key before one has been set is an error, not a plain copy.
        EXPECT_EQ(keyed->blit(&to, source.get(), &from, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DDERR_NOCOLORKEY);
        // Both ends belong to the range, so 16 and 19 are left out while 15 and 20 are copied. The
        // kept pixels show the destination's numbers: 100 + 2 × 6 + 4 = 116 and 100 + 3 × 6 + 3 =
        // 121.
        const ColorKey key{16, 19};
        ASSERT_EQ(source->set_color_key(DDCKEY_SRCBLT, &key), DD_OK);
        ASSERT_EQ(keyed->blit(&to, source.get(), &from, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DD_OK);
        EXPECT_EQ(pixel_at(*keyed, 3, 2), 15u);
        EXPECT_EQ(pixel_at(*keyed, 4, 2), 116u) << "16 is inside the key";
        EXPECT_EQ(pixel_at(*keyed, 3, 3), 121u) << "19 is inside the key";
        EXPECT_EQ(pixel_at(*keyed, 4, 3), 20u);

        BlitEffects effects;
        // The source still has its key of 16 to 19, but the override replaces it for this blit: 16
        // and 19 are copied now, and only 15 is left out, keeping 115.
        effects.source_key = {15, 15};
        auto overridden = numbered(6, 5, 100, format);
        ASSERT_EQ(overridden->blit(&to, source.get(), &from, DDBLT_WAIT | DDBLT_KEYSRCOVERRIDE, &effects), DD_OK);
        EXPECT_EQ(pixel_at(*overridden, 3, 2), 115u);
        EXPECT_EQ(pixel_at(*overridden, 4, 2), 16u);
        EXPECT_EQ(pixel_at(*overridden, 3, 3), 19u);
    }
}

TEST_F(DisplaySurfaceTest, ColourKeyIsSetReadAndRemoved)
{
    auto surface = make(*device, plain(2, 2));
    ColorKey key;
    EXPECT_EQ(surface->get_color_key(DDCKEY_SRCBLT, key), DDERR_NOCOLORKEY);
    // Equal ends make a key of a single colour.
    const ColorKey set{0x00FF00FF, 0x00FF00FF};
    ASSERT_EQ(surface->set_color_key(DDCKEY_SRCBLT, &set), DD_OK);
    ASSERT_EQ(surface->get_color_key(DDCKEY_SRCBLT, key), DD_OK);
    EXPECT_EQ(key.low, 0x00FF00FFu);
    EXPECT_EQ(key.high, 0x00FF00FFu);
    EXPECT_EQ(surface->set_color_key(0x2, &set), DDERR_INVALIDPARAMS) << "only source-blit keys are kept";
    // A null key removes the one that was set, and reading it then fails as it did at the start.
    ASSERT_EQ(surface->set_color_key(DDCKEY_SRCBLT, nullptr), DD_OK);
    EXPECT_EQ(surface->get_color_key(DDCKEY_SRCBLT, key), DDERR_NOCOLORKEY);
}

TEST_F(DisplaySurfaceTest, StretchesByNearestSample)
{
    auto source = numbered(2, 2, 1, PixelFormat::x8r8g8b8());   // 1 2 / 3 4
    auto big = make(*device, with_format(5, 5, PixelFormat::x8r8g8b8()));
    // Four by four pixels from two by two, so each source pixel covers a 2 x 2 block. The first
    // row and column lie outside the area and keep the 0 of a new surface.
    const SurfaceRect up{1, 1, 5, 5};
    ASSERT_EQ(big->blit(&up, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    const std::vector<uint32_t> expected_up = {
        0, 0, 0, 0, 0,
        0, 1, 1, 2, 2,
        0, 1, 1, 2, 2,
        0, 3, 3, 4, 4,
        0, 3, 3, 4, 4,
    };
    EXPECT_EQ(pixels_of(*big), expected_up);

    // Halving samples at the middle of each destination pixel: (0 + 0.5) × 2 = 1 picks column 1
    // and row 1, which holds 6 + 1 = 7. Taking the top left corner instead would give 0, 2, 4.
    auto wide = numbered(6, 2, 0, PixelFormat::r5g6b5());       // 0..5 / 6..11
    auto small = make(*device, with_format(3, 1, PixelFormat::r5g6b5()));
    ASSERT_EQ(small->blit(nullptr, wide.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(pixels_of(*small), (std::vector<uint32_t>{7, 9, 11})) << "centre samples of 2 x 2 blocks";
}

TEST_F(DisplaySurfaceTest, FillsWithTheDestinationsPixelValue)
{
    auto surface = numbered(4, 3, 0, PixelFormat::r5g6b5());
    BlitEffects effects;
    effects.fill_color = 0x1F800;   // bits beyond 16 are not part of a 16-bit pixel
    // Covers columns 1 and 2 of rows 1 and 2, the places numbered 5, 6, 9 and 10.
    const SurfaceRect area{1, 1, 3, 3};
    ASSERT_EQ(surface->blit(&area, nullptr, nullptr, DDBLT_WAIT | DDBLT_COLORFILL, &effects), DD_OK);
    const std::vector<uint32_t> expected = {0, 1, 2, 3, 4, 0xF800, 0xF800, 7, 8, 0xF800, 0xF800, 11};
    EXPECT_EQ(pixels_of(*surface), expected);
    // The colour comes from the effects, so a fill without them is refused.
    EXPECT_EQ(surface->blit(&area, nullptr, nullptr, DDBLT_WAIT | DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);

    effects.fill_color = 0x00123456;
    auto whole = make(*device, plain(3, 2));
    // No area means the whole surface. The colour is stored as a raw pixel value, without
    // conversion.
    ASSERT_EQ(whole->blit(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &effects), DD_OK);
    EXPECT_EQ(pixels_of(*whole), std::vector<uint32_t>(6, 0x00123456));
}

TEST_F(DisplaySurfaceTest, OverlappingBlitWithinOneSurfaceReadsTheOldPixels)
{
    auto surface = numbered(5, 1, 1, PixelFormat::x8r8g8b8());  // 1 2 3 4 5
    // Shifts four pixels right by one within a row. A copy from left to right would read pixels it
    // had just written and leave 1 1 1 1 1.
    const SurfaceRect from{0, 0, 4, 1}, to{1, 0, 5, 1};
    ASSERT_EQ(surface->blit(&to, surface.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(pixels_of(*surface), (std::vector<uint32_t>{1, 1, 2, 3, 4}));
}

TEST_F(DisplaySurfaceTest, RefusesBadBlits)
{
    auto target = make(*device, plain(4, 4));
    auto source = make(*device, plain(4, 4));
    auto other_format = make(*device, with_format(4, 4, PixelFormat::r5g6b5()));
    // `outside` ends at column 5 of 4, `empty` has equal left and right, and `inverted` has its
    // right before its left. The first is used both as destination and as source area.
    const SurfaceRect outside{2, 2, 5, 4}, empty{1, 1, 1, 3}, inverted{3, 0, 1, 2};
    BlitEffects effects;
    struct Case { const char* what; const SurfaceRect* to; DisplaySurface* from; const SurfaceRect* from_area;
                  uint32_t flags; const BlitEffects* effects; ResultCode result; };
    // Each row breaks one rule in an otherwise good call, so the code can be traced to that rule.
    // With both key flags the answer is the one for bad parameters although the source has no key,
    // so the flags are checked before the key is looked up.
    const Case cases[] = {
        {"destination outside", &outside, source.get(), nullptr, 0, nullptr, DDERR_INVALIDRECT},
        {"empty destination", &empty, source.get(), nullptr, 0, nullptr, DDERR_INVALIDRECT},
        {"inverted destination", &inverted, source.get(), nullptr, 0, nullptr, DDERR_INVALIDRECT},
        {"source area outside", nullptr, source.get(), &outside, 0, nullptr, DDERR_INVALIDRECT},
        {"no source", nullptr, nullptr, nullptr, 0, nullptr, DDERR_INVALIDPARAMS},
        {"other pixel format", nullptr, other_format.get(), nullptr, 0, nullptr, DDERR_INVALIDPIXELFORMAT},
        {"override without effects", nullptr, source.get(), nullptr, DDBLT_KEYSRCOVERRIDE, nullptr,
         DDERR_INVALIDPARAMS},
        {"both keys", nullptr, source.get(), nullptr, DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE, &effects,
         DDERR_INVALIDPARAMS},
        {"unknown flag", nullptr, source.get(), nullptr, 0x2, nullptr, DDERR_INVALIDPARAMS},
    };
    for (const auto& c : cases)
        EXPECT_EQ(target->blit(c.to, c.from, c.from_area, c.flags, c.effects), c.result) << c.what;
}
