#pragma once

namespace vantr::math {

// Three-component direction; only named by the crash value printer.
template <class T>
struct Vector3
{
    T x{};
    T y{};
    T z{};
};

} // namespace vantr::math
