// The designer's colouring of a picture, pixel by pixel: the identity at
// the defaults, hue weights and their period, brightness, saturation,
// alpha, tint, mirroring, a rectangle recoloured again, and the drawing
// parameters' fields it reads.

#include "TestDrawerSource.h"

#include "gui/render/FloatColour.h"
#include "gui/render/Recolour.h"
#include "logic/TextureQuad.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using drawertest::filled;
using drawertest::Image;
using drawertest::pixel;
using drawertest::set_pixel;
using vantr::game::gui::recolour;
using vantr::game::gui::RecolourParams;

// Runs recolour on tiny pictures and compares exact packed ARGB values. The helper recoloured
// handles a single pixel from start to end, while with builds parameters that differ from the
// defaults in one respect, so a table row can name just the setting it tests. Contrast, mirroring
// and partial rectangles depend on more than one pixel and get pictures of their own. The last
// test checks how RecolourParams::of gathers its values from a TextureQuad.
std::uint32_t recoloured(std::uint32_t argb, const RecolourParams& params)
{
    Image source = filled(1, 1, argb);
    Image target;
    recolour(target, {}, *source, params);
    return pixel(*target, 0, 0);
}

// Takes a plain function pointer, so the lambdas passed to it cannot capture anything.
RecolourParams with(void (*change)(RecolourParams&))
{
    RecolourParams params;
    change(params);
    return params;
}

TEST(FloatColour, ChannelsOfAPackedPixelInTheirOrder)
{
    // Being constexpr, the conversion must also work at compile time. The bytes 80, FF, 20 and 01
    // become 128, 255, 32 and 1, left in the range up to 255 and not scaled to 1.
    constexpr auto colour = vantr::game::gui::FloatColour::from_packed(0x80FF2001u);
    EXPECT_EQ(colour.alpha, 128.0f);
    EXPECT_EQ(colour.red, 255.0f);
    EXPECT_EQ(colour.green, 32.0f);
    EXPECT_EQ(colour.blue, 1.0f);
}

TEST(Recolour, OnePixelTable)
{
    struct Case
    {
        const char* what;
        RecolourParams params;
        std::uint32_t in;
        std::uint32_t out;
    };
    // Some rows in numbers: hue 2/3 moves the channels round by one place, so 10 20 30 becomes 30
    // 10 20, and 4/3 moves them by two. Full desaturation takes the plain mean, (0x30 + 0x60 +
    // 0x90) / 3 = 0x60. Alpha is scaled by one plus the parameter, so 0x60 doubles to 0xC0 while
    // 0xC0 would pass 255 and is capped. The tint doubles grey 102 to 204, or 0xCC, in the red
    // channel and leaves the others at 0.
    const Case cases[] = {
        {"defaults copy", {}, 0x80336699, 0x80336699},
        {"hue 2/3: red takes blue", with([](RecolourParams& p) { p.hue = 2.0f / 3; }), 0xFF102030, 0xFF301020},
        {"hue 4/3: red takes green", with([](RecolourParams& p) { p.hue = 4.0f / 3; }), 0xFF102030, 0xFF203010},
        {"hue 2 is the identity", with([](RecolourParams& p) { p.hue = 2; }), 0xFF102030, 0xFF102030},
        {"hue 2.5 clamps through saturation", with([](RecolourParams& p) { p.hue = 2.5f; }), 0xFF00FF00,
         0xFF000000 | (0u << 16) | (255u << 8) | 0u},
        {"brightness -1: black, alpha kept", with([](RecolourParams& p) { p.brightness = -1; }), 0x7FC08040,
         0x7F000000},
        {"saturation -1: grey", with([](RecolourParams& p) { p.saturation = -1; }), 0xFF306090, 0xFF606060},
        {"alpha -1: transparent", with([](RecolourParams& p) { p.alpha = -1; }), 0xC0112233, 0x00112233},
        {"alpha 1 doubles up to 255", with([](RecolourParams& p) { p.alpha = 1; }), 0x60112233, 0xC0112233},
        {"alpha 1 caps at 255", with([](RecolourParams& p) { p.alpha = 1; }), 0xC0112233, 0xFF112233},
        {"tint keeps black", with([](RecolourParams& p) { p.colorize = true, p.colorize_color = {255, 0, 0}; }),
         0xFF000000, 0xFF000000},
        {"tint keeps white", with([](RecolourParams& p) { p.colorize = true, p.colorize_color = {255, 0, 0}; }),
         0xFFFFFFFF, 0xFFFFFFFF},
        {"tint of grey 102", with([](RecolourParams& p) { p.colorize = true, p.colorize_color = {255, 0, 0}; }),
         0xFF666666, 0xFFCC0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recoloured(c.in, c.params), c.out) << c.what;
}

TEST(Recolour, NegativeHueTurnsOnceByAPeriod)
{
    RecolourParams minus;
    // Hue repeats after 2, so -0.5 and -0.5 + 2 = 1.5 must give equal pixels.
    minus.hue = -0.5f;
    RecolourParams plus;
    plus.hue = 1.5f;
    for (std::uint32_t argb : {0xFF102030u, 0xFFC08040u, 0xFF00FF7Fu})
        EXPECT_EQ(recoloured(argb, minus), recoloured(argb, plus));
}

TEST(Recolour, ContrastPushesFromThePicturesMeanGrey)
{
    Image source = filled(2, 1, 0xFF000000);
    // 0x64 is 100, and with the black pixel beside it the mean is 50. Contrast 1 adds each pixel's
    // distance from that mean once more: 0 goes to -50 and is clamped, 100 goes to 150, which is
    // 0x96.
    set_pixel(*source, 1, 0, 0xFF646464);  // mean grey 50
    RecolourParams params;
    params.contrast = 1;
    Image target;
    recolour(target, {}, *source, params);
    EXPECT_EQ(pixel(*target, 0, 0), 0xFF000000u) << "-50 raised to 0";
    EXPECT_EQ(pixel(*target, 1, 0), 0xFF969696u) << "100 + 50";
}

TEST(Recolour, MirroringReadsTheOppositeColumnAndRow)
{
    Image source = filled(10, 3, 0xFF000000);
    // The two marks sit in opposite corners, so pixel (0, 0) turns red when columns are mirrored
    // and green when rows are. Width and height differ, which would expose one being used for the
    // other.
    set_pixel(*source, 9, 0, 0xFFFF0000);
    set_pixel(*source, 0, 2, 0xFF00FF00);
    RecolourParams params;
    params.flip_x = true;
    Image across;
    recolour(across, {}, *source, params);
    EXPECT_EQ(pixel(*across, 0, 0), 0xFFFF0000u);
    params.flip_x = false;
    params.flip_y = true;
    Image down;
    recolour(down, {}, *source, params);
    EXPECT_EQ(pixel(*down, 0, 0), 0xFF00FF00u);
}

TEST(Recolour, ARectangleRecoloursExactlyItsPixels)
{
    Image source = filled(6, 6, 0xFFFFFFFF);
    Image target = filled(6, 6, 0xFF123456);
    RecolourParams params;
    params.brightness = -1;
    // The right and bottom edges are exclusive, so the rectangle covers the four pixels with x and
    // y of 2 or 3. The target starts in a colour the source does not contain, which makes a stray
    // write visible.
    recolour(target, {2, 2, 4, 4}, *source, params);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(pixel(*target, x, y), inside ? 0xFF000000u : 0xFF123456u) << x << "," << y;
        }
}

TEST(Recolour, ASourceOfAnotherSizeLeavesTheTargetAsItWas)
{
    Image source = filled(4, 4, 0xFFFFFFFF);
    Image target = filled(2, 2, 0xFF123456);
    // An existing target is neither resized nor partly filled when its size differs from the
    // source's, in contrast to the empty one in recoloured, which is created.
    recolour(target, {}, *source, RecolourParams());
    EXPECT_EQ(pixel(*target, 1, 1), 0xFF123456u);
}

TEST(Recolour, ParamsAreTheDrawingParametersColourFields)
{
    vantr::game::logic::TextureQuad quad;
    // The values differ from one another so that two swapped fields would show.
    quad.display_values = {0.1f, 0.2f, 0.3f, 0.4f};
    quad.alpha = 0.5f;
    quad.display_flag = 1;
    const int tint[3] = {10, 20, 30};
    // The tint lies in the block as three consecutive ints, red first, and is copied in as raw
    // bytes.
    std::memcpy(quad.display_block.data(), tint, sizeof tint);
    // The first flag mirrors columns and the second rows; setting just one shows that they are not
    // mixed up.
    quad.display_flags = {1, 0};
    const RecolourParams params = RecolourParams::of(quad);
    EXPECT_EQ(params.brightness, 0.1f);
    EXPECT_EQ(params.contrast, 0.2f);
    EXPECT_EQ(params.saturation, 0.3f);
    EXPECT_EQ(params.hue, 0.4f);
    EXPECT_EQ(params.alpha, 0.5f);
    EXPECT_TRUE(params.colorize);
    EXPECT_EQ(params.colorize_color, (std::array<int, 3>{10, 20, 30}));
    EXPECT_TRUE(params.flip_x);
    EXPECT_FALSE(params.flip_y);
}

} // namespace
