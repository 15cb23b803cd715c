/*
 * Stretches an image onto a locked surface by picking one source pixel per destination pixel,
 * without filtering. Draw clips the destination to the surface and cuts the source area by the
 * same share; DrawRows then steps through it in 16.16. A StretchRule, built once per call, decides
 * how a sample meets the pixel under it. A row is gathered into a buffer first, so that Leading
 * can blend a run of it at once and Apply can finish the rest pixel by pixel.
 */
#include "framework/graphics/SurfaceNearestStretch.h"

#include "framework/graphics/ClampTables.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/VectorRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Vorn {

namespace {

// Converts to 16.16 by cutting towards zero, so 1.5 becomes 98304 and a tiny negative value
// becomes 0 rather than -1.
int64_t Fixed(double value)
{
    return static_cast<int64_t>(std::trunc(value * 65536.0));
}

// The pixel rule of one draw, chosen once per call.
class StretchRule
{
public:
    StretchRule(const LockedSurface& surface, const ClampTables& clamps, const Color& color, int mode)
        : mSurface(surface), mClamps(clamps), mAdditive(mode != DRAWMODE_NORMAL), mWhite(color == Color::White),
          mAlpha(static_cast<uint32_t>(std::clamp(color.mAlpha, 0, 255)))
    {
        const int channels[3] = {color.mRed, color.mGreen, color.mBlue};
        // The tint already carries the colour's alpha: red 200 at alpha 128 is stored as 200 * 128
        // / 255 = 100, so the blends below must not multiply the alpha in again.
        for (int i = 0; i < 3; ++i)
            mTint[i] = static_cast<uint32_t>(std::clamp(channels[i], 0, 255)) * mAlpha / 255;
        // Three 8-bit channels filling the low three bytes.
        uint32_t masks = 0;
        for (const LockedSurface::Channel& c : surface.mChannels)
            masks |= c.mBits == 8 ? c.mMask : 0;
        mBytes888 = !surface.Is16Bit() && masks == 0x00FFFFFF;
    }

    // Blends the leading part of a row of samples at once; answers how many
    // pixels it did.
    template <class Pixel> size_t Leading(Pixel* out, const uint32_t* samples, size_t count) const
    {
        if constexpr (std::is_same_v<Pixel, uint32_t>)
            if (mBytes888 && !mAdditive && mWhite)
                return VectorRows::BlendPremultiplied888(out, samples, count);
        return 0;
    }

    // False when the pixel stays as it is.
    bool Apply(uint32_t s, uint32_t& d) const
    {
        uint32_t result = 0;
        if (mAdditive)
        {
            if (s == 0)
                return false;
            for (int i = 0; i < 3; ++i)
            {
                const LockedSurface::Channel& c = mSurface.mChannels[i];
                // The sum can pass the channel's maximum, 255 + 255 = 510 for 8 bits, so it goes
                // through the table before it is shifted back into place.
                const uint32_t index = mWhite ? ((d & c.mMask) + (s & c.mMask)) >> c.mShift
                                              : ((s & c.mMask) >> c.mShift) * mTint[i] / 256 + ((d & c.mMask) >> c.mShift);
                result |= mClamps.Clamp(i, index) << c.mShift;
            }
        }
        else if (mWhite)
        {
            const uint32_t a = s >> 24;
            if (a == 0)
                return false;
            for (const LockedSurface::Channel& c : mSurface.mChannels)
                result += (((d & c.mMask) * (256 - a)) >> 8) & c.mMask;
            // Adding the sample whole relies on its channels being premultiplied. At alpha 128 a
            // destination of 255 keeps 127, and a sample channel of at most 128 brings that to
            // 255; a larger one could carry into the next channel.
            result += s;
        }
        else
        {
            const uint32_t a = (s >> 24) * mAlpha / 255;
            if (a == 0)
                return false;
            for (int i = 0; i < 3; ++i)
            {
                const uint32_t m = mSurface.mChannels[i].mMask;
                result += (((d & m) * (256 - a) + (s & m) * mTint[i]) >> 8) & m;
            }
        }
        d = result;
        return true;
    }

private:
    const LockedSurface& mSurface;
    const ClampTables& mClamps;
    bool mAdditive;
    bool mWhite;
    bool mBytes888 = false;
    uint32_t mAlpha;
    std::array<uint32_t, 3> mTint{};
};

template <class Pixel>
void DrawRows(const LockedSurface& surface, const StretchRule& rule, MemoryImage& source, const uint32_t* native,
              const Rect& to, const RectD& area, bool mirror)
{
    const int64_t stepX = Fixed(area.mWidth / to.mWidth);
    const int64_t stepY = Fixed(area.mHeight / to.mHeight);
    const int64_t lastColumn = source.mWidth - 1;
    const int64_t lastRow = source.mHeight - 1;
    const uint8_t* indices = source.IsPalettized() ? source.mColorIndices.get() : nullptr;
    // The source column of each pixel of a row, left to right on the
    // surface; the same for every row.
    const size_t width = static_cast<size_t>(to.mWidth);
    std::vector<size_t> columns(width);
    int64_t x16 = Fixed(area.mX);
    // Doubling a 4-pixel row to 8 gives a step of 32768 and columns 0,0,1,1,2,2,3,3; mirrored, the
    // same walk fills the table from its right end. The clamp catches coordinates that rounding or
    // the caller's area puts outside the source.
    for (size_t i = 0; i < width; ++i, x16 += stepX)
        columns[mirror ? width - 1 - i : i] = static_cast<size_t>(std::clamp<int64_t>(x16 >> 16, 0, lastColumn));
    std::vector<uint32_t> samples(width);
    int64_t y16 = Fixed(area.mY);
    for (int row = 0; row < to.mHeight; ++row, y16 += stepY)
    {
        const size_t sourceRow = static_cast<size_t>(std::clamp<int64_t>(y16 >> 16, 0, lastRow)) *
                                 static_cast<size_t>(source.mWidth);
        for (size_t i = 0; i < width; ++i)
        {
            const size_t at = sourceRow + columns[i];
            // A palettised source has one native colour per palette entry, so the index picks the
            // colour; otherwise native holds one colour per pixel.
            samples[i] = indices != nullptr ? native[indices[at]] : native[at];
        }
        Pixel* out = surface.PixelAt<Pixel>(to.mX, to.mY + row);
        for (size_t i = rule.Leading(out, samples.data(), width); i < width; ++i)
        {
            uint32_t d = out[i];
            if (rule.Apply(samples[i], d))
                out[i] = static_cast<Pixel>(d);
        }
    }
}

} // namespace

void SurfaceNearestStretch::Draw(const LockedSurface& surface, const NativeDisplay& display,
                                 const ClampTables& clamps, MemoryImage& source, const Rect& to, const RectD& area,
                                 const Color& color, int mode, bool mirror)
{
    const Rect inside = to.Intersection(surface.Bounds());
    // The rule mixes native samples with surface pixels through the surface's masks, so both must
    // share one format.
    if (!surface.Drawable() || !surface.HasFormatOf(display) || inside.mWidth <= 0 || inside.mHeight <= 0 ||
        source.mWidth <= 0 || source.mHeight <= 0)
        return;
    // The part of the area that lands inside the surface.
    const double kx = area.mWidth / to.mWidth;
    const double ky = area.mHeight / to.mHeight;
    // Mirrored, the source's left edge lands on the right of the destination, so the cut on the
    // right moves the start. With a destination 100 wide at x 0 on a surface of 60, a mirrored
    // draw skips 40 pixels' worth of source and a plain one skips none.
    const double skippedLeft = mirror ? (to.mX + to.mWidth) - (inside.mX + inside.mWidth) : inside.mX - to.mX;
    const RectD part(area.mX + skippedLeft * kx, area.mY + (inside.mY - to.mY) * ky, inside.mWidth * kx,
                     inside.mHeight * ky);
    const uint32_t* native = source.GetNativeAlphaData(display);
    const StretchRule rule(surface, clamps, color, mode);
    if (surface.Is16Bit())
        DrawRows<uint16_t>(surface, rule, source, native, inside, part, mirror);
    else
        DrawRows<uint32_t>(surface, rule, source, native, inside, part, mirror);
}

} // namespace Vorn
