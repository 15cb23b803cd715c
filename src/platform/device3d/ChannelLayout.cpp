/*
 * Derives a channel's place from its mask: 0xFF00 gives shift 8 and 8 bits, while an empty mask
 * leaves both 0.
 */
#include "platform/device3d/ChannelLayout.h"

#include <bit>

namespace platform {

ChannelLayout::ChannelLayout(uint32_t mask)
{
    if (mask == 0)
        return;
    shift = std::countr_zero(mask);
    bits = std::popcount(mask);
}

} // namespace platform
