// The rotated, stretched, matrix and triangle draws of MemoryImage.

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelBlend.h"
#include "framework/graphics/RectD.h"
#include "framework/graphics/SmallDivision.h"
#include "framework/graphics/TruncToInt.h"
#include "framework/graphics/VectorRows.h"
#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/RasterizeStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vorn {

namespace {

// Reads source pixels by index, through the colour table when the source is
// palettised.
class SourcePixels
{
public:
    explicit SourcePixels(MemoryImage& source)
        : mTable(source.mColorTable.get()), mIndices(source.mColorIndices.get()),
          mBits(source.IsPalettized() ? nullptr : source.GetBits())
    {
    }

    uint32_t operator()(size_t index) const { return mTable != nullptr ? mTable[mIndices[index]] : mBits[index]; }

private:
    const uint32_t* mTable;
    const uint8_t* mIndices;
    const uint32_t* mBits;
};

bool InsideImage(const Rect& rect, const Image& image)
{
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth >= 1 && rect.mHeight >= 1 &&
           static_cast<long long>(rect.mX) + rect.mWidth <= image.mWidth &&
           static_cast<long long>(rect.mY) + rect.mHeight <= image.mHeight;
}

// A 16.16 value from a float position, limited so that the span arithmetic
// below cannot overflow 64 bits whatever the position.
int64_t ToFixed(double value)
{
    constexpr double kLimit = 1099511627776.0; // 2^40
    if (std::isnan(value))
        return 0;
    return static_cast<int64_t>(std::clamp(value * 65536.0, -kLimit, kLimit));
}

// Narrows the drawn columns [first, last] of a rotated row so that both
// bilinear taps along one source axis stay inside its `size` pixels; false
// when the row never enters the source. `position` is the source coordinate
// at column 0 and `step` its change per column, both 16.16. The lower end
// keeps `lowMargin` from the first pixel when stepping backwards.
bool NarrowSpan(int64_t position, int64_t step, int64_t size, int64_t lowMargin, int64_t& first, int64_t& last)
{
    if (step < 0)
    {
        if (position < 0)
            return false;
        first = std::max(first, (size * 65536 - position - 0x27FFF) / step);
        last = std::min(last, (lowMargin - position) / step);
    }
    else if (step == 0)
    {
        if (position < 0 || position >= (size - 1) * 65536)
            return false;
    }
    else
    {
        if ((position >> 16) >= size - 1)
            return false;
        first = std::max(first, (65536 - position) / step);
        last = std::min(last, (size * 65536 - position - 0x17FFF) / step);
    }
    return true;
}

uint32_t Channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

uint32_t TintChannel(int value)
{
    return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

// The bilinear sample of a rotated draw: the sum of the tap weights (already
// scaled by the taps' alphas) and the weighted channel sums.
struct Sample
{
    uint32_t total;
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};

Sample Weigh(const uint32_t (&taps)[4], const uint32_t (&weights)[4])
{
    Sample s{0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        s.total += weights[k];
        s.red += Channel(taps[k], 16) * weights[k];
        s.green += Channel(taps[k], 8) * weights[k];
        s.blue += Channel(taps[k], 0) * weights[k];
    }
    return s;
}

// Normal-mode composite of a rotated sample whose colour terms (one per
// channel, 0..255 scale) and total weight (1..250) are given; na is then
// 1..256 and each dividend below 2^17.
uint32_t RotatedNormal(uint32_t d, uint32_t total, uint32_t red, uint32_t green, uint32_t blue)
{
    if (total >= 251)
        return PixelBlend::Pack(255, red, green, blue);
    const uint32_t k = 256 - total;
    const uint32_t da = d >> 24;
    const uint32_t na = 256 - k * (256 - da) / 256;
    const auto mix = [&](uint32_t term, int shift) {
        return SmallDivision::Divide(256 * term + k * ((Channel(d, shift) * da) >> 8), na);
    };
    return PixelBlend::Pack(na - 1, mix(red, 16), mix(green, 8), mix(blue, 0));
}

// The composite of one bilinear sample of a rotated draw onto its pixel d,
// in either draw mode, tinted or not: `taps` are the four source pixels and
// `weights` their shares (already scaled by their alphas).
class RotatedPixel
{
public:
    RotatedPixel(const Color& color, int mode)
        : mAdditive(mode == DRAWMODE_ADDITIVE), mTinted(!(color == Color::White)),
          mTintAlpha(TintChannel(color.mAlpha)), mTintRed(TintChannel(color.mRed)),
          mTintGreen(TintChannel(color.mGreen)), mTintBlue(TintChannel(color.mBlue))
    {
    }

    bool Tinted() const { return mTinted; }

    void operator()(uint32_t& d, const uint32_t (&taps)[4], const uint32_t (&weights)[4]) const
    {
        if (mAdditive)
        {
            const Sample s = Weigh(taps, weights);
            if (s.total == 0)
                return;
            if (!mTinted)
            {
                d = PixelBlend::Add(d, static_cast<int>(s.red >> 8), static_cast<int>(s.green >> 8),
                                    static_cast<int>(s.blue >> 8));
                return;
            }
            const uint32_t kr = mTintAlpha * mTintRed / 255;
            const uint32_t kg = mTintAlpha * mTintGreen / 255;
            const uint32_t kb = mTintAlpha * mTintBlue / 255;
            d = PixelBlend::Add(d, static_cast<int>((kr * (s.red >> 8)) >> 8),
                                static_cast<int>((kg * s.green) >> 16), static_cast<int>((kb * s.blue) >> 16));
            return;
        }
        if (!mTinted)
        {
            const Sample s = Weigh(taps, weights);
            if (s.total != 0)
                d = RotatedNormal(d, s.total, s.red >> 8, s.green >> 8, s.blue >> 8);
            return;
        }
        const uint32_t scaled[4] = {(mTintAlpha * weights[0]) >> 8, (mTintAlpha * weights[1]) >> 8,
                                    (mTintAlpha * weights[2]) >> 8, (mTintAlpha * weights[3]) >> 8};
        const Sample s = Weigh(taps, scaled);
        if (s.total != 0)
            d = RotatedNormal(d, s.total, (s.red * (mTintRed + 1)) >> 16, ((s.green >> 8) * (mTintGreen + 1)) >> 8,
                              ((s.blue >> 8) * (mTintBlue + 1)) >> 8);
    }

private:
    bool mAdditive;
    bool mTinted;
    uint32_t mTintAlpha;
    uint32_t mTintRed;
    uint32_t mTintGreen;
    uint32_t mTintBlue;
};

// The sums of one intermediate entry of the filtered stretch, in the order
// of the channels' bytes in a pixel.
struct Sums
{
    uint32_t blue = 0;
    uint32_t green = 0;
    uint32_t red = 0;
    uint32_t alpha = 0;

    void AddPixel(uint32_t pixel, uint32_t weight)
    {
        blue += Channel(pixel, 0) * weight;
        green += Channel(pixel, 8) * weight;
        red += Channel(pixel, 16) * weight;
        alpha += Channel(pixel, 24) * weight;
    }

    void AddSums(const Sums& other, uint32_t weight)
    {
        blue += other.blue * weight;
        green += other.green * weight;
        red += other.red * weight;
        alpha += other.alpha * weight;
    }
};
static_assert(sizeof(Sums) == 16, "the sums are added as one 128-bit value");

// One weighted contribution of a resampling pass: input line `in` (window
// column or row) adds into output entry `out`.
struct Tap
{
    int in;
    int out;
    uint32_t weight;
};

// The contributions of one pass of the filtered stretch along one axis.
// `start` and `size` are the clipped source along it, `window` the first
// whole source pixel read and `count` how many are read, `outSize` the
// clipped destination size, `outEntries` the intermediate's length and
// `unit` the full weight (257 across, 256 down). Reads that would leave the
// window stay on its last pixel; contributions outside the intermediate are
// dropped.
std::vector<Tap> PassTaps(double start, double size, int window, int count, int outSize, int outEntries,
                          uint32_t unit, bool down)
{
    std::vector<Tap> taps;
    const auto add = [&](int in, int out, double weight) {
        if (out >= 0 && out < outEntries)
            taps.push_back({std::clamp(in, 0, count - 1), out, static_cast<uint32_t>(TruncToInt(weight))});
    };
    if (outSize <= size)
    {
        // Shrinking: window pixel i covers [p, p + f) of the entries.
        const double f = outSize / size;
        for (int i = 0; i < count; ++i)
        {
            const double p = f * i + (window - start) * f + 1;
            const int lo = TruncToInt(p);
            const int hi = TruncToInt(p + f);
            if (lo == hi)
                add(i, lo, std::trunc(f * unit));
            else
            {
                add(i, lo, std::trunc((hi - p) * unit));
                add(i, lo + 1, std::trunc((p + f - hi) * unit));
            }
        }
        return taps;
    }
    // Enlarging: each entry mixes two neighbouring pixels. Across, the
    // position is a source column and two entries past the row are formed
    // too; down, it is relative to the window, whose last row is its own
    // lower neighbour.
    const double step = outSize == 1 ? size / outSize : (size - 1) / (outSize - 1);
    const int lastOut = down ? outSize : outSize + 2;
    for (int i = 1; i <= lastOut; ++i)
    {
        const double k = (i - 1) * step + (down ? start - std::floor(start) : start);
        const int first = TruncToInt(k) - (down ? 0 : window);
        const double g = std::trunc((1 - (k - std::floor(k))) * unit);
        add(first, i, g);
        add(std::min(first + 1, count - 1), i, unit - g);
    }
    return taps;
}

// The composite of the filtered stretch: each pixel blended with its sums;
// the colour sums are not weighted by alpha.
void CompositeRow(uint32_t* row, const Sums* sums, int width)
{
    // Sums are four 32-bit values in a row (see the static_assert).
    for (int j = static_cast<int>(VectorRows::StretchComposite(row, reinterpret_cast<const uint32_t*>(sums),
                                                               static_cast<size_t>(width)));
         j < width; ++j)
    {
        const Sums& s = sums[j];
        if (s.alpha <= 0xFFFF)
            continue;
        const uint32_t q = s.alpha >> 16;
        const uint32_t d = row[j];
        const uint32_t da = d >> 24;
        const auto mix = [&](uint32_t sum, int shift) {
            return ((Channel(d, shift) * (256 - q)) >> 8) + (((sum >> 16) * q) >> 8);
        };
        row[j] = PixelBlend::Pack(da + (255 - da) * q / 255, mix(s.red, 16), mix(s.green, 8), mix(s.blue, 0));
    }
}

// The filtered stretch a destination row at a time, down first: the window
// rows that feed the row are weighed into one row of column sums, which are
// then weighed across into `entries` entries, and composite(i, entries)
// composites row i. Integer sums regroup freely, so the entries are those of
// the across-first order. The column sums are held in 16 bits, which each row's
// weights allow when they add up to at most 257; false, with nothing done,
// when they do not (or without SSE2). `window` is the first window pixel,
// rows `pitch` pixels apart; `downTaps` are sorted by row.
template <class Composite>
bool SumDownFirst(const uint32_t* window, size_t pitch, int columns, int height, int entries,
                  const std::vector<Tap>& acrossTaps, const std::vector<Tap>& downTaps, Composite composite)
{
#if defined(__SSE2__)
    std::vector<uint32_t> totals(static_cast<size_t>(height) + 1);
    for (const Tap& tap : downTaps)
        totals[static_cast<size_t>(tap.out)] += tap.weight;
    if (std::any_of(totals.begin(), totals.end(), [](uint32_t total) { return total > 257; }) ||
        std::any_of(acrossTaps.begin(), acrossTaps.end(), [](const Tap& tap) { return tap.weight > 0xFFFF; }))
        return false;
    const __m128i zero = _mm_setzero_si128();
    // The across taps entry by entry (integer sums do not mind the order):
    // each entry's sum is then stored whole, and entries without taps stay 0.
    // Each tap keeps its column sums' place and its weight in every lane.
    std::vector<Tap> byEntry = acrossTaps;
    std::stable_sort(byEntry.begin(), byEntry.end(), [](const Tap& a, const Tap& b) { return a.out < b.out; });
    struct AcrossTap
    {
        __m128i weight;
        size_t column;
    };
    std::vector<AcrossTap> taps;
    std::vector<std::pair<size_t, size_t>> entryEnds; // entry, end of its taps
    for (const Tap& t : byEntry)
    {
        if (entryEnds.empty() || entryEnds.back().first != static_cast<size_t>(t.out))
            entryEnds.emplace_back(static_cast<size_t>(t.out), 0);
        taps.push_back({_mm_set1_epi16(static_cast<short>(t.weight)), 4 * static_cast<size_t>(t.in)});
        entryEnds.back().second = taps.size();
    }

    // Down: blue, green, red and alpha of every column of row i, four
    // columns at a time through all the row's taps.
    struct DownTap
    {
        __m128i weights;
        const uint32_t* pixels;
        uint32_t weight;
    };
    auto tap = downTaps.begin();
    std::vector<DownTap> rowTaps;
    const auto sumDown = [&](int i, std::vector<uint16_t>& sums) {
        rowTaps.clear();
        for (; tap != downTaps.end() && tap->out == i + 1; ++tap)
            rowTaps.push_back({_mm_set1_epi16(static_cast<short>(tap->weight)),
                               window + static_cast<size_t>(tap->in) * pitch, tap->weight});
        int c = 0;
        for (; c + 4 <= columns; c += 4)
        {
            __m128i low = zero, high = zero;
            for (const DownTap& t : rowTaps)
            {
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.pixels + c));
                low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(four, zero), t.weights));
                high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(four, zero), t.weights));
            }
            auto* out = reinterpret_cast<__m128i*>(&sums[4 * static_cast<size_t>(c)]);
            _mm_storeu_si128(out, low);
            _mm_storeu_si128(out + 1, high);
        }
        for (; c < columns; ++c)
            for (size_t channel = 0; channel < 4; ++channel)
            {
                uint32_t sum = 0;
                for (const DownTap& t : rowTaps)
                    sum += Channel(t.pixels[c], static_cast<int>(8 * channel)) * t.weight;
                sums[4 * static_cast<size_t>(c) + channel] = static_cast<uint16_t>(sum);
            }
    };

    // Two rows at a time; across, each 16-bit sum of both rows times a 16-bit
    // weight, the low and high halves of the products side by side.
    std::vector<uint16_t> upper(4 * static_cast<size_t>(columns)), lower(upper.size());
    std::vector<Sums> upperLine(static_cast<size_t>(entries)), lowerLine(upperLine.size());
    for (int i = 0; i < height; i += 2)
    {
        sumDown(i, upper);
        if (i + 1 < height)
            sumDown(i + 1, lower);
        size_t t = 0;
        for (const auto& [entry, end] : entryEnds)
        {
            __m128i upperTotal = zero, lowerTotal = zero;
            for (; t < end; ++t)
            {
                const __m128i both = _mm_unpacklo_epi64(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&upper[taps[t].column])),
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&lower[taps[t].column])));
                const __m128i low = _mm_mullo_epi16(both, taps[t].weight);
                const __m128i high = _mm_mulhi_epu16(both, taps[t].weight);
                upperTotal = _mm_add_epi32(upperTotal, _mm_unpacklo_epi16(low, high));
                lowerTotal = _mm_add_epi32(lowerTotal, _mm_unpackhi_epi16(low, high));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&upperLine[entry]), upperTotal);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&lowerLine[entry]), lowerTotal);
        }
        composite(i, upperLine);
        if (i + 1 < height)
            composite(i + 1, lowerLine);
    }
    return true;
#else
    (void)window, (void)pitch, (void)columns, (void)height, (void)entries, (void)acrossTaps, (void)downTaps,
        (void)composite;
    return false;
#endif
}

// The texture as the rasteriser reads it, its alpha flags brought up to date.
RasterSource TextureOf(MemoryImage& image)
{
    image.CommitBits();
    RasterSource texture;
    texture.bits = image.GetBits();
    texture.width = image.mWidth;
    texture.height = image.mHeight;
    texture.hasTransparentPixels = image.mHasTrans;
    texture.hasSemiTransparentPixels = image.mHasAlpha;
    return texture;
}

// The destination as the rasteriser writes it: without an alpha channel only
// when the image is forced to be fully opaque. Images too wide for a 32-bit
// pitch are left alone.
RasterTarget TargetOf(MemoryImage& image)
{
    RasterTarget target;
    if (image.mWidth > std::numeric_limits<int>::max() / 4)
        return target;
    target.bits = image.GetBits();
    target.pitch = image.mWidth * 4;
    target.width = image.mWidth;
    target.height = image.mHeight;
    target.pixelFormat =
        image.mForced && !image.mHasTrans && !image.mHasAlpha ? kPixelFormat888 : kPixelFormat8888;
    return target;
}

TintColor TintOf(const Color& color)
{
    return TintColor{color.mAlpha, color.mRed, color.mGreen, color.mBlue};
}

RasterRect RasterRectOf(const Rect& rect)
{
    return RasterRect{rect.mX, rect.mY, rect.mWidth, rect.mHeight};
}

float Fraction(int part, int whole)
{
    return whole != 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

} // namespace

void MemoryImage::BltF(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                       int mode)
{
    // The rotated blit at angle 0 about the corner, its per-pixel work done
    // once: the source advances a whole column per column, so the drawn span
    // and the fraction across hold for the whole draw, and each row's
    // fraction down (and with both the tap shares) for the whole row. The
    // arithmetic is that of the rotated blit, so the pixels are too.
    src.mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(&src);
    if (source == nullptr || !InsideImage(srcRect, *source) ||
        (mode != DRAWMODE_NORMAL && mode != DRAWMODE_ADDITIVE))
        return;
    // The box of the corners as the rotated blit forms it (none for a
    // position that is not a number).
    const auto span = [](double from, int size) {
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (const double end : {from, from + size})
        {
            low = std::min(low, end);
            high = std::max(high, end);
        }
        return std::pair(low, high);
    };
    const auto [minX, maxX] = span(x, srcRect.mWidth);
    const auto [minY, maxY] = span(y, srcRect.mHeight);
    const Rect limit = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    const RectD box = RectD(minX, minY, maxX - minX, maxY - minY)
                          .Intersection(RectD(limit.mX, limit.mY, limit.mWidth, limit.mHeight));
    if (!(box.mWidth > 0 && box.mHeight > 0))
        return;

    const int boxX = TruncToInt(box.mX);
    const int boxY = TruncToInt(box.mY);
    const int64_t u = ToFixed(static_cast<float>(boxX) - x);
    int64_t first = 0;
    int64_t last = TruncToInt(box.mWidth - 1);
    if (NarrowSpan(u, 65536, srcRect.mWidth, 0x7FFF, first, last) && first <= last)
    {
        uint32_t* dest = GetBits();
        const SourcePixels pixels(*source);
        const RotatedPixel pixel(color, mode);
        const bool vectorNormal = mode == DRAWMODE_NORMAL && !pixel.Tinted() && !source->IsPalettized();
        const size_t sourcePitch = static_cast<size_t>(source->mWidth);
        const int64_t firstU = u + first * 65536;
        const size_t count = static_cast<size_t>(last - first + 1);
        const uint32_t fx = (static_cast<uint32_t>(u) & 0xFFFE) | 1;
        for (int i = 0; i < box.mHeight; ++i)
        {
            const int64_t v = ToFixed(static_cast<float>(i + boxY) - y);
            if (v < 0 || v >= (static_cast<int64_t>(srcRect.mHeight) - 1) * 65536)
                continue;
            const size_t at = static_cast<size_t>(srcRect.mY + (v >> 16)) * sourcePitch +
                              static_cast<size_t>(srcRect.mX + (firstU >> 16));
            uint32_t* row = dest + static_cast<size_t>(boxY + i) * static_cast<size_t>(mWidth) + boxX + first;
            size_t done = vectorNormal ? VectorRows::TranslatedNormal(row, source->GetBits() + at, sourcePitch,
                                                                      static_cast<int32_t>(firstU),
                                                                      static_cast<int32_t>(v), count)
                                       : 0;
            const uint32_t fy = (static_cast<uint32_t>(v) & 0xFFFE) | 1;
            const uint32_t shares[4] = {((65536 - fx) * (65536 - fy)) / 65536, ((65536 - fy) * fx) >> 16,
                                        ((65536 - fx) * fy) >> 16, (fy * fx) / 65536};
            for (; done < count; ++done)
            {
                const size_t k = at + done;
                const uint32_t taps[4] = {pixels(k), pixels(k + 1), pixels(k + sourcePitch),
                                          pixels(k + sourcePitch + 1)};
                const uint32_t weights[4] = {(shares[0] * (taps[0] >> 24)) >> 16, (shares[1] * (taps[1] >> 24)) >> 16,
                                             (shares[2] * (taps[2] >> 24)) >> 16, (shares[3] * (taps[3] >> 24)) >> 16};
                pixel(row[done], taps, weights);
            }
        }
    }
    BitsChanged();
}

void MemoryImage::BltRotated(Image& src, float x, float y, const Rect& srcRect, const Rect& clip,
                             const Color& color, int mode, double angle, float centerX, float centerY)
{
    src.mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(&src);
    if (source == nullptr || !InsideImage(srcRect, *source) ||
        (mode != DRAWMODE_NORMAL && mode != DRAWMODE_ADDITIVE))
        return;

    // The box of the four rotated corners, clipped (and kept inside this image).
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const double corners[4][2] = {{0, 0}, {double(srcRect.mWidth), 0}, {double(srcRect.mWidth), double(srcRect.mHeight)},
                                  {0, double(srcRect.mHeight)}};
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const auto& corner : corners)
    {
        const double px = corner[0] - centerX;
        const double py = corner[1] - centerY;
        const double cornerX = x + centerX + px * cosA + py * sinA;
        const double cornerY = y + centerY + py * cosA - px * sinA;
        minX = std::min(minX, cornerX);
        maxX = std::max(maxX, cornerX);
        minY = std::min(minY, cornerY);
        maxY = std::max(maxY, cornerY);
    }
    const Rect limit = clip.Intersection(Rect(0, 0, mWidth, mHeight));
    const RectD box = RectD(minX, minY, maxX - minX, maxY - minY)
                          .Intersection(RectD(limit.mX, limit.mY, limit.mWidth, limit.mHeight));
    if (!(box.mWidth > 0 && box.mHeight > 0))
        return;

    uint32_t* dest = GetBits();
    const SourcePixels pixels(*source);
    const int64_t stepU = ToFixed(cosA);
    const int64_t stepV = ToFixed(sinA);
    const int boxX = TruncToInt(box.mX);
    const int boxY = TruncToInt(box.mY);
    const int64_t width = srcRect.mWidth;
    const int64_t height = srcRect.mHeight;
    const size_t sourcePitch = static_cast<size_t>(source->mWidth);
    const RotatedPixel pixel(color, mode);
    // Plain pixels of a source small enough for 32-bit positions can be
    // sampled four columns at a time.
    const bool vectorNormal = mode == DRAWMODE_NORMAL && !pixel.Tinted() && !source->IsPalettized() && width <= 32767 &&
                              height <= 32767;
    const uint32_t* origin = vectorNormal ? source->GetBits() + static_cast<size_t>(srcRect.mY) * sourcePitch +
                                                static_cast<size_t>(srcRect.mX)
                                          : nullptr;

    for (int i = 0; i < box.mHeight; ++i)
    {
        const float rx = static_cast<float>(boxX) - centerX - x;
        const float ry = static_cast<float>(i + boxY) - centerY - y;
        int64_t u = ToFixed(centerX + cosA * rx - sinA * ry);
        int64_t v = ToFixed(centerY + cosA * ry + sinA * rx);
        int64_t first = 0;
        int64_t last = TruncToInt(box.mWidth - 1);
        if (!NarrowSpan(u, stepU, width, 0x7FFF, first, last) || !NarrowSpan(v, stepV, height, 0, first, last))
            continue;
        u += first * stepU;
        v += first * stepV;
        uint32_t* row = dest + static_cast<size_t>(boxY + i) * static_cast<size_t>(mWidth) + boxX;
        int64_t column = first;
        if (vectorNormal && first <= last)
        {
            const int64_t done = static_cast<int64_t>(VectorRows::RotatedNormal(
                row + first, origin, sourcePitch, static_cast<int32_t>(u), static_cast<int32_t>(v),
                static_cast<int32_t>(stepU), static_cast<int32_t>(stepV), static_cast<size_t>(last - first + 1)));
            column += done;
            u += done * stepU;
            v += done * stepV;
        }
        for (; column <= last; ++column, u += stepU, v += stepV)
        {
            const size_t at = static_cast<size_t>(srcRect.mY + (v >> 16)) * sourcePitch +
                              static_cast<size_t>(srcRect.mX + (u >> 16));
            const uint32_t taps[4] = {pixels(at), pixels(at + 1), pixels(at + sourcePitch),
                                      pixels(at + sourcePitch + 1)};
            // Never 0 or 65536, so no tap ever takes the whole weight.
            const uint32_t fx = (static_cast<uint32_t>(u) & 0xFFFE) | 1;
            const uint32_t fy = (static_cast<uint32_t>(v) & 0xFFFE) | 1;
            const uint32_t weights[4] = {
                ((((65536 - fx) * (65536 - fy)) / 65536) * (taps[0] >> 24)) >> 16,
                ((taps[1] >> 24) * (((65536 - fy) * fx) >> 16)) >> 16,
                ((taps[2] >> 24) * (((65536 - fx) * fy) >> 16)) >> 16,
                (((fy * fx) / 65536) * (taps[3] >> 24)) >> 16,
            };
            pixel(row[column], taps, weights);
        }
    }
    BitsChanged();
}

void MemoryImage::StretchBlt(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                             const Color& color, int, bool fastStretch)
{
    src.mDrawn = true;
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return;
    // The destination clipped (and kept inside this image), and the part of
    // the source that lands there.
    const Rect cd = destRect.Intersection(clip).Intersection(Rect(0, 0, mWidth, mHeight));
    const double sx = static_cast<double>(srcRect.mWidth) / destRect.mWidth;
    const double sy = static_cast<double>(srcRect.mHeight) / destRect.mHeight;
    const double clippedX = srcRect.mX + (static_cast<double>(cd.mX) - destRect.mX) * sx;
    const double clippedY = srcRect.mY + (static_cast<double>(cd.mY) - destRect.mY) * sy;
    const double clippedW = srcRect.mWidth + (static_cast<double>(cd.mWidth) - destRect.mWidth) * sx;
    const double clippedH = srcRect.mHeight + (static_cast<double>(cd.mHeight) - destRect.mHeight) * sy;
    if (!(clippedW > 0 && clippedH > 0))
        return;

    auto* source = dynamic_cast<MemoryImage*>(&src);
    const size_t pitch = static_cast<size_t>(mWidth);
    if (fastStretch)
    {
        // Nearest samples; a tinted draw paints nothing, yet counts a change.
        if (source != nullptr && color == Color::White && source->mWidth > 0 && source->mHeight > 0)
        {
            uint32_t* dest = GetBits();
            const uint32_t* bits = source->GetBits();
            const double stepU = clippedW / cd.mWidth;
            const double stepV = clippedH / cd.mHeight;
            // Every row samples the same columns.
            const size_t width = static_cast<size_t>(cd.mWidth);
            std::vector<uint32_t> columns(width);
            double u = clippedX;
            for (size_t j = 0; j < width; ++j, u += stepU)
                columns[j] = static_cast<uint32_t>(std::clamp(TruncToInt(u), 0, source->mWidth - 1));
            std::vector<uint32_t> samples(width);
            double v = clippedY;
            for (int i = 0; i < cd.mHeight; ++i, v += stepV)
            {
                const int sourceY = std::clamp(TruncToInt(v), 0, source->mHeight - 1);
                const uint32_t* sourceRow = bits + static_cast<size_t>(sourceY) * static_cast<size_t>(source->mWidth);
                for (size_t j = 0; j < width; ++j)
                    samples[j] = sourceRow[columns[j]];
                PixelBlend::ImageRow(dest + static_cast<size_t>(cd.mY + i) * pitch + cd.mX, samples.data(), width);
            }
        }
        BitsChanged();
        return;
    }
    if (source == nullptr)
        return;

    // The whole source pixels under the clipped source.
    const int left = std::max(0, TruncToInt(std::floor(clippedX)));
    const int top = std::max(0, TruncToInt(std::floor(clippedY)));
    const int columns =
        std::min(TruncToInt(std::ceil(clippedX - std::floor(clippedX) + clippedW)), source->mWidth - left);
    const int rows = std::min(TruncToInt(std::ceil(clippedY - std::floor(clippedY) + clippedH)), source->mHeight - top);
    if (columns < 1 || rows < 1)
        return;

    // Across: each window row into cd.width + 4 entries, offset by one;
    // down: window rows into cd.height + 4 rows, offset by one. Of these
    // only entries 1..cd.width of rows 1..cd.height are composited.
    const int entries = cd.mWidth + 4;
    std::vector<Tap> acrossTaps = PassTaps(clippedX, clippedW, left, columns, cd.mWidth, entries, 257, false);
    std::erase_if(acrossTaps, [&](const Tap& tap) { return tap.out < 1 || tap.out > cd.mWidth; });
    std::vector<Tap> downTaps = PassTaps(clippedY, clippedH, top, rows, cd.mHeight, cd.mHeight + 4, 256, true);
    std::erase_if(downTaps, [&](const Tap& tap) { return tap.out < 1 || tap.out > cd.mHeight; });
    std::stable_sort(downTaps.begin(), downTaps.end(), [](const Tap& a, const Tap& b) { return a.out < b.out; });
    uint32_t* dest = GetBits();
    const auto composite = [&](int i, const std::vector<Sums>& line) {
        CompositeRow(dest + static_cast<size_t>(cd.mY + i) * pitch + cd.mX, &line[1], cd.mWidth);
    };
    // Down first keeps no sums of whole window rows; across first takes
    // what down first cannot.
    const size_t windowStart = static_cast<size_t>(top) * static_cast<size_t>(source->mWidth) + static_cast<size_t>(left);
    if (!source->IsPalettized() &&
        SumDownFirst(source->GetBits() + windowStart, static_cast<size_t>(source->mWidth), columns, cd.mHeight,
                     entries, acrossTaps, downTaps, composite))
    {
        BitsChanged();
        return;
    }

    const SourcePixels pixels(*source);
    std::vector<Sums> across(static_cast<size_t>(rows) * static_cast<size_t>(entries));
    for (int r = 0; r < rows; ++r)
    {
        Sums* out = &across[static_cast<size_t>(r) * static_cast<size_t>(entries)];
        const size_t rowStart = windowStart + static_cast<size_t>(r) * static_cast<size_t>(source->mWidth);
        for (const Tap& tap : acrossTaps)
            out[tap.out].AddPixel(pixels(rowStart + static_cast<size_t>(tap.in)), tap.weight);
    }
    std::vector<Sums> line(static_cast<size_t>(entries));
    auto tap = downTaps.begin();
    for (int i = 0; i < cd.mHeight; ++i)
    {
        std::fill(line.begin(), line.end(), Sums{});
        for (; tap != downTaps.end() && tap->out == i + 1; ++tap)
        {
            const Sums* in = &across[static_cast<size_t>(tap->in) * static_cast<size_t>(entries)];
            for (int e = 1; e <= cd.mWidth; ++e)
                line[static_cast<size_t>(e)].AddSums(in[e], tap->weight);
        }
        composite(i, line);
    }
    BitsChanged();
}

void MemoryImage::BltMatrix(Image& src, float x, float y, const Matrix3& matrix, const Rect& clip,
                            const Color& color, int, const Rect& srcRect, bool linearBlend)
{
    src.mDrawn = true;
    if (auto* source = dynamic_cast<MemoryImage*>(&src))
    {
        // A quad centred on the source rectangle, corners in strip order.
        const float halfW = static_cast<float>(srcRect.mWidth) / 2;
        const float halfH = static_cast<float>(srcRect.mHeight) / 2;
        const float u0 = Fraction(srcRect.mX, source->mWidth);
        const float v0 = Fraction(srcRect.mY, source->mHeight);
        const float u1 = Fraction(srcRect.mX + srcRect.mWidth, source->mWidth);
        const float v1 = Fraction(srcRect.mY + srcRect.mHeight, source->mHeight);
        RasterVertex quad[4] = {{-halfW, -halfH, u0, v0, 0xFFFFFFFF},
                                {halfW, -halfH, u1, v0, 0xFFFFFFFF},
                                {-halfW, halfH, u0, v1, 0xFFFFFFFF},
                                {halfW, halfH, u1, v1, 0xFFFFFFFF}};
        for (RasterVertex& vertex : quad)
        {
            float tx, ty, tz;
            matrix.TransformVector(vertex.x, vertex.y, 1, tx, ty, tz);
            vertex.x = tx + x - 0.5f;
            vertex.y = ty + y - 0.5f;
        }
        const RasterSource texture = TextureOf(*source);
        RasterizeStrip(quad, 4, &texture, TintOf(color), RasterRectOf(clip), TargetOf(*this), linearBlend, false);
    }
    BitsChanged();
}

void MemoryImage::BltTrianglesTex(Image& src, const TexturedTriangle* triangles, int count, const Rect& clip,
                                  const Color& color, int, float tx, float ty, bool linearBlend)
{
    src.mDrawn = true;
    // Without a memory image source the triangles are filled with the tint
    // and their vertex colours alone.
    auto* source = dynamic_cast<MemoryImage*>(&src);
    RasterSource texture;
    if (source != nullptr)
        texture = TextureOf(*source);
    const RasterTarget target = TargetOf(*this);
    for (int t = 0; triangles != nullptr && t < count; ++t)
    {
        RasterVertex strip[3];
        bool vertexColored = false;
        for (int k = 0; k < 3; ++k)
        {
            const TexturedTriangle::Vertex& from = triangles[t].mVertices[k];
            strip[k] = {from.x + tx, from.y + ty, from.u, from.v, from.color};
            vertexColored = vertexColored || from.color != 0;
        }
        RasterizeStrip(strip, 3, source != nullptr ? &texture : nullptr, TintOf(color), RasterRectOf(clip), target,
                       linearBlend, vertexColored);
    }
    BitsChanged();
}

} // namespace Vorn
