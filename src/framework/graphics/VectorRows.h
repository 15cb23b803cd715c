#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vorn {

// The leading part of a row of pixels blended several pixels at a time with
// SSE2, which every x86-64 processor has. Each call does the largest part it
// can (a multiple of four or eight pixels; none on other processors) and
// answers how many pixels it did: the caller does the rest with its own
// per-pixel rule, and the results are those of that rule bit for bit.
class VectorRows
{
public:
    // Memory image: PixelBlend::OpaqueDest(d, s, s >> 24).
    static size_t BlendOntoOpaque(uint32_t* dest, const uint32_t* src, size_t count);

    // Memory image: PixelBlend::Image(d, s, s >> 24) where s has an alpha;
    // d is kept where it has none. Eight pixels a step where the processor
    // has AVX2 (the darkening layer of a dark level is a whole frame of them).
    static size_t BlendImage(uint32_t* dest, const uint32_t* src, size_t count);

    // Memory image, untinted rotated blit in normal mode (see
    // MemoryImage::BltRotated): destination pixel k of the row samples the
    // four source pixels at (u + k × stepU, v + k × stepV), 16.16 positions
    // from `origin`, rows `pitch` pixels apart. Every position must keep its
    // four taps inside the source and lie in 0..2^31.
    static size_t RotatedNormal(uint32_t* dest, const uint32_t* origin, size_t pitch, int32_t u, int32_t v,
                                int32_t stepU, int32_t stepV, size_t count);

    // RotatedNormal at angle 0: destination pixel k samples the four source
    // pixels from source + k, `source` the top left tap of pixel 0 and u, v
    // the 16.16 position whose fractions weigh the taps.
    static size_t TranslatedNormal(uint32_t* dest, const uint32_t* source, size_t pitch, int32_t u, int32_t v,
                                   size_t count);

    // Memory image, composite of the filtered stretch: `sums` holds four
    // 32-bit sums per pixel (blue, green, red, alpha, each a channel times
    // 2^16); q = alpha sum >> 16 and, where q is not 0, each channel c of d
    // becomes ((c × (256 - q)) >> 8) + (((sum >> 16) × q) >> 8) and the alpha
    // da + (255 - da) × q / 255. Stops before sums of 2^24 or more.
    static size_t StretchComposite(uint32_t* dest, const uint32_t* sums, size_t count);

    // Memory image, additive: each channel of d plus (channel of s × alpha
    // of s) >> 8, saturated at 255; the alpha of d kept.
    static size_t AddAlphaWeighted(uint32_t* dest, const uint32_t* src, size_t count);

    // Additive with fixed weights: byte k of d (masked by `keep`) plus
    // (byte k of s × scale[k]) >> 8, saturated at 255. A scale is 0..256.
    static size_t AddScaled(uint32_t* dest, const uint32_t* src, size_t count, const std::array<uint16_t, 4>& scale,
                            uint32_t keep);

    // 32-bit surface with 8-bit channels in the low three bytes, from
    // premultiplied display-format pixels: each channel byte c of d becomes
    // (c × (256 - alpha of s)) >> 8, the top byte 0, then s is added as a
    // 32-bit value; d is kept where s has alpha 0.
    static size_t BlendPremultiplied888(uint32_t* dest, const uint32_t* src, size_t count);

    // 5-6-5 surface (either order of red and blue), from premultiplied
    // display-format pixels: each channel c of d becomes (c × k) >> 5 with
    // k = (256 - alpha of s) >> 3, then the low 16 bits of s are added.
    static size_t BlendPremultiplied565(uint16_t* dest, const uint32_t* src, size_t count);
};

} // namespace Vorn
