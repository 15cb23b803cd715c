#pragma once

#include "logic/AcceleratedMoverSettings.h"

#include "vantr/Point2.h"

namespace vantr::gears {

// The cover that slides off the field once at the start of the game; not
// there unless the settings give where it starts.
struct GearsCoverParams
{
    bool inited = false;
    math::Point2<int> pos_src;
    math::Point2<int> pos_dst;
    game::logic::AcceleratedMoverSettings move_params;
};

} // namespace vantr::gears
