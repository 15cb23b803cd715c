#pragma once

#include "logic/GameActionData.h"
#include "vantr/Point2.h"

#include <string>

namespace vantr::game::logic {

// Action 56: show a tooltip.
struct GameActionCreateTooltip : GameActionData
{
    std::string skin;
    std::string text;
    math::Point2<int> position;
};

} // namespace vantr::game::logic
