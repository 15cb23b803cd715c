#pragma once

#include <cstdint>

namespace vantr::game::gui {

// The alpha from which a pixel of an object counts as seen: the common
// skin's "menu/game" "visible_pixel_alpha", read at the first call and kept
// for the whole run.
float visible_pixel_alpha();

// Whether a 0xAARRGGBB pixel is visible with the threshold raised by the
// boost: alpha >= min((1 + boost) * threshold, 255).
bool is_visible_pixel(std::uint32_t pixel, float boost);

} // namespace vantr::game::gui
