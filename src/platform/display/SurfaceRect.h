#pragma once

#include <cstdint>

namespace platform {

// A rectangle on a surface: left and top inside, right and bottom just outside.
struct SurfaceRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t width() const { return int64_t{right} - left; }
    int64_t height() const { return int64_t{bottom} - top; }
    bool is_empty() const { return right <= left || bottom <= top; }

    friend bool operator==(const SurfaceRect&, const SurfaceRect&) = default;
};

} // namespace platform
