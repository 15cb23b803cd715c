#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// Action 28: the bonus task was completed.
struct GameActionData_BonusTaskComplete : GameActionData
{
    int prize = 0;
};

} // namespace vantr::game::logic
