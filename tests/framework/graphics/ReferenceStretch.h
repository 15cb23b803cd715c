/*
 * Scales a source rectangle onto a clipped destination, either by nearest sample or by two
 * weighted passes. The smooth path first turns each source row into a row of weighted channel
 * sums, then gathers those rows into destination rows and blends them over dest. Both passes get
 * their weights from the same tap builder and number their outputs from 1, so the blend reads one
 * entry further along and down. The pass scales, 257 and 256, multiply up so that a finished sum
 * holds its 8-bit value from bit 16 upwards.
 */
#pragma once

// MemoryImage::StretchBlt as first built, pixel by pixel: the reference of
// the differential tests of its fast paths.

#include "ReferenceBlits.h"

#include "framework/graphics/TruncToInt.h"

#include <cmath>

namespace reference {

struct StretchSums
{
    uint32_t blue = 0, green = 0, red = 0, alpha = 0;
};

// One source pixel's share of one output; an output is the sum of the taps that name it.
struct StretchTap
{
    // Counted from the first pixel of the source window, not of the image.
    int in;
    int out;
    uint32_t weight;
};

inline std::vector<StretchTap> StretchPassTaps(double start, double size, int window, int count, int outSize,
                                               int outEntries, uint32_t unit, bool down)
{
    using Vorn::TruncToInt;
    std::vector<StretchTap> taps;
    const auto add = [&](int in, int out, double weight) {
        // Outputs outside the row are dropped, while inputs outside the window repeat its edge
        // pixel.
        if (out >= 0 && out < outEntries)
            taps.push_back({std::clamp(in, 0, count - 1), out, static_cast<uint32_t>(TruncToInt(weight))});
    };
    if (outSize <= size)
    {
        const double f = outSize / size;
        for (int i = 0; i < count; ++i)
        {
            // Source pixel i covers p to p + f on the output axis. Shrinking 4 pixels to 2 from
            // start 0 gives f = 0.5, so pixels 0 and 1 begin at 1 and 1.5 and both feed output 1.
            // Coverage ahead of the first output lands in entry 0, which the blend never reads.
            const double p = f * i + (window - start) * f + 1;
            const int lo = TruncToInt(p);
            const int hi = TruncToInt(p + f);
            if (lo == hi)
                add(i, lo, std::trunc(f * unit));
            else
            {
                // The pixel straddles an output boundary, so its coverage is split there.
                // Truncated shares can add up to less than unit: 3 pixels into 1 at unit 256 give
                // 3 * 85 = 255.
                add(i, lo, std::trunc((hi - p) * unit));
                add(i, lo + 1, std::trunc((p + f - hi) * unit));
            }
        }
        return taps;
    }
    // Spreads the outputs from the first source sample to the last: 2 pixels onto 3 step by 0.5. A
    // single output would divide by zero, hence its own case.
    const double step = outSize == 1 ? size / outSize : (size - 1) / (outSize - 1);
    const int lastOut = down ? outSize : outSize + 2;
    for (int i = 1; i <= lastOut; ++i)
    {
        const double k = (i - 1) * step + (down ? start - std::floor(start) : start);
        // Across, k still includes the window offset and loses it here; down, k already starts
        // from the fraction alone.
        const int first = TruncToInt(k) - (down ? 0 : window);
        // The second tap takes unit - g, so unlike the shrinking case each pair adds up to exactly
        // unit.
        const double g = std::trunc((1 - (k - std::floor(k))) * unit);
        add(first, i, g);
        add(std::min(first + 1, count - 1), i, unit - g);
    }
    return taps;
}

// An untinted stretch of `src` (plain pixels) onto `dest`; `fast` takes the
// nearest sample.
inline void StretchBlt(std::vector<uint32_t>& dest, int destWidth, int destHeight, const std::vector<uint32_t>& src,
                       int srcWidth, int srcHeight, const Vorn::Rect& destRect, const Vorn::Rect& srcRect,
                       const Vorn::Rect& clip, bool fast)
{
    using Vorn::TruncToInt;
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return;
    const Vorn::Rect cd = destRect.Intersection(clip).Intersection(Vorn::Rect(0, 0, destWidth, destHeight));
    const double sx = static_cast<double>(srcRect.mWidth) / destRect.mWidth;
    const double sy = static_cast<double>(srcRect.mHeight) / destRect.mHeight;
    // Moves the source origin by what the clip cut off. With 20 source pixels on 10, sx is 2;
    // losing 3 on the left gives an offset of 6 and a width of 20 - 3 * 2 = 14.
    const double clippedX = srcRect.mX + (static_cast<double>(cd.mX) - destRect.mX) * sx;
    const double clippedY = srcRect.mY + (static_cast<double>(cd.mY) - destRect.mY) * sy;
    const double clippedW = srcRect.mWidth + (static_cast<double>(cd.mWidth) - destRect.mWidth) * sx;
    const double clippedH = srcRect.mHeight + (static_cast<double>(cd.mHeight) - destRect.mHeight) * sy;
    if (!(clippedW > 0 && clippedH > 0))
        return;
    const size_t pitch = static_cast<size_t>(destWidth);
    if (fast)
    {
        const double stepU = clippedW / cd.mWidth;
        const double stepV = clippedH / cd.mHeight;
        double v = clippedY;
        for (int i = 0; i < cd.mHeight; ++i, v += stepV)
        {
            const int sourceY = std::clamp(TruncToInt(v), 0, srcHeight - 1);
            double u = clippedX;
            for (int j = 0; j < cd.mWidth; ++j, u += stepU)
            {
                const uint32_t s = src[static_cast<size_t>(sourceY) * static_cast<size_t>(srcWidth) +
                                       static_cast<size_t>(std::clamp(TruncToInt(u), 0, srcWidth - 1))];
                uint32_t& d = dest[static_cast<size_t>(cd.mY + i) * pitch + static_cast<size_t>(cd.mX + j)];
                if ((s >> 24) != 0)
                    d = Image(d, s, s >> 24);
            }
        }
        return;
    }
    const int left = std::max(0, TruncToInt(std::floor(clippedX)));
    const int top = std::max(0, TruncToInt(std::floor(clippedY)));
    // Counts every source pixel the span touches: from 1.5 with width 2, ceil(0.5 + 2) = 3, pixels
    // 1 to 3.
    const int columns = std::min(TruncToInt(std::ceil(clippedX - std::floor(clippedX) + clippedW)), srcWidth - left);
    const int rows = std::min(TruncToInt(std::ceil(clippedY - std::floor(clippedY) + clippedH)), srcHeight - top);
    if (columns < 1 || rows < 1)
        return;
    // Room for entry 0 and for the two outputs past the width that an enlarging across pass
    // writes.
    const int entries = cd.mWidth + 4;
    std::vector<StretchSums> across(static_cast<size_t>(rows) * static_cast<size_t>(entries));
    for (int r = 0; r < rows; ++r)
        for (const StretchTap& tap : StretchPassTaps(clippedX, clippedW, left, columns, cd.mWidth, entries, 257, false))
        {
            const uint32_t p = src[static_cast<size_t>(top + r) * static_cast<size_t>(srcWidth) +
                                   static_cast<size_t>(left + tap.in)];
            StretchSums& out = across[static_cast<size_t>(r) * static_cast<size_t>(entries) + static_cast<size_t>(tap.out)];
            out.blue += Blue(p) * tap.weight;
            out.green += Green(p) * tap.weight;
            out.red += Red(p) * tap.weight;
            out.alpha += (p >> 24) * tap.weight;
        }
    std::vector<StretchSums> down(static_cast<size_t>(cd.mHeight + 4) * static_cast<size_t>(entries));
    for (const StretchTap& tap : StretchPassTaps(clippedY, clippedH, top, rows, cd.mHeight, cd.mHeight + 4, 256, true))
        for (int e = 0; e < entries; ++e)
        {
            const StretchSums& in = across[static_cast<size_t>(tap.in) * static_cast<size_t>(entries) + static_cast<size_t>(e)];
            StretchSums& out = down[static_cast<size_t>(tap.out) * static_cast<size_t>(entries) + static_cast<size_t>(e)];
            out.blue += in.blue * tap.weight;
            out.green += in.green * tap.weight;
            out.red += in.red * tap.weight;
            out.alpha += in.alpha * tap.weight;
        }
    for (int i = 0; i < cd.mHeight; ++i)
        for (int j = 0; j < cd.mWidth; ++j)
        {
            const StretchSums& s = down[static_cast<size_t>(i + 1) * static_cast<size_t>(entries) + static_cast<size_t>(j + 1)];
            // Below 0x10000 the alpha q would be 0, so the destination stays untouched.
            if (s.alpha <= 0xFFFF)
                continue;
            const uint32_t q = s.alpha >> 16;
            uint32_t& d = dest[static_cast<size_t>(cd.mY + i) * pitch + static_cast<size_t>(cd.mX + j)];
            const uint32_t da = d >> 24;
            // Both terms are truncated separately, so opaque white (q = 255) over white gives 0 +
            // 254, not 255.
            const auto mix = [&](uint32_t sum, uint32_t channel) { return ((channel * (256 - q)) >> 8) + (((sum >> 16) * q) >> 8); };
            d = Pack(da + (255 - da) * q / 255, mix(s.red, Red(d)), mix(s.green, Green(d)), mix(s.blue, Blue(d)));
        }
}

} // namespace reference
