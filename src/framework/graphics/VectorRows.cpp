#include "framework/graphics/VectorRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define VORN_WIDE_ROWS 1
#endif

namespace Vorn {

#if defined(__SSE2__)

namespace {

__m128i Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

void Store(void* p, __m128i value)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), value);
}

// Four 16-bit values (one per 32-bit lane) each in all four 16-bit lanes
// of its pixel, for the low two pixels and the high two, as the channels of
// _mm_unpacklo/hi_epi8 line up.
void PixelLanes(__m128i values, __m128i& low, __m128i& high)
{
    const __m128i both = _mm_or_si128(values, _mm_slli_epi32(values, 16));
    low = _mm_unpacklo_epi32(both, both);
    high = _mm_unpackhi_epi32(both, both);
}

// The alpha byte of each of four pixels, as PixelLanes spreads it.
void AlphaLanes(__m128i pixels, __m128i& low, __m128i& high)
{
    PixelLanes(_mm_srli_epi32(pixels, 24), low, high);
}

// PixelBlend's mix of 16-bit channels: (d × (256 - a) + s × a) >> 8, but the
// two blue terms truncated apart, which dropping their low bytes before the
// sum does. No sum exceeds 255 × 256.
__m128i Mix(__m128i d, __m128i s, __m128i a)
{
    const __m128i blueTruncated = _mm_set_epi16(-1, -1, -1, -256, -1, -1, -1, -256);
    const __m128i kept = _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a));
    const __m128i added = _mm_mullo_epi16(s, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_and_si128(kept, blueTruncated), _mm_and_si128(added, blueTruncated)), 8);
}

// PixelBlend::OpaqueDest(d, s, s >> 24) on four pixels.
__m128i OntoOpaque(__m128i d, __m128i s)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i aLow, aHigh;
    AlphaLanes(s, aLow, aHigh);
    const __m128i low = Mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), aLow);
    const __m128i high = Mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), aHigh);
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

// PixelBlend::Image(d, s, s >> 24) on four pixels, d kept where s is clear.
__m128i BlendFour(__m128i d, __m128i s)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    // Onto four opaque pixels the new alpha is 255 and the weight a itself,
    // with no division: the opaque blend, bit for bit.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(d, 24), full)) == 0xFFFF)
        return OntoOpaque(d, s);
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i da = _mm_srli_epi32(d, 24);
    // Every product below fits the low 16 bits of its 32-bit lane, and
    // x / 255 = (x × 0x8081) >> 23 for such x.
    const __m128i share = _mm_mullo_epi16(_mm_sub_epi32(full, da), a);
    const __m128i na = _mm_add_epi32(da, _mm_srli_epi32(_mm_mulhi_epu16(share, _mm_set1_epi32(0x8081)), 7));
    // w = a × 255 / na in single precision: a quotient that is no integer
    // stays at least 1/255 below the next one, far more than the rounding
    // error, so truncation finds the integer part. Pixels of alpha 0 divide
    // by 1 and are left as they are.
    const __m128i none = _mm_cmpeq_epi32(a, zero);
    const __m128i divisor = _mm_or_si128(na, _mm_and_si128(none, _mm_set1_epi32(1)));
    const __m128i w =
        _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(_mm_mullo_epi16(a, full)), _mm_cvtepi32_ps(divisor)));
    __m128i wLow, wHigh;
    PixelLanes(w, wLow, wHigh);
    const __m128i low = Mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), wLow);
    const __m128i high = Mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), wHigh);
    const __m128i blended = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF)),
                                         _mm_slli_epi32(na, 24));
    return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, blended));
}

#if defined(VORN_WIDE_ROWS)

// The same rules eight pixels at a time on processors with AVX2; the
// 256-bit unpacks and packs work within each 128-bit half, so the pixels
// keep their places as in the four-pixel forms.
#define VORN_WIDE __attribute__((target("avx2")))

VORN_WIDE __m256i WideMix(__m256i d, __m256i s, __m256i a)
{
    const __m256i blueTruncated = _mm256_set1_epi64x(static_cast<long long>(0xFFFFFFFFFFFFFF00ull));
    const __m256i kept = _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), a));
    const __m256i added = _mm256_mullo_epi16(s, a);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_and_si256(kept, blueTruncated), _mm256_and_si256(added, blueTruncated)), 8);
}

VORN_WIDE __m256i WideOntoOpaque(__m256i d, __m256i s)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i both = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i low = WideMix(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero),
                                _mm256_unpacklo_epi32(both, both));
    const __m256i high = WideMix(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero),
                                 _mm256_unpackhi_epi32(both, both));
    return _mm256_or_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

VORN_WIDE size_t WideBlendImage(uint32_t* dest, const uint32_t* src, size_t count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), zero)) == -1)
            continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(d, 24), full)) == -1)
        {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + i), WideOntoOpaque(d, s));
            continue;
        }
        Store(dest + i, BlendFour(_mm256_castsi256_si128(d), _mm256_castsi256_si128(s)));
        Store(dest + i + 4, BlendFour(_mm256_extracti128_si256(d, 1), _mm256_extracti128_si256(s, 1)));
    }
    return i;
}

#undef VORN_WIDE

#endif

// Four pixels d of an untinted rotated blit in normal mode: the taps of
// their samples (top left, top right, bottom left, bottom right) and the
// 16.16 source positions us and vs the fractions come from. Inlined, as
// the loops it serves were written: a call for every four pixels costs.
[[gnu::always_inline]] inline __m128i RotatedFour(const __m128i (&taps)[4], __m128i us, __m128i vs, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i evenBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    const __m128i fullStep = _mm_set1_epi32(65536);
    // Fractions never 0 or 65536; every product of two of them, and of
    // their shares with an alpha, is the high half of a 16 × 16 bit
    // product, as the scalar rule truncates it.
    const __m128i one = _mm_srli_epi32(fullStep, 16);
    const __m128i fx = _mm_or_si128(_mm_and_si128(us, _mm_set1_epi32(0xFFFE)), one);
    const __m128i fy = _mm_or_si128(_mm_and_si128(vs, _mm_set1_epi32(0xFFFE)), one);
    const __m128i rx = _mm_sub_epi32(fullStep, fx);
    const __m128i ry = _mm_sub_epi32(fullStep, fy);
    const __m128i shares[4] = {_mm_mulhi_epu16(rx, ry), _mm_mulhi_epu16(ry, fx), _mm_mulhi_epu16(rx, fy),
                               _mm_mulhi_epu16(fy, fx)};
    __m128i total = zero, redBlue = zero, greenAlpha = zero;
    for (int k = 0; k < 4; ++k)
    {
        const __m128i w = _mm_mulhi_epu16(shares[k], _mm_srli_epi32(taps[k], 24));
        const __m128i both = _mm_or_si128(w, _mm_slli_epi32(w, 16));
        total = _mm_add_epi32(total, w);
        // Weights add up to at most 255, so no channel sum leaves its half.
        redBlue = _mm_add_epi32(redBlue, _mm_mullo_epi16(_mm_and_si128(taps[k], evenBytes), both));
        greenAlpha =
            _mm_add_epi32(greenAlpha, _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(taps[k], 8), evenBytes), both));
    }
    const __m128i red = _mm_srli_epi32(redBlue, 24);
    const __m128i green = _mm_srli_epi32(_mm_and_si128(greenAlpha, low16), 8);
    const __m128i blue = _mm_srli_epi32(_mm_and_si128(redBlue, low16), 8);

    const __m128i opaque = _mm_or_si128(
        _mm_set1_epi32(static_cast<int>(0xFF000000u)),
        _mm_or_si128(_mm_slli_epi32(red, 16), _mm_or_si128(_mm_slli_epi32(green, 8), blue)));
    const __m128i k = _mm_sub_epi32(_mm_set1_epi32(256), total);
    const __m128i da = _mm_srli_epi32(d, 24);
    __m128i blended;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(da, _mm_set1_epi32(255))) == 0xFFFF)
    {
        // Over four opaque pixels na is 256 wherever the sample is
        // blended, the alpha 255 and each channel term + (k × (c × 255
        // >> 8)) >> 8 (256 × term adds nothing to the low byte): all in
        // 16-bit lanes.
        __m128i kLow, kHigh;
        PixelLanes(k, kLow, kHigh);
        const __m128i full = _mm_set1_epi16(255);
        const auto mix = [&](__m128i term, __m128i c, __m128i weight) {
            const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(c, full), 8);
            return _mm_add_epi16(term, _mm_srli_epi16(_mm_mullo_epi16(weight, kept), 8));
        };
        const __m128i low = mix(_mm_unpacklo_epi8(opaque, zero), _mm_unpacklo_epi8(d, zero), kLow);
        const __m128i high = mix(_mm_unpackhi_epi8(opaque, zero), _mm_unpackhi_epi8(d, zero), kHigh);
        blended = _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    }
    else
    {
        // Over translucent pixels: na = 256 - k × (256 - da) / 256 and
        // each channel (256 × term + k × (c × da >> 8)) / na, divided in
        // single precision (exact, as in BlendImage).
        __m128i na = _mm_sub_epi32(_mm_set1_epi32(256),
                                   _mm_srli_epi32(_mm_mullo_epi16(k, _mm_sub_epi32(_mm_set1_epi32(256), da)), 8));
        na = _mm_add_epi32(na, _mm_and_si128(_mm_cmpeq_epi32(na, zero), one));
        const __m128 divisor = _mm_cvtepi32_ps(na);
        const auto mix = [&](__m128i term, int shift) {
            const __m128i c = _mm_and_si128(_mm_srli_epi32(d, shift), _mm_set1_epi32(0xFF));
            const __m128i kept = _mm_mullo_epi16(k, _mm_srli_epi32(_mm_mullo_epi16(c, da), 8));
            const __m128i sum = _mm_add_epi32(_mm_slli_epi32(term, 8), kept);
            const __m128i value = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(sum), divisor));
            return _mm_slli_epi32(_mm_and_si128(value, _mm_set1_epi32(0xFF)), shift);
        };
        const __m128i alpha = _mm_slli_epi32(_mm_sub_epi32(na, one), 24);
        blended = _mm_or_si128(_mm_or_si128(alpha, mix(red, 16)), _mm_or_si128(mix(green, 8), mix(blue, 0)));
    }

    const __m128i isOpaque = _mm_cmpgt_epi32(total, _mm_set1_epi32(250));
    const __m128i isNone = _mm_cmpeq_epi32(total, zero);
    const __m128i result = _mm_or_si128(_mm_and_si128(isOpaque, opaque), _mm_andnot_si128(isOpaque, blended));
    return _mm_or_si128(_mm_and_si128(isNone, d), _mm_andnot_si128(isNone, result));
}

} // namespace

size_t VectorRows::BlendOntoOpaque(uint32_t* dest, const uint32_t* src, size_t count)
{
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        Store(dest + i, OntoOpaque(Load(dest + i), Load(src + i)));
    return i;
}

size_t VectorRows::BlendImage(uint32_t* dest, const uint32_t* src, size_t count)
{
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
#if defined(VORN_WIDE_ROWS)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        i = WideBlendImage(dest, src, count);
#endif
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = Load(src + i);
        // Four clear pixels leave the destination as it is; clear runs are
        // common (the lit parts of a darkening layer).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF)
            continue;
        Store(dest + i, BlendFour(Load(dest + i), s));
    }
    return i;
}

size_t VectorRows::RotatedNormal(uint32_t* dest, const uint32_t* origin, size_t pitch, int32_t u, int32_t v,
                                 int32_t stepU, int32_t stepV, size_t count)
{
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        // The taps of four columns, t0 | t1 on one row and t2 | t3 below,
        // gathered and then split into one vector per tap.
        const auto at = [&](int k) {
            const int32_t uk = u + k * stepU, vk = v + k * stepV;
            return origin + static_cast<size_t>(vk >> 16) * pitch + static_cast<size_t>(uk >> 16);
        };
        const auto pair = [](const uint32_t* p) {
            return _mm_loadl_epi64(static_cast<const __m128i*>(static_cast<const void*>(p)));
        };
        const uint32_t* const at0 = at(0);
        const uint32_t* const at1 = at(1);
        const uint32_t* const at2 = at(2);
        const uint32_t* const at3 = at(3);
        const auto split = [](__m128i first01, __m128i first23, __m128i& first, __m128i& second) {
            const __m128 left = _mm_castsi128_ps(first01);
            const __m128 right = _mm_castsi128_ps(first23);
            first = _mm_castps_si128(_mm_shuffle_ps(left, right, _MM_SHUFFLE(2, 0, 2, 0)));
            second = _mm_castps_si128(_mm_shuffle_ps(left, right, _MM_SHUFFLE(3, 1, 3, 1)));
        };
        __m128i taps[4];
        split(_mm_unpacklo_epi64(pair(at0), pair(at1)), _mm_unpacklo_epi64(pair(at2), pair(at3)), taps[0], taps[1]);
        split(_mm_unpacklo_epi64(pair(at0 + pitch), pair(at1 + pitch)),
              _mm_unpacklo_epi64(pair(at2 + pitch), pair(at3 + pitch)), taps[2], taps[3]);

        const __m128i us = _mm_set_epi32(u + 3 * stepU, u + 2 * stepU, u + stepU, u);
        const __m128i vs = _mm_set_epi32(v + 3 * stepV, v + 2 * stepV, v + stepV, v);
        Store(dest + i, RotatedFour(taps, us, vs, Load(dest + i)));
        // Only positions of columns that exist are formed: others may lie
        // outside 32 bits.
        if (i + 8 <= count)
        {
            u += 4 * stepU;
            v += 4 * stepV;
        }
    }
    return i;
}

size_t VectorRows::TranslatedNormal(uint32_t* dest, const uint32_t* source, size_t pitch, int32_t u, int32_t v,
                                    size_t count)
{
    // The four taps of four columns are four neighbouring columns of two
    // source rows, and the fractions are the same for every column.
    const __m128i us = _mm_set1_epi32(u);
    const __m128i vs = _mm_set1_epi32(v);
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i taps[4] = {Load(source + i), Load(source + i + 1), Load(source + pitch + i),
                                 Load(source + pitch + i + 1)};
        Store(dest + i, RotatedFour(taps, us, vs, Load(dest + i)));
    }
    return i;
}

size_t VectorRows::StretchComposite(uint32_t* dest, const uint32_t* sums, size_t count)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i byte = _mm_set1_epi32(0xFF);
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        // Four pixels' sums, turned into one vector per channel.
        const __m128i p0 = Load(sums + 4 * i), p1 = Load(sums + 4 * i + 4);
        const __m128i p2 = Load(sums + 4 * i + 8), p3 = Load(sums + 4 * i + 12);
        const __m128i low01 = _mm_unpacklo_epi32(p0, p1), high01 = _mm_unpackhi_epi32(p0, p1);
        const __m128i low23 = _mm_unpacklo_epi32(p2, p3), high23 = _mm_unpackhi_epi32(p2, p3);
        const __m128i blue = _mm_unpacklo_epi64(low01, low23), green = _mm_unpackhi_epi64(low01, low23);
        const __m128i red = _mm_unpacklo_epi64(high01, high23), alpha = _mm_unpackhi_epi64(high01, high23);
        // With every sum below 2^24 each term and weight is at most 255 and
        // every product below fits 16 bits.
        const __m128i any = _mm_or_si128(_mm_or_si128(blue, green), _mm_or_si128(red, alpha));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(any, 24), zero)) != 0xFFFF)
            break;
        const __m128i q = _mm_srli_epi32(alpha, 16);
        const __m128i keep = _mm_sub_epi32(_mm_set1_epi32(256), q);
        const __m128i d = Load(dest + i);
        const auto mix = [&](__m128i sum, int shift) {
            const __m128i c = _mm_and_si128(_mm_srli_epi32(d, shift), byte);
            const __m128i value = _mm_add_epi32(_mm_srli_epi32(_mm_mullo_epi16(c, keep), 8),
                                                _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(sum, 16), q), 8));
            return _mm_slli_epi32(value, shift);
        };
        const __m128i da = _mm_srli_epi32(d, 24);
        const __m128i share = _mm_mullo_epi16(_mm_sub_epi32(byte, da), q);
        const __m128i na = _mm_add_epi32(da, _mm_srli_epi32(_mm_mulhi_epu16(share, _mm_set1_epi32(0x8081)), 7));
        const __m128i blended =
            _mm_or_si128(_mm_or_si128(_mm_slli_epi32(na, 24), mix(red, 16)), _mm_or_si128(mix(green, 8), mix(blue, 0)));
        const __m128i none = _mm_cmpeq_epi32(q, zero);
        Store(dest + i, _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, blended)));
    }
    return i;
}

size_t VectorRows::AddAlphaWeighted(uint32_t* dest, const uint32_t* src, size_t count)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = Load(src + i);
        __m128i aLow, aHigh;
        AlphaLanes(s, aLow, aHigh);
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLow), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHigh), 8);
        const __m128i terms = _mm_and_si128(_mm_packus_epi16(low, high), colour);
        Store(dest + i, _mm_adds_epu8(Load(dest + i), terms));
    }
    return i;
}

size_t VectorRows::AddScaled(uint32_t* dest, const uint32_t* src, size_t count, const std::array<uint16_t, 4>& scale,
                             uint32_t keep)
{
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [&](int k) { return static_cast<short>(scale[static_cast<size_t>(k)]); };
    const __m128i weights = _mm_set_epi16(lane(3), lane(2), lane(1), lane(0), lane(3), lane(2), lane(1), lane(0));
    const __m128i kept = _mm_set1_epi32(static_cast<int>(keep));
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = Load(src + i);
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), weights), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), weights), 8);
        Store(dest + i, _mm_adds_epu8(_mm_and_si128(Load(dest + i), kept), _mm_packus_epi16(low, high)));
    }
    return i;
}

size_t VectorRows::BlendPremultiplied888(uint32_t* dest, const uint32_t* src, size_t count)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = Load(src + i);
        const __m128i original = Load(dest + i);
        const __m128i d = _mm_and_si128(original, colour);
        __m128i aLow, aHigh;
        AlphaLanes(s, aLow, aHigh);
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLow)), 8);
        const __m128i high =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHigh)), 8);
        const __m128i none = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero);
        const __m128i blended = _mm_add_epi32(_mm_packus_epi16(low, high), s);
        Store(dest + i, _mm_or_si128(_mm_and_si128(none, original), _mm_andnot_si128(none, blended)));
    }
    return i;
}

size_t VectorRows::BlendPremultiplied565(uint16_t* dest, const uint32_t* src, size_t count)
{
    const __m128i full = _mm_set1_epi16(256);
    const __m128i five = _mm_set1_epi16(0x1F);
    const __m128i six = _mm_set1_epi16(0x3F);
    // The low 16 bits of each 32-bit value, sign-extended so that packing
    // cannot saturate them.
    const auto low16 = [](__m128i v) { return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16); };
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i s0 = Load(src + i);
        const __m128i s1 = Load(src + i + 4);
        const __m128i alpha = _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
        const __m128i k = _mm_srli_epi16(_mm_sub_epi16(full, alpha), 3);
        const __m128i d = Load(dest + i);
        const __m128i top = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(d, 11), k), 5);
        const __m128i middle = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(d, 5), six), k), 5);
        const __m128i bottom = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(d, five), k), 5);
        const __m128i kept = _mm_or_si128(_mm_slli_epi16(top, 11), _mm_or_si128(_mm_slli_epi16(middle, 5), bottom));
        Store(dest + i, _mm_add_epi16(kept, _mm_packs_epi32(low16(s0), low16(s1))));
    }
    return i;
}

#else

size_t VectorRows::BlendOntoOpaque(uint32_t*, const uint32_t*, size_t)
{
    return 0;
}

size_t VectorRows::BlendImage(uint32_t*, const uint32_t*, size_t)
{
    return 0;
}

size_t VectorRows::RotatedNormal(uint32_t*, const uint32_t*, size_t, int32_t, int32_t, int32_t, int32_t, size_t)
{
    return 0;
}

size_t VectorRows::TranslatedNormal(uint32_t*, const uint32_t*, size_t, int32_t, int32_t, size_t)
{
    return 0;
}

size_t VectorRows::StretchComposite(uint32_t*, const uint32_t*, size_t)
{
    return 0;
}

size_t VectorRows::AddAlphaWeighted(uint32_t*, const uint32_t*, size_t)
{
    return 0;
}

size_t VectorRows::AddScaled(uint32_t*, const uint32_t*, size_t, const std::array<uint16_t, 4>&, uint32_t)
{
    return 0;
}

size_t VectorRows::BlendPremultiplied888(uint32_t*, const uint32_t*, size_t)
{
    return 0;
}

size_t VectorRows::BlendPremultiplied565(uint16_t*, const uint32_t*, size_t)
{
    return 0;
}

#endif

} // namespace Vorn
