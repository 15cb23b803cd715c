#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// Action 33: a task-list element was erased.
struct GameActionData_EraseFromTask : GameActionData
{
    int group = 0;
    int element = 0;
};

} // namespace vantr::game::logic
