#pragma once

#include "framework/raster/RasterPixelFormat.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace Vorn::reference {

// As the rasteriser had it before its fast paths, kept unchanged beside the
// tests as the reference that the fillers must match pixel for pixel.

// The writes that end every filler's pixel work, per destination format.
// Colours are 0x00RRGGBB words (a top byte is ignored); every product is
// unsigned 32-bit and every shift truncates: 8-bit scalings divide by 256.

constexpr bool IsSixteenBitFormat(int pixelFormat)
{
    return pixelFormat == kPixelFormat565 || pixelFormat == kPixelFormat555;
}

template <int Format>
using PixelOf = std::conditional_t<IsSixteenBitFormat(Format), std::uint16_t, std::uint32_t>;

inline std::uint16_t Pack565(std::uint32_t color)
{
    return static_cast<std::uint16_t>(((color >> 8) & 0xF800u) | ((color >> 5) & 0x07E0u) | ((color >> 3) & 0x001Fu));
}

inline std::uint16_t Pack555(std::uint32_t color)
{
    return static_cast<std::uint16_t>(((color >> 9) & 0x7C00u) | ((color >> 6) & 0x03E0u) | ((color >> 3) & 0x001Fu));
}

// Red and blue share one multiplication, green takes another.
inline std::uint32_t ScaleColor(std::uint32_t color, std::uint32_t scale)
{
    return ((((color & 0xFF00FFu) * scale) >> 8) & 0xFF00FFu) | ((((color & 0xFF00u) * scale) >> 8) & 0xFF00u);
}

template <int Format>
void WriteOpaque(PixelOf<Format>* pixel, std::uint32_t color)
{
    if constexpr (Format == kPixelFormat565)
        *pixel = Pack565(color);
    else if constexpr (Format == kPixelFormat555)
        *pixel = Pack555(color);
    else
        *pixel = 0xFF000000u | color;
}

// Mixes a colour of alpha 0..239 into the destination pixel. A straight
// colour is first scaled by the alpha; a premultiplied one enters as it is.
template <int Format, bool Premultiplied>
void WriteBlend(PixelOf<Format>* pixel, std::uint32_t color, std::uint32_t alpha)
{
    const std::uint32_t source = Premultiplied ? (color & 0xFFFFFFu) : ScaleColor(color, alpha);
    if constexpr (IsSixteenBitFormat(Format)) {
        // Each destination field keeps its own width: field * weight / 32.
        constexpr bool k565 = Format == kPixelFormat565;
        constexpr std::uint32_t kRedBlue = k565 ? 0xF81Fu : 0x7C1Fu;
        constexpr std::uint32_t kGreen = k565 ? 0x07E0u : 0x03E0u;
        const std::uint32_t weight = (255 - alpha) >> 3;
        const std::uint32_t dest = *pixel;
        const std::uint32_t destTerm =
            ((((dest & kRedBlue) * weight) >> 5) & kRedBlue) | ((((dest & kGreen) * weight) >> 5) & kGreen);
        const std::uint32_t sourceTerm = k565 ? Pack565(source) : Pack555(source);
        *pixel = static_cast<std::uint16_t>(sourceTerm + destTerm);
    } else if constexpr (Format == kPixelFormat888) {
        *pixel = (source + ScaleColor(*pixel, 255 - alpha)) | 0xFF000000u;
    } else {
        // Source over destination, both premultiplied, divided back by the
        // result alpha. Two fully transparent pixels give no result alpha:
        // the destination stays as it is.
        const std::uint32_t dest = *pixel;
        const std::uint32_t destAlpha = dest >> 24;
        const std::uint32_t inverse = 256 - alpha;
        const std::uint32_t resultAlpha = 256 - ((inverse * (256 - destAlpha)) >> 8);
        if (resultAlpha == 0)
            return;
        auto channel = [&](unsigned shift) {
            const std::uint32_t s = (source >> shift) & 0xFFu;
            const std::uint32_t d = (((dest >> shift) & 0xFFu) * destAlpha) >> 8;
            // A premultiplied channel equal to its alpha over a transparent
            // pixel would give 256: it saturates.
            return std::min<std::uint32_t>((256 * s + inverse * d) / resultAlpha, 255) << shift;
        };
        *pixel = ((resultAlpha - 1) << 24) | channel(16) | channel(8) | channel(0);
    }
}

} // namespace Vorn::reference
