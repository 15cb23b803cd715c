/*
 * Turns a run of pixels into colours in two passes over one buffer. shade has sample write the raw
 * texels into `out`, then reads each one back and combines it with the stepped diffuse channels.
 * The constructor settles the untextured case once, so the inner loops need no size checks.
 */
#include "device3d/reference/ReferenceSpanShader.h"

#include <algorithm>

namespace platform::reference {

namespace {

// Division by 255 to the nearest, without a divide, for products of two bytes: 255 × 128 = 32640
// becomes 32768, then (32768 + 128) >> 8 = 128.
inline uint32_t div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline int address(int64_t i, int n, bool clamp)
{
    if (clamp)
        return static_cast<int>(std::clamp<int64_t>(i, 0, n - 1));
    // The remainder takes the sign of `i`, so -1 with n = 4 gives -1 and needs n added to reach 3.
    const int64_t m = i % n;
    return static_cast<int>(m < 0 ? m + n : m);
}

// a × (256 − f) + b × f per channel, f in 0..255.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f)
{
    // The weights sum to 256, so a channel reaches at most 255 × 256 = 65280 and cannot carry into
    // its neighbour.
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FF) * g + (b & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    // Not shifted down: the high byte of each 16-bit lane is already alpha's or green's place.
    const uint32_t ag = ((((a >> 8) & 0x00FF00FF) * g + ((b >> 8) & 0x00FF00FF) * f)) & 0xFF00FF00;
    return rb | ag;
}

inline uint32_t channel(int64_t fixed)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(fixed >> 16, 0, 255));
}

} // namespace

ReferenceSpanShader::ReferenceSpanShader(const Sampler& sampler, Source colour, Source alpha)
    : sampler_(sampler), colour_(colour), alpha_(alpha)
{
    // No texture: texels are opaque white, so they drop out of every source.
    if (sampler_.texels == nullptr || sampler_.width <= 0 || sampler_.height <= 0)
    {
        sampler_.texels = nullptr;
        if (colour_ == Source::Modulate)
            colour_ = Source::Diffuse;
        if (alpha_ == Source::Modulate)
            alpha_ = Source::Diffuse;
    }
}

template <bool Linear>
void ReferenceSpanShader::sample(Attributes at, const Attributes& step, int count, uint32_t* out) const
{
    const Sampler& s = sampler_;
    for (int i = 0; i < count; ++i, at.u += step.u, at.v += step.v)
    {
        if constexpr (Linear)
        {
            // Moves centres onto whole numbers: u = 0.5 gives texel 0 with fx = 0, and u = 0 mixes
            // texels -1 and 0 equally.
            const int64_t u = at.u - 0x8000, v = at.v - 0x8000;
            const int x0 = address(u >> 16, s.width, s.clampU), x1 = address((u >> 16) + 1, s.width, s.clampU);
            const int y0 = address(v >> 16, s.height, s.clampV), y1 = address((v >> 16) + 1, s.height, s.clampV);
            const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF, fy = static_cast<uint32_t>(v >> 8) & 0xFF;
            const uint32_t* row0 = s.texels + static_cast<size_t>(y0) * s.width;
            const uint32_t* row1 = s.texels + static_cast<size_t>(y1) * s.width;
            out[i] = lerp(lerp(row0[x0], row0[x1], fx), lerp(row1[x0], row1[x1], fx), fy);
        }
        else
        {
            const int x = address(at.u >> 16, s.width, s.clampU), y = address(at.v >> 16, s.height, s.clampV);
            out[i] = s.texels[static_cast<size_t>(y) * s.width + x];
        }
    }
}

void ReferenceSpanShader::shade(Attributes at, const Attributes& step, int count, uint32_t* out) const
{
    const bool textured = sampler_.texels != nullptr;
    if (textured && sampler_.linear)
        sample<true>(at, step, count, out);
    else if (textured)
        sample<false>(at, step, count, out);
    // The texels in `out` are already the result.
    if (textured && colour_ == Source::Texture && alpha_ == Source::Texture)
        return;
    for (int i = 0; i < count; ++i, at.a += step.a, at.r += step.r, at.g += step.g, at.b += step.b)
    {
        const uint32_t t = textured ? out[i] : 0xFFFFFFFFu;
        const uint32_t da = channel(at.a), dr = channel(at.r), dg = channel(at.g), db = channel(at.b);
        uint32_t a = t >> 24;
        if (alpha_ == Source::Diffuse)
            a = da;
        else if (alpha_ == Source::Modulate)
            a = div255(a * da);
        uint32_t rgb = t & 0xFFFFFF;
        if (colour_ == Source::Diffuse)
            rgb = dr << 16 | dg << 8 | db;
        else if (colour_ == Source::Modulate)
            rgb = div255(((t >> 16) & 0xFF) * dr) << 16 | div255(((t >> 8) & 0xFF) * dg) << 8 | div255((t & 0xFF) * db);
        out[i] = a << 24 | rgb;
    }
}

} // namespace platform::reference
