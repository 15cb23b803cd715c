#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

// Action 23: a click took nothing; the level screen decides whether it
// counts.
struct GameActionData_BadClick : GameActionData
{
    bool count_error = true;
    bool reset_error_on_foul = true;
};

} // namespace vantr::game::logic
