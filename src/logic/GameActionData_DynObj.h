#pragma once

#include "logic/GameActionData.h"

#include <memory>

namespace vantr::game::logic {

class DynamicObj;

// Actions 12 and 14: a dynamic object changed state or became available.
struct GameActionData_DynObj : GameActionData
{
    std::weak_ptr<DynamicObj> obj;
};

} // namespace vantr::game::logic
