#include "platform/device3d/SpanBlender.h"

#include "platform/device3d/Device3DStates.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// x / 255 rounded to the nearest, exact for every sum of two 8-bit products.
inline uint32_t div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

struct Rgb
{
    uint32_t r, g, b;
};

// Pixel access for the common 32-bit X8R8G8B8 layout without shifts by table.
struct Direct8888
{
    static Rgb load(const SpanBlender&, const uint8_t* p)
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return {(v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF};
    }
    static void store(const SpanBlender&, uint8_t* p, Rgb c)
    {
        const uint32_t v = c.r << 16 | c.g << 8 | c.b;
        std::memcpy(p, &v, 4);
    }
    static constexpr int bytes = 4;
};

// A 16-bit layout known when compiling: channels of RB, GB and BB bits, blue
// lowest, widened by repeating their high bits as ChannelLayout does.
template <int RB, int GB, int BB> struct Fixed16
{
    template <int Bits> static uint32_t widen(uint32_t v) { return v << (8 - Bits) | v >> (2 * Bits - 8); }
    static Rgb load(const SpanBlender&, const uint8_t* p)
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return {widen<RB>((v >> (GB + BB)) & ((1u << RB) - 1)), widen<GB>((v >> BB) & ((1u << GB) - 1)),
                widen<BB>(v & ((1u << BB) - 1))};
    }
    static void store(const SpanBlender&, uint8_t* p, Rgb c)
    {
        const auto v =
            static_cast<uint16_t>((c.r >> (8 - RB)) << (GB + BB) | (c.g >> (8 - GB)) << BB | c.b >> (8 - BB));
        std::memcpy(p, &v, 2);
    }
    static constexpr int bytes = 2;
};

// Any other RGB layout of `Bytes` bytes, through the channel masks.
template <int Bytes> struct Masked
{
    static Rgb load(const SpanBlender& b, const uint8_t* p)
    {
        uint32_t v = 0;
        std::memcpy(&v, p, Bytes);
        return {b.red.read(v), b.green.read(v), b.blue.read(v)};
    }
    static void store(const SpanBlender& b, uint8_t* p, Rgb c)
    {
        const uint32_t v = b.red.write(c.r) | b.green.write(c.g) | b.blue.write(c.b);
        std::memcpy(p, &v, Bytes);
    }
    static constexpr int bytes = Bytes;
};

// The blend operations; `reads` tells whether the pixel under the source
// takes part.
struct Copy
{
    static constexpr bool reads = false;
    static Rgb apply(const SpanBlender&, uint32_t s, Rgb) { return {(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF}; }
};

struct AlphaBlend // source alpha, inverse source alpha
{
    static constexpr bool reads = true;
    static Rgb apply(const SpanBlender&, uint32_t s, Rgb d)
    {
        const uint32_t a = s >> 24, ia = 255 - a;
        return {div255(((s >> 16) & 0xFF) * a + d.r * ia), div255(((s >> 8) & 0xFF) * a + d.g * ia),
                div255((s & 0xFF) * a + d.b * ia)};
    }
};

struct AlphaAdd // source alpha, one
{
    static constexpr bool reads = true;
    static Rgb apply(const SpanBlender&, uint32_t s, Rgb d)
    {
        const uint32_t a = s >> 24;
        return {std::min(255u, d.r + div255(((s >> 16) & 0xFF) * a)),
                std::min(255u, d.g + div255(((s >> 8) & 0xFF) * a)), std::min(255u, d.b + div255((s & 0xFF) * a))};
    }
};

struct Add // one, one
{
    static constexpr bool reads = true;
    static Rgb apply(const SpanBlender&, uint32_t s, Rgb d)
    {
        return {std::min(255u, d.r + ((s >> 16) & 0xFF)), std::min(255u, d.g + ((s >> 8) & 0xFF)),
                std::min(255u, d.b + (s & 0xFF))};
    }
};

struct Multiply // zero, source colour
{
    static constexpr bool reads = true;
    static Rgb apply(const SpanBlender&, uint32_t s, Rgb d)
    {
        return {div255(((s >> 16) & 0xFF) * d.r), div255(((s >> 8) & 0xFF) * d.g), div255((s & 0xFF) * d.b)};
    }
};

struct AnyFactors
{
    static constexpr bool reads = true;
    static uint32_t channel(const SpanBlender& b, uint32_t s, uint32_t sa, uint32_t d)
    {
        const uint32_t sum = div255(s * SpanBlender::factor(b.source_blend, s, sa, d)) +
                             div255(d * SpanBlender::factor(b.dest_blend, s, sa, d));
        return std::min(255u, sum);
    }
    static Rgb apply(const SpanBlender& b, uint32_t s, Rgb d)
    {
        const uint32_t sa = s >> 24;
        return {channel(b, (s >> 16) & 0xFF, sa, d.r), channel(b, (s >> 8) & 0xFF, sa, d.g),
                channel(b, s & 0xFF, sa, d.b)};
    }
};

template <class Pixel, class Op> void run(const SpanBlender& b, const uint32_t* colours, int count, uint8_t* dest)
{
    for (int i = 0; i < count; ++i, dest += Pixel::bytes)
    {
        const Rgb under = Op::reads ? Pixel::load(b, dest) : Rgb{};
        Pixel::store(b, dest, Op::apply(b, colours[i], under));
    }
}

// The game's usual blend, source alpha over X8R8G8B8, in packed form: each
// channel's s × a + d × (255 − a) + 128 stays below 2^16, and so does the
// rounding step of div255, so red and blue take their steps side by side in
// one word. The results are div255's, channel by channel.
template <> void run<Direct8888, AlphaBlend>(const SpanBlender&, const uint32_t* colours, int count, uint8_t* dest)
{
    for (int i = 0; i < count; ++i, dest += 4)
    {
        const uint32_t s = colours[i];
        const uint32_t a = s >> 24, ia = 255 - a;
        uint32_t d;
        std::memcpy(&d, dest, 4);
        uint32_t redBlue = (s & 0x00FF00FF) * a + (d & 0x00FF00FF) * ia + 0x00800080;
        redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        uint32_t green = ((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * ia + 0x80;
        green = (green + (green >> 8)) >> 8;
        const uint32_t v = redBlue | green << 8;
        std::memcpy(dest, &v, 4);
    }
}

// div255 in each 16-bit lane; exact for every lane below 65536 − 128 − 255,
// so for every sum s × a + d × (255 − a) of 8-bit channels.
inline __m128i div255_lanes(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// s × a + d × (255 − a), rounded as div255, in each 16-bit lane.
inline __m128i alpha_lanes(__m128i s, __m128i d, __m128i a, __m128i ia)
{
    return div255_lanes(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

// One 8-bit channel of eight 0xAARRGGBB colours in 16-bit lanes.
template <int Shift> inline __m128i colour_lanes(__m128i low, __m128i high)
{
    const __m128i mask = _mm_set1_epi32(0xFF);
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, Shift), mask),
                           _mm_and_si128(_mm_srli_epi32(high, Shift), mask));
}

// One channel of eight 16-bit pixels, widened as Fixed16 widens it.
template <int Bits, int Shift> inline __m128i widen_lanes(__m128i pixels)
{
    const __m128i c = _mm_and_si128(_mm_srli_epi16(pixels, Shift), _mm_set1_epi16((1 << Bits) - 1));
    return _mm_or_si128(_mm_slli_epi16(c, 8 - Bits), _mm_srli_epi16(c, 2 * Bits - 8));
}

// The darkness layer's blend, the source colour times the pixel under it,
// over X8R8G8B8 four pixels at a time, each channel in a 16-bit lane, the
// rest one by one: div255's results, the unused byte 0.
template <> void run<Direct8888, Multiply>(const SpanBlender& b, const uint32_t* colours, int count, uint8_t* dest)
{
    int i = 0;
    const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4, dest += 16)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
        const __m128i low = div255_lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)));
        const __m128i high = div255_lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), _mm_and_si128(_mm_packus_epi16(low, high), rgb));
    }
    for (; i < count; ++i, dest += 4)
        Direct8888::store(b, dest, Multiply::apply(b, colours[i], Direct8888::load(b, dest)));
}

// Source alpha over a 16-bit layout, eight pixels at a time with each
// channel in a lane of its own, the rest one by one: div255's results.
template <int RB, int GB, int BB> void alpha_blend16(const SpanBlender& b, const uint32_t* colours, int count, uint8_t* dest)
{
    int i = 0;
    for (; i + 8 <= count; i += 8, dest += 16)
    {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i + 4));
        const __m128i a = _mm_packs_epi32(_mm_srli_epi32(low, 24), _mm_srli_epi32(high, 24));
        // All clear: the pixels stay as they are, where no unused bit is cleared.
        if constexpr (RB + GB + BB == 16)
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(a, _mm_setzero_si128())) == 0xFFFF)
                continue;
        __m128i red = colour_lanes<16>(low, high), green = colour_lanes<8>(low, high), blue = colour_lanes<0>(low, high);
        // All opaque: the sources as they are (div255 of s × 255 is s).
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(a, _mm_set1_epi16(255))) != 0xFFFF)
        {
            const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
            red = alpha_lanes(red, widen_lanes<RB, GB + BB>(under), a, ia);
            green = alpha_lanes(green, widen_lanes<GB, BB>(under), a, ia);
            blue = alpha_lanes(blue, widen_lanes<BB, 0>(under), a, ia);
        }
        const __m128i packed = _mm_or_si128(
            _mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(red, 8 - RB), GB + BB),
                         _mm_slli_epi16(_mm_srli_epi16(green, 8 - GB), BB)),
            _mm_srli_epi16(blue, 8 - BB));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), packed);
    }
    run<Fixed16<RB, GB, BB>, AlphaBlend>(b, colours + i, count - i, dest);
}

// The same sixteen pixels at a time on processors with AVX2. The 256-bit
// packs work within each 128-bit half, so the packed channels are put back
// in pixel order before they meet the pixels under them.
#define SPAN_WIDE __attribute__((target("avx2")))

// div255 as one multiply: with y = x + 128 below 2^16, (y + (y >> 8)) >> 8
// is y × 257 >> 16 (the dropped fraction of y / 256 never carries).
SPAN_WIDE inline __m256i div255_wide(__m256i x)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

SPAN_WIDE inline __m256i alpha_wide(__m256i s, __m256i d, __m256i a, __m256i ia)
{
    return div255_wide(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)));
}

// The high or low halves of sixteen 32-bit lanes as 16-bit lanes in order.
SPAN_WIDE inline __m256i halves_wide(__m256i low, __m256i high)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), 0xD8);
}

template <int Bits, int Shift> SPAN_WIDE inline __m256i widen_wide(__m256i pixels)
{
    const __m256i c = _mm256_and_si256(_mm256_srli_epi16(pixels, Shift), _mm256_set1_epi16((1 << Bits) - 1));
    return _mm256_or_si256(_mm256_slli_epi16(c, 8 - Bits), _mm256_srli_epi16(c, 2 * Bits - 8));
}

// Sixteen colours over the sixteen pixels at `dest`.
template <int RB, int GB, int BB>
SPAN_WIDE __attribute__((always_inline)) inline void alpha_sixteen(const uint32_t* colours, uint8_t* dest)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + 8));
    const __m256i alphaRed = halves_wide(_mm256_srli_epi32(low, 16), _mm256_srli_epi32(high, 16));
    const __m256i a = _mm256_srli_epi16(alphaRed, 8);
    if constexpr (RB + GB + BB == 16)
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(a, _mm256_setzero_si256())) == -1)
            return;
    const __m256i word = _mm256_set1_epi32(0xFFFF), byte = _mm256_set1_epi16(0xFF);
    const __m256i greenBlue = halves_wide(_mm256_and_si256(low, word), _mm256_and_si256(high, word));
    __m256i red = _mm256_and_si256(alphaRed, byte), green = _mm256_srli_epi16(greenBlue, 8),
            blue = _mm256_and_si256(greenBlue, byte);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(a, _mm256_set1_epi16(255))) != -1)
    {
        const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest));
        red = alpha_wide(red, widen_wide<RB, GB + BB>(under), a, ia);
        green = alpha_wide(green, widen_wide<GB, BB>(under), a, ia);
        blue = alpha_wide(blue, widen_wide<BB, 0>(under), a, ia);
    }
    const __m256i packed = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi16(_mm256_srli_epi16(red, 8 - RB), GB + BB),
                        _mm256_slli_epi16(_mm256_srli_epi16(green, 8 - GB), BB)),
        _mm256_srli_epi16(blue, 8 - BB));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), packed);
}

// Whole groups of sixteen in place; the last few through a group-sized copy
// (each pixel's result depends on it and its colour only).
template <int RB, int GB, int BB>
SPAN_WIDE void alpha_blend16_wide(const SpanBlender&, const uint32_t* colours, int count, uint8_t* dest)
{
    int i = 0;
    for (; i + 16 <= count; i += 16, dest += 32)
        alpha_sixteen<RB, GB, BB>(colours + i, dest);
    if (i == count)
        return;
    const size_t rest = static_cast<size_t>(count - i);
    uint32_t lastColours[16] = {};
    uint8_t lastPixels[32] = {};
    std::memcpy(lastColours, colours + i, rest * 4);
    std::memcpy(lastPixels, dest, rest * 2);
    alpha_sixteen<RB, GB, BB>(lastColours, lastPixels);
    std::memcpy(dest, lastPixels, rest * 2);
}

#undef SPAN_WIDE

// The 16-bit source alpha blend for this processor.
template <int RB, int GB, int BB> SpanBlender::Run alpha_blend16_run()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide ? alpha_blend16_wide<RB, GB, BB> : alpha_blend16<RB, GB, BB>;
}

// Source alpha over X8R8G8B8, four pixels at a time, each channel in a
// 16-bit lane, the rest one by one: div255's results, the unused byte 0.
void alpha_blend8888(const SpanBlender& b, const uint32_t* colours, int count, uint8_t* dest)
{
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    for (; i + 4 <= count; i += 4, dest += 16)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
        // All opaque: the sources as they are (div255 of s × 255 is s).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_andnot_si128(rgb, s), _mm_andnot_si128(rgb, _mm_set1_epi32(-1)))) ==
            0xFFFF)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), _mm_and_si128(s, rgb));
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
        // Each pixel's alpha spread over its four lanes.
        const __m128i alphas = _mm_srli_epi32(s, 24);
        const __m128i spread = _mm_or_si128(alphas, _mm_slli_epi32(alphas, 16));
        const __m128i aLow = _mm_unpacklo_epi32(spread, spread);
        const __m128i aHigh = _mm_unpackhi_epi32(spread, spread);
        const __m128i low = alpha_lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLow,
                                        _mm_sub_epi16(full, aLow));
        const __m128i high = alpha_lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHigh,
                                         _mm_sub_epi16(full, aHigh));
        const __m128i packed = _mm_and_si128(_mm_packus_epi16(low, high), rgb);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), packed);
    }
    run<Direct8888, AlphaBlend>(b, colours + i, count - i, dest);
}

bool is_alpha_blend(bool enabled, uint32_t source, uint32_t dest)
{
    return enabled && source == D3DBLEND_SRCALPHA && dest == D3DBLEND_INVSRCALPHA;
}

template <class Pixel> SpanBlender::Run choose_op(bool enabled, uint32_t source, uint32_t dest)
{
    if (!enabled || (source == D3DBLEND_ONE && dest == D3DBLEND_ZERO))
        return run<Pixel, Copy>;
    if (source == D3DBLEND_SRCALPHA && dest == D3DBLEND_INVSRCALPHA)
        return run<Pixel, AlphaBlend>;
    if (source == D3DBLEND_SRCALPHA && dest == D3DBLEND_ONE)
        return run<Pixel, AlphaAdd>;
    if (source == D3DBLEND_ONE && dest == D3DBLEND_ONE)
        return run<Pixel, Add>;
    if (source == D3DBLEND_ZERO && dest == D3DBLEND_SRCCOLOR)
        return run<Pixel, Multiply>;
    return run<Pixel, AnyFactors>;
}

} // namespace

SpanBlender::SpanBlender(const PixelFormat& target, bool enabled, uint32_t sourceBlend, uint32_t destBlend)
    : red(target.red_mask), green(target.green_mask), blue(target.blue_mask),
      bytes(target.bytes_per_pixel()), source_blend(sourceBlend), dest_blend(destBlend)
{
    const bool alpha = is_alpha_blend(enabled, sourceBlend, destBlend);
    if (target == PixelFormat::x8r8g8b8())
        run_ = alpha ? alpha_blend8888 : choose_op<Direct8888>(enabled, sourceBlend, destBlend);
    else if (target == PixelFormat::r5g6b5())
        run_ = alpha ? alpha_blend16_run<5, 6, 5>() : choose_op<Fixed16<5, 6, 5>>(enabled, sourceBlend, destBlend);
    else if (target == PixelFormat::x1r5g5b5())
        run_ = alpha ? alpha_blend16_run<5, 5, 5>() : choose_op<Fixed16<5, 5, 5>>(enabled, sourceBlend, destBlend);
    else if (bytes == 4)
        run_ = choose_op<Masked<4>>(enabled, sourceBlend, destBlend);
    else if (bytes == 3)
        run_ = choose_op<Masked<3>>(enabled, sourceBlend, destBlend);
    else
        run_ = choose_op<Masked<2>>(enabled, sourceBlend, destBlend);
}

uint32_t SpanBlender::pack(uint32_t argb) const
{
    return red.write((argb >> 16) & 0xFF) | green.write((argb >> 8) & 0xFF) | blue.write(argb & 0xFF);
}

uint32_t SpanBlender::unpack(uint32_t pixel) const
{
    return 0xFF000000u | red.read(pixel) << 16 | green.read(pixel) << 8 | blue.read(pixel);
}

uint32_t SpanBlender::factor(uint32_t blend, uint32_t s, uint32_t sa, uint32_t d)
{
    switch (blend)
    {
    case D3DBLEND_ZERO:
    case D3DBLEND_INVDESTALPHA:
        return 0;
    case D3DBLEND_SRCCOLOR:
        return s;
    case D3DBLEND_INVSRCCOLOR:
        return 255 - s;
    case D3DBLEND_SRCALPHA:
        return sa;
    case D3DBLEND_INVSRCALPHA:
        return 255 - sa;
    case D3DBLEND_DESTCOLOR:
        return d;
    case D3DBLEND_INVDESTCOLOR:
        return 255 - d;
    default: // D3DBLEND_ONE, D3DBLEND_DESTALPHA
        return 255;
    }
}

} // namespace platform
