#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

class MaterialObj;

// Action 9: an object was taken.
struct GameActionTakeObj : GameActionData
{
    MaterialObj* obj = nullptr;
    bool to_inventory = false;
};

} // namespace vantr::game::logic
