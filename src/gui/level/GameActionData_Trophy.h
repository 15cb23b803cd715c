#pragma once

#include "core/Trophy.h"
#include "logic/GameActionData.h"

namespace vantr::game::gui {

// A placed trophy announcing itself (action 38) or a trophy for sale
// previewed (action 39). Placed trophies of the same group answer 38 by
// raising the highest item index to their own, so the newest one learns
// whether an older one outranks it.
struct GameActionData_Trophy : logic::GameActionData
{
    explicit GameActionData_Trophy(const core::Trophy& trophy) : trophy(trophy), max_item_index(trophy.id.second) {}

    core::Trophy trophy;
    int max_item_index;
};

} // namespace vantr::game::gui
