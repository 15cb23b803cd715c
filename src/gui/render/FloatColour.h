#pragma once

#include <cstdint>

namespace vantr::game::gui {

// A pixel's four channels as floats of 0 to 255, for arithmetic on colours
// that must not wrap or round before the end.
struct FloatColour
{
    float alpha = 0;
    float red = 0;
    float green = 0;
    float blue = 0;

    // From a packed 0xAARRGGBB pixel.
    static constexpr FloatColour from_packed(std::uint32_t argb)
    {
        return {float(argb >> 24), float((argb >> 16) & 0xFF), float((argb >> 8) & 0xFF), float(argb & 0xFF)};
    }
};

} // namespace vantr::game::gui
