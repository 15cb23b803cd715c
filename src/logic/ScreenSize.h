#pragma once

#include "vantr/Point2.h"

namespace vantr::game::logic {

// The game's screen in pixels, from the configuration ("screen/@lx" and
// "screen/@ly", 1024 by 768 unless configured).
math::Vector2<float> screen_size();

} // namespace vantr::game::logic
