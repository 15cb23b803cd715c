#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// A payload of one flag (actions 27 and 31).
struct GameActionData_Bool : GameActionData
{
    bool value = false;
};

} // namespace vantr::game::logic
