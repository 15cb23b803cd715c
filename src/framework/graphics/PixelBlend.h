#pragma once

#include "framework/graphics/SmallDivision.h"
#include "framework/graphics/VectorRows.h"

#include <algorithm>
#include <cstdint>

namespace Vorn {

// The pixel rules of software drawing on 0xAARRGGBB pixels: 32-bit integer
// arithmetic with truncating division and 256-based weights. The rounding
// (255 becoming 254 and the like) is the look of the game and is kept as is.
class PixelBlend
{
public:
    // A channel sum saturated at 255, as the additive draws look it up.
    static int Saturate(int sum) { return std::clamp(sum, 0, 255); }

    // Blend of a fill colour with weight a (1..255) over d, in proportion to
    // the destination's own alpha: na = Da + (255 - Da) * a / 255,
    // w = a * 255 / na, c = (Dc * (256 - w) + Sc * w) >> 8, alpha na.
    static uint32_t Fill(uint32_t d, uint32_t s, uint32_t a)
    {
        const uint32_t na = NewAlpha(d, a);
        const uint32_t w = Weight(a, na);
        const uint32_t r = (Red(d) * (256 - w) + Red(s) * w) >> 8;
        const uint32_t g = (Green(d) * (256 - w) + Green(s) * w) >> 8;
        const uint32_t b = (Blue(d) * (256 - w) + Blue(s) * w) >> 8;
        return Pack(na, r, g, b);
    }

    // Blend of an image pixel with alpha a (1..255): as Fill, but the two
    // blue terms are truncated separately.
    static uint32_t Image(uint32_t d, uint32_t s, uint32_t a)
    {
        const uint32_t na = NewAlpha(d, a);
        return Mix(d, s, Weight(a, na), na);
    }

    // Image() along a row of source pixels; pixels of alpha 0 leave the
    // destination as it is.
    static void ImageRow(uint32_t* dest, const uint32_t* src, size_t count)
    {
        for (size_t k = VectorRows::BlendImage(dest, src, count); k < count; ++k)
            if (const uint32_t a = src[k] >> 24)
                dest[k] = Image(dest[k], src[k], a);
    }

    // Image blend onto a destination taken as opaque: weight a, alpha 255.
    static uint32_t OpaqueDest(uint32_t d, uint32_t s, uint32_t a) { return Mix(d, s, a, 255); }

    // Each channel of d plus the matching term, saturated; alpha kept.
    static uint32_t Add(uint32_t d, int addRed, int addGreen, int addBlue)
    {
        return Pack(d >> 24, static_cast<uint32_t>(Saturate(static_cast<int>(Red(d)) + addRed)),
                    static_cast<uint32_t>(Saturate(static_cast<int>(Green(d)) + addGreen)),
                    static_cast<uint32_t>(Saturate(static_cast<int>(Blue(d)) + addBlue)));
    }

    static uint32_t Alpha(uint32_t p) { return p >> 24; }
    static uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
    static uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
    static uint32_t Blue(uint32_t p) { return p & 0xFF; }
    // Channels are masked so that an out-of-range value cannot spill into its
    // neighbour.
    static uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
    {
        return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
    }

    // a * 255 / na, the weight of a colour with alpha a (0..255) in a pixel
    // whose new alpha is na (1..255).
    static uint32_t Weight(uint32_t a, uint32_t na) { return SmallDivision::Divide(a * 255, na); }

private:
    // Never 0 for a weight of at least 1, so w never divides by zero.
    static uint32_t NewAlpha(uint32_t d, uint32_t a)
    {
        const uint32_t da = Alpha(d);
        return da + (255 - da) * a / 255;
    }

    static uint32_t Mix(uint32_t d, uint32_t s, uint32_t w, uint32_t alpha)
    {
        const uint32_t r = (Red(d) * (256 - w) + Red(s) * w) >> 8;
        const uint32_t g = (Green(d) * (256 - w) + Green(s) * w) >> 8;
        const uint32_t b = ((Blue(d) * (256 - w)) >> 8) + ((Blue(s) * w) >> 8);
        return Pack(alpha, r, g, b);
    }
};

} // namespace Vorn
