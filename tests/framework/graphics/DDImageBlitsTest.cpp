/*
 * Checks the pixels that the image's blits, stretches, spans and matrix draws leave behind, and
 * which road each took: the display surface or the bits in memory. A typical case fills a small
 * destination, draws a source onto it and reads the picture back. Whether the memory bits or the
 * surface exist afterwards reveals the road. Those checks must come before the picture is read,
 * because reading brings the memory bits back.
 */
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/ScanLine.h"
#include "framework/raster/TriangleFillerTable.h"
#include "DisplayFixture.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vorn;
using graphicstest::DisplayFixture;
using graphicstest::SetPixels;
using platform::PixelFormat;

namespace {

// An image without readable bits gives an empty vector, so a comparison fails instead of reading
// through a null pointer.
std::vector<uint32_t> Picture(DDImage& image)
{
    const uint32_t* bits = image.GetBits();
    return bits ? std::vector<uint32_t>(bits, bits + image.mWidth * image.mHeight) : std::vector<uint32_t>{};
}

// An opaque destination of one row on an X8R8G8B8 display.
struct RowDestination
{
    explicit RowDestination(const std::vector<uint32_t>& pixels, const PixelFormat& format = PixelFormat::x8r8g8b8())
        : fixture(format), image(*fixture.mDisplay)
    {
        SetPixels(image, static_cast<int>(pixels.size()), pixels);
    }

    // Declared before the image, so the display is built first and destroyed last. The image
    // refers to it throughout its life.
    DisplayFixture fixture;
    DDImage image;
};

// Alpha must be 0xFF here: an image holding semi-transparent pixels gets no surface and would
// leave the road under test.
constexpr uint32_t kBlack = 0xFF000000;

} // namespace

TEST(DDImageBlits, BltChoosesTheWorkerByDrawMode)
{
    struct Case
    {
        const char* name;
        int mode;
        std::vector<uint32_t> source, dest, expected;
    };
    // In the additive row 0xF0 + 0x20 is 0x110, which stops at 0xFF, while 0x10 + 0x20 gives a
    // plain 0x30.
    const std::vector<Case> cases = {
        {"normal: transparent skipped, opaque copied", DRAWMODE_NORMAL, {0x00FFFFFF, 0xFF102030},
         {0xFF808080, 0xFF808080}, {0xFF808080, 0xFF102030}},
        {"additive: saturating sums", DRAWMODE_ADDITIVE, {0xFF101010, 0xFFF0F0F0},
         {0xFF202020, 0xFF202020}, {0xFF303030, 0xFFFFFFFF}},
        // 255 x 128 >> 8 per channel; a black source pixel changes nothing.
        {"multiply: the destination scaled by the source", DRAWMODE_MULTIPLY, {0xFF808080, 0xFF000000},
         {0xFFFFFFFF, 0xFFFFFFFF}, {0xFF7F7F7F, 0xFFFFFFFF}},
        {"any other mode: nothing", 7, {0xFFFFFFFF, 0xFFFFFFFF}, {kBlack, kBlack}, {kBlack, kBlack}},
    };
    for (const Case& c : cases)
    {
        // The rows draw onto a new destination each time, so nothing adds up from one mode to the
        // next.
        RowDestination dest(c.dest);
        MemoryImage source(dest.fixture.mImages);
        SetPixels(source, 2, c.source);
        dest.image.Blt(source, 0, 0, Rect(0, 0, 2, 1), Color::White, c.mode);
        // These two checks hold for the unknown mode as well: the source is marked and the surface
        // road taken although no pixel changes.
        EXPECT_TRUE(source.mDrawn) << c.name;
        EXPECT_FALSE(dest.image.mBits) << c.name << ": the memory copies are freed after a surface draw";
        EXPECT_EQ(Picture(dest.image), c.expected) << c.name;
    }
}

TEST(DDImageBlits, SurfaceSourcesAreCopiedBetweenSurfacesSkippingTheColourKey)
{
    RowDestination dest({0xFF808080, 0xFF808080, 0xFF808080});
    DDImage keyed(*dest.fixture.mDisplay);
    // The middle pixel is fully transparent, so it supplies the colour key and must leave the grey
    // below it in place.
    SetPixels(keyed, 3, {0xFF112233, 0x00000000, 0xFF445566});
    ASSERT_NE(keyed.GetSurface(), nullptr);
    // The surface has to exist before this call, since it then holds the only copy of the picture.
    // The blit can no longer use memory bits left over from SetPixels.
    keyed.DeleteMemoryCopies();
    dest.image.Blt(keyed, 0, 0, Rect(0, 0, 3, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Picture(dest.image), (std::vector<uint32_t>{0xFF112233, 0xFF808080, 0xFF445566}));

    // From video memory onto system memory the pixels are copied in software.
    DDImage video(*dest.fixture.mDisplay);
    // Chosen before the pixels are set and the surface is asked for, so that the surface is
    // created in video memory.
    video.SetVideoMemory(true);
    SetPixels(video, 2, {0xFF010203, 0xFF040506});
    ASSERT_NE(video.GetSurface(), nullptr);
    // Drawn at column 1, the two pixels replace columns 1 and 2; column 0 still shows the first
    // blit.
    dest.image.Blt(video, 1, 0, Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Picture(dest.image), (std::vector<uint32_t>{0xFF112233, 0xFF010203, 0xFF040506}));
}

TEST(DDImageBlits, BltClipsToTheImageAndDrawsNothingEntirelyOutside)
{
    RowDestination dest({kBlack, kBlack, kBlack});
    MemoryImage source(dest.fixture.mImages);
    SetPixels(source, 2, {0xFF0000FF, 0xFF00FF00});
    // Column 3 is just past the last column of a three-pixel image, so the clipped area is empty.
    dest.image.Blt(source, 3, 0, Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    // Read before the next blit, which does draw and sets this flag.
    EXPECT_FALSE(source.mDrawn);
    EXPECT_TRUE(dest.image.mBits) << "nothing happened at all";

    // Source column 0 falls at -1 and is cut off, so column 1 of the source lands in column 0.
    // Clipping must move the source start along with the destination.
    dest.image.Blt(source, -1, 0, Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_TRUE(source.mDrawn);
    EXPECT_EQ(Picture(dest.image), (std::vector<uint32_t>{0xFF00FF00, kBlack, kBlack}));
}

TEST(DDImageBlits, MirroredBlitsReverseEachRowAndDrawNothingInMultiplyMode)
{
    const std::vector<uint32_t> abc = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    RowDestination dest({kBlack, kBlack, kBlack});
    MemoryImage source(dest.fixture.mImages);
    SetPixels(source, 3, abc);
    // Multiply comes first, while the destination is still black and the two later draws have not
    // yet changed it.
    dest.image.BltMirror(source, 0, 0, Rect(0, 0, 3, 1), Color::White, DRAWMODE_MULTIPLY);
    EXPECT_EQ(Picture(dest.image), std::vector<uint32_t>(3, kBlack));
    dest.image.BltMirror(source, 0, 0, Rect(0, 0, 3, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(Picture(dest.image), (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
    // The destination already holds the mirrored picture, so each full channel adds to itself and
    // stops at 255, and the empty channels stay 0.
    dest.image.BltMirror(source, 0, 0, Rect(0, 0, 3, 1), Color::White, DRAWMODE_ADDITIVE);
    EXPECT_EQ(Picture(dest.image), (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}))
        << "adding onto black";
}

TEST(DDImageBlits, FractionalBlitsInSoftwareGoThroughTheRotatedFilter)
{
    // At an integral position the filter keeps its taps inside the source:
    // the first and last columns and the last row are not drawn.
    DisplayFixture fixture(PixelFormat::x8r8g8b8(), 3, 2);
    DDImage dest(*fixture.mDisplay);
    SetPixels(dest, 3, std::vector<uint32_t>(6, kBlack));
    MemoryImage source(fixture.mImages);
    SetPixels(source, 3, std::vector<uint32_t>(6, 0xFFFFFFFF));
    dest.BltF(source, 0, 0, Rect(0, 0, 3, 2), Rect(0, 0, 3, 2), Color::White, DRAWMODE_NORMAL);
    // Indices 0 to 2 are the first row and 3 to 5 the second. Index 1, the middle of the first
    // row, is the only pixel drawn.
    const std::vector<uint32_t> picture = Picture(dest);
    EXPECT_EQ(picture[0], kBlack);
    // Only a change is required, so the exact weights of the filter are left open.
    EXPECT_NE(picture[1], kBlack);
    EXPECT_EQ(picture[2], kBlack);
    EXPECT_EQ(std::vector<uint32_t>(picture.begin() + 3, picture.end()), std::vector<uint32_t>(3, kBlack));
}

TEST(DDImageBlits, FastStretchesTakeTheNearestSample)
{
    struct Case
    {
        const char* name;
        bool mirror;
        int mode;
        Rect destRect, clip;
        Color color;
        std::vector<uint32_t> expected;
    };
    // Source pixels a and b go onto a destination of g. In the tinted row, a's red is 0x10 x 128 /
    // 255 = 8, plus 8 from half of g, giving 0x10; its green is 16 + 8 = 0x18 and its blue 24 + 8
    // = 0x20.
    const uint32_t a = 0xFF102030, b = 0xFF405060, g = 0xFF101010;
    // Clipping must not change the scale: with columns 1 to 3 visible the doubled picture a a b b
    // still shows a, b, b. Mirroring applies to the whole destination before the clip, so b b a a
    // loses its last a.
    const std::vector<Case> cases = {
        {"doubled", false, DRAWMODE_NORMAL, Rect(0, 0, 4, 1), Rect(0, 0, 4, 1), Color::White, {a, a, b, b}},
        {"doubled, mirrored", true, DRAWMODE_NORMAL, Rect(0, 0, 4, 1), Rect(0, 0, 4, 1), Color::White, {b, b, a, a}},
        {"clipped on the left keeps the right part", false, DRAWMODE_NORMAL, Rect(0, 0, 4, 1), Rect(1, 0, 3, 1), Color::White,
         {g, a, b, b}},
        {"clipped on the right of a mirror drops the left source column", true, DRAWMODE_NORMAL, Rect(0, 0, 4, 1),
         Rect(0, 0, 3, 1), Color::White, {b, b, a, g}},
        // Mode 2 is drawn as an addition on this road.
        {"multiply adds", false, DRAWMODE_MULTIPLY, Rect(0, 0, 4, 1), Rect(0, 0, 4, 1), Color::White,
         {0xFF203040, 0xFF203040, 0xFF506070, 0xFF506070}},
        // a' = a x 128 / 255 and each channel's tint 255 x 128 / 255: both 128.
        {"tinted: destination and source weighed by the colour", false, DRAWMODE_NORMAL, Rect(0, 0, 2, 1),
         Rect(0, 0, 4, 1), Color(255, 255, 255, 128), {0xFF101820, 0xFF283038, g, g}},
        {"empty destination", false, DRAWMODE_NORMAL, Rect(0, 0, 0, 1), Rect(0, 0, 4, 1), Color::White, {g, g, g, g}},
        {"negative destination", true, DRAWMODE_NORMAL, Rect(0, 0, -4, 1), Rect(0, 0, 4, 1), Color::White, {g, g, g, g}},
    };
    for (const Case& c : cases)
    {
        RowDestination dest({g, g, g, g});
        MemoryImage source(dest.fixture.mImages);
        SetPixels(source, 2, {a, b});
        // The last argument picks the nearest-sample road in both calls. The next test passes
        // false there and gets the filter.
        if (c.mirror)
            dest.image.StretchBltMirror(source, c.destRect, Rect(0, 0, 2, 1), c.clip, c.color, c.mode, true);
        else
            dest.image.StretchBlt(source, c.destRect, Rect(0, 0, 2, 1), c.clip, c.color, c.mode, true);
        EXPECT_EQ(Picture(dest.image), c.expected) << c.name;
    }
}

TEST(DDImageBlits, FilteredStretchAppliesTheColourOnce)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8(), 4, 4);
    DDImage dest(fixture.mDisplay.operator*());
    SetPixels(dest, 4, std::vector<uint32_t>(16, kBlack));
    MemoryImage source(fixture.mImages);
    // A uniform white source keeps its value under filtering away from the edges, so a darker
    // result comes from the tint.
    SetPixels(source, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
    dest.StretchBlt(source, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), Color(128, 128, 128), DRAWMODE_NORMAL,
                    false);
    // The freed memory bits show that the stretch was drawn on the surface.
    EXPECT_FALSE(dest.mBits);
    const std::vector<uint32_t> picture = Picture(dest);
    // White tinted by grey 128 once is about 0x80; twice it would be about 0x40.
    const uint32_t green = (picture[5] >> 8) & 0xFF;
    // Index 5 is column 1 of row 1, away from the image border. The range leaves a few steps for
    // rounding loss but is far from the 0x40 of a double tint.
    EXPECT_GE(green, 0x7Cu);
    EXPECT_LE(green, 0x80u);
}

TEST(DDImageBlits, CoverageSpansBlendTheColourByEachByte)
{
    RowDestination dest({kBlack, kBlack, kBlack, kBlack});
    const ScanLine span{0, 1, 3};
    // Coverage 127 gives a = 128 x 255 >> 8 = 127, and 254 x 127 >> 8 = 126, the 0x7E expected
    // below. Coverage 0 leaves the black as it was.
    const unsigned char coverage[4] = {0, 255, 127, 0};
    dest.image.FillScanLinesWithCoverage(&span, 1, Color(255, 255, 255), DRAWMODE_ADDITIVE, coverage, 0, 0, 4, 1);
    // The colour is first scaled to the surface's masks (255 gives 254);
    // a = (coverage + 1) x alpha >> 8: 255 leaves 1/256 of the old colour and
    // gives 254 x 255 >> 8 = 253; the draw mode plays no part.
    EXPECT_EQ(Picture(dest.image), (std::vector<uint32_t>{kBlack, 0xFFFDFDFD, 0xFF7E7E7E, kBlack}));
}

TEST(DDImageBlits, MatrixBlitsRasteriseOnlyIntoLayoutsTheRasteriserKnows)
{
    // Has to run before the matrix blits below, which rely on the rasteriser's table being filled.
    FillTriangleTable();
    struct Case
    {
        const char* name;
        PixelFormat format;
        bool drawn;
    };
    const Case cases[] = {
        {"5-6-5", PixelFormat::r5g6b5(), true},
        {"5-5-5", PixelFormat::x1r5g5b5(), true},
        {"32-bit", PixelFormat::x8r8g8b8(), true},
        // Red and blue swapped: not a layout the rasteriser fills, and not to
        // be written as a 32-bit one.
        {"5-6-5 with red and blue swapped", PixelFormat::rgb(16, 0x001F, 0x07E0, 0xF800), false},
    };
    for (const Case& c : cases)
    {
        DisplayFixture fixture(c.format, 8, 8);
        ASSERT_EQ(fixture.mResult, 0) << c.name;
        DDImage dest(*fixture.mDisplay);
        SetPixels(dest, 8, std::vector<uint32_t>(64, kBlack));
        MemoryImage source(fixture.mImages);
        SetPixels(source, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
        Matrix3 identity;
        identity.LoadIdentity();
        // The 4 x 4 source is centred on (4, 4) in an 8 x 8 destination, so with the identity
        // matrix it lies wholly inside and no clipping takes part.
        dest.BltMatrix(source, 4, 4, identity, Rect(0, 0, 8, 8), Color::White, DRAWMODE_NORMAL, Rect(0, 0, 4, 4),
                       false);
        const std::vector<uint32_t> picture = Picture(dest);
        // Black loses nothing when narrowed to 16 bits, so untouched pixels read back as exactly
        // kBlack in the layouts tried here.
        const bool changed = std::any_of(picture.begin(), picture.end(), [](uint32_t p) { return p != kBlack; });
        EXPECT_EQ(changed, c.drawn) << c.name;
        // Index 4 x 8 + 4 is pixel (4, 4). Testing it as well rules out a draw that touched only
        // some stray pixel.
        EXPECT_EQ(picture[4 * 8 + 4] != kBlack, c.drawn) << c.name << ": the centre of the quad";
    }
}

TEST(DDImageBlits, WithThreeDimensionsOnlyTheCursorAreasBlitOntoTheirSurfaces)
{
    DisplayFixture fixture(PixelFormat::x8r8g8b8(), 16, 16, true);
    ASSERT_EQ(fixture.mResult, 0) << fixture.mDisplay->mErrorString;
    MemoryImage source(fixture.mImages);
    SetPixels(source, 1, {0xFF102030});

    // This image belongs to the display, so it is only borrowed here.
    DDImage& cursorArea = *fixture.mDisplay->mOldCursorImage;
    cursorArea.Blt(source, 0, 0, Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL);
    EXPECT_FALSE(cursorArea.mBits) << "drawn by the surface worker";
    EXPECT_EQ(Picture(cursorArea)[0], 0xFF102030u);

    DDImage other(*fixture.mDisplay);
    SetPixels(other, 2, {kBlack, kBlack});
    other.Blt(source, 1, 0, Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL);
    // The member is read directly because GetSurface() would build a surface and defeat the check.
    EXPECT_EQ(other.mSurface, nullptr) << "drawn on the memory bits";
    EXPECT_EQ(Picture(other), (std::vector<uint32_t>{kBlack, 0xFF102030}));
}

TEST(DDImageBlits, AnImageThatCannotHoldASurfaceStretchesOnItsMemoryBits)
{
    // Alpha 0x80 in the first pixel is what keeps this image from getting a surface.
    RowDestination dest({0x80000000, kBlack});
    MemoryImage source(dest.fixture.mImages);
    SetPixels(source, 1, {0xFF102030});
    dest.image.StretchBlt(source, Rect(0, 0, 2, 1), Rect(0, 0, 1, 1), Rect(0, 0, 2, 1), Color::White,
                          DRAWMODE_NORMAL, true);
    EXPECT_EQ(dest.image.mSurface, nullptr);
    // Each channel is scaled by 255/256 and cut down: 0x10 becomes 0x0F, 0x20 becomes 0x1F and
    // 0x30 becomes 0x2F.
    EXPECT_EQ(Picture(dest.image)[1], 0xFF0F1F2Fu) << "the memory image's blend, 255/256 of the source";
}
