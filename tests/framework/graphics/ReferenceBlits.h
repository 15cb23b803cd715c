/*
 * Computes expected blit results one pixel at a time. MemoryBlt walks the visible pixels through
 * ForEachBlitPixel and picks a formula by mode, tint and destination alpha; RotatedNormal does the
 * same job for one rotated pixel from four taps. Both work on packed 32-bit pixels with alpha on
 * top, in integers that truncate at fixed points, so merging or reordering shifts changes results.
 * Random supplies repeatable pixels and tints.
 */
#pragma once

// The blit rules written plainly, pixel by pixel and division by division,
// as the blits were first built: the differential tests hold every fast path
// to them bit for bit.

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Rect.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace reference {

inline uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t p) { return p & 0xFF; }

inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// Moves the destination alpha towards 255 by the share a: 128 with a = 128 gives 128 + 127 * 128 /
// 255 = 191.
inline uint32_t NewAlpha(uint32_t d, uint32_t a)
{
    const uint32_t da = d >> 24;
    return da + (255 - da) * a / 255;
}

// Weights are in 256ths. Blue truncates its two products separately, so it can end one lower than
// red: 255 over 255 at w = 128 gives red 255 but blue 127 + 127 = 254.
inline uint32_t Mix(uint32_t d, uint32_t s, uint32_t w, uint32_t alpha)
{
    const uint32_t r = (Red(d) * (256 - w) + Red(s) * w) >> 8;
    const uint32_t g = (Green(d) * (256 - w) + Green(s) * w) >> 8;
    const uint32_t b = ((Blue(d) * (256 - w)) >> 8) + ((Blue(s) * w) >> 8);
    return Pack(alpha, r, g, b);
}

// The caller must skip a = 0, since over a destination of alpha 0 it would make na zero and the
// division fail.
inline uint32_t Image(uint32_t d, uint32_t s, uint32_t a)
{
    const uint32_t na = NewAlpha(d, a);
    return Mix(d, s, a * 255 / na, na);
}

// Differs from Image in blue, which is summed before the shift like the other channels.
inline uint32_t Fill(uint32_t d, uint32_t s, uint32_t a)
{
    const uint32_t na = NewAlpha(d, a);
    const uint32_t w = a * 255 / na;
    return Pack(na, (Red(d) * (256 - w) + Red(s) * w) >> 8, (Green(d) * (256 - w) + Green(s) * w) >> 8,
                (Blue(d) * (256 - w) + Blue(s) * w) >> 8);
}

inline uint32_t Add(uint32_t d, int r, int g, int b)
{
    const auto sat = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return Pack(d >> 24, sat(static_cast<int>(Red(d)) + r), sat(static_cast<int>(Green(d)) + g),
                sat(static_cast<int>(Blue(d)) + b));
}

// Calls pixel(source x, source y, destination x, destination y) for each
// pixel of `srcRect` that lies in both images; `mirror` turns the columns.
inline void ForEachBlitPixel(int destWidth, int destHeight, int srcWidth, int srcHeight, int x, int y,
                             const Vorn::Rect& srcRect, bool mirror, const std::function<void(int, int, int, int)>& pixel)
{
    for (int sy = srcRect.mY; sy < srcRect.mY + srcRect.mHeight; ++sy)
        for (int sx = srcRect.mX; sx < srcRect.mX + srcRect.mWidth; ++sx)
        {
            // Mirroring a width of 4 sends column 0 to x + 3 and column 3 to x.
            const int column = sx - srcRect.mX;
            const int dx = x + (mirror ? srcRect.mWidth - 1 - column : column);
            const int dy = y + sy - srcRect.mY;
            if (sx >= 0 && sy >= 0 && sx < srcWidth && sy < srcHeight && dx >= 0 && dy >= 0 && dx < destWidth &&
                dy < destHeight)
                pixel(sx, sy, dx, dy);
        }
}

// MemoryImage::Blt. `translucentDest`: the destination has pixels of alpha
// below 255; `srcHasAlpha`: the source has alphas strictly between 0 and 255.
inline void MemoryBlt(std::vector<uint32_t>& dest, int destWidth, int destHeight, bool translucentDest,
                      const std::vector<uint32_t>& src, int srcWidth, int srcHeight, bool srcHasAlpha, int x, int y,
                      const Vorn::Rect& srcRect, const Vorn::Color& tint, int mode)
{
    const bool white = tint == Vorn::Color::White;
    const uint32_t tintAlpha = static_cast<uint32_t>(std::clamp(tint.mAlpha, 0, 255));
    const uint32_t tr = static_cast<uint32_t>(tint.mRed), tg = static_cast<uint32_t>(tint.mGreen),
                   tb = static_cast<uint32_t>(tint.mBlue);
    // Tint alpha and channel combined into one weight: alpha 128 with channel 255 gives 128. The
    // wide type keeps the product from overflowing before the clamp.
    const auto weight = [&](int channel) {
        return static_cast<int>(std::clamp(static_cast<long long>(tint.mAlpha) * channel / 255, 0LL, 255LL));
    };
    const int kr = weight(tint.mRed), kg = weight(tint.mGreen), kb = weight(tint.mBlue);
    ForEachBlitPixel(destWidth, destHeight, srcWidth, srcHeight, x, y, srcRect, false, [&](int sx, int sy, int dx, int dy) {
        const uint32_t p = src[static_cast<size_t>(sy * srcWidth + sx)];
        uint32_t& d = dest[static_cast<size_t>(dy * destWidth + dx)];
        const uint32_t a = p >> 24;
        const int sr = static_cast<int>(Red(p)), sg = static_cast<int>(Green(p)), sb = static_cast<int>(Blue(p));
        if (mode == Vorn::DRAWMODE_ADDITIVE)
        {
            // The value 256 makes the later shift by 8 exact, so 64 stays 64, whereas alpha 255
            // would give 63. It applies to each pixel of a source without in-between alphas, even
            // one of alpha 0.
            const int ai = srcHasAlpha ? static_cast<int>(a) : 256;
            if (white)
                d = Add(d, sr * ai >> 8, sg * ai >> 8, sb * ai >> 8);
            else if (srcHasAlpha)
                d = Add(d, (sr * kr * ai) >> 16, (ai * sg * kg) / 65536, (ai * ((sb * kb) >> 8)) >> 8);
            else
                d = Add(d, (sr * kr) >> 8, (sg * kg) >> 8, (sb * kb) >> 8);
            return;
        }
        if (white && !translucentDest)
        {
            // A plain copy keeps 255 as 255; Mix at weight 255 over black would give 254.
            if (a == 255)
                d = p;
            else if (a != 0)
                d = Mix(d, p, a, 255);
            return;
        }
        if (white)
        {
            if (a != 0)
                d = Image(d, p, a);
            return;
        }
        // Leaving at zero also keeps na at least 1 for the division below.
        const uint32_t l = tintAlpha * a / 255;
        if (l == 0)
            return;
        const uint32_t na = NewAlpha(d, l);
        const uint32_t w = l * 255 / na;
        if (tr == tg && tg == tb)
        {
            // Red and blue share one 32-bit product. The inner mask removes bits of red that the
            // shift drops into the gap above blue, before they are multiplied by the weight.
            const uint32_t rb = ((((d & 0xFF00FF) * (256 - w)) >> 8) + ((w * (((tr * (p & 0xFF00FF)) >> 8) & 0xFF00FF)) >> 8)) &
                                0xFF00FF;
            const uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((p & 0xFF00) * tr * w) >> 16)) & 0xFF00;
            d = na << 24 | rb | g;
            return;
        }
        const uint32_t b = ((((d & 0xFF) * (256 - w)) >> 8) + (((p & 0xFF) * w * tb) >> 16)) & 0xFF;
        const uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((p & 0xFF00) * w * tg) >> 16)) & 0xFF00;
        // Red is shifted after the weight and again after the tint, since 0xFF0000 * 255 * 255
        // would not fit in 32 bits. Green and blue fit and shift once.
        const uint32_t r = ((((d & 0xFF0000) * (256 - w)) >> 8) + (((((p & 0xFF0000) * w) >> 8) * tr) >> 8)) & 0xFF0000;
        d = na << 24 | r | g | b;
    });
}

// One pixel of the untinted rotated blit in normal mode: the four taps from
// the 16.16 position (u, v) of the source at `origin`, weighed by their
// alphas, over d.
inline uint32_t RotatedNormal(const uint32_t* origin, size_t pitch, int64_t u, int64_t v, uint32_t d)
{
    // The taps reach one column right and one row down, so the position must stay short of the
    // last column and row.
    const size_t at = static_cast<size_t>(v >> 16) * pitch + static_cast<size_t>(u >> 16);
    const uint32_t taps[4] = {origin[at], origin[at + 1], origin[at + pitch], origin[at + pitch + 1]};
    // Forcing the lowest bit keeps the fraction within 1..65535. With 0, the product 65536 * 65536
    // would wrap to 0 in 32 bits and the main tap would vanish.
    const uint32_t fx = (static_cast<uint32_t>(u) & 0xFFFE) | 1;
    const uint32_t fy = (static_cast<uint32_t>(v) & 0xFFFE) | 1;
    // At a whole position the first tap gets 65535 * 65535 / 65536 = 65534, and with alpha 255
    // that is 65534 * 255 >> 16 = 254; the others get 0.
    const uint32_t weights[4] = {
        ((((65536 - fx) * (65536 - fy)) / 65536) * (taps[0] >> 24)) >> 16,
        ((taps[1] >> 24) * (((65536 - fy) * fx) >> 16)) >> 16,
        ((taps[2] >> 24) * (((65536 - fx) * fy) >> 16)) >> 16,
        (((fy * fx) / 65536) * (taps[3] >> 24)) >> 16,
    };
    uint32_t total = 0, red = 0, green = 0, blue = 0;
    for (int k = 0; k < 4; ++k)
    {
        total += weights[k];
        red += Red(taps[k]) * weights[k];
        green += Green(taps[k]) * weights[k];
        blue += Blue(taps[k]) * weights[k];
    }
    if (total == 0)
        return d;
    // Nearly full coverage ignores the destination and does not rescale, so white at weight 254
    // becomes 253.
    if (total >= 251)
        return Pack(255, red >> 8, green >> 8, blue >> 8);
    const uint32_t k = 256 - total;
    const uint32_t da = d >> 24;
    // As total is at least 1 here, k is at most 255 and na at least 1, even over alpha 0, so the
    // division in mix is defined.
    const uint32_t na = 256 - k * (256 - da) / 256;
    const auto mix = [&](uint32_t term, uint32_t channel) { return (256 * term + k * ((channel * da) >> 8)) / na; };
    return Pack(na - 1, mix(red >> 8, Red(d)), mix(green >> 8, Green(d)), mix(blue >> 8, Blue(d)));
}

// Random test material from a fixed seed.
class Random
{
public:
    explicit Random(uint32_t seed) : mEngine(seed) {}
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mEngine); }
    uint32_t Pixel() { return static_cast<uint32_t>(mEngine()); }
    // Pixels with every alpha, with runs of one alpha class mixed in.
    std::vector<uint32_t> Pixels(size_t count)
    {
        std::vector<uint32_t> pixels(count);
        for (size_t i = 0; i < count;)
        {
            const int kind = Int(0, 3);
            // At least 1 so the loop advances, and cut to what is left so the last run stays
            // inside the vector.
            const size_t run = std::min(count - i, static_cast<size_t>(Int(1, 40)));
            for (size_t k = 0; k < run; ++k, ++i)
            {
                const uint32_t p = Pixel();
                // Kinds in order: opaque, fully transparent with colour kept, black with random
                // alpha, and unchanged.
                pixels[i] = kind == 0 ? p | 0xFF000000 : kind == 1 ? p & 0x00FFFFFF : kind == 2 ? p & 0xFF000000 : p;
            }
        }
        return pixels;
    }
    Vorn::Color Tint()
    {
        // White and grey get a quarter each because MemoryBlt has separate branches for them,
        // which free colours would rarely reach.
        switch (Int(0, 3))
        {
        case 0:
            return Vorn::Color::White;
        case 1: {
            const int grey = Int(0, 255);
            return Vorn::Color(grey, grey, grey, Int(0, 255));
        }
        default:
            return Vorn::Color(Int(0, 255), Int(0, 255), Int(0, 255), Int(0, 255));
        }
    }

private:
    // Each draw advances this shared state, so adding or moving a call changes all material drawn
    // after it.
    std::mt19937 mEngine;
};

} // namespace reference
