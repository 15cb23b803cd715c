// Triangles drawn a few at a time, row by row, against the same triangles
// drawn one after another: random quads split along a diagonal as the game
// sends them, overlapping and clipped triangles, lines between them, every
// target layout and blend, equal bit for bit.
#include "platform/device3d/Device3DStates.h"
#include "platform/device3d/Rasterizer3D.h"
#include "platform/device3d/SpanBlender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::PixelFormat;
using platform::Rasterizer3D;
using platform::ScreenVertex;
using platform::SpanBlender;
using platform::SpanShader;

// One triangle, or a line from its first corner to its second.
struct Shape
{
    // A line uses the first two corners and ignores the third.
    ScreenVertex corners[3];
    bool line;
};

// Each round draws one list of shapes twice onto copies of the same random pixels. The passes
// differ only in how often finish is called: once after all the shapes, or after every one.
// Blending depends on what lies beneath, so a row taken in the wrong order, twice or not at all
// changes the bytes.
TEST(TriangleBatch, RowsTakenTogetherGiveTheTrianglesInTurn)
{
    const PixelFormat targets[] = {PixelFormat::x8r8g8b8(), PixelFormat::r5g6b5(), PixelFormat::x1r5g5b5()};
    const uint32_t pairs[][2] = {{platform::D3DBLEND_SRCALPHA, platform::D3DBLEND_INVSRCALPHA},
                                 {platform::D3DBLEND_ONE, platform::D3DBLEND_ONE},
                                 {platform::D3DBLEND_DESTCOLOR, platform::D3DBLEND_INVSRCCOLOR}};
    const SpanShader::Source sources[] = {SpanShader::Source::Diffuse, SpanShader::Source::Texture,
                                          SpanShader::Source::Modulate};
    std::mt19937 random(46);
    const auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    constexpr int kWidth = 61, kHeight = 47;
    for (int round = 0; round < 600; ++round)
    {
        const PixelFormat& format = targets[below(3)];
        // Six bytes of padding follow each row: 61 * 4 + 6 = 250 bytes, or 128 with 16-bit pixels.
        // They are random and compared as well, so a write past the right edge shows. As 250 is
        // not a multiple of four, every second 32-bit row starts off a four-byte boundary.
        const int pitch = kWidth * format.bytes_per_pixel() + 6;
        std::vector<uint8_t> start(static_cast<size_t>(pitch) * kHeight);
        for (uint8_t& byte : start)
            byte = static_cast<uint8_t>(random());
        const int textureWidth = 1 + static_cast<int>(below(70)), textureHeight = 1 + static_cast<int>(below(50));
        std::vector<uint32_t> texels(static_cast<size_t>(textureWidth) * textureHeight);
        for (uint32_t& texel : texels)
            texel = random();
        const SpanShader::Sampler sampler{texels.data(), textureWidth, textureHeight, below(2) == 0, below(2) == 0,
                                          false};
        const auto& pair = pairs[below(3)];
        const SpanBlender blender(format, true, pair[0], pair[1]);
        // The first two values are 0 to 4 and the last two 57 to 61 and 43 to 47, so the scissor
        // is never empty and often cuts inside the target.
        const Rasterizer3D::Scissor scissor{static_cast<int>(below(5)), static_cast<int>(below(5)),
                                            kWidth - static_cast<int>(below(5)), kHeight - static_cast<int>(below(5))};
        const bool magLinear = below(2) == 0, minLinear = below(2) == 0;
        const SpanShader::Source colour = sources[below(3)], alpha = sources[below(3)];

        // Quads split along a diagonal (on whole or half pixels, unscaled
        // or not), lone triangles anywhere and now and then a line.
        std::vector<Shape> shapes;
        const int quads = 1 + static_cast<int>(below(4));
        for (int q = 0; q < quads; ++q)
        {
            const float snap = below(2) == 0 ? 1.0f : 0.5f;
            // The cast drops the fraction in units of snap. A draw of 12.7 gives 12 and then 11.5
            // with whole steps, or 12.5 and then 12.0 with half steps.
            const float left = float(int(between(-10, kWidth) / snap)) * snap - 0.5f;
            const float top = float(int(between(-10, kHeight) / snap)) * snap - 0.5f;
            // Width and height are chosen apart, so a quad may be unscaled in both directions, in
            // one or in neither.
            const float w = below(2) == 0 ? float(textureWidth) : between(1, 50);
            const float h = below(2) == 0 ? float(textureHeight) : between(1, 40);
            const uint32_t diffuse = below(2) == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(random());
            ScreenVertex v[4];
            const float xs[] = {left, left + w, left, left + w}, ys[] = {top, top, top + h, top + h};
            for (int k = 0; k < 4; ++k)
            {
                v[k].x = xs[k];
                v[k].y = ys[k];
                // A corner with a colour of its own makes the diffuse channels change across the
                // triangle, while the shared colour keeps them constant.
                v[k].diffuse = below(4) == 0 ? static_cast<uint32_t>(random()) : diffuse;
                v[k].u = float(k % 2);
                v[k].v = float(k / 2);
            }
            // Both triangles have the edge from corner 1 to corner 2. A pixel on it that was drawn
            // twice or missed would stand out under these blends.
            shapes.push_back({{v[0], v[1], v[2]}, false});
            shapes.push_back({{v[1], v[3], v[2]}, false});
            if (below(3) == 0)
            {
                // A quarter of the lone shapes are lines, which come between triangles that may
                // still be waiting and must keep their place in the order.
                Shape lone{{}, below(4) == 0};
                for (ScreenVertex& corner : lone.corners)
                {
                    // Corners lie up to 15 pixels outside the target and the texture coordinates
                    // run from -1 to 2, so clipping and addressing beyond the texture both take
                    // part.
                    corner.x = between(-15, kWidth + 15);
                    corner.y = between(-15, kHeight + 15);
                    corner.diffuse = static_cast<uint32_t>(random());
                    corner.u = between(-1, 2);
                    corner.v = between(-1, 2);
                }
                shapes.push_back(lone);
            }
        }

        // Each call has its own pixels and rasterizer and draws no random numbers, so the two
        // passes can run in either order.
        const auto draw = [&](bool eachAlone) {
            std::vector<uint8_t> pixels = start;
            Rasterizer3D raster({pixels.data(), kWidth, kHeight, pitch, format}, scissor, sampler, magLinear,
                                minLinear, colour, alpha, blender);
            for (const Shape& shape : shapes)
            {
                if (shape.line)
                    raster.line(shape.corners[0], shape.corners[1]);
                else
                    raster.triangle(shape.corners[0], shape.corners[1], shape.corners[2]);
                if (eachAlone)
                    raster.finish();
            }
            // The pixels must be complete before they are returned. In the pass that finishes each
            // shape alone, this call follows another with nothing drawn between them, so finish
            // has to accept that.
            raster.finish();
            return pixels;
        };
        ASSERT_EQ(draw(false), draw(true)) << "round " << round;
    }
}

} // namespace
