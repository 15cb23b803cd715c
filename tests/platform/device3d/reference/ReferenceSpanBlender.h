#pragma once

#include "platform/device3d/ChannelLayout.h"
#include "platform/display/PixelFormat.h"

#include <cstdint>

namespace platform::reference {

// As the software 3D device had it before its fast paths, kept unchanged
// beside the tests as the reference that it must match pixel for pixel.

// Writes a run of shaded colours into a render-target row: each 0xAARRGGBB
// colour is blended with the pixel under it by the source and destination
// blend factors, or copied when blending is off. Channels are 8-bit while
// blending (a 16-bit pixel widens by repeating its high bits), products are
// rounded to the nearest and sums saturate at 255. The target has no alpha:
// destination alpha reads as 255.
class ReferenceSpanBlender
{
public:
    // `target` is a 16-, 24- or 32-bit RGB layout; the factors are D3DBLEND_*.
    ReferenceSpanBlender(const PixelFormat& target, bool enabled, uint32_t sourceBlend, uint32_t destBlend);

    // Blends `count` colours into the pixels from `dest` on.
    void blend(const uint32_t* colours, int count, uint8_t* dest) const { run_(*this, colours, count, dest); }

    // A colour in the target's own pixel layout.
    uint32_t pack(uint32_t argb) const;
    // A target pixel as 0xFFRRGGBB.
    uint32_t unpack(uint32_t pixel) const;

    // The weight of a factor for one channel: s and d are that channel's
    // source and destination values, sa the source alpha.
    static uint32_t factor(uint32_t blend, uint32_t s, uint32_t sa, uint32_t d);

    ChannelLayout red, green, blue;
    int bytes;
    uint32_t source_blend;
    uint32_t dest_blend;

    using Run = void (*)(const ReferenceSpanBlender&, const uint32_t*, int, uint8_t*);

private:
    Run run_;
};

} // namespace platform::reference
