#pragma once

#include <cstdint>

namespace vantr::lumora {

// A colour summed from weighted pixels: four float components, so that
// fractions of pixels add up before they are rounded back into a pixel.
struct ColorAccumulator
{
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    // From a 32-bit 0xAARRGGBB pixel.
    static ColorAccumulator from_pixel(uint32_t pixel);
    // Each component truncated; components are expected within 0..255.
    uint32_t to_pixel() const;

    ColorAccumulator& operator+=(const ColorAccumulator& other);
    ColorAccumulator& operator*=(float factor);
    ColorAccumulator& operator/=(float divisor);
    // Every component to at most 255; there is no lower bound.
    void clamp();
};

} // namespace vantr::lumora
