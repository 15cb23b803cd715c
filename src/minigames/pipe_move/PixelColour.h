#pragma once

#include "framework/graphics/Color.h"

#include <cstdint>

namespace vantr::pipe_move {

// A 0xAARRGGBB pixel with its own alpha: a transparent pixel stays
// transparent (the packed-value constructor would read it as opaque).
inline Vorn::Color pixel_colour(std::uint32_t pixel)
{
    return Vorn::Color(int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF), int(pixel >> 24));
}

} // namespace vantr::pipe_move
