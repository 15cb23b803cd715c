#pragma once

#include <cmath>
#include <limits>

namespace vantr::lumora {

// Floats become pixels and milliseconds by adding 0.5 and truncating toward
// zero, as the designers' values were tuned with. A value beyond the int
// range gives the nearest int, one that is no number 0.
inline int rounded(float value)
{
    const float shifted = value + 0.5f;
    if (std::isnan(shifted))
        return 0;
    if (shifted <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    if (shifted >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    return static_cast<int>(shifted);
}

} // namespace vantr::lumora
