#pragma once

namespace vantr::radio {

// How one quantity of the waves (length or amplitude) may change.
struct ChangingParams
{
    float value_min = 0;
    float value_max = 0;
    // The player's step per press; also the unit of the match tolerance and
    // of the least distance of a new target from the player's wave.
    float step_abs = 0;
    // Units per second at which the target wave drifts toward a new target.
    float wave_dst_changing_speed = 0;
};

} // namespace vantr::radio
