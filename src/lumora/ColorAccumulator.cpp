/*
 * Unpacks pixels into float components, lets a caller sum and scale them there, and packs the
 * result again. Whoever adds up weighted pixels must bring the components back within 0..255, by
 * division or with clamp(), before to_pixel(), which does not saturate.
 */
#include "lumora/ColorAccumulator.h"

#include <algorithm>

namespace vantr::lumora {

ColorAccumulator ColorAccumulator::from_pixel(uint32_t pixel)
{
    return {static_cast<float>((pixel >> 16) & 0xFF), static_cast<float>((pixel >> 8) & 0xFF),
            static_cast<float>(pixel & 0xFF), static_cast<float>(pixel >> 24)};
}

uint32_t ColorAccumulator::to_pixel() const
{
    // The mask keeps the low eight bits, so 255.9 becomes 255 but 256.0 wraps to 0.
    const auto byte = [](float component) { return static_cast<uint32_t>(static_cast<int>(component)) & 0xFF; };
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

ColorAccumulator& ColorAccumulator::operator+=(const ColorAccumulator& other)
{
    red += other.red;
    green += other.green;
    blue += other.blue;
    alpha += other.alpha;
    return *this;
}

ColorAccumulator& ColorAccumulator::operator*=(float factor)
{
    red *= factor;
    green *= factor;
    blue *= factor;
    alpha *= factor;
    return *this;
}

ColorAccumulator& ColorAccumulator::operator/=(float divisor)
{
    red /= divisor;
    green /= divisor;
    blue /= divisor;
    alpha /= divisor;
    return *this;
}

void ColorAccumulator::clamp()
{
    red = std::min(red, 255.0f);
    green = std::min(green, 255.0f);
    blue = std::min(blue, 255.0f);
    alpha = std::min(alpha, 255.0f);
}

} // namespace vantr::lumora
