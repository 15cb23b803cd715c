#pragma once

#include <cstdint>

namespace platform {

// A rectangle by its edges; right and bottom lie just outside it.
struct MovieRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

} // namespace platform
