#pragma once

#include "logic/GameActionData.h"

namespace vantr::game::logic {

class CompoundObj;

// Action 15: a compound object changed.
struct GameActionCompoundObjChanged : GameActionData
{
    CompoundObj* obj = nullptr;
};

} // namespace vantr::game::logic
