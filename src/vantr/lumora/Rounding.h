#pragma once

namespace vantr::lumora {

// Floats become pixels and milliseconds by adding 0.5 and truncating toward
// zero, as the designers' values were tuned with.
inline int rounded(float value)
{
    return static_cast<int>(value + 0.5f);
}

} // namespace vantr::lumora
