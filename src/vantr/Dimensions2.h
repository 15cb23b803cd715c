#pragma once

namespace vantr::math {

// A size in pixels or cells.
template <class T>
struct Dimensions2
{
    T width{};
    T height{};

    constexpr Dimensions2() = default;
    constexpr Dimensions2(T width_, T height_) : width(width_), height(height_) {}

    friend constexpr bool operator==(const Dimensions2& a, const Dimensions2& b) = default;
};

} // namespace vantr::math
