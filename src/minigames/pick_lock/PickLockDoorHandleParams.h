#pragma once

#include "logic/AcceleratedMoverSettings.h"
#include "vantr/Point2.h"

#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::pick_lock {

// The door handle's animation, used as a frame selector: a warning click
// runs down `warning_click_frames` and back, each success click forward
// `success_click_frames`. The movements run over frame numbers.
struct PickLockDoorHandleParams
{
    math::Point2<int> handle_position;
    unsigned int success_click_frames = 0;
    unsigned int warning_click_frames = 0;
    game::logic::AcceleratedMoverSettings warning_click_movement_0;
    game::logic::AcceleratedMoverSettings warning_click_movement_1;
    game::logic::AcceleratedMoverSettings success_click_movement;
    game::logic::AcceleratedMoverSettings foul_movement_params;
};

// prefix + "/@position", "/@success_click_frames", "/@warning_click_frames"
// and the four movements' elements.
PickLockDoorHandleParams read_door_handle_params(const lumora::XmlAttributesReader& document,
                                                 const std::string& prefix);

} // namespace vantr::pick_lock
