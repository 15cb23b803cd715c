/*
 * Pins the exact 16-bit result of textured fills in the 565 and 555 layouts, one pixel per case.
 * Both tests hand tables to ExpectPixels. A case names the target format, the fill flags, the
 * pixel before and the pixel expected after, and overrides the texel, texture position, tint or
 * vertex colour where that matters. The first test leaves the blend flag out and the second sets
 * it. Expected values are exact, since products are shifted down rather than rounded, so a changed
 * order of scaling can move a channel by one step and fail a case.
 */
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace rastertest;
using namespace Vorn;

namespace {

constexpr unsigned kTex = kFillTextured;
// Contains the textured flag already, so cases use either this or kTex as their base and then add
// filter, tint or vertex colour bits. Those other constants hold one bit and don't turn texturing
// on.
constexpr unsigned kBlend = kFillTextured | kFillBlended;
constexpr unsigned kFilter = kFillFiltered;
constexpr unsigned kTint = kFillTinted;
constexpr unsigned kColor = kFillVertexColored;
constexpr int k565 = kPixelFormat565;
constexpr int k555 = kPixelFormat555;
// Green has six bits in 565, so its full value is 63 where red and blue stop at 31. An 8-bit
// channel loses three low bits for red and blue but two for green: 251 becomes 31 and 62.
constexpr std::uint32_t kWhite565 = Rgb565(31, 63, 31);
constexpr std::uint32_t kWhite555 = Rgb555(31, 31, 31);

} // namespace

// Textured fills into 16-bit targets without the blend flag: only the tint
// and vertex alphas can make a pixel translucent.
TEST(TexturedFill16Test, UnblendedFills)
{
    // Without the blend flag texel alpha counts as 255. Tint alpha 241 gives 255 * 241 >> 8 = 240,
    // which is written as opaque, while 240 gives 239 and blends. Alpha 0 is no shortcut: the old
    // pixel is still scaled and written back, so white 31 drops to 30. Scaling by 255 also costs a
    // step, 8 * 255 >> 8 = 7, which packs to 0, 1, 0. A filtered 253 scaled twice by 255 becomes
    // 252, then 251, so green ends at 62 and not 63.
    ExpectPixels({
        {.name = "565 texel", .format = k565, .flags = kTex, .dest = 0, .expected = Rgb565(2, 13, 10),
         .texel = 0xFF123456},
        {.name = "555 texel", .format = k555, .flags = kTex, .dest = 0x8000, .expected = Rgb555(2, 6, 10),
         .texel = 0xFF123456},
        {.name = "texel alpha is ignored", .format = k565, .flags = kTex, .dest = 0, .expected = kWhite565,
         .texel = 0x00FFFFFF},
        {.name = "outside the texture writes black", .format = k565, .flags = kTex, .dest = kWhite565, .expected = 0,
         .v = 5.5},
        {.name = "565 filtered between four texels", .format = k565, .flags = kTex | kFilter, .dest = 0,
         .expected = Rgb565(31, 62, 31), .u = 2.0, .v = 2.0},
        {.name = "filtered transparent texels write black", .format = k565, .flags = kTex | kFilter, .dest = kWhite565,
         .expected = 0, .texel = 0x00FFFFFF},
        {.name = "tint alpha 241 is opaque", .format = k565, .flags = kTex | kTint, .dest = 0, .expected = kWhite565,
         .tint = {241, 255, 255, 255}},
        {.name = "tint alpha 240 blends over black", .format = k565, .flags = kTex | kTint, .dest = 0,
         .expected = Rgb565(29, 59, 29), .tint = {240, 255, 255, 255}},
        {.name = "tint alpha 128 over white", .format = k565, .flags = kTex | kTint, .dest = kWhite565,
         .expected = Rgb565(30, 62, 30), .tint = {128, 255, 255, 255}},
        {.name = "555 tint alpha 128 over black", .format = k555, .flags = kTex | kTint, .dest = 0,
         .expected = Rgb555(15, 15, 15), .tint = {128, 255, 255, 255}},
        {.name = "tint alpha 0 darkens white", .format = k565, .flags = kTex | kTint, .dest = kWhite565,
         .expected = Rgb565(30, 61, 30), .tint = {0, 255, 255, 255}},
        {.name = "555 tint red 128", .format = k555, .flags = kTex | kTint, .dest = 0, .expected = Rgb555(15, 31, 31),
         .tint = {255, 128, 255, 255}},
        {.name = "filtered white tint scales twice", .format = k565, .flags = kTex | kTint | kFilter, .dest = 0,
         .expected = Rgb565(31, 62, 31), .tint = {255, 255, 255, 255}},
        {.name = "vertex colour takes 8 to 7", .format = k565, .flags = kTex | kColor, .dest = 0,
         .expected = Rgb565(0, 1, 0), .texel = 0xFF080808},
        {.name = "vertex alpha 0 darkens white", .format = k555, .flags = kTex | kColor, .dest = kWhite555,
         .expected = Rgb555(30, 30, 30), .color = FromArgb(0x00FFFFFF)},
        {.name = "vertex alpha 240 blends", .format = k565, .flags = kTex | kColor, .dest = 0,
         .expected = Rgb565(29, 59, 29), .color = FromArgb(0xF0FFFFFF)},
        {.name = "vertex alpha 241 is opaque", .format = k565, .flags = kTex | kColor, .dest = 0,
         .expected = kWhite565, .color = FromArgb(0xF1FFFFFF)},
        {.name = "vertex red 128 only", .format = k565, .flags = kTex | kColor, .dest = kWhite565,
         .expected = Rgb565(15, 0, 0), .color = FromArgb(0xFF800000)},
        {.name = "outside the texture at vertex alpha 128", .format = k565, .flags = kTex | kColor, .dest = kWhite565,
         .expected = Rgb565(15, 31, 15), .color = FromArgb(0x80FFFFFF), .v = 5.5},
        {.name = "filtered vertex alpha 241 premultiplies", .format = k565, .flags = kTex | kColor | kFilter, .dest = 0,
         .expected = Rgb565(29, 59, 29), .color = FromArgb(0xF1FFFFFF)},
        {.name = "vertex colours and tint count the tint once", .format = k565, .flags = kTex | kColor | kTint,
         .dest = 0, .expected = Rgb565(15, 63, 31), .tint = {255, 128, 255, 255}},
        {.name = "555 vertex colours and tint", .format = k555, .flags = kTex | kColor | kTint, .dest = 0,
         .expected = Rgb555(15, 31, 31), .tint = {255, 128, 255, 255}},
    });
}

// With the blend flag set, texel alpha decides between three outcomes: up to 8 the pixel is left
// as it was, from 9 it is blended, and from 240 it is written as opaque. The first test is made on
// the texel's own alpha, before tint or vertex alpha, which is why a texel of alpha 128 under tint
// alpha 0 still rewrites the pixel. The opaque test comes after that scaling.
TEST(TexturedFill16Test, BlendedFills)
{
    // Tint or vertex alpha 255 moves the opaque limit up by one: 240 * 255 >> 8 = 239 blends, 241
    // * 255 >> 8 = 240 does not. Filtered texels arrive already multiplied by their alpha, so
    // half-transparent white enters as 126 and packs to 15, 31, 15; another scaling by alpha would
    // give about half of that. Grey 128 under white vertices of alpha 128 goes 127, then 63, which
    // packs to 7. In the tint cases blue 128 gives 7, where tinting both the vertex colour and the
    // texel would give 3.
    ExpectPixels({
        {.name = "alpha 8 is left alone", .format = k555, .flags = kBlend, .dest = 0xFFFF, .expected = 0xFFFF,
         .texel = 0x08FFFFFF},
        {.name = "alpha 9 over white", .format = k565, .flags = kBlend, .dest = kWhite565,
         .expected = Rgb565(30, 61, 30), .texel = 0x09FFFFFF},
        {.name = "555 alpha 9 over white", .format = k555, .flags = kBlend, .dest = 0xFFFF,
         .expected = Rgb555(30, 30, 30), .texel = 0x09FFFFFF},
        {.name = "alpha 240 is opaque", .format = k555, .flags = kBlend, .dest = 0x8000, .expected = kWhite555,
         .texel = 0xF0FFFFFF},
        {.name = "alpha 239 over black", .format = k565, .flags = kBlend, .dest = 0, .expected = Rgb565(29, 59, 29),
         .texel = 0xEFFFFFFF},
        {.name = "alpha 128 over white", .format = k565, .flags = kBlend, .dest = kWhite565,
         .expected = Rgb565(29, 60, 29), .texel = 0x80FFFFFF},
        {.name = "555 alpha 128 over black", .format = k555, .flags = kBlend, .dest = 0,
         .expected = Rgb555(15, 15, 15), .texel = 0x80FFFFFF},
        {.name = "red alpha 128 over blue", .format = k565, .flags = kBlend, .dest = Rgb565(0, 0, 31),
         .expected = Rgb565(15, 0, 14), .texel = 0x80FF0000},
        {.name = "outside the texture is left alone", .format = k565, .flags = kBlend | kFilter, .dest = 0x1234,
         .expected = 0x1234, .v = 5.5},
        {.name = "tint alpha 0 still rewrites", .format = k565, .flags = kBlend | kTint, .dest = kWhite565,
         .expected = Rgb565(30, 61, 30), .texel = 0x80FFFFFF, .tint = {0, 255, 255, 255}},
        {.name = "tint alpha 255 blends alpha 240", .format = k565, .flags = kBlend | kTint, .dest = 0,
         .expected = Rgb565(29, 59, 29), .texel = 0xF0FFFFFF, .tint = {255, 255, 255, 255}},
        {.name = "tint alpha 255 writes alpha 241", .format = k565, .flags = kBlend | kTint, .dest = 0,
         .expected = kWhite565, .texel = 0xF1FFFFFF, .tint = {255, 255, 255, 255}},
        {.name = "filtered half alpha enters unscaled", .format = k565, .flags = kBlend | kFilter, .dest = 0,
         .expected = Rgb565(15, 31, 15), .texel = 0x80FFFFFF},
        {.name = "alpha 9 under white vertices", .format = k565, .flags = kBlend | kColor, .dest = kWhite565,
         .expected = Rgb565(29, 60, 29), .texel = 0x09FFFFFF},
        {.name = "vertex alpha 0 still rewrites", .format = k565, .flags = kBlend | kColor, .dest = kWhite565,
         .expected = Rgb565(30, 61, 30), .color = FromArgb(0x00FFFFFF)},
        {.name = "alpha 241 under white vertices is opaque", .format = k565, .flags = kBlend | kColor, .dest = 0,
         .expected = kWhite565, .texel = 0xF1FFFFFF},
        {.name = "alpha 240 under white vertices blends", .format = k565, .flags = kBlend | kColor,
         .dest = kWhite565, .expected = Rgb565(30, 62, 30), .texel = 0xF0FFFFFF},
        {.name = "grey under half vertex alpha", .format = k555, .flags = kBlend | kColor, .dest = 0,
         .expected = Rgb555(7, 7, 7), .texel = 0xFF808080, .color = FromArgb(0x80FFFFFF)},
        {.name = "filtered under vertex alpha 241 blends", .format = k565, .flags = kBlend | kColor | kFilter,
         .dest = 0, .expected = Rgb565(29, 59, 29), .color = FromArgb(0xF1FFFFFF)},
        {.name = "vertex colours and tint count the tint once", .format = k565, .flags = kBlend | kColor | kTint,
         .dest = 0, .expected = Rgb565(15, 31, 7), .texel = 0x80FFFFFF, .tint = {255, 255, 255, 128}},
        {.name = "555 vertex colours and tint", .format = k555, .flags = kBlend | kColor | kTint, .dest = 0,
         .expected = Rgb555(15, 15, 7), .texel = 0x80FFFFFF, .tint = {255, 255, 255, 128}},
    });
}
