#include "platform/device3d/SpanShader.h"

#include <algorithm>

#include <emmintrin.h>

namespace platform {

namespace {

inline uint32_t div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Texel addressing along one axis of n texels, clamped or wrapped. A
// power-of-two size wraps by a mask. Another size wraps incrementally: the
// index moves by little from one lookup to the next, so the last result is
// carried along and corrected by one size at most; only a jump of more than
// a whole size takes a remainder. Every way gives what the remainder gives.
class Axis
{
public:
    Axis(int n, bool clamp) : n_(n), clamp_(clamp), mask_((n & (n - 1)) == 0 ? n - 1 : -1) {}

    int operator()(int64_t i)
    {
        if (clamp_)
            return static_cast<int>(std::clamp<int64_t>(i, 0, n_ - 1));
        if (mask_ >= 0)
            return static_cast<int>(i & mask_);
        const int64_t delta = i - last_;
        int64_t wrapped;
        if (delta >= -n_ && delta <= n_)
        {
            wrapped = wrapped_ + delta;
            if (wrapped < 0)
                wrapped += n_;
            else if (wrapped >= n_)
                wrapped -= n_;
        }
        else
        {
            wrapped = i % n_;
            if (wrapped < 0)
                wrapped += n_;
        }
        last_ = i;
        wrapped_ = wrapped;
        return static_cast<int>(wrapped);
    }

private:
    int64_t n_;
    bool clamp_;
    int64_t mask_; // n - 1 for a power of two, else -1
    int64_t last_ = 0; // the last index wrapped and its result
    int64_t wrapped_ = 0;
};

// a × (256 − f) + b × f per channel, f in 0..255.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FF) * g + (b & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    const uint32_t ag = ((((a >> 8) & 0x00FF00FF) * g + ((b >> 8) & 0x00FF00FF) * f)) & 0xFF00FF00;
    return rb | ag;
}

inline uint32_t channel(int64_t fixed)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(fixed >> 16, 0, 255));
}

// Bilinear texels of a run one texel a pixel along two rows: the same
// weights at every pixel, four pixels at a time with each channel in a
// 16-bit lane (a × (256 − f) + b × f stays below 2^16), as lerp gives them.
void lerp_rows(const uint32_t* row0, const uint32_t* row1, uint32_t fx, uint32_t fy, int count, uint32_t* out)
{
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i f = _mm_set1_epi16(static_cast<short>(fx)), g = _mm_set1_epi16(static_cast<short>(256 - fx));
    const __m128i fv = _mm_set1_epi16(static_cast<short>(fy)), gv = _mm_set1_epi16(static_cast<short>(256 - fy));
    const auto mix = [](__m128i a, __m128i b, __m128i ga, __m128i fb) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, ga), _mm_mullo_epi16(b, fb)), 8);
    };
    const auto across = [&](const uint32_t* row, __m128i& low, __m128i& high) {
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 1));
        low = mix(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(right, zero), g, f);
        high = mix(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(right, zero), g, f);
    };
    for (; i + 4 <= count; i += 4)
    {
        __m128i low0, high0, low1, high1;
        across(row0 + i, low0, high0);
        across(row1 + i, low1, high1);
        const __m128i mixed = _mm_packus_epi16(mix(low0, low1, gv, fv), mix(high0, high1, gv, fv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    }
    for (; i < count; ++i)
        out[i] = lerp(lerp(row0[i], row0[i + 1], fx), lerp(row1[i], row1[i + 1], fx), fy);
}

} // namespace

SpanShader::SpanShader(const Sampler& sampler, Source colour, Source alpha)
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

// Whether a position stepping `count` times from `at` by `step` (16.16)
// keeps its whole texel index inside 0..n−1: then every addressing mode
// gives the index as it is.
inline bool Inside(int64_t at, int64_t step, int count, int n)
{
    const int64_t first = at >> 16, last = (at + step * (count - 1)) >> 16;
    return first >= 0 && first < n && last >= 0 && last < n;
}

template <bool Textured, bool Linear, SpanShader::Source Colour, SpanShader::Source Alpha>
void SpanShader::run(Attributes at, const Attributes& step, int count, uint32_t* out) const
{
    const uint32_t* const texels = sampler_.texels;
    const size_t width = static_cast<size_t>(sampler_.width);
    // The texel and the diffuse colour at one pixel, combined.
    const auto combine = [](uint32_t t, const Attributes& here) {
        uint32_t a = t >> 24;
        if constexpr (Alpha == Source::Diffuse)
            a = channel(here.a);
        else if constexpr (Alpha == Source::Modulate)
            a = div255(a * channel(here.a));
        uint32_t rgb = t & 0xFFFFFF;
        if constexpr (Colour == Source::Diffuse)
            rgb = channel(here.r) << 16 | channel(here.g) << 8 | channel(here.b);
        else if constexpr (Colour == Source::Modulate)
            rgb = div255(((t >> 16) & 0xFF) * channel(here.r)) << 16 |
                  div255(((t >> 8) & 0xFF) * channel(here.g)) << 8 | div255((t & 0xFF) * channel(here.b));
        return a << 24 | rgb;
    };
    const auto advance = [&step](Attributes& here) {
        here.u += step.u;
        here.v += step.v;
        here.a += step.a;
        here.r += step.r;
        here.g += step.g;
        here.b += step.b;
    };
    if constexpr (Textured && !Linear)
    {
        // Nearest texels of a run inside the texture need no addressing;
        // along a row of the texture, not even the row's.
        if (Inside(at.u, step.u, count, sampler_.width) && Inside(at.v, step.v, count, sampler_.height))
        {
            if (step.v == 0)
            {
                const uint32_t* row = texels + static_cast<size_t>(at.v >> 16) * width;
                for (int i = 0; i < count; ++i, advance(at))
                    out[i] = combine(row[at.u >> 16], at);
            }
            else
            {
                for (int i = 0; i < count; ++i, advance(at))
                    out[i] = combine(texels[static_cast<size_t>(at.v >> 16) * width + static_cast<size_t>(at.u >> 16)], at);
            }
            return;
        }
    }
    Axis addressU(sampler_.width, sampler_.clampU), addressV(sampler_.height, sampler_.clampV);
    // The texel at one pixel, addressed as the sampler says.
    const auto sample = [&](const Attributes& here) {
        uint32_t t = 0xFFFFFFFFu;
        if constexpr (Textured && Linear)
        {
            const int64_t u = here.u - 0x8000, v = here.v - 0x8000;
            const int x0 = addressU(u >> 16), x1 = addressU((u >> 16) + 1);
            const int y0 = addressV(v >> 16), y1 = addressV((v >> 16) + 1);
            const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF, fy = static_cast<uint32_t>(v >> 8) & 0xFF;
            const uint32_t* row0 = texels + static_cast<size_t>(y0) * width;
            const uint32_t* row1 = texels + static_cast<size_t>(y1) * width;
            t = lerp(lerp(row0[x0], row0[x1], fx), lerp(row1[x0], row1[x1], fx), fy);
        }
        else if constexpr (Textured)
        {
            t = texels[static_cast<size_t>(addressV(here.v >> 16)) * width +
                       static_cast<size_t>(addressU(here.u >> 16))];
        }
        return t;
    };
    int i = 0;
    if constexpr (Textured && Linear)
    {
        // One texel a pixel along a row, as unscaled pictures at fractional
        // positions are drawn: the weights and the two rows are the same at
        // every pixel, and the pixels whose texel pairs lie inside the
        // texture need no addressing. The pixels before and after them take
        // the general way below.
        if (step.u == 0x10000 && step.v == 0)
        {
            const int64_t u = at.u - 0x8000, v = at.v - 0x8000;
            const int64_t x0 = u >> 16;
            const int64_t begin = std::clamp<int64_t>(-x0, 0, count);
            const int64_t end = std::clamp<int64_t>(sampler_.width - 1 - x0, begin, count);
            for (; i < begin; ++i, advance(at))
                out[i] = combine(sample(at), at);
            if (end > begin)
            {
                const uint32_t* row0 = texels + static_cast<size_t>(addressV(v >> 16)) * width;
                const uint32_t* row1 = texels + static_cast<size_t>(addressV((v >> 16) + 1)) * width;
                const size_t x = static_cast<size_t>(x0 + begin);
                const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF, fy = static_cast<uint32_t>(v >> 8) & 0xFF;
                lerp_rows(row0 + x, row1 + x, fx, fy, static_cast<int>(end - begin), out + begin);
                if constexpr (Colour != Source::Texture || Alpha != Source::Texture)
                {
                    for (; i < end; ++i, advance(at))
                        out[i] = combine(out[i], at);
                }
                else
                {
                    // The texels' own colours: only the position matters after.
                    at.u += step.u * (end - begin);
                    i = static_cast<int>(end);
                }
            }
        }
    }
    for (; i < count; ++i, advance(at))
        out[i] = combine(sample(at), at);
}

template <bool Textured, bool Linear>
void SpanShader::run_for_sources(Source colour, Source alpha, Attributes at, const Attributes& step, int count,
                                 uint32_t* out) const
{
    const auto with_alpha = [&](auto colourSource) {
        constexpr Source kColour = decltype(colourSource)::value;
        switch (alpha)
        {
        case Source::Diffuse:
            return run<Textured, Linear, kColour, Source::Diffuse>(at, step, count, out);
        case Source::Texture:
            return run<Textured, Linear, kColour, Source::Texture>(at, step, count, out);
        case Source::Modulate:
            return run<Textured, Linear, kColour, Source::Modulate>(at, step, count, out);
        }
    };
    switch (colour)
    {
    case Source::Diffuse:
        return with_alpha(std::integral_constant<Source, Source::Diffuse>{});
    case Source::Texture:
        return with_alpha(std::integral_constant<Source, Source::Texture>{});
    case Source::Modulate:
        return with_alpha(std::integral_constant<Source, Source::Modulate>{});
    }
}

void SpanShader::sources_for(const Attributes& at, const Attributes& step, Source& colour, Source& alpha) const
{
    // An opaque white diffuse over the whole run leaves every texel as it
    // is under modulation (x × 255 / 255 rounds back to x).
    colour = colour_;
    alpha = alpha_;
    const bool whiteRun = step.a == 0 && step.r == 0 && step.g == 0 && step.b == 0 && channel(at.a) == 255 &&
                          channel(at.r) == 255 && channel(at.g) == 255 && channel(at.b) == 255;
    if (whiteRun)
    {
        if (colour == Source::Modulate)
            colour = Source::Texture;
        if (alpha == Source::Modulate)
            alpha = Source::Texture;
    }
}

const uint32_t* SpanShader::texels_as_is(const Attributes& at, const Attributes& step, int count) const
{
    if (sampler_.texels == nullptr || sampler_.linear || step.u != 0x10000 || step.v != 0)
        return nullptr;
    if (!Inside(at.u, step.u, count, sampler_.width) || !Inside(at.v, step.v, count, sampler_.height))
        return nullptr;
    Source colour, alpha;
    sources_for(at, step, colour, alpha);
    if (colour != Source::Texture || alpha != Source::Texture)
        return nullptr;
    return sampler_.texels + static_cast<size_t>(at.v >> 16) * static_cast<size_t>(sampler_.width) +
           static_cast<size_t>(at.u >> 16);
}

void SpanShader::shade(Attributes at, const Attributes& step, int count, uint32_t* out) const
{
    if (sampler_.texels == nullptr)
        return run_for_sources<false, false>(colour_, alpha_, at, step, count, out);
    Source colour, alpha;
    sources_for(at, step, colour, alpha);
    if (sampler_.linear)
        run_for_sources<true, true>(colour, alpha, at, step, count, out);
    else
        run_for_sources<true, false>(colour, alpha, at, step, count, out);
}

} // namespace platform
