#pragma once

#include <cmath>
#include <limits>

namespace Vorn {

// Conversion toward zero, as drawing arithmetic converts floating point to
// integers. Values beyond the 32-bit range saturate and NaN gives 0, so that
// absurd coordinates cannot make the conversion itself undefined.
inline int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace Vorn
