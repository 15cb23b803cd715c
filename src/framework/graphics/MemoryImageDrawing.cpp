// The software fills, lines and plain blits of MemoryImage. The drawing
// context clips every call; these routines clip once more to the image (and
// to the source and coverage map) so that no caller can make them touch
// memory outside their buffers.
#include "framework/graphics/MemoryImage.h"

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/PixelBlend.h"
#include "framework/graphics/VectorRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace Vorn {

namespace {

// Line coordinates beyond this cannot be converted to int safely nor walked
// in reasonable time; such lines draw nothing.
constexpr double kLineLimit = 16777216.0;

// One rejected endpoint value rejects the whole line. The callers rely on this before they cast
// the ends to int.
bool SaneCoordinates(double x1, double y1, double x2, double y2)
{
    // The test is written as a negated <= so that NaN fails it too, since every comparison with
    // NaN is false. Infinities fail in the ordinary way.
    for (double v : {x1, y1, x2, y2})
        if (!(std::fabs(v) <= kLineLimit))
            return false;
    return true;
}

// The part of a blit that lies inside both images: source and destination
// corners moved together, the size cut to both.
struct BlitArea
{
    int destX = 0;
    int destY = 0;
    int srcX = 0;
    int srcY = 0;
    int width = 0;
    int height = 0;
};

// Works out the overlap of the source rectangle, the source image and the destination image. With
// x = -3 and a source rectangle starting at 0 with width 10, both left edges move by 3, giving
// destX 0, srcX 3 and width 7. A destination only 5 pixels wide then cuts the width to 5. When
// nothing overlaps the result is false and area keeps its old values.
bool ClipBlit(const MemoryImage& dest, const MemoryImage& src, int x, int y, const Rect& srcRect, BlitArea& area)
{
    // The arithmetic is done in 64 bits so that negating or adding extreme int coordinates cannot
    // overflow. Once clipped, the values lie within the image sizes and fit int again.
    long long dx = x, dy = y, sx = srcRect.mX, sy = srcRect.mY, w = srcRect.mWidth, h = srcRect.mHeight;
    // One shift serves both images, because moving only one corner would pair the wrong pixels.
    // With a source x of -2 and a destination x of -5 the shift is 5, leaving source 3 and
    // destination 0.
    const long long shiftX = std::max({0LL, -sx, -dx});
    const long long shiftY = std::max({0LL, -sy, -dy});
    sx += shiftX;
    dx += shiftX;
    w -= shiftX;
    sy += shiftY;
    dy += shiftY;
    h -= shiftY;
    w = std::min({w, static_cast<long long>(src.mWidth) - sx, static_cast<long long>(dest.mWidth) - dx});
    h = std::min({h, static_cast<long long>(src.mHeight) - sy, static_cast<long long>(dest.mHeight) - dy});
    if (w <= 0 || h <= 0)
        return false;
    area = {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx), static_cast<int>(sy),
            static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// Source pixels, plain or through the colour table.
struct PlainSource
{
    const uint32_t* bits;
    uint32_t operator()(size_t i) const { return bits[i]; }
};

// The index is a byte and the table has 256 entries, so the lookup needs no range check.
struct PaletteSource
{
    const uint32_t* table;
    const uint8_t* indices;
    uint32_t operator()(size_t i) const { return table[indices[i]]; }
};

// Picks the reader once per blit, so the pixel loops are instantiated for each source kind and do
// not test for a palette at every pixel. The readers hold raw pointers into the image, so the body
// must not drop or replace the source's buffers while it runs.
template <class Body> void WithSource(MemoryImage& src, Body body)
{
    if (src.IsPalettized())
        body(PaletteSource{src.mColorTable.get(), src.mColorIndices.get()});
    else
        body(PlainSource{src.GetBits()});
}

// Calls row(destIndex, srcIndex) with the indices of each row's first pixel.
template <class Row> void ForEachRow(const MemoryImage& dest, const MemoryImage& src, const BlitArea& a, Row row)
{
    for (int r = 0; r < a.height; ++r)
        row(static_cast<size_t>(a.destY + r) * static_cast<size_t>(dest.mWidth) + static_cast<size_t>(a.destX),
            static_cast<size_t>(a.srcY + r) * static_cast<size_t>(src.mWidth) + static_cast<size_t>(a.srcX));
}

// Calls pixel(destIndex, srcIndex) for every pixel of the area, row by row.
template <class Pixel> void ForEachPixel(const MemoryImage& dest, const MemoryImage& src, const BlitArea& a, Pixel pixel)
{
    // The row indices arrive by value, so advancing them across the columns does not disturb the
    // computation of the next row.
    ForEachRow(dest, src, a, [&](size_t d, size_t s) {
        for (int col = 0; col < a.width; ++col)
            pixel(d++, s++);
    });
}

uint32_t Unsigned(int value)
{
    return static_cast<uint32_t>(value);
}

// Weight l of a tinted pixel and the blend weights derived from it.
struct TintWeight
{
    // Alpha of the pixel after the blend.
    uint32_t na;
    // Share of the source colour in 256ths; the destination keeps 256 - w.
    uint32_t w;
};

// The source alpha fills its share of the coverage the destination still lacks. An opaque
// destination stays at 255, an empty one takes l itself, and da = 128 with l = 128 gives 128 + 127
// * 128 / 255 = 191.
TintWeight TintWeightOf(uint32_t d, uint32_t l)
{
    const uint32_t da = d >> 24;
    const uint32_t na = da + (255 - da) * l / 255;
    return {na, PixelBlend::Weight(l, na)};
}

// Normal blit, one pixel at a time (the destination may be translucent, or
// the source is tinted).
template <class Source>
void BlendPixels(MemoryImage& dest, MemoryImage& src, const BlitArea& area, const Color& tint, Source source)
{
    // Reads mBits directly, so the caller must have called GetBits on the destination first, as
    // Blt does.
    uint32_t* bits = dest.mBits.get();
    if (tint == Color::White)
    {
        // The row routine needs consecutive 32-bit pixels in memory, which only the plain source
        // has. Palette pixels are looked up one by one, and those with alpha 0 are skipped.
        if constexpr (std::is_same_v<Source, PlainSource>)
            ForEachRow(dest, src, area, [&](size_t d, size_t s) {
                PixelBlend::ImageRow(bits + d, source.bits + s, static_cast<size_t>(area.width));
            });
        else
            ForEachPixel(dest, src, area, [&](size_t d, size_t s) {
                const uint32_t p = source(s);
                if (const uint32_t a = p >> 24)
                    bits[d] = PixelBlend::Image(bits[d], p, a);
            });
        return;
    }
    const uint32_t tintAlpha = Unsigned(std::clamp(tint.mAlpha, 0, 255));
    const uint32_t tr = Unsigned(tint.mRed), tg = Unsigned(tint.mGreen), tb = Unsigned(tint.mBlue);
    // A grey tint has one factor for all three channels, so red and blue can share a
    // multiplication. This works because a channel times a factor of up to 255 stays below 65536
    // and does not spill from the blue lane into the red one.
    if (tint.mRed == tint.mGreen && tint.mGreen == tint.mBlue)
    {
        ForEachPixel(dest, src, area, [&](size_t d, size_t s) {
            const uint32_t p = source(s);
            // The tint alpha scales the pixel's own alpha: 128 with 200 gives 25600 / 255 = 100. A
            // result of 0 leaves the destination untouched, including its alpha.
            const uint32_t l = tintAlpha * (p >> 24) / 255;
            if (l == 0)
                return;
            const uint32_t dv = bits[d];
            const auto [na, w] = TintWeightOf(dv, l);
            // The inner mask clears the fraction bits left by the tint multiplication; otherwise
            // the red fraction would sit in the lane above blue and distort the multiplication by
            // w.
            const uint32_t rb = ((((dv & 0xFF00FF) * (256 - w)) >> 8) +
                                 ((w * (((tr * (p & 0xFF00FF)) >> 8) & 0xFF00FF)) >> 8)) & 0xFF00FF;
            // Green stays in bits 8 to 15 throughout, with one shift by 16 removing both factors.
            // A source green of 128 with tr = 128 and w = 128 adds 32: 0x8000 * 128 * 128 >> 16 is
            // 0x2000.
            const uint32_t g = ((((dv & 0xFF00) * (256 - w)) >> 8) + (((p & 0xFF00) * tr * w) >> 16)) & 0xFF00;
            bits[d] = na << 24 | rb | g;
        });
        return;
    }
    ForEachPixel(dest, src, area, [&](size_t d, size_t s) {
        const uint32_t p = source(s);
        const uint32_t l = tintAlpha * (p >> 24) / 255;
        if (l == 0)
            return;
        const uint32_t dv = bits[d];
        const auto [na, w] = TintWeightOf(dv, l);
        const uint32_t b = ((((dv & 0xFF) * (256 - w)) >> 8) + (((p & 0xFF) * w * tb) >> 16)) & 0xFF;
        const uint32_t g = ((((dv & 0xFF00) * (256 - w)) >> 8) + (((p & 0xFF00) * w * tg) >> 16)) & 0xFF00;
        // Red sits so high that multiplying by both w and the tint at once would overflow 32 bits.
        // The shift by 8 between the two makes room, whereas blue and green can be multiplied out
        // first.
        const uint32_t r =
            ((((dv & 0xFF0000) * (256 - w)) >> 8) + (((((p & 0xFF0000) * w) >> 8) * tr) >> 8)) & 0xFF0000;
        bits[d] = na << 24 | r | g | b;
    });
}

// Normal blit onto an opaque destination: whole runs of the source's
// run-length alpha table are copied, skipped or blended at once.
template <class Source>
void BlendRuns(MemoryImage& dest, MemoryImage& src, const BlitArea& area, const uint8_t* runs, Source source)
{
    // As in BlendPixels, the destination pixels must already exist. The destination must also be
    // opaque, because the blending used here does not compute a new destination alpha.
    uint32_t* bits = dest.mBits.get();
    for (int row = 0; row < area.height; ++row)
    {
        uint32_t* d = bits + static_cast<size_t>(area.destY + row) * static_cast<size_t>(dest.mWidth) + area.destX;
        const size_t s = static_cast<size_t>(area.srcY + row) * static_cast<size_t>(src.mWidth) + area.srcX;
        int col = 0;
        while (col < area.width)
        {
            // Each table entry counts the pixels left in its run, so reading may begin in the
            // middle of one, as it does when the source is clipped on the left. The minimum of 1
            // guarantees that the loop advances.
            const int run = std::max<int>(runs[s + static_cast<size_t>(col)], 1);
            // A run can reach past the clipped area: an entry of 6 with 4 columns left handles
            // only 4 pixels.
            const int n = std::min(area.width - col, run);
            // The first pixel's alpha tells the class of the whole run. In a translucent run the
            // values may still differ, so the blend below reads the alpha of each pixel.
            const uint32_t alpha = source(s + static_cast<size_t>(col)) >> 24;
            if (alpha == 255)
            {
                // Source and destination can be the same buffer when an image is drawn onto
                // itself, so the copy has to tolerate overlap within a row; memcpy would not.
                if constexpr (std::is_same_v<Source, PlainSource>)
                    std::memmove(d + col, source.bits + s + static_cast<size_t>(col), static_cast<size_t>(n) * 4);
                else
                    for (int k = 0; k < n; ++k)
                        d[col + k] = source(s + static_cast<size_t>(col + k));
            }
            else if (alpha != 0)
            {
                // The vector routine reports how many pixels it finished, and the scalar loop goes
                // on from there. For a palette source k stays 0 and the scalar loop does the
                // entire run.
                int k = 0;
                if constexpr (std::is_same_v<Source, PlainSource>)
                    k = static_cast<int>(VectorRows::BlendOntoOpaque(d + col, source.bits + s + static_cast<size_t>(col),
                                                                     static_cast<size_t>(n)));
                for (; k < n; ++k)
                {
                    const uint32_t p = source(s + static_cast<size_t>(col + k));
                    d[col + k] = PixelBlend::OpaqueDest(d[col + k], p, p >> 24);
                }
            }
            // A transparent run reaches this point without any write, which is how it is skipped.
            col += n;
        }
    }
}

// Adds the source's colour to the destination. The source must have been committed beforehand,
// since mHasAlpha decides whether its alpha weighs the colour at all.
template <class Source>
void AddPixels(MemoryImage& dest, MemoryImage& src, const BlitArea& area, const Color& tint, Source source)
{
    uint32_t* bits = dest.mBits.get();
    // Without translucent pixels the alpha is ignored, even where it is 0, and colours are added
    // at full strength.
    const bool hasAlpha = src.mHasAlpha;
    if (tint == Color::White)
    {
        const size_t width = static_cast<size_t>(area.width);
        ForEachRow(dest, src, area, [&](size_t d, size_t s) {
            size_t k = 0;
            if constexpr (std::is_same_v<Source, PlainSource>)
                k = hasAlpha ? VectorRows::AddAlphaWeighted(bits + d, source.bits + s, width)
                             : VectorRows::AddScaled(bits + d, source.bits + s, width, {256, 256, 256, 0}, 0xFFFFFFFF);
            for (; k < width; ++k)
            {
                const uint32_t p = source(s + k);
                // A weight of 256 makes the shift by 8 exact, so 200 stays 200. With an alpha of
                // 255 the same channel gives 200 * 255 >> 8 = 199.
                const int a = hasAlpha ? static_cast<int>(p >> 24) : 256;
                bits[d + k] = PixelBlend::Add(bits[d + k], static_cast<int>(PixelBlend::Red(p)) * a >> 8,
                                              static_cast<int>(PixelBlend::Green(p)) * a >> 8,
                                              static_cast<int>(PixelBlend::Blue(p)) * a >> 8);
            }
        });
        return;
    }
    // Channel weights of the tint, kept within 0..255.
    auto weight = [&](int channel) {
        // The product is formed in 64 bits before clamping, so large colour values cannot
        // overflow. An alpha of 128 and a channel of 200 give 25600 / 255 = 100.
        return static_cast<int>(std::clamp(static_cast<long long>(tint.mAlpha) * channel / 255, 0LL, 255LL));
    };
    const int kr = weight(tint.mRed), kg = weight(tint.mGreen), kb = weight(tint.mBlue);
    ForEachPixel(dest, src, area, [&](size_t d, size_t s) {
        const uint32_t p = source(s);
        const int sr = static_cast<int>(PixelBlend::Red(p));
        const int sg = static_cast<int>(PixelBlend::Green(p));
        const int sb = static_cast<int>(PixelBlend::Blue(p));
        if (hasAlpha)
        {
            const int a = static_cast<int>(p >> 24);
            // Blue is shifted after each multiplication while red and green are reduced once at
            // the end, so blue can come out one lower. For a channel of 7, a weight of 73 and an
            // alpha of 129, red gives 65919 >> 16 = 1 but blue gives 129 >> 8 = 0. Reordering the
            // factors changes the drawn pixels.
            bits[d] = PixelBlend::Add(bits[d], (sr * kr * a) >> 16, (a * sg * kg) / 65536,
                                      (a * ((sb * kb) >> 8)) >> 8);
        }
        else
            bits[d] = PixelBlend::Add(bits[d], (sr * kr) >> 8, (sg * kg) >> 8, (sb * kb) >> 8);
    });
}

// The packed colour a normal-mode line writes: channels premultiplied by a
// translucent alpha, then scaled by 255/256 (so 255 becomes 254).
struct LineColor
{
    uint32_t packed[3]; // red, green, blue
    // Taken from the colour without clamping; DrawLine treats 255 and above as opaque.
    int alpha;
};

// With alpha 128 a channel of 200 first becomes (25600 + 128) >> 8 = 100, and the second scaling
// leaves it at 100. An opaque colour skips the first step, so 255 becomes (65025 + 127) >> 8 =
// 254.
LineColor MakeLineColor(const Color& color)
{
    const long long a = color.mAlpha;
    LineColor line{{}, color.mAlpha};
    const int channels[3] = {color.mRed, color.mGreen, color.mBlue};
    for (int i = 0; i < 3; ++i)
    {
        long long c = channels[i];
        if (a < 255)
            c = (c * a + 128) >> 8;
        line.packed[i] = static_cast<uint32_t>((c * 255 + 127) >> 8);
    }
    return line;
}

// Walks a line along its major axis a, one pixel at a time, stepping the
// minor axis b by the error term; calls plot(a, b) for every pixel. The walk
// ends once it leaves the line's box [minA, maxA] x [minB, maxB] or passes
// `limitA`.
template <class Plot>
void WalkMajor(double a1, double b1, double a2, double b2, const double (&box)[4], bool fractionalStart, int limitA,
               Plot plot)
{
    const auto [minA, maxA, minB, maxB] = box;
    double da = a2 - a1, db = b2 - b1;
    // Swapping the ends makes the walk run towards larger a, which lets the loop stop at limitA.
    // The direction of b is kept separately in step.
    if (da < 0)
    {
        std::swap(a1, a2);
        std::swap(b1, b2);
        da = -da;
        db = -db;
    }
    int step = 1;
    if (db < 0)
    {
        step = -1;
        db = -db;
    }
    int b = static_cast<int>(b1);
    // The first pixel is plotted before any limit is tested, so plot itself has to cope with
    // positions outside the image.
    plot(static_cast<int>(a1), b);
    // The error term says when b is due to move. From (0,0) to (4,2) it starts at 2 * 2 - 4 = 0
    // and the walk plots (0,0), (1,0), (2,1), (3,1), (4,2). With fractionalStart the fraction of
    // b1 raises the starting error, so a line beginning near the next pixel steps sooner.
    int error = fractionalStart
                    ? static_cast<int>(static_cast<int>(2 * db) * (b1 - static_cast<int>(b1)) +
                                       static_cast<int>(2 * db - da))
                    : static_cast<int>(2 * db - da);
    for (int a = static_cast<int>(a1 + 1); a <= a2 && a <= limitA; ++a)
    {
        if (error < 1)
            error += static_cast<int>(2 * db);
        else
        {
            b += step;
            // Fractional ends can make the error term step b beyond the line's own extent; the
            // walk then ends before plotting that pixel.
            if (a < minA || a > maxA || b < minB || b > maxB)
                break;
            error += static_cast<int>(2 * (db - da));
        }
        plot(a, b);
    }
}

// Bresenham walk of a line that is neither horizontal nor vertical; calls
// plot(x, y) for every pixel, which checks the bounds. `limitX` and
// `limitY` end the walk once it can only leave the image.
template <class Plot>
void WalkLine(double x1, double y1, double x2, double y2, bool fractionalStart, int limitX, int limitY, Plot plot)
{
    // The box is taken from the ends as given, before WalkMajor may swap them. It is passed with
    // the major axis first, so its order differs between the two calls below.
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    // Exact diagonals count as steep and are walked along y. The steep call passes y as the major
    // coordinate, and its lambda puts the pair back in x, y order for plot.
    if (std::fabs(x2 - x1) > std::fabs(y2 - y1))
        WalkMajor(x1, y1, x2, y2, {minX, maxX, minY, maxY}, fractionalStart, limitX, plot);
    else
        WalkMajor(y1, x1, y2, x2, {minY, maxY, minX, maxX}, fractionalStart, limitY,
                  [&](int y, int x) { plot(x, y); });
}

} // namespace

// The mode is ignored, so an additive fill blends just like a normal one. This also holds for the
// straight lines that are drawn through here.
void MemoryImage::FillRect(const Rect& rect, const Color& color, int)
{
    const Rect area = rect.Intersection(Rect(0, 0, mWidth, mHeight));
    uint32_t* bits = GetBits();
    const uint32_t packed = Unsigned(color.ToInt());
    const uint32_t alpha = packed >> 24;
    for (int y = area.mY; y < area.mY + area.mHeight; ++y)
    {
        uint32_t* row = bits + static_cast<size_t>(y) * static_cast<size_t>(mWidth);
        // An opaque colour replaces the pixels outright, and alpha 0 writes nothing.
        if (alpha == 255)
            std::fill(row + area.mX, row + area.mX + area.mWidth, packed);
        else if (alpha != 0)
            for (int x = area.mX; x < area.mX + area.mWidth; ++x)
                row[x] = PixelBlend::Fill(row[x], packed, alpha);
    }
    // Called after the last write, so that no table derived from the old pixels outlives the fill.
    BitsChanged();
}

// Stores 0 in each pixel instead of blending, which makes the area fully transparent whatever was
// there.
void MemoryImage::ClearRect(const Rect& rect)
{
    const Rect area = rect.Intersection(Rect(0, 0, mWidth, mHeight));
    uint32_t* bits = GetBits();
    for (int y = area.mY; y < area.mY + area.mHeight; ++y)
    {
        uint32_t* row = bits + static_cast<size_t>(y) * static_cast<size_t>(mWidth);
        std::fill(row + area.mX, row + area.mX + area.mWidth, 0u);
    }
    BitsChanged();
}

// The test is for exact equality, so a line that is even slightly slanted goes to the walkers.
// FillRect already records the change, which is why callers return at once on true.
bool MemoryImage::FillStraightLine(double x1, double y1, double x2, double y2, const Color& color, int mode)
{
    if (y1 == y2)
    {
        const int left = static_cast<int>(std::min(x1, x2));
        // Both end pixels belong to the line, hence the + 1: x from 2.7 to 5.2 starts at 2 and is
        // 5 - 2 + 1 = 4 pixels wide. The height comes to 1 because the y values are equal. A
        // single point also takes this branch and fills one pixel.
        FillRect(Rect(left, static_cast<int>(y1), static_cast<int>(std::max(x1, x2)) - left + 1,
                      static_cast<int>(y2 - y1 + 1)),
                 color, mode);
        return true;
    }
    if (x1 == x2)
    {
        const int top = static_cast<int>(std::min(y1, y2));
        FillRect(Rect(static_cast<int>(x1), top, static_cast<int>(x2 - x1 + 1),
                      static_cast<int>(std::max(y1, y2)) - top + 1),
                 color, mode);
        return true;
    }
    return false;
}

// Slanted lines are drawn in normal and additive mode; any other mode only records a change. Both
// modes leave the pixels they touch with alpha 255, even over a transparent destination.
void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int mode)
{
    if (!SaneCoordinates(x1, y1, x2, y2))
    {
        BitsChanged();
        return;
    }
    if (FillStraightLine(x1, y1, x2, y2, color, mode))
        return;
    uint32_t* bits = GetBits();
    // The walkers may report positions outside the image, so each access goes through this check,
    // with null meaning that the pixel is skipped.
    auto at = [&](int x, int y) -> uint32_t* {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return nullptr;
        return bits + static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x);
    };
    if (mode == DRAWMODE_NORMAL)
    {
        const LineColor line = MakeLineColor(color);
        const uint32_t opaque = PixelBlend::Pack(255, line.packed[0], line.packed[1], line.packed[2]);
        // The line colour is already multiplied by its alpha, so only the destination is scaled
        // here. With alpha 128 a destination of 100 keeps (100 * 128 + 127) >> 8 = 50, to which
        // the packed channel is added. The value is not used for opaque lines.
        const uint32_t keep = Unsigned(256 - line.alpha);
        WalkLine(x1, y1, x2, y2, true, mWidth, mHeight, [&](int x, int y) {
            uint32_t* p = at(x, y);
            if (p == nullptr)
                return;
            if (line.alpha >= 255)
            {
                *p = opaque;
                return;
            }
            const uint32_t d = *p;
            *p = PixelBlend::Pack(255, ((PixelBlend::Red(d) * keep + 127) >> 8) + line.packed[0],
                                  ((PixelBlend::Green(d) * keep + 127) >> 8) + line.packed[1],
                                  ((PixelBlend::Blue(d) * keep + 127) >> 8) + line.packed[2]);
        });
    }
    else if (mode == DRAWMODE_ADDITIVE)
    {
        auto scaled = [&](int channel) {
            // The range is symmetric, so a negative channel passes a negative amount to Add.
            return static_cast<int>(std::clamp(static_cast<long long>(channel) * color.mAlpha / 255, -255LL, 255LL));
        };
        const int r = scaled(color.mRed), g = scaled(color.mGreen), b = scaled(color.mBlue);
        WalkLine(x1, y1, x2, y2, false, mWidth, mHeight, [&](int x, int y) {
            if (uint32_t* p = at(x, y))
                *p = PixelBlend::Add(*p, r, g, b) | 0xFF000000;
        });
    }
    BitsChanged();
}

// Smooths a slanted line by sharing each step between two neighbouring pixels across the minor
// axis, with coverages that sum to 255. Only normal mode draws slanted lines, while horizontal and
// vertical ones are filled in every mode.
void MemoryImage::DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int mode)
{
    if (!SaneCoordinates(x1, y1, x2, y2))
    {
        BitsChanged();
        return;
    }
    if (FillStraightLine(x1, y1, x2, y2, color, mode))
        return;
    if (mode == DRAWMODE_NORMAL)
    {
        uint32_t* bits = GetBits();
        const uint32_t packed = Unsigned(color.ToInt());
        const bool opaque = color.mAlpha >= 255;
        // Adding 1 makes the shift by 8 come out even: full coverage of 255 at alpha 128 gives 255
        // * 129 >> 8 = 128, exactly the colour's alpha.
        const uint32_t alphaScale = Unsigned(std::clamp(color.mAlpha, 0, 255) + 1);
        auto plot = [&](int x, int y, int coverage) {
            if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
                return;
            const uint32_t weight = opaque ? Unsigned(coverage) : (Unsigned(coverage) * alphaScale) >> 8;
            if (weight == 0)
                return;
            uint32_t& p = bits[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)];
            p = PixelBlend::Fill(p, packed, weight);
        };
        // The error is a 16-bit fraction of a pixel, and its upper byte is the part that belongs
        // to the neighbour. An error of 0x4000 gives a coverage of 255 - 64 = 191.
        auto coverageOf = [](long long error) { return 255 - static_cast<int>((error >> 8) & 0xFF); };

        int x1i = static_cast<int>(x1), y1i = static_cast<int>(y1);
        int x2i = static_cast<int>(x2), y2i = static_cast<int>(y2);
        // After this swap y only grows, so both loops can step it with ++y. The x direction is
        // held in colStep, and dx is made positive to keep the step positive too.
        if (y2i < y1i)
        {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(x1i, x2i);
            std::swap(y1i, y2i);
        }
        double dx = x2 - x1;
        const double dy = y2 - y1;
        int idx = x2i - x1i;
        const int idy = y2i - y1i;
        int colStep = 1;
        if (idx < 0)
        {
            colStep = -1;
            idx = -idx;
            dx = -dx;
        }
        // The start is the product of the two fractions of the first point. Whole coordinates give
        // 0 and full coverage, while fractions of 0.5 and 0.5 give 16384 and a coverage of 191.
        long long error = std::llround(std::fabs(x1 - x1i) * std::fabs(y1 - y1i) * 65536);
        int x = x1i, y = y1i;
        plot(x, y, coverageOf(error));
        if (idx < idy)
        {
            // Advance in x per row, in 65536ths. From (0,0) to (1,4) it is 16384, so the rows
            // between the ends give column 0 coverages of 191, 127 and 63 and column 1 the
            // remaining 64, 128 and 192. With idy at 1 the loop has no rows, so no step is needed.
            const long long step = idy > 1 ? std::llround(dx / dy * 65536) : 0;
            for (int i = 0; i < idy - 1; ++i)
            {
                error += step;
                // Passing 0xFFFF means that the line has crossed into the next column; the mask
                // keeps the fraction for the following rows.
                if (error > 0xFFFF)
                {
                    error &= 0xFFFF;
                    x += colStep;
                }
                ++y;
                const int coverage = coverageOf(error);
                plot(x, y, coverage);
                if (x + colStep >= 0 && x + colStep < mWidth)
                    plot(x + colStep, y, 255 - coverage);
            }
        }
        else
        {
            // The same scheme with the axes exchanged: x moves one pixel per step in the direction
            // of colStep, and the error decides when y goes down a row.
            const long long step = idx > 1 ? std::llround(dy / dx * 65536) : 0;
            for (int i = 0; i < idx - 1; ++i)
            {
                error += step;
                if (error > 0xFFFF)
                {
                    error &= 0xFFFF;
                    ++y;
                }
                x += colStep;
                const int coverage = coverageOf(error);
                plot(x, y, coverage);
                if (y < mHeight - 1)
                    plot(x, y + 1, 255 - coverage);
            }
        }
        plot(x2i, y2i, coverageOf(error));
    }
    BitsChanged();
}

void MemoryImage::FillScanLinesWithCoverage(const ScanLine* spans, int count, const Color& color, int,
                                            const unsigned char* coverage, int mapX, int mapY, int mapStride,
                                            int mapHeight)
{
    uint32_t* bits = GetBits();
    const uint32_t packed = Unsigned(color.ToInt());
    const long long alpha = color.mAlpha;
    // Without a coverage map no span is drawn, though the change is still recorded at the end.
    for (int i = 0; i < count && coverage != nullptr; ++i)
    {
        const ScanLine& span = spans[i];
        // Row of the span within the map. The subtraction is done in 64 bits, so distant map
        // positions cannot overflow it.
        const long long my = static_cast<long long>(span.mY) - mapY;
        if (span.mY < 0 || span.mY >= mHeight || my < 0 || my >= mapHeight)
            continue;
        // Only the pixels inside both the image and the map's row are visited;
        // the others could not be drawn anyway.
        const long long first = std::max({0LL, static_cast<long long>(span.mX), static_cast<long long>(mapX)});
        // The end is exclusive. Together with first it keeps x - mapX between 0 and mapStride - 1,
        // so the map is read only within the span's row.
        const long long end = std::min({static_cast<long long>(span.mX) + span.mWidth, static_cast<long long>(mWidth),
                                        static_cast<long long>(mapX) + mapStride});
        uint32_t* row = bits + static_cast<size_t>(span.mY) * static_cast<size_t>(mWidth);
        const unsigned char* map = coverage + my * mapStride;
        for (long long x = first; x < end; ++x)
        {
            // Adding 1 to the coverage lets 255 pass the alpha on unchanged: 256 * 128 >> 8 = 128.
            // A coverage of 0 at alpha 255 gives 255 >> 8 = 0 and draws nothing. The cap applies
            // to colours whose alpha exceeds 255.
            const long long weight = std::min(((map[x - mapX] + 1) * alpha) >> 8, 255LL);
            if (weight > 0)
                row[x] = PixelBlend::Fill(row[x], packed, static_cast<uint32_t>(weight));
        }
    }
    BitsChanged();
}

void MemoryImage::Blt(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode)
{
    // Set before the checks, so the source is marked even when nothing gets drawn.
    src.mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(&src);
    if (source == nullptr || (mode != DRAWMODE_NORMAL && mode != DRAWMODE_ADDITIVE))
        return;
    // The result is not needed here; the call makes sure that mBits exists, because the blend
    // helpers read it directly.
    GetBits();
    BlitArea area;
    if (ClipBlit(*this, *source, x, y, srcRect, area))
    {
        if (mode == DRAWMODE_ADDITIVE)
        {
            // Brings the source's mHasAlpha up to date, which AddPixels reads to choose its
            // weighting.
            source->CommitBits();
            WithSource(*source, [&](auto reader) { AddPixels(*this, *source, area, color, reader); });
        }
        else if (mHasAlpha || mHasTrans || color != Color::White)
            WithSource(*source, [&](auto reader) { BlendPixels(*this, *source, area, color, reader); });
        else
        {
            // The run table is fetched only on this path, where the destination is flagged opaque
            // and the tint is white, because copying whole runs is correct only then. A null table
            // draws nothing.
            const uint8_t* runs = source->GetRLAlphaData();
            if (runs != nullptr)
                WithSource(*source, [&](auto reader) { BlendRuns(*this, *source, area, runs, reader); });
        }
    }
    // Has to come after the drawing: when an image is drawn onto itself, this drops the run table
    // that BlendRuns was still reading. It is also reached when clipping left nothing to draw.
    BitsChanged();
}

} // namespace Vorn
