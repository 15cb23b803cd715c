/*
 * Fills pixels with one vertex colour at a time, without a texture, and compares the exact result
 * in 32-bit and 16-bit formats. Each record names the target format, fill flags, previous pixel,
 * colour and optional tint, and ExpectPixels takes the whole list. The records sit on the alpha
 * thresholds and on the roundings of each blend, so a change to the fill arithmetic shows up as a
 * difference of one step in some channel.
 */
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace rastertest;
using namespace Vorn;

namespace {

constexpr unsigned kColored = kFillVertexColored;
// The tint applies only with this flag; it multiplies the vertex colour, alpha included, before
// the alpha decides how the pixel is written.
constexpr unsigned kColoredTinted = kFillVertexColored | kFillTinted;

// Takes channels as 8.16 fixed point, with the value in the upper bits and 16 bits of fraction:
// 0x80000 is 8.0 and 0x88000 is 8.5. FromArgb starts from whole 8-bit channels, so alphas between
// two steps need this function.
Channels Color8_16(std::int32_t a, std::int32_t r, std::int32_t g, std::int32_t b)
{
    return {a, r, g, b};
}

constexpr std::int32_t k255 = 255 << 16;

} // namespace

// Untextured vertex-coloured fills: the interpolated alpha alone decides
// between the opaque write (above 240.0), the blend and leaving the pixel.
TEST(ColorFillTest, PixelsOf32BitTargets)
{
    // A blend over an opaque pixel weighs by alpha / 256 and rounds down: 200 · 128 / 256 = 100,
    // which is 0x64. Over a transparent 8888 pixel the colour is kept nearly whole instead, and
    // the stored alpha is one lower, 0x80 becoming 0x7F. A tint alpha of 128 on white first gives
    // 255 · 128 / 256 = 127 and then 255 · 127 / 256 = 126, or 0x7E.
    ExpectPixels({
        {.name = "8888 red 200 at alpha 128 over transparent black", .format = kPixelFormat8888, .flags = kColored,
         .dest = 0x00000000, .expected = 0x7FC80000, .color = FromArgb(0x80C80000)},
        {.name = "8888 red 200 at alpha 128 over opaque blue", .format = kPixelFormat8888, .flags = kColored,
         .dest = 0xFF0000FF, .expected = 0xFF64007F, .color = FromArgb(0x80C80000)},
        {.name = "888 red 200 at alpha 128 over black", .format = kPixelFormat888, .flags = kColored,
         .dest = 0x00000000, .expected = 0xFF640000, .color = FromArgb(0x80C80000)},
        {.name = "8888 opaque colour replaces the pixel", .format = kPixelFormat8888, .flags = kColored,
         .dest = 0x12345678, .expected = 0xFF0A141E, .color = FromArgb(0xFF0A141E)},
        {.name = "888 opaque colour replaces the pixel", .format = kPixelFormat888, .flags = kColored,
         .dest = 0x12345678, .expected = 0xFF0A141E, .color = FromArgb(0xFF0A141E)},
        {.name = "alpha exactly 8.0 is left alone", .format = kPixelFormat8888, .flags = kColored,
         .dest = 0x12345678, .expected = 0x12345678, .color = Color8_16(0x80000, k255, k255, k255)},
        {.name = "888 alpha 8.5 blends", .format = kPixelFormat888, .flags = kColored, .dest = 0x00000000,
         .expected = 0xFF070707, .color = Color8_16(0x88000, k255, k255, k255)},
        {.name = "tint halves the red of every vertex", .format = kPixelFormat888, .flags = kColoredTinted,
         .dest = 0x00000000, .expected = 0xFF640000, .tint = {255, 128, 255, 255}, .color = FromArgb(0xFFC80000)},
        {.name = "8888 tint alpha 128 makes white vertices blend", .format = kPixelFormat8888, .flags = kColoredTinted,
         .dest = 0xFF000000, .expected = 0xFF7E7E7E, .tint = {128, 255, 255, 255}},
        {.name = "8888 blend over opaque stays opaque", .format = kPixelFormat8888, .flags = kColored,
         .dest = 0xFF000000, .expected = 0xFF3F3F3F, .color = FromArgb(0x40FFFFFF)},
        {.name = "8888 blend over transparent takes alpha - 1", .format = kPixelFormat8888, .flags = kColored,
         .dest = 0x00000000, .expected = 0x3FFCFCFC, .color = FromArgb(0x40FFFFFF)},
    });
}

// Here the channels have five or six bits, so each rounding costs a visible step, and the expected
// values are the rounded ones, not the ideal ones. White blended over white therefore ends at 29
// of 31 instead of staying white.
TEST(ColorFillTest, PixelsOf16BitTargets)
{
    // The highest alpha that still blends: 31 · 240 / 256 gives 29 and 63 · 240 / 256 gives 59.
    // One unit of fraction more, 0xF00001, writes the colour unblended.
    const Channels white240 = Color8_16(0xF00000, k255, k255, k255);
    // Just above the lower threshold the source almost vanishes: 63 · 8 / 256 leaves 1 in the
    // six-bit green of 565, while 31 · 8 / 256 leaves 0 in a five-bit channel. In 555 the pixel
    // therefore stays black even though it was blended.
    const Channels white8_5 = Color8_16(0x88000, k255, k255, k255);
    // The counterpart for the destination: black adds nothing, so the result shows only how much
    // of the old white the blend keeps.
    const Channels black8_5 = Color8_16(0x88000, 0, 0, 0);
    const Channels white128 = FromArgb(0x80FFFFFF);
    // Red over blue separates the two halves of the blend: the 15 comes from the source alone and
    // the 14 from the destination alone.
    const Channels red128 = FromArgb(0x80FF0000);
    // Records without a colour act as opaque white. An alpha of -1 is written as opaque, just as
    // it would compare as a huge number if taken as unsigned. Tinted and untinted blends round
    // differently: at alpha 128, white over white in 555 gives 30 with the tint and 29 without.
    // Bit 15 of a 555 pixel carries no colour; it is cleared whenever the pixel is written and
    // survives only where alpha leaves the pixel alone.
    ExpectPixels({
        {.name = "565 opaque white", .format = kPixelFormat565, .flags = kColored, .dest = 0,
         .expected = Rgb565(31, 63, 31)},
        {.name = "555 opaque white", .format = kPixelFormat555, .flags = kColored, .dest = 0,
         .expected = Rgb555(31, 31, 31)},
        {.name = "565 alpha 240.0 white over black", .format = kPixelFormat565, .flags = kColored, .dest = 0,
         .expected = Rgb565(29, 59, 29), .color = white240},
        {.name = "565 alpha 240.0 white over white", .format = kPixelFormat565, .flags = kColored,
         .dest = Rgb565(31, 63, 31), .expected = Rgb565(29, 60, 29), .color = white240},
        {.name = "555 alpha 240.0 white over white", .format = kPixelFormat555, .flags = kColored,
         .dest = Rgb555(31, 31, 31), .expected = Rgb555(29, 29, 29), .color = white240},
        {.name = "565 one unit above 240.0 is opaque", .format = kPixelFormat565, .flags = kColored, .dest = 0,
         .expected = Rgb565(31, 63, 31), .color = Color8_16(0xF00001, k255, k255, k255)},
        {.name = "565 alpha 8.0 is left alone", .format = kPixelFormat565, .flags = kColored, .dest = 0x1234,
         .expected = 0x1234, .color = Color8_16(0x80000, k255, k255, k255)},
        {.name = "565 alpha 8.5 white over black", .format = kPixelFormat565, .flags = kColored, .dest = 0,
         .expected = Rgb565(0, 1, 0), .color = white8_5},
        {.name = "555 alpha 8.5 white over black", .format = kPixelFormat555, .flags = kColored, .dest = 0,
         .expected = Rgb555(0, 0, 0), .color = white8_5},
        {.name = "565 alpha 8.5 black over white", .format = kPixelFormat565, .flags = kColored,
         .dest = Rgb565(31, 63, 31), .expected = Rgb565(29, 59, 29), .color = black8_5},
        {.name = "565 alpha 128 white over black", .format = kPixelFormat565, .flags = kColored, .dest = 0,
         .expected = Rgb565(15, 31, 15), .color = white128},
        {.name = "555 alpha 128 white over white", .format = kPixelFormat555, .flags = kColored,
         .dest = Rgb555(31, 31, 31), .expected = Rgb555(29, 29, 29), .color = white128},
        {.name = "565 alpha 128 red over blue", .format = kPixelFormat565, .flags = kColored, .dest = Rgb565(0, 0, 31),
         .expected = Rgb565(15, 0, 14), .color = red128},
        {.name = "555 alpha 128 red over blue", .format = kPixelFormat555, .flags = kColored, .dest = Rgb555(0, 0, 31),
         .expected = Rgb555(15, 0, 14), .color = red128},
        {.name = "alpha run just below zero reads as opaque", .format = kPixelFormat565, .flags = kColored, .dest = 0,
         .expected = Rgb565(31, 63, 31), .color = Color8_16(-1, k255, k255, k255)},
        {.name = "565 tint alpha 128 over black", .format = kPixelFormat565, .flags = kColoredTinted, .dest = 0,
         .expected = Rgb565(15, 31, 15), .tint = {128, 255, 255, 255}},
        {.name = "565 tint alpha 128 over white", .format = kPixelFormat565, .flags = kColoredTinted,
         .dest = Rgb565(31, 63, 31), .expected = Rgb565(30, 62, 30), .tint = {128, 255, 255, 255}},
        {.name = "555 tint alpha 128 over white", .format = kPixelFormat555, .flags = kColoredTinted,
         .dest = Rgb555(31, 31, 31), .expected = Rgb555(30, 30, 30), .tint = {128, 255, 255, 255}},
        {.name = "555 blend clears bit 15", .format = kPixelFormat555, .flags = kColored, .dest = 0xFFFF,
         .expected = Rgb555(29, 29, 29), .color = white128},
        {.name = "555 opaque write clears bit 15", .format = kPixelFormat555, .flags = kColored, .dest = 0x8000,
         .expected = Rgb555(31, 31, 31)},
        {.name = "555 untouched pixel keeps bit 15", .format = kPixelFormat555, .flags = kColored, .dest = 0x8000,
         .expected = 0x8000, .color = FromArgb(0x08FFFFFF)},
    });
}
