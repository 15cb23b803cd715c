#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// Action 35: the without-tips bonus writes its result.
struct GameActionData_BonusWithoutTips : GameActionData
{
    int value = 0;
};

} // namespace vantr::game::logic
