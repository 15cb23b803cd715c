/*
 * Draws an image onto a locked surface by direct blending from ARGB pixels, by plain copying, or
 * by normal, additive or multiply blending guided by run tables. A draw first cuts the request to
 * the image and the surface, then fetches the pixels and, where needed, the run table, and draws
 * nothing if one of them is missing. It then walks rows or runs with a pixel rule picked once from
 * the surface layout and the tint. Mirroring changes only where a destination row starts and which
 * way it steps; the source is still read from left to right.
 */
#include "framework/graphics/SurfaceBltWorker.h"

#include "framework/graphics/ArgbPixelReader.h"
#include "framework/graphics/ClampTables.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SurfacePixelMath.h"
#include "framework/graphics/VectorRows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace Vorn {

namespace {

using Math = SurfacePixelMath;

// A blit cut to what lies inside both the source image and the surface.
struct BlitArea
{
    // The top-left destination pixel after clipping, also for a mirrored blit. mSource gives the
    // size for both sides, as nothing is scaled.
    int mX = 0;
    int mY = 0;
    Rect mSource;
};

bool ClipBlit(const LockedSurface& surface, const Image& source, int x, int y, const Rect& srcRect, bool mirror,
              BlitArea& area)
{
    // The edges are worked out in 64 bits, so sums such as sx + w cannot overflow for extreme
    // rectangles.
    int64_t sx = srcRect.mX, sy = srcRect.mY, w = srcRect.mWidth, h = srcRect.mHeight;
    int64_t dx = x, dy = y;
    // Removes source columns from the left and right; the destination moves
    // with the columns that now come first on screen.
    const auto cutColumns = [&](int64_t left, int64_t right) {
        // A negative excess means that this side already lies inside and loses nothing.
        left = std::max<int64_t>(left, 0);
        right = std::max<int64_t>(right, 0);
        sx += left;
        w -= left + right;
        // In a mirrored blit the right-hand source columns appear first on screen, so it is their
        // removal that shifts the destination.
        dx += mirror ? right : left;
    };
    const auto cutRows = [&](int64_t top, int64_t bottom) {
        top = std::max<int64_t>(top, 0);
        bottom = std::max<int64_t>(bottom, 0);
        sy += top;
        dy += top;
        h -= top + bottom;
    };
    cutColumns(-sx, sx + w - source.mWidth);
    cutRows(-sy, sy + h - source.mHeight);
    // These come after the cut to the source, which may have changed dx and w. A mirrored source
    // 10 wide at x = -3 has overLeft 3, which is cut from its right side: columns 0..6 remain and
    // dx becomes 0.
    const int64_t overLeft = -dx, overRight = dx + w - surface.mWidth;
    cutColumns(mirror ? overRight : overLeft, mirror ? overLeft : overRight);
    cutRows(-dy, dy + h - surface.mHeight);
    // A request wholly outside the source or the surface ends with a zero or negative size here.
    if (w <= 0 || h <= 0)
        return false;
    area = {static_cast<int>(dx), static_cast<int>(dy),
            Rect(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(w), static_cast<int>(h))};
    return true;
}

// The source's display-format pixels by pixel index.
class NativePixels
{
public:
    NativePixels(MemoryImage& source, const NativeDisplay& display)
        : mData(source.GetNativeAlphaData(display)),
          mIndices(source.IsPalettized() ? source.mColorIndices.get() : nullptr)
    {
    }
    bool HasPixels() const { return mData != nullptr; }
    // The pixels in source order; none for a palettised source.
    const uint32_t* Plain() const { return mIndices == nullptr ? mData : nullptr; }
    // For a palettised source mData is looked up by colour index rather than by pixel position, so
    // it serves as a palette already in display format.
    uint32_t operator[](size_t i) const { return mIndices != nullptr ? mData[mIndices[i]] : mData[i]; }

private:
    const uint32_t* mData;
    const uint8_t* mIndices;
};

// A blit from the source's display-format pixels: the area cut to the
// source and the surface, and the pixels; none when nothing is drawn.
struct NativeBlit
{
    BlitArea mArea;
    NativePixels mNative;
};

std::optional<NativeBlit> PrepareNativeBlit(const LockedSurface& surface, const NativeDisplay& display,
                                            MemoryImage& source, int x, int y, const Rect& srcRect, bool mirror)
{
    BlitArea area;
    // Display-format pixels are written without conversion, so the surface must share the
    // display's format. The pixels are asked for only once something is known to remain after
    // clipping.
    if (!surface.Drawable() || !surface.HasFormatOf(display) ||
        !ClipBlit(surface, source, x, y, srcRect, mirror, area))
        return std::nullopt;
    const NativePixels native(source, display);
    if (!native.HasPixels())
        return std::nullopt;
    return NativeBlit{area, native};
}

// A blit of the source's lit runs: the blit and its black / lit run table.
struct LitBlit
{
    NativeBlit mBlit;
    const uint8_t* mRuns;
};

std::optional<LitBlit> PrepareLitBlit(const LockedSurface& surface, const NativeDisplay& display, MemoryImage& source,
                                      int x, int y, const Rect& srcRect, bool mirror)
{
    // The value-returning chain means that a caller holding a LitBlit has a non-empty area, pixels
    // and a run table, and needs no further null checks.
    const std::optional<NativeBlit> blit = PrepareNativeBlit(surface, display, source, x, y, srcRect, mirror);
    if (!blit)
        return std::nullopt;
    const uint8_t* runs = source.GetRLAdditiveData(display);
    if (runs == nullptr)
        return std::nullopt;
    return LitBlit{*blit, runs};
}

// The weight of each byte of a 32-bit pixel in an additive blit, when the
// surface's three channels are whole bytes below the top one and their clamp
// tables saturate at 255: the look-ups are then a saturated byte addition.
// None otherwise.
std::optional<std::array<uint16_t, 4>> ByteAddWeights(const LockedSurface& surface, const ClampTables& clamps,
                                                      const std::array<uint32_t, 3>& scale)
{
    if (surface.Is16Bit())
        return std::nullopt;
    // A byte that belongs to no channel keeps weight 0.
    std::array<uint16_t, 4> weights{};
    uint32_t bytes = 0;
    for (int i = 0; i < 3; ++i)
    {
        const LockedSurface::Channel& c = surface.mChannels[i];
        // Table size 511 matches the sums 0..510, the largest being 255 + 255. The test against
        // the bytes gathered so far rejects two channels that share a byte, which a single weight
        // per byte could not serve.
        if (c.mBits != 8 || c.mShift % 8 != 0 || c.mShift > 16 || c.mMask != 0xFFu << c.mShift ||
            (bytes & c.mMask) != 0 || clamps.Table(i).size() != 511)
            return std::nullopt;
        bytes |= c.mMask;
        weights[static_cast<size_t>(c.mShift / 8)] = static_cast<uint16_t>(scale[static_cast<size_t>(i)]);
    }
    return weights;
}

// Calls visit with a value of the surface's pixel type.
template <class Visit> void WithPixelType(const LockedSurface& surface, Visit visit)
{
    // The argument only carries its type: visitors take decltype of it, which compiles their loops
    // once for 16-bit and once for 32-bit pixels.
    if (surface.Is16Bit())
        visit(uint16_t{});
    else
        visit(uint32_t{});
}

// Calls row(destination of the row's first source pixel, step, index of that
// source pixel) for each row of the area.
template <class Pixel, class Row>
void ForEachRow(const LockedSurface& surface, const BlitArea& area, const MemoryImage& source, bool mirror, Row row)
{
    const int step = mirror ? -1 : 1;
    // Mirrored, a row starts at its rightmost destination pixel. With mX = 20 and width 5, the
    // first source pixel lands at 24 and the last at 20.
    const int firstX = mirror ? area.mX + area.mSource.mWidth - 1 : area.mX;
    // The index passed on counts pixels of the whole image, not of the clipped area, because the
    // pixel data, the palette indices and the run tables are all addressed that way.
    for (int r = 0; r < area.mSource.mHeight; ++r)
        row(surface.PixelAt<Pixel>(firstX, area.mY + r), step,
            static_cast<size_t>(area.mSource.mY + r) * static_cast<size_t>(source.mWidth) +
                static_cast<size_t>(area.mSource.mX));
}

// Cuts each row into the runs of a run-length table and calls
// run(destination, step, source index, length) for each.
template <class Pixel, class Run>
void ForEachRun(const LockedSurface& surface, const BlitArea& area, const MemoryImage& source, bool mirror,
                const uint8_t* runs, Run run)
{
    const int width = area.mSource.mWidth;
    ForEachRow<Pixel>(surface, area, source, mirror, [&](Pixel* d, int step, size_t s) {
        for (int i = 0; i < width;)
        {
            // Taking at least 1 keeps a zero entry from stalling the loop, and the upper limit
            // stops a run at the clipped edge: an entry of 9 with 4 columns left gives 4. A
            // clipped row may begin inside a run, so the entry at its first pixel must hold the
            // length remaining from there.
            const int n = std::min(std::max<int>(runs[s + static_cast<size_t>(i)], 1), width - i);
            run(d + static_cast<ptrdiff_t>(i) * step, step, s + static_cast<size_t>(i), n);
            i += n;
        }
    });
}

// ---- Normal blending by runs. Each rule gives the pixel of an opaque run
// (when mOpaqueRuns) and the blend of one pixel with its own alpha a; a rule
// may also blend the leading part of a left-to-right run of display-format
// pixels at once (Leading answers how many it did).

struct WhitePacked
{
    uint32_t mPacked;
    bool mOpaqueRuns = true;
    uint32_t Opaque(uint32_t s) const { return s; }
    uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) const
    {
        // The source is added unscaled, so its channels must already be multiplied by alpha. The
        // destination's weight is in thirty-seconds: a = 128 gives 16, one half, and from a = 249
        // upwards it is 0. The alpha still held in the top byte of s is lost in the caller's cast
        // to a 16-bit pixel.
        return Math::Fold(((Math::Spread(d, mPacked) * ((256 - a) >> 3)) >> 5) & mPacked) + s;
    }
    template <class Pixel> size_t Leading(Pixel* d, const uint32_t* s, size_t n) const
    {
        // Other pixel types and layouts answer 0, which leaves the whole run to the caller's loop.
        if constexpr (std::is_same_v<Pixel, uint16_t>)
            if (mPacked == Math::kPacked565)
                return VectorRows::BlendPremultiplied565(d, s, n);
        return 0;
    }
};

// Other 16-bit layouts: no rounding term.
struct WhiteChannels
{
    const LockedSurface& mSurface;
    bool mOpaqueRuns = true;
    uint32_t Opaque(uint32_t s) const { return s; }
    uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) const
    {
        uint32_t sum = s;
        for (const auto& c : mSurface.mChannels)
            sum += (((d & c.mMask) * (256 - a)) >> 8) & c.mMask;
        return sum;
    }
};

struct White888
{
    bool mOpaqueRuns = true;
    uint32_t Opaque(uint32_t s) const { return s; }
    uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) const
    {
        // Red and blue share one multiplication because the empty byte above each has room for the
        // product, even at weight 256. The masks then drop the fractions. A destination channel of
        // 200 with a = 128 contributes 200 * 128 >> 8 = 100.
        return ((((d & 0xFF00FF) * (256 - a)) >> 8) & 0xFF00FF) + ((((d & 0xFF00) * (256 - a)) >> 8) & 0xFF00) + s;
    }
    template <class Pixel> size_t Leading(Pixel* d, const uint32_t* s, size_t n) const
    {
        if constexpr (std::is_same_v<Pixel, uint32_t>)
            return VectorRows::BlendPremultiplied888(d, s, n);
        return 0;
    }
};

// A grey tint on 565 or 555: the source weighed by g5 thirty-seconds.
struct GreyPacked
{
    uint32_t mPacked;
    uint32_t mGrey5;
    uint32_t mAlpha;
    bool mOpaqueRuns;
    uint32_t Opaque(uint32_t s) const
    {
        return Math::Fold(((Math::Spread(s, mPacked) * mGrey5) >> 5) & mPacked);
    }
    uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) const
    {
        // The tint's alpha also reduces how much of the destination is covered: a = 128 and mAlpha
        // = 128 give 64, so the destination keeps (256 - 64) >> 3 = 24 thirty-seconds. The source
        // takes mGrey5 alone, since the tint's alpha is already part of it.
        const uint32_t weight = a * mAlpha / 255;
        return Math::Fold(
            ((Math::Spread(d, mPacked) * ((256 - weight) >> 3) + Math::Spread(s, mPacked) * mGrey5) >> 5) & mPacked);
    }
};

// Any tint, channel by channel.
struct TintedChannels
{
    const LockedSurface& mSurface;
    std::array<uint32_t, 3> mScale; // colour channel × alpha / 255
    uint32_t mAlpha;
    bool mOpaqueRuns;
    uint32_t Opaque(uint32_t s) const
    {
        uint32_t sum = 0;
        for (int i = 0; i < 3; ++i)
        {
            const uint32_t m = mSurface.mChannels[i].mMask;
            sum += (((s & m) * mScale[i]) >> 8) & m;
        }
        return sum;
    }
    uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) const
    {
        const uint32_t weight = a * mAlpha / 255;
        uint32_t sum = 0;
        for (int i = 0; i < 3; ++i)
        {
            const uint32_t m = mSurface.mChannels[i].mMask;
            // Both products are added before the shift, so their fractions can carry into the
            // result; truncating them separately could lose one step.
            sum += (((d & m) * (256 - weight) + (s & m) * mScale[i]) >> 8) & m;
        }
        return sum;
    }
};

template <class Pixel, class Rule>
void BlendRuns(const LockedSurface& surface, const BlitArea& area, MemoryImage& source, const NativePixels& native,
               const uint8_t* runs, bool mirror, const Rule& rule)
{
    ForEachRun<Pixel>(surface, area, source, mirror, runs, [&](Pixel* d, int step, size_t s, int n) {
        // The first pixel's alpha decides for the whole run, so the run table must not put pixels
        // of alpha 0 or 255 in one run with others. Runs of intermediate alpha may vary, as the
        // loop below reads each pixel's own value.
        const uint32_t a0 = native[s] >> 24;
        if (a0 == 0)
            return;
        // With a tint alpha below 255 the rule clears mOpaqueRuns, and even opaque pixels go
        // through Blend so that the destination shows through.
        if (a0 == 255 && rule.mOpaqueRuns)
        {
            for (int k = 0; k < n; ++k)
                d[k * step] = static_cast<Pixel>(rule.Opaque(native[s + static_cast<size_t>(k)]));
            return;
        }
        int k = 0;
        // Rules without a Leading member skip this at compile time. The others need step 1 and
        // unpalettised pixels, because Leading reads and writes plain ascending arrays.
        if constexpr (requires { rule.Leading(d, native.Plain(), size_t{}); })
            if (step == 1 && native.Plain() != nullptr)
                k = static_cast<int>(rule.Leading(d, native.Plain() + s, static_cast<size_t>(n)));
        // Continues after the pixels that Leading has done; these must not be blended twice.
        for (; k < n; ++k)
        {
            const uint32_t v = native[s + static_cast<size_t>(k)];
            Pixel& p = d[k * step];
            p = static_cast<Pixel>(rule.Blend(p, v, v >> 24));
        }
    });
}

// ---- Additive and multiply: lit runs pixel by pixel, black runs skipped.
// `leading` may do the leading part of a left-to-right run of display-format
// pixels at once, as WhitePacked::Leading does.

template <class Pixel, class Rule, class Leading>
void LitRuns(const LockedSurface& surface, const BlitArea& area, MemoryImage& source, const NativePixels& native,
             const uint8_t* runs, bool mirror, Rule rule, Leading leading)
{
    ForEachRun<Pixel>(surface, area, source, mirror, runs, [&](Pixel* d, int step, size_t s, int n) {
        // Only the colour bits are tested, so the alpha byte does not matter. The first pixel
        // stands for the run, and a black run leaves the destination untouched in multiply drawing
        // as well as in additive drawing.
        if ((native[s] & 0xFFFFFF) == 0)
            return;
        int k = 0;
        if (step == 1 && native.Plain() != nullptr)
            k = static_cast<int>(leading(d, native.Plain() + s, static_cast<size_t>(n)));
        for (; k < n; ++k)
        {
            Pixel& p = d[k * step];
            p = static_cast<Pixel>(rule(p, native[s + static_cast<size_t>(k)]));
        }
    });
}

// ---- Direct blending from 0xAARRGGBB pixels.

uint32_t DirectPacked(uint32_t d, uint32_t p, uint32_t s, uint32_t packed)
{
    const uint32_t a5 = p >> 27;
    uint32_t spread = Math::Spread(d, packed);
    // The difference may wrap below zero. After the shift the surplus lies at bit 27 and above,
    // higher than the topmost spread channel, so adding the destination back and masking gives the
    // right value.
    spread = (spread + (((s - spread) * a5) >> 5)) & packed;
    return Math::Fold(spread);
}

uint32_t Direct565(uint32_t d, uint32_t p)
{
    // Green goes to bits 21..26, away from red at 11..15 and blue at 0..4. The gaps leave room for
    // multiplying all three by a 5-bit weight at once.
    const uint32_t s = ((p & 0xFC00) << 11) + ((p >> 8) & 0xF800) + ((p >> 3) & 0x1F);
    return DirectPacked(d, p, s, Math::kPacked565);
}

uint32_t Direct555(uint32_t d, uint32_t p)
{
    // Same arrangement with five bits of green at 21..25 and red at 10..14.
    const uint32_t s = ((p & 0xF800) << 10) + ((p >> 9) & 0x7C00) + ((p >> 3) & 0x1F);
    return DirectPacked(d, p, s, Math::kPacked555);
}

uint32_t Direct888(uint32_t d, uint32_t p)
{
    const uint32_t a = p >> 24;
    // Differences may wrap, and adding the destination back before masking cancels that. For a
    // single channel with d = 200, p = 100 and a = 128, the step is -50 and the result 150. The
    // top byte of the result is 0.
    const uint32_t rb = (((((p & 0xFF00FF) - (d & 0xFF00FF)) * a) >> 8) + (d & 0xFF00FF)) & 0xFF00FF;
    const uint32_t g = (((((p & 0xFF00) - (d & 0xFF00)) * a) >> 8) + (d & 0xFF00)) & 0xFF00;
    return rb | g;
}

// The 8-bit value of channel i (red, green, blue) of 0xAARRGGBB.
uint32_t Channel8Of(uint32_t p, int i)
{
    return (p >> (16 - 8 * i)) & 0xFF;
}

uint32_t DirectChannels16(const LockedSurface& surface, uint32_t d, uint32_t p)
{
    const uint32_t a = p >> 24, f = 256 - a;
    uint32_t sum = 0;
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t m = surface.mChannels[i].mMask;
        // The mask is multiplied in before the first shift to keep more precision; with a 16-bit
        // mask even 255 * 255 * 0xF800 fits in 32 bits.
        sum += ((((Channel8Of(p, i) * a * m) >> 8) + (d & m) * f + (m >> 1)) >> 8) & m;
    }
    return sum;
}

uint32_t DirectChannels32(const LockedSurface& surface, uint32_t d, uint32_t p)
{
    const uint32_t a = p >> 24, f = 256 - a;
    uint32_t sum = 0;
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t m = surface.mChannels[i].mMask;
        // Here the shift comes before the multiplication by the mask, since 255 * 255 * 0xFF0000
        // would overflow 32 bits.
        sum += ((((Channel8Of(p, i) * a) >> 8) * m + (d & m) * f + (m >> 1)) >> 8) & m;
    }
    return sum;
}

} // namespace

SurfaceBltWorker::NormalPath SurfaceBltWorker::ChooseNormalPath(const MemoryImage& source, const Color& color,
                                                                bool sourceHasSurface, bool destinationVideoOnly)
{
    const bool white = color == Color::White;
    // This test comes first, so a volatile source that qualifies is blended directly even when it
    // has no alpha. Both this path and the copy demand white because DirectBlt and OpaqueCopy take
    // no colour; a tinted draw always ends in the run-length path.
    if (source.mVolatile && !sourceHasSurface && !destinationVideoOnly && white)
        return NORMAL_DIRECT;
    if (!source.mHasAlpha && white)
        return NORMAL_COPY;
    return NORMAL_RUN_LENGTH;
}

SurfaceBltWorker::SurfaceBltWorker(const LockedSurface& surface, const NativeDisplay& display,
                                   const ClampTables& clamps)
    : mSurface(surface), mDisplay(display), mClamps(clamps)
{
}

void SurfaceBltWorker::DirectBlt(MemoryImage& source, int x, int y, const Rect& srcRect) const
{
    BlitArea area;
    // Unlike the other draws, this one does not compare the surface's format with the display's,
    // because it converts ARGB pixels to the surface's own layout.
    if (!mSurface.Drawable() || !ClipBlit(mSurface, source, x, y, srcRect, false, area))
        return;
    const ArgbPixelReader argb(source);
    if (!argb.HasPixels())
        return;
    const LockedSurface& surface = mSurface;
    // The rule and the pixel type are settled outside the loops, so the layout is not tested again
    // for each pixel.
    const auto blend = [&](auto rule) {
        WithPixelType(surface, [&](auto pixelType) {
            using Pixel = decltype(pixelType);
            ForEachRow<Pixel>(surface, area, source, false, [&](Pixel* d, int, size_t s) {
                for (int i = 0; i < area.mSource.mWidth; ++i)
                    d[i] = static_cast<Pixel>(rule(d[i], argb[s + static_cast<size_t>(i)]));
            });
        });
    };
    // The fixed rules hard-code where red, green and blue sit, so they need RGB order. Other
    // surfaces fall through to the rules that read the channel masks.
    const bool rgb = surface.RGBOrder();
    if (rgb && surface.mLayout == LockedSurface::LAYOUT_565)
        blend(Direct565);
    else if (rgb && surface.mLayout == LockedSurface::LAYOUT_555)
        blend(Direct555);
    else if (surface.Is16Bit())
        blend([&](uint32_t d, uint32_t p) { return DirectChannels16(surface, d, p); });
    else if (rgb)
        blend(Direct888);
    else
        blend([&](uint32_t d, uint32_t p) { return DirectChannels32(surface, d, p); });
}

void SurfaceBltWorker::OpaqueCopy(MemoryImage& source, int x, int y, const Rect& srcRect) const
{
    const std::optional<NativeBlit> blit = PrepareNativeBlit(mSurface, mDisplay, source, x, y, srcRect, false);
    if (!blit)
        return;
    const BlitArea& area = blit->mArea;
    const NativePixels& native = blit->mNative;
    const bool keyed = source.mHasTrans;
    WithPixelType(mSurface, [&](auto pixelType) {
        using Pixel = decltype(pixelType);
        ForEachRow<Pixel>(mSurface, area, source, false, [&](Pixel* d, int, size_t s) {
            for (int i = 0; i < area.mSource.mWidth; ++i)
            {
                const uint32_t v = native[s + static_cast<size_t>(i)];
                // With a transparent source, pixels of alpha 0 are left out; the rest are stored
                // whole, without blending. Without transparency the alpha byte is not consulted.
                if (!keyed || (v >> 24) != 0)
                    d[i] = static_cast<Pixel>(v);
            }
        });
    });
}

void SurfaceBltWorker::RunLengthBlt(MemoryImage& source, int x, int y, const Rect& srcRect, const Color& color,
                                    bool mirror) const
{
    const std::optional<NativeBlit> blit = PrepareNativeBlit(mSurface, mDisplay, source, x, y, srcRect, mirror);
    if (!blit)
        return;
    const BlitArea& area = blit->mArea;
    const NativePixels& native = blit->mNative;
    const uint8_t* runs = source.GetRLAlphaData();
    if (runs == nullptr)
        return;
    const LockedSurface& surface = mSurface;
    const auto draw = [&](const auto& rule) {
        WithPixelType(surface, [&](auto pixelType) {
            BlendRuns<decltype(pixelType)>(surface, area, source, native, runs, mirror, rule);
        });
    };
    // A non-zero mask marks a layout that the spread-and-fold rules can handle; zero sends the
    // draw to the rules working on separate channels or bytes.
    const uint32_t packed = surface.PackedMask();
    if (color == Color::White)
    {
        if (packed != 0)
            draw(WhitePacked{packed});
        else if (surface.Is16Bit())
            draw(WhiteChannels{surface});
        else
            draw(White888{});
        return;
    }
    const uint32_t alpha = Math::Channel8(color.mAlpha);
    const std::array<uint32_t, 3> channels = Math::Channels8(color);
    std::array<uint32_t, 3> scale{};
    for (int i = 0; i < 3; ++i)
        scale[i] = channels[i] * alpha / 255;
    const bool opaqueRuns = alpha == 255;
    // One multiplier can serve the whole packed word only if the three scales agree. A common
    // scale of 100 becomes 100 >> 3 = 12 thirty-seconds.
    if (packed != 0 && scale[0] == scale[1] && scale[1] == scale[2])
        draw(GreyPacked{packed, scale[0] >> 3, alpha, opaqueRuns});
    else
        draw(TintedChannels{surface, scale, alpha, opaqueRuns});
}

void SurfaceBltWorker::AdditiveBlt(MemoryImage& source, int x, int y, const Rect& srcRect, const Color& color,
                                   bool mirror) const
{
    const std::optional<LitBlit> blit = PrepareLitBlit(mSurface, mDisplay, source, x, y, srcRect, mirror);
    if (!blit)
        return;
    const LockedSurface& surface = mSurface;
    const ClampTables& clamps = mClamps;
    const bool white = color == Color::White;
    const uint32_t alpha = Math::Channel8(color.mAlpha);
    const std::array<uint32_t, 3> channels = Math::Channels8(color);
    std::array<uint32_t, 3> scale{};
    for (int i = 0; i < 3; ++i)
        scale[i] = alpha * channels[i] / 255;
    const auto add = [&](uint32_t d, uint32_t s) {
        uint32_t result = 0;
        for (int i = 0; i < 3; ++i)
        {
            const LockedSurface::Channel& c = surface.mChannels[i];
            // The index is the unclamped channel sum, and the clamp table brings it back into
            // range. With scale 128, source channel 20 and destination channel 25 it is 128 * 20 /
            // 256 + 25 = 35, beyond the 31 of a five-bit channel.
            const uint32_t index = white ? ((d & c.mMask) + (s & c.mMask)) >> c.mShift
                                         : scale[i] * ((s & c.mMask) >> c.mShift) / 256 + ((d & c.mMask) >> c.mShift);
            result |= clamps.Clamp(i, index) << c.mShift;
        }
        return result;
    };
    // Untinted, (s × 256) / 256 is the source channel itself.
    const std::optional<std::array<uint16_t, 4>> bytes =
        ByteAddWeights(surface, clamps, white ? std::array<uint32_t, 3>{256, 256, 256} : scale);
    // The byte that is no channel comes out 0.
    const uint32_t channelBytes = surface.mChannels[0].mMask | surface.mChannels[1].mMask | surface.mChannels[2].mMask;
    // Whole runs are added at once only for 32-bit pixels whose layout yielded byte weights;
    // otherwise 0 is returned and add handles each pixel.
    const auto leading = [&](auto* d, const uint32_t* s, size_t n) -> size_t {
        if constexpr (std::is_same_v<decltype(d), uint32_t*>)
            if (bytes)
                return VectorRows::AddScaled(d, s, n, *bytes, channelBytes);
        return 0;
    };
    WithPixelType(surface, [&](auto pixelType) {
        LitRuns<decltype(pixelType)>(surface, blit->mBlit.mArea, source, blit->mBlit.mNative, blit->mRuns, mirror, add,
                                     leading);
    });
}

void SurfaceBltWorker::MultiplyBlt(MemoryImage& source, int x, int y, const Rect& srcRect, const Color& color) const
{
    const std::optional<LitBlit> blit = PrepareLitBlit(mSurface, mDisplay, source, x, y, srcRect, false);
    if (!blit)
        return;
    const LockedSurface& surface = mSurface;
    const bool white = color == Color::White;
    // Only the tint's colour channels are used here; its alpha has no effect on the result.
    const std::array<uint32_t, 3> tint = Math::Channels8(color);
    const auto multiply = [&](uint32_t d, uint32_t s) {
        uint32_t result = 0;
        for (int i = 0; i < 3; ++i)
        {
            const LockedSurface::Channel& c = surface.mChannels[i];
            uint32_t factor = (s & c.mMask) >> c.mShift;
            if (!white)
                factor = factor * tint[i] / 255;
            // Shifting by the channel's width divides by 256 for eight bits, not 255, so full
            // times full gives 255 * 255 >> 8 = 254. Bits outside the three channels come out 0.
            result |= ((((d & c.mMask) >> c.mShift) * factor) >> c.mBits) << c.mShift;
        }
        return result;
    };
    WithPixelType(surface, [&](auto pixelType) {
        // The leading step answers 0, so the pixels of a lit run all pass through multiply.
        LitRuns<decltype(pixelType)>(surface, blit->mBlit.mArea, source, blit->mBlit.mNative, blit->mRuns, false,
                                     multiply, [](auto*, const uint32_t*, size_t) { return size_t{0}; });
    });
}

} // namespace Vorn
