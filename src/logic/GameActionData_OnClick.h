#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// Action 24: a click on the scene; a receiver claims it.
struct GameActionData_OnClick : GameActionData
{
    bool unclaimed = true;
};

} // namespace vantr::game::logic
