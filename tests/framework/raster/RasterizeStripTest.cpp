/*
 * Checks how a strip becomes filler calls: how it is split into triangles, clipped, converted to
 * fixed point and matched to a table entry. Tests of geometry and filler choice hold a FillerSpy,
 * which swaps the table for recorders, so they inspect the calls and no pixel is written. Tests of
 * coverage and colour call FillTriangleTable and read the canvas after the real fillers have run.
 * A spy fills the table itself, clears the shared call list when it is made and restores the table
 * when it goes, so it has to live in a named variable until the calls have been checked.
 */
#include "framework/raster/ClipTriangleToRect.h"
#include "framework/raster/RasterizeStrip.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace rastertest;
using namespace Vorn;

namespace {

// Full in all four channels, which counts as no tint; lowering one channel to 254 already selects
// a tinted filler.
constexpr TintColor kWhite = {255, 255, 255, 255};

// Takes the colour before u and v, unlike RasterVertex itself, so that untextured tests can leave
// the texture coordinates out.
RasterVertex At(float x, float y, std::uint32_t color = 0xFFFFFFFF, float u = 0, float v = 0)
{
    return {x, y, u, v, color};
}

// Vertex colours are on by default, so a test that expects a plain filler has to pass false.
void Strip(Canvas& canvas, const std::vector<RasterVertex>& vertices, RasterRect clip,
           const RasterSource* texture = nullptr, TintColor color = kWhite, bool filtered = false,
           bool vertexColored = true)
{
    RasterizeStrip(vertices.data(), static_cast<int>(vertices.size()), texture, color, clip, canvas.Target(), filtered,
                   vertexColored);
}

// Within two 16.16 units of a position in pixels.
bool Near(const FixedVertex& vertex, double x, double y)
{
    // The tolerance absorbs the rounding of float positions and cut points such as 20/3, which
    // have no exact 16.16 value.
    return std::abs(vertex.x - x * 65536.0) <= 2 && std::abs(vertex.y - y * 65536.0) <= 2;
}

} // namespace

TEST(RasterizeStripTest, StripFormsTrianglesWithAlternateOrder)
{
    const std::vector<RasterVertex> vertices = {At(10, 10), At(20, 12), At(14, 30), At(30, 28), At(25, 45)};
    // Every second triangle swaps its last two vertices, (1, 3, 2) instead of (1, 2, 3), which
    // keeps the winding the same along the strip.
    const int expected[3][3] = {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}};
    for (std::size_t count = 0; count <= vertices.size(); ++count) {
        SCOPED_TRACE(count);
        // Made anew for each count, so that calls from the previous pass are gone.
        const FillerSpy spy;
        Canvas canvas(kPixelFormat8888, 64, 64);
        Strip(canvas, std::vector<RasterVertex>(vertices.begin(), vertices.begin() + static_cast<long>(count)),
              {0, 0, 64, 64});
        const auto& calls = FillerSpy::Calls();
        // Counts below three are handled apart because count - 2 is unsigned and would wrap round.
        ASSERT_EQ(calls.size(), count < 3 ? 0 : count - 2);
        for (std::size_t t = 0; t < calls.size(); ++t)
            for (int k = 0; k < 3; ++k) {
                const RasterVertex& v = vertices[static_cast<std::size_t>(expected[t][k])];
                EXPECT_TRUE(Near(calls[t].triangle[static_cast<std::size_t>(k)], v.x, v.y)) << t << ":" << k;
            }
    }
}

TEST(RasterizeStripTest, ClippedPolygonIsDrawnAsAFan)
{
    const RasterVertex a = At(0, 5), b = At(5, 0), c = At(20, 20);
    const RasterVertex* const triangle[3] = {&a, &b, &c};
    const RasterVertex* polygon[kClipListSize];
    // Corner c lies beyond both far planes. Edge b-c meets x = 10 at y = 20/3, edge c-a meets y =
    // 10 at x = 20/3, and the corner (10, 10) joins them, which makes five vertices.
    ASSERT_EQ(ClipTriangleToRect(polygon, triangle, 0, 10, 0, 10), 5);
    EXPECT_EQ(polygon[0], &a) << "a vertex on a plane is kept as it is";
    EXPECT_EQ(polygon[1], &b);
    // The list ends with a null pointer right after its last vertex.
    EXPECT_EQ(polygon[5], nullptr);

    const FillerSpy spy;
    Canvas canvas(kPixelFormat8888, 16, 16);
    // A clip width of 11 puts the right plane on the last column, 10, so this is the same cut as
    // the direct call above.
    Strip(canvas, {a, b, c}, {0, 0, 11, 11});
    const double pentagon[5][2] = {{0, 5}, {5, 0}, {10, 20.0 / 3}, {10, 10}, {20.0 / 3, 10}};
    // All three triangles share the polygon's first vertex, so n vertices give n - 2 calls.
    const int fan[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
    const auto& calls = FillerSpy::Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(Near(calls[static_cast<std::size_t>(t)].triangle[static_cast<std::size_t>(k)],
                             pentagon[fan[t][k]][0], pentagon[fan[t][k]][1]))
                << t << ":" << k;
}

TEST(RasterizeStripTest, CutVertexColourIsTruncated)
{
    const RasterVertex inside = At(0, 0, 0xFF000000), outside = At(20, 0, 0x00000000), third = At(0, 10, 0xFF000000);
    const RasterVertex* const triangle[3] = {&inside, &outside, &third};
    const RasterVertex* polygon[kClipListSize];
    const int count = ClipTriangleToRect(polygon, triangle, 0, 10, 0, 10);
    ASSERT_EQ(count, 4);
    EXPECT_FLOAT_EQ(polygon[1]->x, 10.0f);
    EXPECT_FLOAT_EQ(polygon[1]->y, 0.0f);
    // The cut lies halfway between alpha 255 and 0, at 127.5; rounding to nearest would give 128.
    EXPECT_EQ(polygon[1]->color >> 24, 127u);
}

TEST(RasterizeStripTest, WholeClipRectLeavesItsLastColumnAndRow)
{
    FillTriangleTable();
    Canvas canvas(kPixelFormat888, 9, 9);
    // The rectangle spans columns 2 to 6 and rows 3 to 6. Clipped edges lie on column 6 and row 6,
    // and a filler leaves out its right and bottom edges, so columns 2 to 5 and rows 3 to 5 are
    // drawn.
    Strip(canvas, {At(-50, -50), At(100, -50), At(-50, 100)}, {2, 3, 5, 4});
    EXPECT_EQ(canvas.Mask(0), (std::vector<std::string>{".........", ".........", ".........", "..####...",
                                                         "..####...", "..####...", ".........", ".........",
                                                         "........."}));
}

TEST(RasterizeStripTest, ClipRectIsCutToTheTarget)
{
    FillTriangleTable();
    Canvas canvas(kPixelFormat565, 6, 4);
    // The oversized rectangle shrinks to the 6x4 canvas, and its last column and row then stay
    // empty as for any other clip rectangle.
    Strip(canvas, {At(-1e6f, -1e6f), At(1e6f, -1e6f), At(-1e6f, 1e6f), At(1e6f, 1e6f)}, {-100, -100, 1000, 1000});
    EXPECT_EQ(canvas.Mask(0), (std::vector<std::string>{"#####.", "#####.", "#####.", "......"}));
}

// An opaque 4x4 texture drawn 1:1 the way an unrotated matrix blit places it.
TEST(RasterizeStripTest, TexturedQuadCopiesTheTexture)
{
    FillTriangleTable();
    std::vector<std::uint32_t> texels(16);
    // Each texel is distinct, and the largest product, 15 * 0x0F0D0B = 0xE1C3A5, stays below the
    // alpha byte.
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x0F0D0B);
    const RasterSource texture{texels.data(), 4, 4, false, false};
    Canvas canvas(kPixelFormat888, 5, 5, 0x12345678);
    // The half-pixel shift puts pixel centres on texel centres: pixel 0 samples at 0.5 texels and
    // pixel 3 at 3.5. The right edge at 3.5 still covers pixel 3 but not pixel 4.
    Strip(canvas, {At(-0.5f, -0.5f, 0xFFFFFFFF, 0, 0), At(3.5f, -0.5f, 0xFFFFFFFF, 1, 0),
                   At(-0.5f, 3.5f, 0xFFFFFFFF, 0, 1), At(3.5f, 3.5f, 0xFFFFFFFF, 1, 1)},
          {0, 0, 5, 5}, &texture, kWhite, false, false);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The fifth row and column must keep the fill value, which shows that the quad doesn't
            // spill over.
            const std::uint32_t expected = x < 4 && y < 4 ? texels[static_cast<std::size_t>(y * 4 + x)] : 0x12345678;
            EXPECT_EQ(Hex(canvas.At(x, y)), Hex(expected)) << x << "," << y;
        }
    }
}

// A code that is none of the four (0, the code of a surface of unrecognised
// layout, among them) draws 32-bit pixels exactly as 0x8888 does.
TEST(RasterizeStripTest, UnknownFormatCodesDrawAs8888)
{
    FillTriangleTable();
    std::vector<std::uint32_t> texels(16);
    // Alpha climbs from 0x00 to 0xF0 over the sixteen texels, so blending is exercised from
    // transparent to nearly opaque.
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<std::uint32_t>(i * 0x100F0D0B);
    const RasterSource texture{texels.data(), 4, 4, true, true};
    const auto drawn = [&](int format) {
        Canvas canvas(format, 6, 6, 0x80402010);
        Strip(canvas, {At(0, 0, 0x80FF0000, 0, 0), At(6, 0, 0xFF00FF00, 1, 0), At(0, 6, 0x400000FF, 0, 1)},
              {0, 0, 6, 6}, &texture, {200, 255, 128, 255}, true, true);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                pixels.push_back(canvas.At(x, y));
        return pixels;
    };
    const std::vector<std::uint32_t> reference = drawn(kPixelFormat8888);
    // Without this check, formats that all drew nothing would agree with each other and pass.
    EXPECT_NE(reference, std::vector<std::uint32_t>(36, 0x80402010));
    for (int format : {0, 0x1234, 0x4444})
        EXPECT_EQ(drawn(format), reference) << format;
}

TEST(RasterizeStripTest, FlagsAndFormatChooseTheFiller)
{
    // The texels are opaque in all three sources, so only the two flags of RasterSource can
    // account for a different filler.
    const std::uint32_t opaque[4] = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    const RasterSource solid{opaque, 2, 2, false, false};
    const RasterSource holes{opaque, 2, 2, true, false};
    const RasterSource soft{opaque, 2, 2, false, true};
    // The expected index is 32 times the format's block plus the flag bits: filtered 1, tinted 2,
    // vertex-coloured 4, blended 8, textured 16. A filtered opaque texture blends as well, hence
    // 16 + 8 + 1 = 25.
    const struct {
        const char* name;
        int format;
        const RasterSource* texture;
        TintColor color;
        bool filtered;
        bool vertexColored;
        int index;
    } cases[] = {
        {"plain", kPixelFormat8888, nullptr, kWhite, false, false, 0},
        {"untextured filter is never blended", kPixelFormat8888, nullptr, kWhite, true, false, 1},
        {"alpha 254 tints", kPixelFormat8888, nullptr, {254, 255, 255, 255}, false, false, 2},
        {"blue 254 tints", kPixelFormat8888, nullptr, {255, 255, 255, 254}, false, false, 2},
        {"vertex colours", kPixelFormat8888, nullptr, kWhite, false, true, 4},
        {"opaque texture", kPixelFormat8888, &solid, kWhite, false, false, 16},
        {"opaque texture, filtered, blends", kPixelFormat8888, &solid, kWhite, true, false, 25},
        {"transparent pixels blend", kPixelFormat8888, &holes, kWhite, false, false, 24},
        {"semi-transparent pixels blend", kPixelFormat8888, &soft, kWhite, false, false, 24},
        {"everything", kPixelFormat8888, &soft, {1, 2, 3, 4}, true, true, 31},
        {"888 block", kPixelFormat888, &soft, kWhite, false, false, 32 + 24},
        {"565 block", kPixelFormat565, nullptr, kWhite, false, true, 64 + 4},
        {"555 block", kPixelFormat555, &solid, kWhite, false, true, 96 + 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FillerSpy spy;
        Canvas canvas(c.format, 8, 8);
        // The triangle lies wholly inside the rectangle, so clipping adds no vertices and exactly
        // one call is expected.
        Strip(canvas, {At(1, 1), At(6, 1), At(1, 6)}, {0, 0, 8, 8}, c.texture, c.color, c.filtered, c.vertexColored);
        ASSERT_EQ(FillerSpy::Calls().size(), 1u);
        EXPECT_EQ(FillerSpy::Calls()[0].index, c.index);
    }
}

TEST(RasterizeStripTest, VerticesTextureAndTintReachTheFillerConverted)
{
    const FillerSpy spy;
    const std::uint32_t texels[8] = {};
    const RasterSource texture{texels, 4, 2, false, false};
    Canvas canvas(kPixelFormat8888, 8, 8);
    // Texture coordinates are scaled by the texture's size: 0.5 of width 4 is 2 texels, 0x20000,
    // and 0.25 of height 2 is half a texel, 0x8000. The tint has two channels out of range on
    // purpose.
    Strip(canvas, {At(1.5f, 1, 0x80402010, 0.5f, 0.25f), At(6, 1), At(1, 6)}, {0, 0, 8, 8}, &texture,
          {300, -5, 128, 255});
    ASSERT_EQ(FillerSpy::Calls().size(), 1u);
    const FillerCall& call = FillerSpy::Calls()[0];
    const FixedVertex& vertex = call.triangle[0];
    EXPECT_EQ(vertex.x, 0x18000);
    EXPECT_EQ(vertex.u, 0x20000) << "a quarter of the height is half a texel";
    EXPECT_EQ(vertex.v, 0x8000);
    EXPECT_EQ(vertex.a, 0x80 << 16);
    EXPECT_EQ(vertex.r, 0x40 << 16);
    EXPECT_EQ(vertex.g, 0x20 << 16);
    EXPECT_EQ(vertex.b, 0x10 << 16);
    EXPECT_EQ(call.texture.bits, texels);
    EXPECT_EQ(call.texture.width, 4u);
    EXPECT_EQ(call.texture.texelCount, 8u);
    EXPECT_EQ(call.tint.alpha, 255) << "tint channels are held to 0..255";
    EXPECT_EQ(call.tint.red, 0);
    EXPECT_EQ(call.tint.green, 128);
    // No blend bit, since the source claims neither transparent nor semi-transparent pixels and
    // isn't filtered.
    EXPECT_EQ(call.index, kFillTextured | kFillVertexColored | kFillTinted);
}

TEST(RasterizeStripTest, NonFiniteTrianglesAreSkipped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        const FillerSpy spy;
        Canvas canvas(kPixelFormat8888, 16, 16);
        // Triangle (0, 1, 2) is finite, (1, 3, 2) is not.
        Strip(canvas, {At(1, 1), At(10, 1), At(1, 10), At(bad, 10)}, {0, 0, 16, 16});
        // Only the triangle that uses the bad vertex is dropped; the finite one before it is still
        // drawn.
        EXPECT_EQ(FillerSpy::Calls().size(), 1u);
    }
}

// Float rounding on coordinates of hundreds of millions puts a cut vertex two
// rows above the top plane; it is pulled back onto the rectangle.
TEST(RasterizeStripTest, HugeVerticesAreClippedIntoTheRect)
{
    const FillerSpy spy;
    Canvas canvas(kPixelFormat8888, 16, 16);
    Strip(canvas, {At(3.4492321f, -292189824.0f), At(7.88217497f, 14.6128235f), At(12.2532225f, 947296512.0f)},
          {2, 2, 11, 11});
    // An empty call list would let the loop below pass without checking anything.
    ASSERT_FALSE(FillerSpy::Calls().empty());
    for (const FillerCall& call : FillerSpy::Calls())
        for (const FixedVertex& vertex : call.triangle) {
            // The bounds are exact, with no tolerance: origin 2 and size 11 end at 12, and a
            // vertex beyond that could make a filler write outside the rectangle.
            EXPECT_TRUE(vertex.x >= 2 << 16 && vertex.x <= 12 << 16) << vertex.x;
            EXPECT_TRUE(vertex.y >= 2 << 16 && vertex.y <= 12 << 16) << vertex.y;
        }
}

TEST(RasterizeStripTest, UnusableTargetsAndClipRectsDrawNothing)
{
    // One spy covers all seven draws, so the single check at the end holds for each of them.
    const FillerSpy spy;
    const std::vector<RasterVertex> triangle = {At(1, 1), At(6, 1), At(1, 6)};
    // The extra word leaves room for the target that starts two bytes into the buffer.
    std::vector<std::uint32_t> pixels(8 * 8 + 1);
    const TintColor white = kWhite;
    auto draw = [&](RasterTarget target, RasterRect clip) {
        RasterizeStrip(triangle.data(), 3, nullptr, white, clip, target, false, true);
    };
    const RasterRect all = {0, 0, 8, 8};
    draw({nullptr, 32, 8, 8, kPixelFormat8888}, all);
    // A pitch of 31 bytes is too short for eight 32-bit pixels and isn't a whole number of them.
    draw({pixels.data(), 31, 8, 8, kPixelFormat8888}, all);
    draw({reinterpret_cast<char*>(pixels.data()) + 2, 32, 8, 8, kPixelFormat8888}, all);
    draw({pixels.data(), 32, 0, 8, kPixelFormat8888}, all);
    draw({pixels.data(), 32, 8, 8, kPixelFormat8888}, {0, 0, 0, 8});
    draw({pixels.data(), 32, 8, 8, kPixelFormat8888}, {8, 0, 4, 8});
    // Nine columns from -10 end at -2, so the rectangle isn't empty but misses the target
    // altogether.
    draw({pixels.data(), 32, 8, 8, kPixelFormat8888}, {-10, -10, 9, 9});
    EXPECT_TRUE(FillerSpy::Calls().empty());
}
