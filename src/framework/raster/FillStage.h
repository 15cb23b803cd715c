#pragma once

#include "framework/raster/PixelWrite.h"
#include "framework/raster/RasterTexture.h"
#include "framework/raster/TexelFetch.h"
#include "framework/raster/TintColor.h"
#include "framework/raster/TriangleFillerTable.h"
#include "framework/raster/TriangleWalk.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vorn {

// The quantities a filler interpolates: vertex colours before texel coordinates.
template <bool Textured, bool VertexColored>
constexpr auto FillChannels()
{
    if constexpr (Textured && VertexColored)
        return std::array<FixedChannel, 6>{&FixedVertex::a, &FixedVertex::r, &FixedVertex::g,
                                           &FixedVertex::b, &FixedVertex::u, &FixedVertex::v};
    else if constexpr (Textured)
        return std::array<FixedChannel, 2>{&FixedVertex::u, &FixedVertex::v};
    else
        return std::array<FixedChannel, 4>{&FixedVertex::a, &FixedVertex::r, &FixedVertex::g, &FixedVertex::b};
}

// The per-pixel work of one filler: its destination format and its fill
// flags are template arguments, so the pixel loop tests none of them.
template <int Format, unsigned Flags>
class FillStage
{
public:
    static constexpr bool kTextured = (Flags & kFillTextured) != 0;
    static constexpr bool kBlended = (Flags & kFillBlended) != 0;
    static constexpr bool kVertexColored = (Flags & kFillVertexColored) != 0;
    static constexpr bool kTinted = (Flags & kFillTinted) != 0;
    static constexpr bool kFiltered = (Flags & kFillFiltered) != 0;
    static_assert(kTextured || kVertexColored, "untextured triangles without vertex colours are not filled");

    using Pixel = PixelOf<Format>;
    static constexpr auto kChannels = FillChannels<kTextured, kVertexColored>();

    FillStage(const RasterTexture& texture, const TintColor& tint)
        : m_texture(texture)
        , m_tint{static_cast<std::uint32_t>(tint.alpha), static_cast<std::uint32_t>(tint.red),
                 static_cast<std::uint32_t>(tint.green), static_cast<std::uint32_t>(tint.blue)}
    {
    }

    [[gnu::always_inline]] void operator()(Pixel* pixel, const std::uint32_t* values) const
    {
        if constexpr (kTextured)
            DrawTexel(pixel, values);
        else
            DrawColor(pixel, values);
    }

private:
    // Alpha, red, green, blue.
    using Factors = std::array<std::uint32_t, 4>;

    // Untextured: the interpolated alpha alone decides, tested on its 8.16
    // value taken as unsigned (a value run just below zero reads as opaque).
    void DrawColor(Pixel* pixel, const std::uint32_t* values) const
    {
        const std::uint32_t a = values[0];
        const std::uint32_t r = values[1];
        const std::uint32_t g = values[2];
        const std::uint32_t b = values[3];
        if (a > 0xF00000u) {
            WriteOpaque<Format>(pixel, (r & 0xFF0000u) | ((g >> 8) & 0xFF00u) | ((b >> 16) & 0xFFu));
            return;
        }
        if (a <= 0x80000u)
            return;
        const std::uint32_t alpha = a >> 16;
        if constexpr (Format == kPixelFormat8888) {
            BlendColor8888(pixel, alpha, r, g, b);
        } else {
            const std::uint32_t source = (((((r & 0xFF0000u) | (b >> 16)) * alpha) >> 8) & 0xFF00FFu) |
                                         ((((g & 0xFF0000u) * alpha) >> 16) & 0xFF00u);
            WriteBlend<Format, true>(pixel, source, alpha);
        }
    }

    // Straight-alpha source over an 0x8888 pixel, keeping the destination's
    // alpha; the result alpha k is at least 8, so the divisions are safe.
    static void BlendColor8888(std::uint32_t* pixel, std::uint32_t alpha, std::uint32_t r, std::uint32_t g,
                               std::uint32_t b)
    {
        const std::uint32_t dest = *pixel;
        const std::uint32_t destAlpha = dest >> 24;
        const std::uint32_t inverse = 256 - alpha;
        const std::uint32_t k = 256 - ((inverse * (256 - destAlpha)) >> 8);
        const std::uint32_t red = DivideByResultAlpha(inverse * ((((dest & 0xFF0000u) * destAlpha) >> 8) & 0xFF0000u) +
                                                          ((r * alpha) & 0xFF000000u),
                                                      k) &
                                  0xFF0000u;
        const std::uint32_t green = DivideByResultAlpha(inverse * ((((dest & 0xFF00u) * destAlpha) >> 8) & 0xFF00u) +
                                                            (((g >> 8) * alpha) & 0xFF0000u),
                                                        k) &
                                    0xFF00u;
        const std::uint32_t blue =
            DivideByResultAlpha(inverse * (((dest & 0xFFu) * destAlpha) >> 8) + (((b >> 16) * alpha) & 0xFF00u), k) &
            0xFFu;
        *pixel = ((k - 1) << 24) | red | green | blue;
    }

    [[gnu::always_inline]] void DrawTexel(Pixel* pixel, const std::uint32_t* values) const
    {
        const std::uint32_t texel = SampleTexture(values);

        // Only blended fillers take the texel's alpha; the coverage test is
        // made on it before any modulation.
        std::uint32_t alpha = 255;
        if constexpr (kBlended) {
            alpha = texel >> 24;
            if (alpha <= 8)
                return;
        }
        std::uint32_t color = texel;
        if constexpr (kTinted || kVertexColored) {
            const Factors factors = FactorsAt(values);
            color = Modulate(texel, factors[1], factors[2], factors[3]);
            alpha = (alpha * factors[0]) >> 8;
            // The filtered colour stays premultiplied by the whole alpha.
            if constexpr (kFiltered)
                color = Modulate(color, factors[0], factors[0], factors[0]);
        }
        if (alpha >= 240)
            WriteOpaque<Format>(pixel, color);
        else
            WriteBlend<Format, kFiltered>(pixel, color, alpha);
    }

    std::uint32_t SampleTexture(const std::uint32_t* values) const
    {
        constexpr std::size_t kU = kChannels.size() - 2;
        if constexpr (kFiltered)
            return FilterTexel(m_texture, values[kU], values[kU + 1]);
        else
            return FetchTexel(m_texture, values[kU], values[kU + 1]);
    }

    // The modulating factors. With both tint and vertex colours the tint is
    // applied here, once: (tint channel * 8.16 channel) >> 24.
    Factors FactorsAt(const std::uint32_t* values) const
    {
        if constexpr (kTinted && kVertexColored)
            return {(m_tint[0] * values[0]) >> 24, (m_tint[1] * values[1]) >> 24, (m_tint[2] * values[2]) >> 24,
                    (m_tint[3] * values[3]) >> 24};
        else if constexpr (kVertexColored)
            return {values[0] >> 16, values[1] >> 16, values[2] >> 16, values[3] >> 16};
        else
            return m_tint;
    }

    static std::uint32_t Modulate(std::uint32_t color, std::uint32_t red, std::uint32_t green, std::uint32_t blue)
    {
        return ((((color & 0xFF0000u) * red) >> 8) & 0xFF0000u) | ((((color & 0xFF00u) * green) >> 8) & 0xFF00u) |
               ((((color & 0xFFu) * blue) >> 8) & 0xFFu);
    }

    const RasterTexture& m_texture;
    Factors m_tint;
};

} // namespace Vorn
