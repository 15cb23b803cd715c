/*
 * Draws thousands of random strips and triangles on small canvases and checks where pixels
 * changed, not which colours they got. Each canvas starts filled with a sentinel, and CountChanges
 * then sorts the changed pixels into those inside and outside an allowed region. The first test
 * goes through RasterizeStrip, where the region is the clip rectangle; the second calls the
 * fillers through Fill, where it is the triangle's bounding box. Both need the filler table filled
 * first, and both demand a minimum of rounds that drew something, since a rasterizer that drew
 * nothing would otherwise pass.
 */
#include "framework/raster/RasterizeStrip.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace rastertest;
using namespace Vorn;

namespace {

constexpr int kFormats[4] = {kPixelFormat8888, kPixelFormat888, kPixelFormat565, kPixelFormat555};
// Both halves are equal, so a 16-bit canvas, which keeps only the low half, holds 0x5A5A. A pixel
// drawn in exactly this value counts as unchanged.
constexpr std::uint32_t kSentinel = 0x5A5A5A5A;

class Random
{
public:
    explicit Random(unsigned seed) : m_engine(seed) {}

    // Both ends are included, and low must not exceed high.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool Chance(int percent) { return Int(0, 99) < percent; }
    std::uint32_t Bits() { return static_cast<std::uint32_t>(m_engine()); }

    // Mostly on or near a target of the given extent, sometimes huge, infinite or NaN.
    float Coordinate(float extent)
    {
        const int kind = Int(0, 99);
        if (kind < 2)
            return std::numeric_limits<float>::quiet_NaN();
        if (kind < 4)
            return Chance(50) ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        if (kind < 8)
            return std::uniform_real_distribution<float>(-3e38f, 3e38f)(m_engine);
        if (kind < 14)
            return std::uniform_real_distribution<float>(-1e7f, 1e7f)(m_engine);
        // Reached in 86 of 100 draws. An extent of 40 gives -20 to 60, so about half of these
        // values fall off the target and make the clipper work.
        return std::uniform_real_distribution<float>(-extent / 2, extent * 3 / 2)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

// A region whose right is less than its left, or bottom less than its top, is empty: every changed
// pixel then counts as outside.
struct Region
{
    int left, top, right, bottom; // inclusive
};

struct Changes
{
    int inside = 0;
    int outside = 0;
};

Changes CountChanges(const Canvas& canvas, const Region& region)
{
    const std::uint32_t sentinel = PixelFormatBytes(canvas.Format()) == 2 ? (kSentinel & 0xFFFF) : kSentinel;
    Changes changes;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) != sentinel)
                ++(x < region.left || x > region.right || y < region.top || y > region.bottom ? changes.outside
                                                                                               : changes.inside);
    return changes;
}

} // namespace

// Random strips with every kind of vertex, texture, flag and clip rectangle:
// nothing outside the clip rectangle changes, and the sanitizers see no
// access outside the target or the texture.
TEST(RasterFuzzTest, RandomStripsStayInsideTheClipRect)
{
    FillTriangleTable();
    Random random(20261217);
    int drawnRounds = 0;
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const int width = random.Int(1, 48);
        const int height = random.Int(1, 40);
        Canvas canvas(kFormats[random.Int(0, 3)], width, height, kSentinel);
        // One round in ten takes a rectangle that may be empty, negative in size or off the
        // canvas. The others start no later than the middle: on a canvas 48 wide, x is -4 to 24
        // and the width 24 to 56.
        const RasterRect clip = random.Chance(10) ? RasterRect{random.Int(-8, width), random.Int(-8, height),
                                                               random.Int(-1, width + 8), random.Int(-1, height + 8)}
                                                  : RasterRect{random.Int(-4, width / 2), random.Int(-4, height / 2),
                                                               random.Int(width / 2, width + 8),
                                                               random.Int(height / 2, height + 8)};

        // Fewer than three vertices form no triangle, and with zero the vertex pointer may be
        // null. Three to seven give one to five triangles.
        const int vertexCount = random.Chance(10) ? random.Int(0, 2) : random.Int(3, 7);
        std::vector<RasterVertex> vertices(static_cast<std::size_t>(vertexCount));
        for (RasterVertex& vertex : vertices)
            vertex = {random.Coordinate(static_cast<float>(width)), random.Coordinate(static_cast<float>(height)),
                      random.Coordinate(1), random.Coordinate(1), random.Bits()};

        const int textureWidth = random.Int(1, 5);
        const int textureHeight = random.Int(1, 5);
        // Sized exactly, so that a sanitizer sees a read even one texel past the end.
        std::vector<std::uint32_t> texels(static_cast<std::size_t>(textureWidth * textureHeight));
        for (std::uint32_t& texel : texels)
            texel = random.Bits();
        // The two flags are drawn independently of the texels, so a texture may hold translucent
        // texels while claiming to be opaque.
        const RasterSource texture{texels.data(), textureWidth, textureHeight, random.Chance(50), random.Chance(50)};
        const TintColor tint = random.Chance(50) ? TintColor{}
                                                 : TintColor{random.Int(0, 255), random.Int(0, 255),
                                                             random.Int(0, 255), random.Int(0, 255)};

        const bool textured = random.Chance(70);
        const bool filtered = random.Chance(50);
        const bool vertexColored = random.Chance(50);
        RasterizeStrip(vertices.data(), vertexCount, textured ? &texture : nullptr, tint, clip, canvas.Target(),
                       filtered, vertexColored);

        // Turns origin and size into inclusive edges. A clip width of zero puts right at x - 1, so
        // that any change is an error.
        const Changes changes =
            CountChanges(canvas, {clip.x, clip.y, clip.x + clip.width - 1, clip.y + clip.height - 1});
        EXPECT_EQ(changes.outside, 0);
        drawnRounds += changes.inside > 0;
    }
    // Fifteen percent of the 4000 rounds have to change a pixel inside the rectangle.
    EXPECT_GT(drawnRounds, 600) << "the rounds must draw to show anything";
}

// Fillers called directly with vertices on the target, slivers included:
// nothing outside the triangle's bounding box changes.
TEST(RasterFuzzTest, RandomTrianglesStayInsideTheirBoundingBox)
{
    FillTriangleTable();
    Random random(7);
    const UniformTexture texture(0x80FF8040);
    int drawnRounds = 0;
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        Canvas canvas(kFormats[random.Int(0, 3)], random.Int(1, 40), random.Int(1, 30), kSentinel);
        // A filler is given a pitch but no width, height or clip rectangle, so the vertices
        // themselves must lie on the canvas.
        const std::int32_t maxX = (canvas.Width() - 1) << 16;
        const std::int32_t maxY = (canvas.Height() - 1) << 16;
        Triangle triangle;
        for (FixedVertex& vertex : triangle) {
            vertex.x = random.Int(0, maxX);
            vertex.y = random.Int(0, maxY);
            // 24 random bits make an 8.16 channel from 0 to just under 256.
            vertex.a = static_cast<std::int32_t>(random.Bits() & 0xFFFFFF);
            vertex.r = static_cast<std::int32_t>(random.Bits() & 0xFFFFFF);
            vertex.g = static_cast<std::int32_t>(random.Bits() & 0xFFFFFF);
            vertex.b = static_cast<std::int32_t>(random.Bits() & 0xFFFFFF);
            vertex.u = static_cast<std::int32_t>(random.Bits());
            vertex.v = static_cast<std::int32_t>(random.Bits());
        }
        if (random.Chance(50)) {
            // A sliver: all three within a few units of a row's sample line.
            const std::int32_t row = random.Int(0, canvas.Height() - 1) << 16;
            for (FixedVertex& vertex : triangle)
                vertex.y = std::clamp(row + random.Int(-4, 4), 0, maxY);
        }
        Fill(canvas, static_cast<unsigned>(random.Int(0, 31)), triangle, texture.Record(),
             {random.Int(0, 255), random.Int(0, 255), random.Int(0, 255), random.Int(0, 255)});

        const auto [minX, maxXv] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
        const auto [minY, maxYv] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
        // Pixels are sampled at whole coordinates, so the low edge rounds up and the high edge
        // down: 0x10001 to 0x2FFFF leaves only pixel 2. A sliver between two sample lines gives an
        // empty box, where nothing may change.
        const Region box = {(minX + 0xFFFF) >> 16, (minY + 0xFFFF) >> 16, maxXv >> 16, maxYv >> 16};
        const Changes changes = CountChanges(canvas, box);
        EXPECT_EQ(changes.outside, 0);
        drawnRounds += changes.inside > 0;
    }
    EXPECT_GT(drawnRounds, 600) << "the rounds must draw to show anything";
}
