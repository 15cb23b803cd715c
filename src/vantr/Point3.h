#pragma once

namespace vantr::math {

// Three-component position; only named by the crash value printer.
template <class T>
struct Point3
{
    T x{};
    T y{};
    T z{};
};

} // namespace vantr::math
