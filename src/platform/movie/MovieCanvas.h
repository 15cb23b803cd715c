#pragma once

#include "platform/movie/MovieRect.h"

#include <cstdint>

namespace platform {

// The device context a movie control draws into: 32-bit 0xAARRGGBB pixels,
// row by row, and the clip region (in the pixels' coordinates) outside of
// which nothing may change.
struct MovieCanvas
{
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // pixels from one row to the next
    MovieRect clip;
};

} // namespace platform
