#pragma once

#include "logic/GameActionData.h"

#include <memory>

namespace vantr::game::logic {

class Obj;

// Action 8: an object is about to be taken; a receiver may veto it.
struct GameActionBeforeTakeObj : GameActionData
{
    std::shared_ptr<Obj> obj;
    int task_element = -1;
    bool allowed = true;
};

} // namespace vantr::game::logic
