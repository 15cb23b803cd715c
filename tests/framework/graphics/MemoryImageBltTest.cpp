#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

using namespace Vorn;
using graphicstest::Pixels;
using graphicstest::SetPixels;

namespace {

struct BltCase
{
    const char* rule;
    std::vector<uint32_t> source; // one row
    std::vector<uint32_t> dest;   // one row, same length
    bool commitDest;              // analyse the destination's transparency first
    Color tint;
    int mode;
    std::vector<uint32_t> expected;
};

void RunCases(const std::vector<BltCase>& cases, bool palettiseSource)
{
    for (const BltCase& c : cases)
    {
        MemoryImage source, dest;
        SetPixels(source, static_cast<int>(c.source.size()), c.source);
        if (palettiseSource)
        {
            ASSERT_TRUE(source.Palletize());
        }
        SetPixels(dest, static_cast<int>(c.dest.size()), c.dest, c.commitDest);
        dest.Blt(source, 0, 0, Rect(0, 0, source.mWidth, 1), c.tint, c.mode);
        EXPECT_EQ(Pixels(dest), c.expected) << c.rule << (palettiseSource ? " (palettised source)" : "");
        EXPECT_TRUE(source.mDrawn);
        EXPECT_EQ(source.IsPalettized(), palettiseSource);
    }
}

const std::vector<BltCase>& NormalCases()
{
    static const std::vector<BltCase> cases = {
        // A destination whose flags say opaque takes the run path: opaque runs
        // are copied, transparent ones skipped, others get w = a and alpha 255.
        {"run path onto a destination taken as opaque",
         {0xFFFF0000, 0x0000FF00, 0x800000FF},
         {0, 0, 0},
         false,
         Color::White,
         DRAWMODE_NORMAL,
         {0xFFFF0000, 0, 0xFF00007F}},
        // The same pixels once the destination knows it is transparent: each
        // pixel is blended on its own, so even opaque red becomes 254.
        {"per-pixel image blend",
         {0xFFFF0000, 0x0000FF00, 0x800000FF},
         {0, 0, 0},
         true,
         Color::White,
         DRAWMODE_NORMAL,
         {0xFFFE0000, 0, 0x800000FE}},
        // Blue terms truncate separately: ((D (256 - w)) >> 8) + ((S w) >> 8).
        {"image blend over a translucent destination",
         {0x80FFFFFF},
         {0x80050505},
         true,
         Color::White,
         DRAWMODE_NORMAL,
         {0xBFABABAA}},
        // Equal tint channels t: red and blue together, then green.
        {"tinted grey", {0xFFC86432}, {0xFF000000}, false, Color(128, 128, 128, 255), DRAWMODE_NORMAL, {0xFF633118}},
        {"tint alpha fades", {0xFFFFFFFF}, {0xFF000000}, false, Color(255, 255, 255, 128), DRAWMODE_NORMAL,
         {0xFF7F7F7F}},
        {"tinted colour", {0xFFC86432}, {0xFF000000}, false, Color(255, 128, 0, 255), DRAWMODE_NORMAL, {0xFFC63100}},
        {"tinted transparent pixel", {0x00FFFFFF}, {0xFF102030}, false, Color(255, 128, 0, 255), DRAWMODE_NORMAL,
         {0xFF102030}},
    };
    return cases;
}

const std::vector<BltCase>& AdditiveCases()
{
    static const std::vector<BltCase> cases = {
        // Source with translucent pixels: X = S a >> 8.
        {"additive weighted by source alpha",
         {0x80FF0000, 0xFF00FF00},
         {0xFF808080, 0x10808080},
         false,
         Color::White,
         DRAWMODE_ADDITIVE,
         {0xFFFF8080, 0x1080FF80}},
        // Source without translucent pixels: X = S, transparent pixels included.
        {"additive ignores alpha of an alpha-free source",
         {0x00FF0000, 0xFF0000FF},
         {0xFF404040, 0x00404040},
         false,
         Color::White,
         DRAWMODE_ADDITIVE,
         {0xFFFF4040, 0x004040FF}},
        // Tinted: k = tint alpha × tint channel / 255.
        {"additive tinted, source with alpha",
         {0x80FF8040, 0xFFFFFFFF},
         {0xFF000000, 0xFF000000},
         false,
         Color(255, 128, 0, 255),
         DRAWMODE_ADDITIVE,
         {0xFF7F2000, 0xFFFD7F00}},
        {"additive tinted, source without alpha",
         {0xFFFF8040},
         {0xFF000000},
         false,
         Color(255, 128, 0, 255),
         DRAWMODE_ADDITIVE,
         {0xFFFE4000}},
        {"other modes draw nothing", {0xFFFFFFFF}, {0xFF000000}, false, Color::White, DRAWMODE_MULTIPLY, {0xFF000000}},
    };
    return cases;
}

TEST(MemoryImageBltTest, NormalBlitRules)
{
    RunCases(NormalCases(), false);
    RunCases(NormalCases(), true);
}

TEST(MemoryImageBltTest, AdditiveBlitRules)
{
    RunCases(AdditiveCases(), false);
    RunCases(AdditiveCases(), true);
}

TEST(MemoryImageBltTest, RunPathHandlesRunsLongerThanATableByte)
{
    // 300 translucent pixels (table bytes 255 .. 1), then 10 opaque ones.
    std::vector<uint32_t> row(300, 0x80FFFFFF);
    row.insert(row.end(), 10, 0xFF00FF00);
    MemoryImage source, dest;
    SetPixels(source, 310, row);
    SetPixels(dest, 320, std::vector<uint32_t>(320, 0xFF000000));
    dest.Blt(source, 5, 0, Rect(0, 0, 310, 1), Color::White, DRAWMODE_NORMAL);
    const std::vector<uint32_t> pixels = Pixels(dest);
    for (int x = 0; x < 320; ++x)
    {
        const uint32_t expected = x < 5 || x >= 315 ? 0xFF000000 : x < 305 ? 0xFF7F7F7F : 0xFF00FF00;
        ASSERT_EQ(pixels[static_cast<size_t>(x)], expected) << "x " << x;
    }
}

TEST(MemoryImageBltTest, SourceRectangleStartsMidRun)
{
    std::vector<uint32_t> row(300, 0x80FFFFFF);
    row[299] = 0xFF0000FF;
    MemoryImage source, dest;
    SetPixels(source, 300, row);
    SetPixels(dest, 10, std::vector<uint32_t>(10, 0xFF000000));
    dest.Blt(source, 0, 0, Rect(292, 0, 8, 1), Color::White, DRAWMODE_NORMAL);
    std::vector<uint32_t> expected(7, 0xFF7F7F7F);
    expected.insert(expected.end(), {0xFF0000FF, 0xFF000000, 0xFF000000});
    EXPECT_EQ(Pixels(dest), expected);
}

// Whatever the caller passes, a blit touches only pixels inside both images;
// the part that lies inside is drawn as if nothing had been cut.
TEST(MemoryImageBltTest, BlitsClipToBothImages)
{
    MemoryImage source;
    SetPixels(source, 3, {0xFF000001, 0xFF000002, 0xFF000003, //
                          0xFF000004, 0xFF000005, 0xFF000006});
    for (int mode : {DRAWMODE_NORMAL, DRAWMODE_ADDITIVE})
    {
        MemoryImage dest;
        SetPixels(dest, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
        dest.Blt(source, -1, 1, Rect(0, 0, 3, 2), Color::White, mode);      // left and bottom cut
        dest.Blt(source, 1, -1, Rect(2, -1, 5, 2), Color::White, mode);     // source rectangle past the source
        dest.Blt(source, 100, -100, Rect(0, 0, 3, 2), Color::White, mode);  // far outside
        EXPECT_EQ(Pixels(dest), (std::vector<uint32_t>{0xFF000000, 0xFF000003, 0xFF000002, 0xFF000003}))
            << "mode " << mode;
    }
}

TEST(MemoryImageBltTest, OnlyMemoryImagesAreDrawn)
{
    Image plain;
    plain.mWidth = 2;
    plain.mHeight = 2;
    MemoryImage dest;
    SetPixels(dest, 2, {0, 0});
    const int count = dest.mChangeCount;
    dest.Blt(plain, 0, 0, Rect(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL);
    EXPECT_TRUE(plain.mDrawn);
    EXPECT_EQ(dest.mChangeCount, count);

    MemoryImage source;
    SetPixels(source, 1, {0xFFFFFFFF});
    dest.Blt(source, 0, 0, Rect(0, 0, 1, 1), Color::White, DRAWMODE_MULTIPLY);
    EXPECT_EQ(dest.mChangeCount, count);
    dest.Blt(source, 0, 0, Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(dest.mChangeCount, count + 1);
}

TEST(MemoryImageBltTest, BlitOntoItselfStaysInsideItsPixels)
{
    MemoryImage image;
    SetPixels(image, 3, {0xFF000001, 0xFF000002, 0xFF000003});
    image.Blt(image, 1, 0, Rect(0, 0, 3, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0xFF000001, 0xFF000001, 0xFF000002}));
}

} // namespace
