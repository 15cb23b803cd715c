#pragma once

#include "logic/GameActionData.h"

#include <functional>

namespace vantr::game::logic {

class DynamicObj;

// Action 11: a dynamic object unlocked; the effect calls `on_complete` when
// it ends, unless a receiver takes the unlock over (`accepted`).
struct GameActionDynObjUnlock : GameActionData
{
    DynamicObj* obj = nullptr;
    std::function<void()> on_complete;
    bool accepted = false;
};

} // namespace vantr::game::logic
