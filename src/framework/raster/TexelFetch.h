#pragma once

#include "framework/raster/FixedPoint.h"
#include "framework/raster/RasterTexture.h"

#include <cstdint>

namespace Vorn {

// The texel at a flat index, or 0 (transparent black) outside the texture.
inline std::uint32_t TexelAt(const RasterTexture& texture, std::uint32_t index)
{
    return index < texture.texelCount ? texture.bits[index] : 0u;
}

// The nearest texel. Coordinates are taken as unsigned, so a slightly
// negative one gives a column or row near 65535; only the flat index is
// bounded, so a column past the row's end runs into the next row.
inline std::uint32_t FetchTexel(const RasterTexture& texture, std::uint32_t u, std::uint32_t v)
{
    return TexelAt(texture, (v >> 16) * texture.width + (u >> 16));
}

// The 2x2 block around the sample point, each texel weighted by its bilinear
// weight times its own alpha. The result's colour is premultiplied by its
// alpha (at most 254); transparent texels and texels outside the texture
// contribute nothing.
inline std::uint32_t FilterTexel(const RasterTexture& texture, std::uint32_t u, std::uint32_t v)
{
    const std::int32_t su = static_cast<std::int32_t>(u - 0x8000u);
    const std::int32_t sv = static_cast<std::int32_t>(v - 0x8000u);
    const std::int32_t fu = fixed_floor_texel(su);
    const std::int32_t fv = fixed_floor_texel(sv);
    const std::uint32_t base =
        static_cast<std::uint32_t>(fv >> 16) * texture.width + static_cast<std::uint32_t>(fu >> 16);
    const std::uint32_t texels[4] = {
        TexelAt(texture, base),
        TexelAt(texture, base + 1),
        TexelAt(texture, base + texture.width),
        TexelAt(texture, base + texture.width + 1),
    };

    // Odd fractions in 1..65535 keep every product below 2^32.
    const std::uint32_t wu = ((static_cast<std::uint32_t>(su) - static_cast<std::uint32_t>(fu)) & 0xFFFEu) + 1;
    const std::uint32_t wv = ((static_cast<std::uint32_t>(sv) - static_cast<std::uint32_t>(fv)) & 0xFFFEu) + 1;
    const std::uint32_t weights[4] = {
        ((65536 - wu) * (65536 - wv)) >> 16,
        (wu * (65536 - wv)) >> 16,
        ((65536 - wu) * wv) >> 16,
        (wu * wv) >> 16,
    };

    std::uint32_t alpha = 0;
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t texel = texels[i];
        const std::uint32_t k = ((texel >> 24) * weights[i]) >> 16;
        alpha += k;
        red += (texel & 0xFF0000u) * k;
        green += (texel & 0xFF00u) * k;
        blue += (texel & 0xFFu) * k;
    }
    return (alpha << 24) | ((red >> 8) & 0xFF0000u) | ((green >> 8) & 0xFF00u) | ((blue >> 8) & 0xFFu);
}

} // namespace Vorn
