#pragma once

#include "logic/GameActionData.h"

#include <memory>

namespace vantr::game::logic {

class MaterialObj;

// Action 4: a light source was switched.
struct GameActionLightSourceChange : GameActionData
{
    std::weak_ptr<MaterialObj> obj;
};

} // namespace vantr::game::logic
