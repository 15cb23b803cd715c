// The stretching copy between surfaces against the per-pixel rule it was
// first written as, over random formats, sizes, areas, clips and keys.
#include "platform/display/SurfacePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace platform;

namespace {

// The nearest source pixel of every destination pixel, found by its own
// divisions, copied unless the key holds it.
void reference_copy(SurfacePixels& dest, const SurfacePixels& source, const SurfaceRect& from, const SurfaceRect& to,
                    const SurfaceRect& clip, const ColorKey* key)
{
    // The area drawn is the overlap of target and clip; when they do not meet, the loops run zero
    // times. The scale still comes from the full target, so clipping does not shift the picture.
    const int left = std::max(to.left, clip.left), right = std::min(to.right, clip.right);
    const int top = std::max(to.top, clip.top), bottom = std::min(to.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Maps the middle of a destination pixel into the source: the floor of (offset + 0.5)
            // * source / target, doubled to stay in integers. Shrinking 5 rows to 3 takes source
            // rows 0, 2 and 4, from 5/6, 15/6 and 25/6. The offset is never negative here, so the
            // division rounds down, and int64_t keeps the product from overflowing.
            const int sy = static_cast<int>(from.top + ((2 * (y - int64_t{to.top}) + 1) * from.height()) / (2 * to.height()));
            const int sx = static_cast<int>(from.left + ((2 * (x - int64_t{to.left}) + 1) * from.width()) / (2 * to.width()));
            const uint32_t pixel = source.read(sx, sy);
            if (!key || !key->contains(pixel))
                dest.write(x, y, pixel);
        }
}

std::vector<uint32_t> all_pixels(const SurfacePixels& pixels)
{
    std::vector<uint32_t> values;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            values.push_back(pixels.read(x, y));
    return values;
}

TEST(SurfacePixels, StretchingCopyTakesTheNearestPixelAsThePerPixelRuleDoes)
{
    // The fixed seed repeats the same rounds on each run with the same library, so a reported
    // round number can be reached again.
    std::mt19937 random(7);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const PixelFormat formats[] = {PixelFormat::palette8(), PixelFormat::r5g6b5(), PixelFormat::r8g8b8(),
                                   PixelFormat::x8r8g8b8()};
    for (int round = 0; round < 500; ++round) {
        const PixelFormat& format = formats[pick(0, 3)];
        SurfacePixels source(pick(1, 30), pick(1, 30), format);
        // About one pixel in four is cut down to its low four bits, so that values in the key's
        // range turn up often even in wide formats.
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.write(x, y, static_cast<uint32_t>(random()) & source.value_mask() & (pick(0, 3) ? ~0u : 0x0Fu));
        SurfacePixels dest(pick(1, 50), pick(1, 50), format);
        for (int y = 0; y < dest.height(); ++y)
            for (int x = 0; x < dest.width(); ++x)
                dest.write(x, y, static_cast<uint32_t>(random()));
        // Both copies start from the same noise, so pixels that should stay untouched are compared
        // too.
        SurfacePixels expected = dest;

        // The source area lies inside the source and is at least one pixel each way.
        const int fromLeft = pick(0, source.width() - 1), fromTop = pick(0, source.height() - 1);
        const SurfaceRect from{fromLeft, fromTop, pick(fromLeft + 1, source.width()), pick(fromTop + 1, source.height())};
        // The target may start up to 10 pixels before the surface and run past its far edges; only
        // the clip keeps writes inside.
        const int toLeft = pick(-10, dest.width()), toTop = pick(-10, dest.height());
        const SurfaceRect to{toLeft, toTop, toLeft + pick(1, 60), toTop + pick(1, 60)};
        // The clip stays within the destination but may be empty, in which case nothing may
        // change.
        const int clipLeft = pick(0, dest.width()), clipTop = pick(0, dest.height());
        const SurfaceRect clip{clipLeft, clipTop, pick(clipLeft, dest.width()), pick(clipTop, dest.height())};
        const ColorKey key{0, 0x0F};
        const ColorKey* keyed = pick(0, 1) ? &key : nullptr;

        reference_copy(expected, source, from, to, clip, keyed);
        dest.copy(source, from, to, clip, keyed);
        ASSERT_EQ(all_pixels(dest), all_pixels(expected)) << "round " << round;
    }
}

} // namespace
