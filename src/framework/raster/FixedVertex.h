#pragma once

#include <cstdint>

namespace Vorn {

// A triangle corner as the span fillers take it. Positions and texel
// coordinates are 16.16 fixed point; colour channels are 8.16 (the 0..255
// channel shifted left by 16). Fields a filler does not interpolate may be
// left unset.
struct FixedVertex
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t a = 0;
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
    std::int32_t u = 0; // texel units: 0 is the left edge of texel column 0
    std::int32_t v = 0;
};

} // namespace Vorn
