#pragma once

#include "logic/GameActionData.h"

#include <functional>
#include <string>

namespace vantr::game::logic {

// Action 7: run a mini-game; `on_complete` tells whether it was won.
struct GameActionRunMiniGame : GameActionData
{
    std::string type;
    std::string id;
    std::function<void(bool)> on_complete;
    bool flag = false;
};

} // namespace vantr::game::logic
