#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// Action 10: the coin prize of a taken object.
struct GameActionData_TakeObjScorePrize : GameActionData
{
    bool flag = true;
    int prize = 0;
};

} // namespace vantr::game::logic
