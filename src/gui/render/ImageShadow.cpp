/*
 * Derives a new image of the same size from the source's alpha alone, leaving the source
 * untouched.
 */
#include "gui/render/ImageShadow.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>

namespace vantr::game::lib {

std::shared_ptr<Vorn::MemoryImage> make_shadow(Vorn::MemoryImage& image, int alpha)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    auto shadow = std::make_shared<Vorn::MemoryImage>();
    shadow->Create(width, height);
    const std::uint32_t* from = image.GetBits();
    std::uint32_t* to = shadow->GetBits();
    if (!from || !to)
        return shadow;
    // Unclamped, a negative alpha would turn huge as unsigned; at 255 an opaque pixel gives 65025
    // >> 8 = 254.
    const std::uint32_t scale = std::uint32_t(std::clamp(alpha, 0, 255));
    for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i)
        to[i] = (((from[i] >> 24) * scale) >> 8) << 24;
    shadow->BitsChanged();
    return shadow;
}

} // namespace vantr::game::lib
