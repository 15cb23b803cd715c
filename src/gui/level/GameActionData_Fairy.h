#pragma once

#include "logic/GameActionData.h"

#include <memory>

namespace vantr::game::gui {

class FairyRenderer;

// A fairy has just appeared (action 25): the renderer that shows it, for
// whoever wants to point at it while it lives.
struct GameActionData_Fairy : logic::GameActionData
{
    explicit GameActionData_Fairy(std::weak_ptr<FairyRenderer> fairy) : fairy(std::move(fairy)) {}

    std::weak_ptr<FairyRenderer> fairy;
};

} // namespace vantr::game::gui
