/*
 * Accepts or rejects a pixel layout, checking flags and size before the channel masks.
 */
#include "platform/display/PixelFormat.h"

namespace platform {

bool PixelFormat::is_supported() const
{
    if (flags & DDPF_PALETTEINDEXED8)
        return bit_count == 8 && (red_mask | green_mask | blue_mask | alpha_mask) == 0;
    if (!(flags & DDPF_RGB) || (bit_count != 16 && bit_count != 24 && bit_count != 32))
        return false;
    if (red_mask == 0 || green_mask == 0 || blue_mask == 0)
        return false;
    if (alpha_mask != 0 && !(flags & DDPF_ALPHAPIXELS))
        return false;
    // Needs 64 bits: shifting a 32-bit one by 32 is undefined.
    const uint64_t room = (uint64_t{1} << bit_count) - 1;
    const uint64_t all = uint64_t{red_mask} | green_mask | blue_mask | alpha_mask;
    // Masks sharing a bit sum to more than their union: 0x7C00 and 0x0400 give 0x8000 against
    // 0x7C00.
    const uint64_t sum = uint64_t{red_mask} + green_mask + blue_mask + alpha_mask;
    return all <= room && all == sum;  // inside the pixel and not overlapping
}

} // namespace platform
