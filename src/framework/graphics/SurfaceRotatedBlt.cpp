/*
 * Draws a rotated rectangle of an image by walking the destination and mapping its pixels back
 * into the source. DestinationBox turns the rectangle's corners forward to find the area it
 * covers; Draw applies the inverse turn, so both need the same angle and centre. For each row,
 * Narrow cuts the column range along both source axes, Filter mixes four neighbouring source
 * pixels into a Sample, and a rule chosen once per call blends it into the surface. The rules
 * differ by draw mode, tint and pixel format.
 */
#include "framework/graphics/SurfaceRotatedBlt.h"

#include "framework/graphics/ArgbPixelReader.h"
#include "framework/graphics/ClampTables.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SurfacePixelMath.h"
#include "framework/graphics/TruncToInt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Vorn {

namespace {

using Math = SurfacePixelMath;

// The four-tap sample of one destination pixel: the taps' alpha-weighted
// coverages summed (at most 255) and the coverage-weighted channel sums.
struct Sample
{
    uint32_t mCoverage = 0;
    uint32_t mBlue = 0;
    uint32_t mGreen = 0;
    uint32_t mRed = 0;
    // Red and blue summed in one word: the blue sum is at most 255 * 255 = 65025, below 65536, so
    // it never carries into red.
    uint32_t mRedBlue = 0;
};

// `tintAlpha` scales each coverage by (coverage × alpha) >> 8; 256 leaves it.
Sample Filter(const uint32_t (&taps)[4], uint32_t fx, uint32_t fy, uint32_t tintAlpha)
{
    // fx and fy must lie in 1..65535: with both at 0 the first product would be 65536 * 65536 and
    // wrap to 0 in 32 bits.
    const uint32_t weights[4] = {((65536 - fx) * (65536 - fy)) >> 16, ((65536 - fy) * fx) >> 16,
                                 ((65536 - fx) * fy) >> 16, (fx * fy) >> 16};
    Sample s;
    for (int k = 0; k < 4; ++k)
    {
        // The shifts round down, so an opaque tap hit dead on, with fx = fy = 1, gets weight 65534
        // and coverage 254, not 255.
        uint32_t a = ((taps[k] >> 24) * weights[k]) >> 16;
        if (tintAlpha != 256)
            a = (a * tintAlpha) >> 8;
        s.mCoverage += a;
        s.mBlue += (taps[k] & 0xFF) * a;
        s.mGreen += (taps[k] & 0xFF00) * a;
        s.mRed += (taps[k] & 0xFF0000) * a;
        s.mRedBlue += (taps[k] & 0xFF00FF) * a;
    }
    return s;
}

// The filtered colour as 0x00RRGGBB.
uint32_t FilteredRGB(const Sample& s)
{
    return ((s.mRedBlue & 0xFF00FF00) | (s.mGreen & 0x00FF0000)) >> 8;
}

// Blends the three channels at once in the spread layout, with green moved to bits 21 to 26. The
// weight is cut to 0..32 so that the products fit in the gaps between channels: coverage 128 gives
// 16, and 16 / 32 keeps half of the destination.
uint32_t Rule565(uint32_t d, const Sample& s)
{
    const uint32_t rgb = FilteredRGB(s);
    const uint32_t source = ((rgb & 0xFC00) << 11) + ((rgb >> 8) & 0xF800) + ((rgb >> 3) & 0x1F);
    const uint32_t keep = (256 - s.mCoverage) >> 3;
    return Math::Fold((((Math::Spread(d, Math::kPacked565) * keep) >> 5) & Math::kPacked565) + source);
}

uint32_t Rule555(uint32_t d, const Sample& s)
{
    const uint32_t rgb = FilteredRGB(s);
    const uint32_t source = ((rgb & 0xF800) << 10) + ((rgb >> 9) & 0x7C00) + ((rgb >> 3) & 0x1F);
    const uint32_t keep = (256 - s.mCoverage) >> 3;
    return Math::Fold((((Math::Spread(d, Math::kPacked555) * keep) >> 5) & Math::kPacked555) + source);
}

uint32_t Rule888(uint32_t d, const Sample& s)
{
    const uint32_t keep = 256 - s.mCoverage;
    return ((((d & 0xFF00FF) * keep + (s.mRedBlue & 0xFF00FF00)) >> 8) & 0xFF00FF) |
           ((((d & 0xFF00) * keep + (s.mGreen & 0xFF0000)) >> 8) & 0xFF00);
}

// Narrows the candidate columns [first, last] of a row along one source
// axis of `size` pixels so that both taps stay inside; false when the row
// misses the source. `position` is the 16.16 coordinate at column 0, `step`
// its change per column; stepping backwards keeps `lowMargin` from 0.
bool Narrow(int64_t position, int64_t step, int64_t size, int64_t lowMargin, int64_t& first, int64_t& last)
{
    // A step of 0 leaves the coordinate the same for the whole row, so the last branch needs only
    // a range test and does not divide.
    if (step <= -1)
    {
        if (position < 0)
            return false;
        // The division cuts towards zero and can stop almost one step early. A step is at most
        // 65536 here, so this bound sits one pixel further inside than the upper bound used when
        // stepping forwards.
        first = std::max(first, ((size << 16) - 0x27FFF - position) / step);
        last = std::min(last, (lowMargin - position) / step);
    }
    else if (step >= 1)
    {
        if ((position >> 16) >= size - 1)
            return false;
        // With 8 source pixels, a step of 65536 and position 0, first becomes 1 and last becomes
        // (524288 - 98303) / 65536 = 6, whose second tap is pixel 7.
        first = std::max(first, (0x10000 - position) / step);
        last = std::min(last, ((size << 16) - 0x17FFF - position) / step);
    }
    else if (position < 0 || position >= (size - 1) << 16)
        return false;
    return true;
}

// Both taps of a 16.16 coordinate lie inside `size` pixels.
bool TapsInside(int64_t position, int64_t size)
{
    // The second tap is the next pixel, so the whole part may be size - 2 at most. Positions
    // change evenly along a row, so passing at both ends covers the columns between.
    return position >= 0 && (position >> 16) <= size - 2;
}

bool InsideImage(const Rect& rect, const Image& image)
{
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth >= 1 && rect.mHeight >= 1 &&
           static_cast<int64_t>(rect.mX) + rect.mWidth <= image.mWidth &&
           static_cast<int64_t>(rect.mY) + rect.mHeight <= image.mHeight;
}

} // namespace

RectD SurfaceRotatedBlt::DestinationBox(float x, float y, const Rect& srcRect, const Rect& clip, int destWidth,
                                        int destHeight, double angle, float centerX, float centerY)
{
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    const double corners[4][2] = {{0, 0},
                                  {double(srcRect.mWidth), 0},
                                  {double(srcRect.mWidth), double(srcRect.mHeight)},
                                  {0, double(srcRect.mHeight)}};
    float minX = 10000000.0f, minY = 10000000.0f, maxX = -10000000.0f, maxY = -10000000.0f;
    for (const auto& corner : corners)
    {
        // A positive angle turns a point right of the centre towards smaller y: a 10 by 4
        // rectangle given a quarter turn around its corner at 0, 0 covers x 0 to 4 and y -10 to 0.
        const auto cornerX = static_cast<float>(centerX + (corner[0] - centerX) * cosA +
                                                (corner[1] - centerY) * sinA + x);
        const auto cornerY = static_cast<float>(centerY + (corner[1] - centerY) * cosA -
                                                (corner[0] - centerX) * sinA + y);
        minX = std::min(minX, cornerX);
        maxX = std::max(maxX, cornerX);
        minY = std::min(minY, cornerY);
        maxY = std::max(maxY, cornerY);
    }
    const Rect limit = clip.Intersection(Rect(0, 0, destWidth, destHeight));
    return RectD(minX, minY, double(maxX) - minX, double(maxY) - minY)
        .Intersection(RectD(limit.mX, limit.mY, limit.mWidth, limit.mHeight));
}

void SurfaceRotatedBlt::Draw(const LockedSurface& surface, const ClampTables& clamps, MemoryImage& source,
                             const RectD& drawBox, float x, float y, const Rect& srcRect, const Color& color,
                             int mode, double angle, float centerX, float centerY)
{
    // Pixels are written without a bounds check further down, so the box is cut to the surface
    // here whatever the caller passed.
    const RectD box = drawBox.Intersection(RectD(0, 0, surface.mWidth, surface.mHeight));
    if (!surface.Drawable() || !(box.mWidth > 0 && box.mHeight > 0) || !InsideImage(srcRect, source))
        return;
    const ArgbPixelReader pixels(source);
    if (!pixels.HasPixels())
        return;
    const size_t stride = static_cast<size_t>(source.mWidth);
    const size_t origin = static_cast<size_t>(srcRect.mY) * stride + static_cast<size_t>(srcRect.mX);
    const int64_t width = srcRect.mWidth, height = srcRect.mHeight;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    const int64_t stepU = TruncToInt(cosA * 65536), stepV = TruncToInt(sinA * 65536);
    const int boxX = TruncToInt(box.mX), boxY = TruncToInt(box.mY);

    const bool white = color == Color::White;
    const uint32_t tintAlpha = Math::Channel8(color.mAlpha);
    const std::array<uint32_t, 3> tint = Math::Channels8(color);
    const auto& c = surface.mChannels;
    const uint32_t packed = surface.PackedMask();
    const bool rgb = surface.RGBOrder();

    // Calls rule(destination pixel, sample) for every pixel of the narrowed
    // rows; the rule gives the new pixel.
    const auto rasterise = [&](auto pixelType, uint32_t sampleAlpha, auto rule) {
        using Pixel = decltype(pixelType);
        // The height can be fractional: 3.3 gives four rows. Rows count from the cut-down boxY, so
        // the last one still starts within the box.
        for (int i = 0; i < box.mHeight; ++i)
        {
            const float dx = static_cast<float>(boxX) - centerX - x;
            const float dy = static_cast<float>(boxY + i) - centerY - y;
            // Each row starts from the inverse rotation itself instead of adding to the row above,
            // so rounding of the steps does not build up down the box.
            const int64_t uRow = TruncToInt((dx * cosA - dy * sinA + centerX) * 65536);
            const int64_t vRow = TruncToInt((dy * cosA + dx * sinA + centerY) * 65536);
            int64_t first = 0, last = TruncToInt(box.mWidth - 1);
            if (!Narrow(uRow, stepU, width, 0x7FFF, first, last) || !Narrow(vRow, stepV, height, 0, first, last) ||
                first > last)
                continue;
            int64_t u = uRow + first * stepU, v = vRow + first * stepV;
            // The narrowing keeps every tap inside; a row that would not is skipped.
            if (!TapsInside(u, width) || !TapsInside(v, height) || !TapsInside(uRow + last * stepU, width) ||
                !TapsInside(vRow + last * stepV, height))
                continue;
            Pixel* row = surface.PixelAt<Pixel>(boxX, boxY + i);
            for (int64_t column = first; column <= last; ++column, u += stepU, v += stepV)
            {
                const size_t at = origin + static_cast<size_t>(v >> 16) * stride + static_cast<size_t>(u >> 16);
                const uint32_t taps[4] = {pixels[at], pixels[at + 1], pixels[at + stride], pixels[at + stride + 1]};
                // Clearing the lowest bit and adding 1 keeps the fraction odd, from 1 to 65535, as
                // the products in Filter require.
                const uint32_t fx = (static_cast<uint32_t>(u) & 0xFFFE) + 1;
                const uint32_t fy = (static_cast<uint32_t>(v) & 0xFFFE) + 1;
                row[column] = static_cast<Pixel>(rule(row[column], Filter(taps, fx, fy, sampleAlpha)));
            }
        }
    };
    const auto draw = [&](uint32_t sampleAlpha, auto rule) {
        if (surface.Is16Bit())
            rasterise(uint16_t{}, sampleAlpha, rule);
        else
            rasterise(uint32_t{}, sampleAlpha, rule);
    };

    if (mode != DRAWMODE_NORMAL)
    {
        std::array<uint32_t, 3> scale{};
        for (int i = 0; i < 3; ++i)
            scale[i] = tint[i] * tintAlpha / 255;
        draw(256, [&](uint32_t d, const Sample& s) {
            // Red is shifted before it is multiplied because its sum can already fill 32 bits;
            // green and blue have room for the product, at most 0xFE0100 * 255 for green, and keep
            // more precision.
            const uint32_t add[3] = {((s.mRed >> (32 - c[0].mBits)) * scale[0]) >> 8,
                                     (s.mGreen * scale[1]) >> (32 - c[1].mBits),
                                     (s.mBlue * scale[2]) >> (24 - c[2].mBits)};
            uint32_t result = 0;
            for (int i = 0; i < 3; ++i)
                result |= clamps.Clamp(i, ((d & c[i].mMask) >> c[i].mShift) + add[i]) << c[i].mShift;
            return result;
        });
        return;
    }
    // Destination kept by 256 - coverage, plus the given source parts.
    const auto channels = [&](uint32_t d, const Sample& s, const uint32_t (&source)[3]) {
        const uint32_t keep = 256 - s.mCoverage;
        uint32_t result = 0;
        for (int i = 0; i < 3; ++i)
            result |= ((((d & c[i].mMask) * keep) >> 8) & c[i].mMask) + (source[i] << c[i].mShift);
        return result;
    };
    if (!white)
    {
        draw(tintAlpha, [&](uint32_t d, const Sample& s) {
            // Adding 1 to the tint makes 255 an exact factor of 256 / 256. Dropping 8 bits first
            // leaves red room for that product.
            const uint32_t source[3] = {((s.mRed >> 8) * (tint[0] + 1)) >> (32 - c[0].mBits),
                                        ((s.mGreen >> 8) * (tint[1] + 1)) >> (24 - c[1].mBits),
                                        ((s.mBlue >> 8) * (tint[2] + 1)) >> (16 - c[2].mBits)};
            return channels(d, s, source);
        });
        return;
    }
    // The three fixed rules have their channel positions built in, so they run only on a matching
    // layout; the last one reads masks and shifts from the surface.
    if (rgb && packed == Math::kPacked565)
        draw(256, Rule565);
    else if (rgb && packed == Math::kPacked555)
        draw(256, Rule555);
    else if (rgb && !surface.Is16Bit())
        draw(256, Rule888);
    else
        draw(256, [&](uint32_t d, const Sample& s) {
            const uint32_t source[3] = {s.mRed >> (32 - c[0].mBits), s.mGreen >> (24 - c[1].mBits),
                                        s.mBlue >> (16 - c[2].mBits)};
            return channels(d, s, source);
        });
}

} // namespace Vorn
