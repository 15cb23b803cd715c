/*
 * Works out a fill's colour terms once, in the surface's own channel masks, then hands
 * ForEachPixel a small function that turns each old pixel into its new value. ForEachPixel is the
 * path both fills share: it refuses an undrawable surface, cuts the rectangle and picks the pixel
 * width.
 */
#include "framework/graphics/SurfaceFillWorker.h"

#include "framework/graphics/ClampTables.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/SurfacePixelMath.h"

#include <array>
#include <cstdint>

namespace Vorn {

using Math = SurfacePixelMath;

SurfaceFillWorker::SurfaceFillWorker(const LockedSurface& surface, const ClampTables& clamps)
    : mSurface(surface), mClamps(clamps)
{
}

template <class Fill> void SurfaceFillWorker::ForEachPixel(const Rect& rect, Fill fill) const
{
    if (!mSurface.Drawable())
        return;
    const Rect area = rect.Intersection(mSurface.Bounds());
    const auto rows = [&](auto pixelType) {
        using Pixel = decltype(pixelType);
        for (int y = area.mY; y < area.mY + area.mHeight; ++y)
        {
            Pixel* row = mSurface.PixelAt<Pixel>(area.mX, y);
            for (int x = 0; x < area.mWidth; ++x)
                row[x] = static_cast<Pixel>(fill(row[x]));
        }
    };
    // The zero passed in is only a tag whose type sets the pixel width, so one loop body serves
    // both depths.
    if (mSurface.Is16Bit())
        rows(uint16_t{});
    else
        rows(uint32_t{});
}

void SurfaceFillWorker::NormalFillRect(const Rect& rect, const Color& color) const
{
    const std::array<uint32_t, 3> channels = Math::Channels8(color);
    const uint32_t alpha = Math::Channel8(color.mAlpha);
    const bool is16 = mSurface.Is16Bit();
    if (alpha == 255)
    {
        // 16-bit surfaces round up by one mask step, 32-bit ones do not.
        uint32_t value = 0;
        // For channel 255, mask 0x1F gives (31 + 7905) >> 8 = 31, the full field, on a 16-bit
        // surface; mask 0xFF gives 65025 >> 8 = 254 on a 32-bit one.
        for (int i = 0; i < 3; ++i)
        {
            const uint32_t m = mSurface.mChannels[i].mMask;
            value |= (((is16 ? m : 0) + m * channels[i]) >> 8) & m;
        }
        ForEachPixel(rect, [value](uint32_t) { return value; });
        return;
    }
    // The two depths round differently: +128 and a destination term with the
    // mask added for 16-bit, +127 and no destination rounding for 32-bit.
    uint32_t source = 0;
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t m = mSurface.mChannels[i].mMask;
        const uint32_t premultiplied = (channels[i] * alpha + (is16 ? 128 : 127)) >> 8;
        source += ((m + m * premultiplied) >> 8) & m;
    }
    // At alpha 0 this is 256 and the source term is 0, which leaves the channels as they were.
    const uint32_t keep = 256 - alpha;
    const LockedSurface& surface = mSurface;
    ForEachPixel(rect, [&](uint32_t d) {
        uint32_t sum = source;
        for (const auto& c : surface.mChannels)
            sum += (((is16 ? c.mMask : 0) + (d & c.mMask) * keep) >> 8) & c.mMask;
        return sum;
    });
}

void SurfaceFillWorker::AdditiveFillRect(const Rect& rect, const Color& color) const
{
    // The terms depend only on the colour and the channel layout, so they are worked out once,
    // before the loop.
    const std::array<uint32_t, 3> k = Math::AdditiveTerms(mSurface, color);
    ForEachPixel(rect, [&](uint32_t d) { return Math::AddClamped(mSurface, mClamps, d, k); });
}

} // namespace Vorn
