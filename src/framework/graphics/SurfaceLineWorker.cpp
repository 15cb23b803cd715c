/*
 * Draws solid and smoothed lines by changing one pixel at a time. The solid methods pass a
 * function to Walk, which steps along the longer axis with an integer error term; the smoothed one
 * has its own loop with a 16-bit fraction. Both roads end in ChangePixel, which drops positions
 * off the surface and rewrites the pixel at the right depth. Lines are not clipped beforehand, so
 * the error or fraction at an edge is the one the whole line has there.
 */
#include "framework/graphics/SurfaceLineWorker.h"

#include "framework/graphics/ClampTables.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/SurfacePixelMath.h"
#include "framework/graphics/TruncToInt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Vorn {

using Math = SurfacePixelMath;

SurfaceLineWorker::SurfaceLineWorker(const LockedSurface& surface, const ClampTables& clamps)
    : mSurface(surface), mClamps(clamps)
{
}

// Coordinates come as long long so that they are compared with the surface before being narrowed
// to int. Drawable is not tested here; the drawing methods do that once before they walk.
template <class Change> void SurfaceLineWorker::ChangePixel(long long x, long long y, Change change) const
{
    if (x < 0 || y < 0 || x >= mSurface.mWidth || y >= mSurface.mHeight)
        return;
    if (mSurface.Is16Bit())
    {
        uint16_t& p = *mSurface.PixelAt<uint16_t>(static_cast<int>(x), static_cast<int>(y));
        p = static_cast<uint16_t>(change(p));
    }
    else
    {
        uint32_t& p = *mSurface.PixelAt<uint32_t>(static_cast<int>(x), static_cast<int>(y));
        p = change(p);
    }
}

// Bresenham's algorithm with real-valued ends. The longer axis advances one pixel per step, so no
// pixel is visited twice. From (0,0) to (5,2) grow is 4, shrink is -6 and the error starts at -1,
// which gives rows 0, 0, 1, 1, 2, 2 for columns 0 to 5.
template <class Plot>
void SurfaceLineWorker::Walk(double x1, double y1, double x2, double y2, bool plainError, Plot plot) const
{
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    const bool xMajor = std::fabs(x2 - x1) > std::fabs(y2 - y1);
    // Major and minor coordinates of the two ends.
    double startMajor = xMajor ? x1 : y1, startMinor = xMajor ? y1 : x1;
    double endMajor = xMajor ? x2 : y2, endMinor = xMajor ? y2 : x2;
    // The walk goes toward larger major coordinates whichever end came first, so the loop needs
    // only an upper limit; minorStep carries the direction of the other axis.
    if (endMajor - startMajor < 0)
    {
        std::swap(startMajor, endMajor);
        std::swap(startMinor, endMinor);
    }
    const double dMajor = endMajor - startMajor;
    double dMinor = endMinor - startMinor;
    int minorStep = 1;
    if (dMinor < 0)
    {
        minorStep = -1;
        dMinor = -dMinor;
    }
    const auto at = [&](long long major, long long minor) {
        xMajor ? plot(major, minor) : plot(minor, major);
    };
    at(TruncToInt(startMajor), TruncToInt(startMinor));

    const long long grow = TruncToInt(2 * dMinor);
    const long long shrink = TruncToInt((dMinor - dMajor) * 2);
    // A start part-way into a pixel brings the first minor step forward. With dMajor 5, dMinor 2
    // and a fraction of 0.5 the error starts at 1 instead of -1, so the first step already moves
    // the minor coordinate.
    const double fraction = startMinor - std::trunc(startMinor);
    long long error = plainError ? TruncToInt(2 * dMinor - dMajor)
                                 : TruncToInt(static_cast<double>(grow) * fraction +
                                              static_cast<double>(TruncToInt(2 * dMinor - dMajor)));
    // Pixels past the surface's far edge along the major axis are never drawn.
    const long long majorLimit = xMajor ? mSurface.mWidth : mSurface.mHeight;
    long long minor = TruncToInt(startMinor);
    for (long long major = static_cast<long long>(TruncToInt(startMajor)) + 1;
         static_cast<double>(major) <= endMajor && major < majorLimit; ++major)
    {
        if (error <= 0)
            error += grow;
        else
        {
            minor += minorStep;
            error += shrink;
            // The box is tested only after a minor step. A level line at y 2.5 is drawn in row 2,
            // which lies outside its own box, and a test on each pixel would end it at once.
            const double x = static_cast<double>(xMajor ? major : minor);
            const double y = static_cast<double>(xMajor ? minor : major);
            if (x < left || x > right || y < top || y > bottom)
                break;
        }
        at(major, minor);
    }
}

void SurfaceLineWorker::NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color) const
{
    if (!mSurface.Drawable())
        return;
    const std::array<uint32_t, 3> channels = Math::Channels8(color);
    const uint32_t alpha = Math::Channel8(color.mAlpha);
    const auto& c = mSurface.mChannels;
    const auto plot = [&](auto change) {
        Walk(x1, y1, x2, y2, false, [&](long long x, long long y) { ChangePixel(x, y, change); });
    };
    if (alpha == 255)
    {
        uint32_t value = 0;
        // Half a mask step is added at both depths, unlike in the fills: channel 255 under mask
        // 0x1F gives (15 + 7905) >> 8 = 30.
        for (int i = 0; i < 3; ++i)
            value |= (((c[i].mMask >> 1) + c[i].mMask * channels[i]) >> 8) & c[i].mMask;
        plot([value](uint32_t) { return value; });
        return;
    }
    uint32_t source = 0;
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t premultiplied = (channels[i] * alpha + 128) >> 8;
        source += (((c[i].mMask >> 1) + c[i].mMask * premultiplied) >> 8) & c[i].mMask;
    }
    // Even with rounding, the source and destination shares together fit the channel's own field,
    // so the plain sum below cannot carry into a neighbouring channel.
    const uint32_t keep = 256 - alpha;
    plot([&](uint32_t d) {
        uint32_t sum = source;
        for (const auto& channel : c)
            sum += (((channel.mMask >> 1) + keep * (d & channel.mMask)) >> 8) & channel.mMask;
        return sum;
    });
}

void SurfaceLineWorker::AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color) const
{
    if (!mSurface.Drawable())
        return;
    const std::array<uint32_t, 3> k = Math::AdditiveTerms(mSurface, color);
    const auto add = [&](uint32_t d) { return Math::AddClamped(mSurface, mClamps, d, k); };
    // Only the 32-bit walk starts its error without the start's fraction.
    Walk(x1, y1, x2, y2, !mSurface.Is16Bit(), [&](long long x, long long y) { ChangePixel(x, y, add); });
}

// Each inner step splits the colour between two neighbouring pixels across the walk, while the two
// ends are single pixels plotted outside the loop.
void SurfaceLineWorker::NormalDrawLineAA(double x1, double y1, double x2, double y2, const Color& color) const
{
    if (!mSurface.Drawable())
        return;
    const std::array<uint32_t, 3> channels = Math::Channels8(color);
    const uint32_t alpha = Math::Channel8(color.mAlpha);
    uint32_t q = 0;
    for (int i = 0; i < 3; ++i)
        q |= ((mSurface.mChannels[i].mMask * channels[i]) >> 8) & mSurface.mChannels[i].mMask;
    const uint32_t packed = mSurface.PackedMask();
    const LockedSurface& surface = mSurface;
    const auto blend = [&](uint32_t d, uint32_t w) -> uint32_t {
        // Alpha 127 halves the weight, as in 200 * 128 >> 8 = 100; alpha 0 brings any weight to 0.
        if (alpha < 255)
            w = (w * (alpha + 1)) >> 8;
        // One multiply weights all three channels, at the price of steps of 1/32. The two weights
        // add up to 32 when w is a multiple of 8 and to 31 otherwise: w 100 gives 12 and 19.
        if (packed != 0) // the colour never gets more than 31/32 of the weight
            return Math::Fold((((w >> 3) * Math::Spread(q, packed)) >> 5) & packed) +
                   Math::Fold(((((256 - w) >> 3) * Math::Spread(d, packed)) >> 5) & packed);
        // Two channels share the first multiply because the empty byte between them takes the
        // product's upper bits. As w and 256 - w total 256, no sum outgrows its 16 bits: 200 over
        // 40 at weight 64 gives (12800 + 7680) >> 8 = 80.
        if (!surface.Is16Bit())
            return ((((q & 0xFF00FF) * w + (d & 0xFF00FF) * (256 - w)) >> 8) & 0xFF00FF) |
                   ((((q & 0xFF00) * w + (d & 0xFF00) * (256 - w)) >> 8) & 0xFF00);
        uint32_t result = 0;
        for (const auto& c : surface.mChannels)
            result |= (((q & c.mMask) * w + (d & c.mMask) * (256 - w)) >> 8) & c.mMask;
        return result;
    };
    const auto plot = [&](long long x, long long y, uint32_t w) {
        ChangePixel(x, y, [&](uint32_t d) { return blend(d, w); });
    };

    long long ix1 = TruncToInt(x1), iy1 = TruncToInt(y1), ix2 = TruncToInt(x2), iy2 = TruncToInt(y2);
    // The walk must run down the rows, since a carry only ever adds to the row. The starting
    // fraction is taken after this swap because it belongs to the end where the walk begins.
    if (iy1 > iy2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(ix1, ix2);
        std::swap(iy1, iy2);
    }
    long long dxi = ix2 - ix1;
    const long long dyi = iy2 - iy1;
    double dx = x2 - x1;
    const double dy = y2 - y1;
    int columnStep = 1;
    if (dxi < 0)
    {
        dxi = -dxi;
        dx = -dx;
        columnStep = -1;
    }
    // The fraction is kept signed and never below 0: a step against the walk
    // (end points in one row or column) must not wrap into the next row.
    long long fraction =
        static_cast<long long>(std::fabs(x1 - std::trunc(x1)) * std::fabs(y1 - std::trunc(y1)) * 65536.0);
    // Reads the fraction as it stands at each call, so call it after the step. A start at (10.5,
    // 20.5) gives 0.25 * 65536 = 16384 and weight 255 - 64 = 191.
    const auto weight = [&] { return 255 - static_cast<uint32_t>((fraction >> 8) & 0xFF); };
    plot(ix1, iy1, weight());

    // A 45-degree line runs along x here, but along y in Walk.
    const bool xMajor = dxi >= dyi;
    const long long steps = (xMajor ? dxi : dyi) - 1;
    if (steps >= 1)
    {
        // With an inner step to make, the truncated ends are at least two pixels apart on this
        // axis, so the divisor cannot be 0. A slope of 1/2 gives 32768, a carry on every second
        // step.
        const long long step = TruncToInt((xMajor ? dy / dx : dx / dy) * 65536.0);
        long long column = ix1, row = iy1;
        // Nothing past the surface's far edge along the walk is drawn.
        const long long rowsLeft = surface.mHeight - row;
        // Only the far edge shortens the walk. Pixels before the near edge are still stepped
        // through and dropped by ChangePixel, which keeps the fraction right on entry.
        const long long columnsLeft = columnStep > 0 ? surface.mWidth - column : column + 1;
        const long long limit = std::min(steps, std::max(0LL, xMajor ? columnsLeft : rowsLeft));
        for (long long k = 0; k < limit; ++k)
        {
            fraction = std::max(0LL, fraction + step);
            const bool carry = fraction >= 0x10000;
            if (carry)
                fraction &= 0xFFFF;
            if (xMajor)
            {
                row += carry ? 1 : 0;
                column += columnStep;
            }
            else
            {
                column += carry ? columnStep : 0;
                ++row;
            }
            // The pair's weights total 255: a fraction of 0x8000 gives 127 to this pixel and 128
            // to its neighbour.
            const uint32_t w = weight();
            plot(column, row, w);
            if (xMajor && row < surface.mHeight - 1)
                plot(column, row + 1, 255 - w);
            if (!xMajor)
                plot(column + columnStep, row, 255 - w);
        }
    }
    // Made even when there are no inner steps or the surface edge cut them short.
    plot(ix2, iy2, weight());
}

} // namespace Vorn
