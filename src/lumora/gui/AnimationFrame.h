#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"

namespace vantr::lumora {

// One frame of an animation strip: its pixels in the strip image and where
// they are drawn relative to the animation's position.
struct AnimationFrame
{
    math::Point2<int> offset{0, 0};
    math::Box2<int> rect{0, 0, 0, 0}; // right and bottom exclusive
};

} // namespace vantr::lumora
