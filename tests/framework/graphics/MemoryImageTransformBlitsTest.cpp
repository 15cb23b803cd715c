/*
 * Checks the blits that reshape an image, mostly by comparing the whole destination bit for bit:
 * rotated and sub-pixel blits, stretches by nearest sample or by filtering, and matrix and
 * triangle blits through the rasteriser. Most tests walk a table of cases: fill a source and a
 * destination, make one call, then compare pixels, the change counter or the drawn flag. The
 * rotated and stretch tables run a second time with a palettised source and expect equal pixels.
 * Expected values include each path's own rounding, so two paths can differ by one for the same
 * input.
 */
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/TriangleFillerTable.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn;
using graphicstest::Pixels;
using graphicstest::SetPixels;

namespace {

// Pixels in row order with alpha in the top byte. No height is stored, since SetPixels derives it
// from the pixel count and the width.
struct Picture
{
    int width;
    std::vector<uint32_t> pixels;
};

// A source 4 by 3 whose red grows by 40 per column and green by 100 per row.
Picture Gradient()
{
    Picture p{4, {}};
    // Columns give red 40, 80, 120, 160 and rows give green 50, 150, 250, so each texel has its
    // own colour and a result shows where it came from.
    for (uint32_t v = 0; v < 3; ++v)
        for (uint32_t u = 0; u < 4; ++u)
            p.pixels.push_back(0xFF000000 | (40 + 40 * u) << 16 | (50 + 100 * v) << 8);
    return p;
}

Picture Solid(int width, int height, uint32_t color)
{
    return {width, std::vector<uint32_t>(static_cast<size_t>(width * height), color)};
}

// `base` with the listed pixels (index, value) replaced.
std::vector<uint32_t> With(std::vector<uint32_t> base, std::initializer_list<std::pair<int, uint32_t>> changes)
{
    // An index is row times destination width plus column and must lie within base, as operator[]
    // does not check it.
    for (const auto& [index, value] : changes)
        base[static_cast<size_t>(index)] = value;
    return base;
}

struct RotatedCase
{
    const char* rule;
    Picture source;
    Picture dest;
    float x, y;
    double angle;
    float centerX, centerY;
    Color tint;
    int mode;
    std::vector<uint32_t> expected;
};

// acos(0) is half of pi, so angles are in radians. The cosine of this double is tiny but not
// exactly 0; the case using it relies on the fixed-point step still coming out as 0.
const double kQuarterTurn = std::acos(0.0);

} // namespace

// The case with two translucent pixels, traced: source alpha 128 gives T = 127 and k = 129. With
// destination alpha 128, na = 256 - 129 * 128 / 256 = 192, stored as 191 (BF). Blue is 256 * 126 /
// 192 = 168 (A8), and the red left from the destination is 129 * 127 / 192 = 85 (55).
TEST(MemoryImageTransformBlitsTest, RotatedBlitPixelRules)
{
    const std::vector<uint32_t> black6x4(24, 0xFF000000);
    // An opaque texel at a whole position weighs 254: red 80 gives 80 * 254 >> 8 = 79 (4F). Half a
    // pixel across, red 40 and 80 at weight 127 each give 15240 >> 8 = 59 (3B). In the quarter
    // turn red falls from row 1 to row 3 and green grows from column 1 to column 2, so source
    // columns run up the destination and source rows run to the right.
    const std::vector<RotatedCase> cases = {
        {"at an integer position only columns 1..W-2 and rows 0..H-2 are drawn, each from its own pixel at "
         "weight 254",
         Gradient(), Solid(6, 4, 0xFF000000), 1, 0, 0, 0, 0, Color::White, DRAWMODE_NORMAL,
         With(black6x4, {{2, 0xFF4F3100}, {3, 0xFF773100}, {8, 0xFF4F9400}, {9, 0xFF779400}})},
        {"opaque white becomes 253", Solid(3, 2, 0xFFFFFFFF), Solid(3, 2, 0xFF000000), 0, 0, 0, 0, 0, Color::White,
         DRAWMODE_NORMAL, With(std::vector<uint32_t>(6, 0xFF000000), {{1, 0xFFFDFDFD}})},
        {"half a pixel to the right mixes two taps of weight 127", Gradient(), Solid(6, 4, 0xFF000000), 1.5f, 0, 0,
         0, 0, Color::White, DRAWMODE_NORMAL,
         With(black6x4, {{2, 0xFF3B3100}, {3, 0xFF633100}, {4, 0xFF8A3100}, {8, 0xFF3B9400}, {9, 0xFF639400},
                         {10, 0xFF8A9400}})},
        {"below weight 251 the destination alpha takes part: k = 256 - T, alpha na - 1",
         Solid(3, 2, 0x800000FF), Solid(3, 2, 0x80FF0000), 0, 0, 0, 0, 0, Color::White, DRAWMODE_NORMAL,
         With(std::vector<uint32_t>(6, 0x80FF0000), {{1, 0xBF5500A8}})},
        {"weight 0 leaves the pixel", Solid(3, 2, 0x00FFFFFF), Solid(3, 2, 0xFF123456), 0, 0, 0, 0, 0, Color::White,
         DRAWMODE_NORMAL, std::vector<uint32_t>(6, 0xFF123456)},
        {"additive adds S >> 8 and keeps the alpha", Solid(3, 2, 0xFF404040), Solid(3, 2, 0x80102030), 0, 0, 0, 0, 0,
         Color::White, DRAWMODE_ADDITIVE, With(std::vector<uint32_t>(6, 0x80102030), {{1, 0x804F5F6F}})},
        {"tint: weights scaled by its alpha, red (S * (t + 1)) >> 16, others ((S >> 8) * (t + 1)) >> 8",
         Solid(3, 2, 0xFFFFFFFF), Solid(3, 2, 0xFF000000), 0, 0, 0, 0, 0, Color(255, 128, 0), DRAWMODE_NORMAL,
         With(std::vector<uint32_t>(6, 0xFF000000), {{1, 0xFFFC7E00}})},
        {"a translucent tint takes the blending branch", Solid(3, 2, 0xFFFFFFFF), Solid(3, 2, 0xFF000000), 0, 0, 0, 0,
         0, Color(255, 255, 255, 128), DRAWMODE_NORMAL, With(std::vector<uint32_t>(6, 0xFF000000), {{1, 0xFF7E7E7E}})},
        {"tinted additive: k = tint alpha * tint / 255", Solid(3, 2, 0xFF404040), Solid(3, 2, 0x80102030), 0, 0, 0, 0,
         0, Color(255, 128, 0), DRAWMODE_ADDITIVE, With(std::vector<uint32_t>(6, 0x80102030), {{1, 0x804E3F30}})},
        {"other modes draw nothing", Solid(3, 2, 0xFFFFFFFF), Solid(3, 2, 0xFF000000), 0, 0, 0, 0, 0, Color::White, 2,
         std::vector<uint32_t>(6, 0xFF000000)},
        {"a quarter turn about the middle: A = 0 and B = 65536", Gradient(), Solid(5, 5, 0xFF000000), 0, 0,
         kQuarterTurn, 2, 1.5f, Color::White, DRAWMODE_NORMAL,
         With(std::vector<uint32_t>(25, 0xFF000000), {{6, 0xFF896200}, {7, 0xFF89C400}, {11, 0xFF626200}, {12, 0xFF62C400},
                                                      {16, 0xFF3B6200}, {17, 0xFF3BC400}})},
    };
    // Both passes share one expected list, so a palettised source must give the same pixels.
    // Images are built afresh for each case so that no palette, flag or pixel carries over.
    for (bool palettised : {false, true})
        for (const RotatedCase& c : cases)
        {
            MemoryImage source, dest;
            SetPixels(source, c.source.width, c.source.pixels);
            if (palettised)
            {
                // If this failed unnoticed, the second pass would merely repeat the first.
                ASSERT_TRUE(source.Palletize());
            }
            SetPixels(dest, c.dest.width, c.dest.pixels);
            dest.BltRotated(source, c.x, c.y, Rect(0, 0, source.mWidth, source.mHeight),
                            Rect(0, 0, dest.mWidth, dest.mHeight), c.tint, c.mode, c.angle, c.centerX, c.centerY);
            EXPECT_EQ(Pixels(dest), c.expected) << c.rule << (palettised ? " (palettised source)" : "");
        }
}

TEST(MemoryImageTransformBlitsTest, RotatedBlitClipsAndCountsChanges)
{
    MemoryImage source, dest;
    SetPixels(source, 4, Gradient().pixels);
    SetPixels(dest, 6, std::vector<uint32_t>(24, 0xFF000000));
    const Rect whole(0, 0, 4, 3);

    // The clip rectangle narrows the box; what lies outside stays.
    int changes = dest.mChangeCount;
    // Unclipped, this draw would fill columns 2 and 3. The clip starts at column 3, which leaves
    // indices 3 and 9, both from source column 2: 120 * 254 >> 8 = 119 (77).
    dest.BltF(source, 1, 0, whole, Rect(3, 0, 3, 4), Color::White, DRAWMODE_NORMAL);
    EXPECT_EQ(dest.mChangeCount, changes + 1);
    EXPECT_TRUE(source.mDrawn);
    EXPECT_EQ(Pixels(dest), With(std::vector<uint32_t>(24, 0xFF000000), {{3, 0xFF773100}, {9, 0xFF779400}}));

    // Nothing to draw: no pixel and no change.
    changes = dest.mChangeCount;
    // One counter reading covers four calls that must not raise it: a clip rectangle beside the
    // image, a position beyond it, a source that is not a MemoryImage, and a source rectangle
    // reaching column 5 of a 4-column image.
    dest.BltF(source, 1, 0, whole, Rect(10, 10, 5, 5), Color::White, DRAWMODE_NORMAL);
    dest.BltRotated(source, 40, 40, whole, Rect(0, 0, 6, 4), Color::White, DRAWMODE_NORMAL, 1.0, 2, 1);
    Image plain;
    plain.mWidth = 4;
    plain.mHeight = 3;
    dest.BltF(plain, 1, 0, whole, Rect(0, 0, 6, 4), Color::White, DRAWMODE_NORMAL);
    EXPECT_TRUE(plain.mDrawn);
    dest.BltF(source, 1, 0, Rect(2, 0, 4, 3), Rect(0, 0, 6, 4), Color::White, DRAWMODE_NORMAL); // past the source
    EXPECT_EQ(dest.mChangeCount, changes);
}

namespace {

// The full source is scaled to destRect, and clip limits which of those pixels may change.
// Narrowing clip must not alter which source pixels a destination pixel is made from.
struct StretchCase
{
    const char* rule;
    Picture source;
    Picture dest;
    Rect destRect;
    Rect clip;
    Color tint;
    int mode;
    std::vector<uint32_t> expected;
};

void RunStretchCases(const std::vector<StretchCase>& cases, bool fast)
{
    for (bool palettised : {false, true})
        for (const StretchCase& c : cases)
        {
            MemoryImage source, dest;
            SetPixels(source, c.source.width, c.source.pixels);
            if (palettised)
            {
                ASSERT_TRUE(source.Palletize());
            }
            SetPixels(dest, c.dest.width, c.dest.pixels);
            dest.StretchBlt(source, c.destRect, Rect(0, 0, source.mWidth, source.mHeight), c.clip, c.tint, c.mode,
                            fast);
            EXPECT_EQ(Pixels(dest), c.expected) << c.rule << (palettised ? " (palettised source)" : "");
            // Only a painting fast stretch takes the source's pixels, which
            // ends its palette.
            const bool painted = fast && c.tint == Color::White;
            // A filtered or a tinted fast stretch must leave the palette in place. The flag
            // ignores the clip rectangle, which works here because each fast case in the table
            // leaves part of the destination visible.
            EXPECT_EQ(source.IsPalettized(), palettised && !painted) << c.rule;
        }
}

const uint32_t kBlue = 0xFF0000FF;
const uint32_t kRed = 0xFFFF0000;

} // namespace

TEST(MemoryImageTransformBlitsTest, FastStretchTakesNearestSamples)
{
    // Each sample is image-blended with its own alpha, so opaque 255 becomes 254.
    const Picture black4 = Solid(4, 1, 0xFF000000);
    // Opaque over black gives 255 * 255 >> 8 = 254 (FE), and alpha 128 gives 255 * 128 >> 8 = 127
    // (7F). The source advances by source size over destination size: 2 onto 4 steps by a half, 4
    // onto 2 steps by 2. With the clip starting at column 2, sampling starts at 2 * 0.5 = 1, so
    // both visible pixels are red.
    RunStretchCases(
        {
            {"two columns onto four sample 0, 0, 1, 1", {2, {kBlue, kRed}}, black4, Rect(0, 0, 4, 1),
             Rect(0, 0, 4, 1), Color::White, DRAWMODE_NORMAL, {0xFF0000FE, 0xFF0000FE, 0xFFFE0000, 0xFFFE0000}},
            {"a clipped start samples from the clipped source position", {2, {kBlue, kRed}}, black4,
             Rect(0, 0, 4, 1), Rect(2, 0, 2, 1), Color::White, DRAWMODE_NORMAL,
             {0xFF000000, 0xFF000000, 0xFFFE0000, 0xFFFE0000}},
            {"four columns onto two sample 0 and 2", {4, {kBlue, 0xFF00FF00, kRed, 0xFFFFFFFF}}, Solid(2, 1, 0xFF000000),
             Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL, {0xFF0000FE, 0xFFFE0000}},
            {"rows are sampled the same way", {1, {kBlue, kRed}}, Solid(1, 4, 0xFF000000), Rect(0, 0, 1, 4),
             Rect(0, 0, 1, 4), Color::White, DRAWMODE_NORMAL, {0xFF0000FE, 0xFF0000FE, 0xFFFE0000, 0xFFFE0000}},
            {"half alpha blends, alpha 0 leaves", {2, {0x80FFFFFF, 0x00FFFFFF}}, Solid(2, 1, 0xFF000000),
             Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL, {0xFF7F7F7F, 0xFF000000}},
            {"the mode is not consulted", {2, {kBlue, kRed}}, Solid(2, 1, 0xFF000000), Rect(0, 0, 2, 1),
             Rect(0, 0, 2, 1), Color::White, DRAWMODE_ADDITIVE, {0xFF0000FE, 0xFFFE0000}},
            {"a tinted fast stretch paints nothing", {2, {kBlue, kRed}}, Solid(2, 1, 0xFF000000), Rect(0, 0, 2, 1),
             Rect(0, 0, 2, 1), Color(255, 0, 0), DRAWMODE_NORMAL, {0xFF000000, 0xFF000000}},
        },
        true);
}

TEST(MemoryImageTransformBlitsTest, FilteredStretchResamplesInTwoPasses)
{
    // Across, weights are 257ths; down, 256ths; the composite weighs by the
    // alpha sum q: D * (256 - q) / 256 + S * q / 256.
    RunStretchCases(
        {
            {"equal size: 255 becomes 254", {2, {kBlue, kRed}}, Solid(2, 1, 0xFF000000), Rect(0, 0, 2, 1),
             Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL, {0xFF0000FE, 0xFFFE0000}},
            {"halving averages pairs", {4, {0xFFC80000, 0xFF640000, 0xFF00FF00, 0xFF000000}}, Solid(2, 1, 0xFF000000),
             Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), Color::White, DRAWMODE_NORMAL, {0xFF950000, 0xFF007E00}},
            {"colours are not weighted by alpha", {2, {kRed, 0x0000FF00}}, Solid(1, 1, 0xFFFFFFFF), Rect(0, 0, 1, 1),
             Rect(0, 0, 1, 1), Color::White, DRAWMODE_NORMAL, {0xFFBFBF80}},
            {"enlarging across mixes neighbours by 257ths", {2, {kRed, kBlue}}, Solid(4, 1, 0xFF000000),
             Rect(0, 0, 4, 1), Rect(0, 0, 4, 1), Color::White, DRAWMODE_NORMAL,
             {0xFFFE0000, 0xFFA90054, 0xFF5300AA, 0xFF0000FE}},
            {"enlarging down mixes neighbours by 256ths", {1, {kRed, kBlue}}, Solid(1, 4, 0xFF000000),
             Rect(0, 0, 1, 4), Rect(0, 0, 1, 4), Color::White, DRAWMODE_NORMAL,
             {0xFFFE0000, 0xFFA80054, 0xFF5300A9, 0xFF0000FE}},
            {"tint and mode are not consulted", {2, {kBlue, kRed}}, Solid(2, 1, 0xFF000000), Rect(0, 0, 2, 1),
             Rect(0, 0, 2, 1), Color(0, 255, 0, 100), DRAWMODE_ADDITIVE, {0xFF0000FE, 0xFFFE0000}},
            {"clipped: only the visible part is resampled", {4, {0xFFC80000, 0xFF640000, 0xFF00FF00, 0xFF000000}},
             Solid(2, 1, 0xFF000000), Rect(0, 0, 2, 1), Rect(1, 0, 1, 1), Color::White, DRAWMODE_NORMAL,
             {0xFF000000, 0xFF007E00}},
            {"a fully transparent area leaves the pixels", Solid(2, 2, 0x00FFFFFF), Solid(2, 2, 0xFF123456),
             Rect(0, 0, 2, 2), Rect(0, 0, 2, 2), Color::White, DRAWMODE_NORMAL, std::vector<uint32_t>(4, 0xFF123456)},
        },
        false);
}

// The counter follows the path taken, not the pixels. The fast path counts a change for a visible
// area even when a tint or an unsuitable source keeps it from painting; the filtered path counts
// none for a source that is not a MemoryImage. An area clipped to nothing counts none in either.
TEST(MemoryImageTransformBlitsTest, StretchCountsChangesEvenWhenNothingIsPainted)
{
    MemoryImage source, dest;
    SetPixels(source, 2, {kBlue, kRed});
    SetPixels(dest, 4, std::vector<uint32_t>(4, 0xFF000000));
    Image plain;
    plain.mWidth = plain.mHeight = 2;
    const Rect src(0, 0, 2, 1);
    struct Case
    {
        const char* name;
        Image& source;
        Rect destRect;
        Rect clip;
        Color tint;
        bool fast;
        int changes;
    };
    // The clipped-away rectangles only just miss: column 4 begins where columns 0 to 3 end, and
    // row 1 lies directly below row 0, so an off-by-one in the intersection would show.
    const std::vector<Case> cases = {
        {"fast, tinted: no pixel, one change", source, Rect(0, 0, 4, 1), Rect(0, 0, 4, 1), Color(1, 2, 3), true, 1},
        {"fast, not a memory image: one change", plain, Rect(0, 0, 4, 1), Rect(0, 0, 4, 1), Color::White, true, 1},
        {"filtered, not a memory image: no change", plain, Rect(0, 0, 4, 1), Rect(0, 0, 4, 1), Color::White, false,
         0},
        {"fast, clipped away: no change", source, Rect(0, 0, 4, 1), Rect(4, 0, 4, 1), Color::White, true, 0},
        {"filtered, clipped away: no change", source, Rect(0, 0, 4, 1), Rect(0, 1, 4, 1), Color::White, false, 0},
        {"empty destination: no change", source, Rect(0, 0, 0, 1), Rect(0, 0, 4, 1), Color::White, true, 0},
    };
    for (const Case& c : cases)
    {
        // Cases share the two source images through references, so a flag left set by an earlier
        // case would make the check below pass wrongly.
        c.source.mDrawn = false;
        const int before = dest.mChangeCount;
        dest.StretchBlt(c.source, c.destRect, src, c.clip, c.tint, DRAWMODE_NORMAL, c.fast);
        EXPECT_EQ(dest.mChangeCount - before, c.changes) << c.name;
        EXPECT_TRUE(c.source.mDrawn) << c.name;
        EXPECT_EQ(Pixels(dest), std::vector<uint32_t>(4, 0xFF000000)) << c.name;
    }
}

namespace {

// The application fills the rasteriser's filler table once at start-up.
class RasterisedBlitTest : public ::testing::Test
{
protected:
    // Runs before each TEST_F, so a test that rasterises must use this fixture to have the table
    // filled before its first triangle.
    void SetUp() override { FillTriangleTable(); }
};

Matrix3 Identity()
{
    Matrix3 m;
    m.LoadIdentity();
    return m;
}

const uint32_t kGreen = 0xFF00FF00;
const uint32_t kWhite = 0xFFFFFFFF;

} // namespace

// For the identity case, a 4 by 2 source centred on (2, 2) spans 0 to 4 across and 1 to 3 down
// before the half-pixel shift. It therefore fills columns 0 to 3 of rows 1 and 2: indices 5 to 8
// and 10 to 13.
TEST_F(RasterisedBlitTest, MatrixBlitCentresTheSourceOnThePosition)
{
    // The quad's corners land half a pixel before the pixel centres, so an
    // unscaled draw copies the source texel for texel.
    MemoryImage source, dest;
    SetPixels(source, 4, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006, 0xFF000007,
                          0xFF000008});
    const std::vector<uint32_t> black(25, 0xFF000000);
    struct Case
    {
        const char* name;
        Rect srcRect;
        Matrix3 matrix;
        float x, y;
        std::vector<uint32_t> expected;
    };
    Matrix3 doubled = Identity();
    // Corners are scaled before they are placed at the position, so a single texel grows around
    // (2, 2) into 2 by 2 pixels instead of moving away.
    doubled.m[0][0] = doubled.m[1][1] = 2;
    Matrix3 moved = Identity();
    moved.m[0][2] = 1;
    const std::vector<Case> cases = {
        {"identity", Rect(0, 0, 4, 2), Identity(), 2, 2,
         With(black, {{5, 0xFF000001}, {6, 0xFF000002}, {7, 0xFF000003}, {8, 0xFF000004}, {10, 0xFF000005},
                      {11, 0xFF000006}, {12, 0xFF000007}, {13, 0xFF000008}})},
        {"a source rectangle picks its texels", Rect(2, 0, 2, 2), Identity(), 2, 2,
         With(black, {{6, 0xFF000003}, {7, 0xFF000004}, {11, 0xFF000007}, {12, 0xFF000008}})},
        {"the matrix moves the corners", Rect(2, 0, 2, 2), moved, 2, 2,
         With(black, {{7, 0xFF000003}, {8, 0xFF000004}, {12, 0xFF000007}, {13, 0xFF000008}})},
        {"the matrix scales about the position", Rect(2, 1, 1, 1), doubled, 2, 2,
         With(black, {{6, 0xFF000007}, {7, 0xFF000007}, {11, 0xFF000007}, {12, 0xFF000007}})},
    };
    for (const Case& c : cases)
    {
        SetPixels(dest, 5, black);
        // Read after SetPixels, so that only the blit is measured.
        const int before = dest.mChangeCount;
        dest.BltMatrix(source, c.x, c.y, c.matrix, Rect(0, 0, 5, 5), Color::White, DRAWMODE_NORMAL, c.srcRect,
                       false);
        EXPECT_EQ(Pixels(dest), c.expected) << c.name;
        EXPECT_EQ(dest.mChangeCount, before + 1) << c.name;
    }

    // Not a memory image: nothing drawn, but a change counted.
    Image plain;
    plain.mWidth = plain.mHeight = 4;
    SetPixels(dest, 5, black);
    const int before = dest.mChangeCount;
    dest.BltMatrix(plain, 2, 2, Identity(), Rect(0, 0, 5, 5), Color::White, DRAWMODE_NORMAL, Rect(0, 0, 4, 4), false);
    EXPECT_EQ(Pixels(dest), black);
    EXPECT_EQ(dest.mChangeCount, before + 1);
    EXPECT_TRUE(plain.mDrawn);
}

TEST_F(RasterisedBlitTest, MatrixBlitKeepsAlphaUnlessForcedOpaque)
{
    // A half-transparent source over transparent pixels: a destination that
    // may hold alpha gets a blended alpha; one forced opaque is drawn as
    // having no alpha channel, which writes 255.
    for (bool forced : {false, true})
    {
        MemoryImage source, dest;
        SetPixels(source, 1, {0x80FF0000});
        SetPixels(dest, 3, std::vector<uint32_t>(9, 0));
        if (forced)
            dest.SetImageMode(false, false);
        // A 1 by 1 source centred on (2, 2) spans 1.5 to 2.5; the half-pixel shift puts it over
        // pixel (1, 1), which is index 4 of the 3 by 3 destination.
        dest.BltMatrix(source, 2, 2, Identity(), Rect(0, 0, 3, 3), Color::White, DRAWMODE_NORMAL, Rect(0, 0, 1, 1),
                       false);
        const uint32_t centre = Pixels(dest)[4];
        if (forced)
        {
            EXPECT_EQ(centre >> 24, 0xFFu);
        }
        else
        {
            EXPECT_LT(centre >> 24, 0xFFu);
        }
        // Without this check a blit that drew nothing would pass the unforced branch, because the
        // destination starts with alpha 0.
        EXPECT_NE(centre & 0xFF0000, 0u) << forced;
    }
}

// The offset (0.5, 0.5) moves the square to 1..3, so it covers indices 5, 6, 9 and 10. Pixel 10
// lies on the shared diagonal and belongs to the second triangle; the other three belong to the
// first.
TEST_F(RasterisedBlitTest, TrianglesAreTranslatedAndColouredPerTriangle)
{
    MemoryImage source, dest;
    SetPixels(source, 2, std::vector<uint32_t>(4, kWhite));
    const std::vector<uint32_t> black(16, 0xFF000000);
    // Two triangles over the unit square of texture space, each covering the
    // pixels with centres inside (0.5, 0.5)..(2.5, 2.5) before translation.
    const auto square = [](uint32_t firstColor, uint32_t secondColor) {
        std::vector<TexturedTriangle> t(2);
        t[0].mVertices[0] = {0.5f, 0.5f, 0, 0, firstColor};
        t[0].mVertices[1] = {2.5f, 0.5f, 1, 0, firstColor};
        t[0].mVertices[2] = {0.5f, 2.5f, 0, 1, firstColor};
        t[1].mVertices[0] = {2.5f, 0.5f, 1, 0, secondColor};
        t[1].mVertices[1] = {2.5f, 2.5f, 1, 1, secondColor};
        t[1].mVertices[2] = {0.5f, 2.5f, 0, 1, secondColor};
        return t;
    };
    Image plain;
    plain.mWidth = plain.mHeight = 2;
    struct Case
    {
        const char* name;
        Image& source;
        std::vector<TexturedTriangle> triangles;
        Color tint;
        std::vector<uint32_t> expected;
    };
    // White texture times green gives 254 (FE), while without a texture the vertex green arrives
    // as 255. In the last case the second triangle has neither texture nor colour, so pixel 10
    // stays black.
    const std::vector<Case> cases = {
        {"colours 0 mean no vertex colours: the texture as it is", source, square(0, 0), Color::White,
         With(black, {{5, kWhite}, {6, kWhite}, {9, kWhite}, {10, kWhite}})},
        {"vertex colours modulate their own triangle only", source, square(kGreen, 0), Color::White,
         With(black, {{5, 0xFF00FE00}, {6, 0xFF00FE00}, {9, 0xFF00FE00}, {10, kWhite}})},
        {"without a memory image only the vertex colours fill", plain, square(kGreen, 0), Color::White,
         With(black, {{5, kGreen}, {6, kGreen}, {9, kGreen}})},
    };
    for (const Case& c : cases)
    {
        SetPixels(dest, 4, black);
        const int before = dest.mChangeCount;
        dest.BltTrianglesTex(c.source, c.triangles.data(), 2, Rect(0, 0, 4, 4), c.tint, DRAWMODE_NORMAL, 0.5f, 0.5f,
                             false);
        EXPECT_EQ(Pixels(dest), c.expected) << c.name;
        EXPECT_EQ(dest.mChangeCount, before + 1) << c.name;
        EXPECT_TRUE(c.source.mDrawn) << c.name;
    }
}
