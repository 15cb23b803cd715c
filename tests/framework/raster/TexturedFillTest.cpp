/*
 * Pins the exact 32-bit result of textured fills in the 8888 and 888 formats, one pixel per case,
 * through tables given to ExpectPixels. The first test covers fills without the blend flag and the
 * second those with it. The two formats are listed separately because they blend differently: 8888
 * takes the alpha already in the target into account and stores a resulting alpha, while the drawn
 * 888 pixels end with a top byte of 0xFF whatever it held before.
 */
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace rastertest;
using namespace Vorn;

namespace {

constexpr unsigned kTex = kFillTextured;
// Includes the textured bit, so it replaces kTex as the base of a case and isn't added to it.
constexpr unsigned kBlend = kFillTextured | kFillBlended;
constexpr unsigned kFilter = kFillFiltered;
constexpr unsigned kTint = kFillTinted;
constexpr unsigned kColor = kFillVertexColored;
// Used for v, not u: a fetch is bounded by the flat texel index. Row 5 starts at index 20, past
// the 16 texels, whereas column 5 of row 0 would quietly read texel 1 of row 1.
constexpr double kOutside = 5.5; // a row below the 4x4 texture

} // namespace

// Textured fills into 32-bit targets. Pixels are 0xAARRGGBB.
TEST(TexturedFillTest, OpaqueAndModulatedFills)
{
    // Designators must follow the order in which the members are declared, so a new case has to
    // keep this order. Tint is given as alpha, red, green, blue. Tint alpha 0 still scales the old
    // pixel by 255 / 256, taking 0x12 to 0x11 and, in 8888, the stored alpha from 0xFF to 0xFE.
    // Grey tint 128 gives 255 * 128 >> 8 = 127, and white vertices lower that to 126, or 0x7E.
    // Applying the tint twice would leave about 63.
    ExpectPixels({
        {.name = "plain fill ignores the texel alpha", .format = kPixelFormat8888, .flags = kTex, .dest = 0x12345678,
         .expected = 0xFFFF0000, .texel = 0x00FF0000},
        {.name = "plain fill outside the texture writes black", .format = kPixelFormat8888, .flags = kTex,
         .dest = 0x12345678, .expected = 0xFF000000, .v = kOutside},
        {.name = "888 plain fill", .format = kPixelFormat888, .flags = kTex, .dest = 0x12345678,
         .expected = 0xFFFF0000, .texel = 0x00FF0000},
        {.name = "filtered at a texel centre", .format = kPixelFormat8888, .flags = kTex | kFilter, .dest = 0,
         .expected = 0xFFFDFDFD},
        {.name = "tint alpha 0 still rewrites an opaque pixel", .format = kPixelFormat8888, .flags = kTex | kTint,
         .dest = 0xFF123456, .expected = 0xFE113355, .tint = {0, 255, 255, 255}},
        {.name = "tint 128 grey", .format = kPixelFormat8888, .flags = kTex | kTint, .dest = 0,
         .expected = 0xFF7F7F7F, .tint = {255, 128, 128, 128}},
        {.name = "tint and vertex colours count the tint once", .format = kPixelFormat8888,
         .flags = kTex | kTint | kColor, .dest = 0, .expected = 0xFF7E7E7E, .tint = {255, 128, 128, 128}},
        {.name = "888 tint alpha 0 keeps 255/256 of the pixel", .format = kPixelFormat888, .flags = kTex | kTint,
         .dest = 0x00FFFFFF, .expected = 0xFFFEFEFE, .tint = {0, 255, 255, 255}},
    });
}

// Cases come in pairs on either side of a limit: alpha 8 against 9 for leaving the pixel alone,
// and 239 or a scaled 240 against 240 or a scaled 241 for writing it outright. A skipped pixel
// keeps its top byte as well, even in 888.
TEST(TexturedFillTest, BlendedFills)
{
    // In 888 the old pixel is weighted by 255 minus the alpha. Alpha 9 over white gives 255 * 9 >>
    // 8 = 8 plus 255 * 246 >> 8 = 245, so 253 or 0xFD. Half red over blue keeps 255 * 127 >> 8 =
    // 126 of the blue, while 8888 keeps 127. Over a transparent 8888 pixel the stored colour is
    // not multiplied by alpha: half red leaves 0xFE beside alpha 0x7F. A filtered half-alpha white
    // is already 126, so over white it adds 127 and again ends at 253.
    ExpectPixels({
        {.name = "alpha 8 is left alone", .format = kPixelFormat8888, .flags = kBlend, .dest = 0x12345678,
         .expected = 0x12345678, .texel = 0x08FFFFFF},
        {.name = "outside the texture is left alone", .format = kPixelFormat8888, .flags = kBlend,
         .dest = 0x12345678, .expected = 0x12345678, .v = kOutside},
        {.name = "alpha 9 blends", .format = kPixelFormat8888, .flags = kBlend, .dest = 0xFF000000,
         .expected = 0xFF080808, .texel = 0x09FFFFFF},
        {.name = "alpha 240 is written with its own colour", .format = kPixelFormat8888, .flags = kBlend,
         .dest = 0x00ABCDEF, .expected = 0xFF123456, .texel = 0xF0123456},
        {.name = "8888 half red over transparent", .format = kPixelFormat8888, .flags = kBlend, .dest = 0x00000000,
         .expected = 0x7FFE0000, .texel = 0x80FF0000},
        {.name = "8888 half red over opaque blue", .format = kPixelFormat8888, .flags = kBlend, .dest = 0xFF0000FF,
         .expected = 0xFF7F007F, .texel = 0x80FF0000},
        {.name = "8888 over transparent takes alpha - 1", .format = kPixelFormat8888, .flags = kBlend,
         .dest = 0x00000000, .expected = 0x3FFCFCFC, .texel = 0x40FFFFFF},
        {.name = "8888 transparent over transparent stays", .format = kPixelFormat8888, .flags = kBlend | kTint,
         .dest = 0x00123456, .expected = 0x00123456, .texel = 0xC8FFFFFF, .tint = {0, 255, 255, 255}},
        {.name = "888 half red over opaque blue", .format = kPixelFormat888, .flags = kBlend, .dest = 0xFF0000FF,
         .expected = 0xFF7F007E, .texel = 0x80FF0000},
        {.name = "888 alpha 8 keeps the top byte too", .format = kPixelFormat888, .flags = kBlend, .dest = 0x12345678,
         .expected = 0x12345678, .texel = 0x08FFFFFF},
        {.name = "888 alpha 9 over white", .format = kPixelFormat888, .flags = kBlend, .dest = 0x00FFFFFF,
         .expected = 0xFFFDFDFD, .texel = 0x09FFFFFF},
        {.name = "888 alpha 239 over black", .format = kPixelFormat888, .flags = kBlend, .dest = 0,
         .expected = 0xFFEEEEEE, .texel = 0xEFFFFFFF},
        {.name = "888 alpha 128 over grey", .format = kPixelFormat888, .flags = kBlend, .dest = 0x12808080,
         .expected = 0xFFBEBEBE, .texel = 0x80FFFFFF},
        {.name = "888 filtered centre is premultiplied", .format = kPixelFormat888, .flags = kBlend | kFilter,
         .dest = 0, .expected = 0xFFFDFDFD},
        {.name = "888 filtered between four texels", .format = kPixelFormat888, .flags = kBlend | kFilter,
         .dest = 0, .expected = 0xFFFBFBFB, .u = 2.0, .v = 2.0},
        {.name = "888 filtered half alpha over white", .format = kPixelFormat888, .flags = kBlend | kFilter,
         .dest = 0xFFFFFFFF, .expected = 0xFFFDFDFD, .texel = 0x80FFFFFF},
        {.name = "888 tint alpha 255 blends alpha 240", .format = kPixelFormat888, .flags = kBlend | kTint,
         .dest = 0, .expected = 0xFFEDEDED, .texel = 0xF0FFFFFF, .tint = {255, 255, 255, 255}},
        {.name = "888 tint alpha 255 writes alpha 241", .format = kPixelFormat888, .flags = kBlend | kTint,
         .dest = 0, .expected = 0xFFFEFEFE, .texel = 0xF1FFFFFF, .tint = {255, 255, 255, 255}},
        {.name = "888 white vertices make white 254", .format = kPixelFormat888, .flags = kBlend | kColor,
         .dest = 0, .expected = 0xFFFEFEFE},
        {.name = "888 grey under half vertex alpha", .format = kPixelFormat888, .flags = kBlend | kColor, .dest = 0,
         .expected = 0xFF3F3F3F, .texel = 0xFF808080, .color = FromArgb(0x80FFFFFF)},
        {.name = "888 alpha 9 under vertex alpha still blends", .format = kPixelFormat888, .flags = kBlend | kColor,
         .dest = 0x00FFFFFF, .expected = 0xFFFDFDFD, .texel = 0x09FFFFFF},
        {.name = "888 vertex colours and tint", .format = kPixelFormat888, .flags = kBlend | kColor | kTint,
         .dest = 0, .expected = 0xFF7C7C7C, .tint = {128, 255, 255, 255}},
        {.name = "888 vertex colours, tint and filter", .format = kPixelFormat888,
         .flags = kBlend | kColor | kTint | kFilter, .dest = 0, .expected = 0xFF7C7C7C, .tint = {128, 255, 255, 255}},
    });
}
