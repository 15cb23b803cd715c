#pragma once

#include "platform/display/ColorKey.h"

#include <cstdint>

namespace platform {

// Extra operands of a blit, read according to its flags.
struct BlitEffects
{
    uint32_t fill_color = 0;   // DDBLT_COLORFILL: a pixel value in the destination's format
    ColorKey source_key;       // DDBLT_KEYSRCOVERRIDE: the key to use instead of the source's own
};

} // namespace platform
