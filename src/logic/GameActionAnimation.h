#pragma once

#include "logic/GameActionData.h"
#include "logic/PlacePosition.h"

#include <string>

namespace vantr::game::logic {

// Action 3: play an object animation.
struct GameActionAnimation : GameActionData
{
    std::string presentation;
    PlacePosition position;
    float play_time = 0.0f;
};

} // namespace vantr::game::logic
