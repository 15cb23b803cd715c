#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// Action 34: the good-clicks bonus writes its result.
struct GameActionData_BonusGoodClicks : GameActionData
{
    int value = 0;
};

} // namespace vantr::game::logic
