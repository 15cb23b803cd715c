/*
 * Cuts a strip into triangles, clips each one to the drawable area and passes what remains to the
 * fillers as a fan of fixed-point triangles. The target checks, clip planes, flags, tint and
 * texture view are worked out once and shared by the whole strip. Vertices are tested for
 * finiteness before clipping and again after it, because the later clamping and fixed-point
 * conversion rely on finite positions.
 */
#include "framework/raster/RasterizeStrip.h"

#include "framework/raster/ClipTriangleToRect.h"
#include "framework/raster/FixedVertex.h"
#include "framework/raster/PickTriangleFiller.h"
#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/RasterTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Vorn {

namespace {

// Positions must fit in 16.16: columns and rows stay below this.
constexpr std::int64_t kMaxExtent = 32767;

// Inclusive bounds in destination pixels. Their values lie in 0..32766, which a float holds
// exactly.
struct ClipPlanes
{
    float left;
    float right;
    float top;
    float bottom;
};

struct StripFlags
{
    bool textured;
    bool blended;
    bool vertexColored;
    bool tinted;
    bool filtered;
};

// Texture coordinates count only for textured strips, so an untextured caller may leave them
// unset.
bool IsFinite(const RasterVertex& vertex, bool textured)
{
    return std::isfinite(vertex.x) && std::isfinite(vertex.y) &&
           (!textured || (std::isfinite(vertex.u) && std::isfinite(vertex.v)));
}

// value * 65536 truncated toward zero, saturated to 32 bits (NaN gives 0).
std::int32_t ToFixed(float value)
{
    // 1.5 becomes 98304. A huge value may become infinite here, which the range tests below catch.
    const float scaled = value * 65536.0f;
    // NaN fails both range tests, so without this exit it would reach the cast, where it is
    // undefined.
    if (std::isnan(scaled))
        return 0;
    if (scaled <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    // The largest int32 has no exact float, so the test is against 2^31 itself; 40000.0 scales to
    // 2621440000 and saturates.
    if (scaled >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(scaled);
}

int ClampChannel(int channel)
{
    return std::clamp(channel, 0, 255);
}

// The clipped polygon in fixed point. Rounding on huge coordinates can put a
// cut vertex past a plane or make it non-finite: such vertices are pulled
// onto the plane, non-finite ones drop the triangle.
bool ConvertPolygon(const RasterVertex* const* polygon, int count, const ClipPlanes& planes, const StripFlags& flags,
                    const RasterSource* texture, FixedVertex* fan)
{
    for (int k = 0; k < count; ++k) {
        const RasterVertex& vertex = *polygon[k];
        // Must precede the clamps, which would pass NaN through and turn an infinity into a
        // plausible edge position.
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
            return false;
        FixedVertex& fixed = fan[k];
        fixed.x = ToFixed(std::clamp(vertex.x, planes.left, planes.right));
        fixed.y = ToFixed(std::clamp(vertex.y, planes.top, planes.bottom));
        // Scaling by the image size gives texel units: u = 0.5 on a width of 64 becomes 32.0,
        // stored as 2097152. Only a set flag guarantees that the texture pointer is not null.
        if (flags.textured) {
            fixed.u = ToFixed(static_cast<float>(texture->width) * vertex.u);
            fixed.v = ToFixed(static_cast<float>(texture->height) * vertex.v);
        }
        if (flags.vertexColored) {
            const std::uint32_t c = vertex.color;
            fixed.a = static_cast<std::int32_t>(((c >> 24) & 0xFF) << 16);
            fixed.r = static_cast<std::int32_t>(((c >> 16) & 0xFF) << 16);
            fixed.g = static_cast<std::int32_t>(((c >> 8) & 0xFF) << 16);
            fixed.b = static_cast<std::int32_t>((c & 0xFF) << 16);
        }
    }
    return true;
}

RasterTexture MakeRasterTexture(const RasterSource& source)
{
    RasterTexture texture;
    if (source.bits == nullptr || source.width <= 0 || source.height <= 0)
        return texture; // no texels: every fetch reads 0
    // Multiplied in 64 bits and capped, since 65536 by 65536 texels would wrap to a count of 0 in
    // 32 bits.
    const std::int64_t count = std::int64_t{source.width} * source.height;
    texture.bits = source.bits;
    texture.width = static_cast<std::uint32_t>(source.width);
    texture.texelCount = static_cast<std::uint32_t>(std::min<std::int64_t>(count, 0xFFFFFFFF));
    return texture;
}

} // namespace

void RasterizeStrip(const RasterVertex* vertices, int vertexCount, const RasterSource* texture, const TintColor& color,
                    const RasterRect& clipRect, const RasterTarget& target, bool filtered, bool vertexColored)
{
    const int pixelBytes = PixelFormatBytes(target.pixelFormat);
    // The row size is compared in 64 bits so that it cannot overflow; a negative pitch fails the
    // same test.
    if (vertices == nullptr || vertexCount < 3 || pixelBytes == 0 || target.bits == nullptr || target.width <= 0 ||
        target.height <= 0 || std::int64_t{target.pitch} < std::int64_t{target.width} * pixelBytes ||
        reinterpret_cast<std::uintptr_t>(target.bits) % static_cast<std::uintptr_t>(pixelBytes) != 0)
        return;

    // The planes sit on the last column and row, which stay undrawn.
    const std::int64_t left = std::max<std::int64_t>(clipRect.x, 0);
    const std::int64_t top = std::max<std::int64_t>(clipRect.y, 0);
    // Summed in 64 bits because x + width may exceed an int. With x = 10, width = 20 and a
    // 640-pixel target, right is 29; spans end before their right edge, so column 28 is the last
    // one drawn.
    const std::int64_t right =
        std::min({std::int64_t{clipRect.x} + clipRect.width, std::int64_t{target.width}, kMaxExtent}) - 1;
    const std::int64_t bottom =
        std::min({std::int64_t{clipRect.y} + clipRect.height, std::int64_t{target.height}, kMaxExtent}) - 1;
    // An empty clip rectangle, or one wholly outside the target, ends here.
    if (right < left || bottom < top)
        return;
    const ClipPlanes planes{static_cast<float>(left), static_cast<float>(right), static_cast<float>(top),
                            static_cast<float>(bottom)};

    StripFlags flags{};
    flags.textured = texture != nullptr;
    // Filtering forces blending even for an opaque image, because FilterTexel returns
    // premultiplied colour with alpha of at most 254.
    flags.blended = flags.textured && (texture->hasSemiTransparentPixels || texture->hasTransparentPixels || filtered);
    flags.vertexColored = vertexColored;
    flags.tinted = color.alpha != 255 || color.red != 255 || color.green != 255 || color.blue != 255;
    flags.filtered = filtered;

    const TintColor tint{ClampChannel(color.alpha), ClampChannel(color.red), ClampChannel(color.green),
                         ClampChannel(color.blue)};
    const RasterTexture rasterTexture = flags.textured ? MakeRasterTexture(*texture) : RasterTexture{};

    // Five vertices give triangles 0, 1 and 2; triangle 1 takes vertices 1, 3, 2.
    for (int i = 0; i + 3 <= vertexCount; ++i) {
        // Every second triangle swaps its last two vertices to keep the turning sense.
        const bool odd = (i & 1) != 0;
        const RasterVertex* const triangle[3] = {&vertices[i], &vertices[i + (odd ? 2 : 1)],
                                                 &vertices[i + (odd ? 1 : 2)]};
        // Only the triangles that use the bad vertex are dropped; the rest of the strip is still
        // drawn.
        if (!IsFinite(*triangle[0], flags.textured) || !IsFinite(*triangle[1], flags.textured) ||
            !IsFinite(*triangle[2], flags.textured))
            continue;

        const RasterVertex* polygon[kClipListSize];
        const int count = ClipTriangleToRect(polygon, triangle, planes.left, planes.right, planes.top, planes.bottom);
        FixedVertex fan[kClipListSize];
        // Fewer than three corners leave no area to fill.
        if (count < 3 || !ConvertPolygon(polygon, count, planes, flags, texture, fan))
            continue;

        // The clipped polygon is convex, so a fan from corner 0 covers it: five corners give
        // (0,1,2), (0,2,3) and (0,3,4). The corners are copied because a filler reads three
        // consecutive vertices.
        for (int j = 1; j + 1 < count; ++j) {
            const FixedVertex fanTriangle[3] = {fan[0], fan[j], fan[j + 1]};
            PickTriangleFiller(flags.textured, flags.blended, flags.vertexColored, flags.tinted, fanTriangle,
                               target.bits, target.pitch, rasterTexture, tint, target.pixelFormat, flags.filtered);
        }
    }
}

} // namespace Vorn
