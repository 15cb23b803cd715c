#pragma once

#include "vantr/Point2.h"

#include <string>
#include <utility>

namespace vantr::game::core {

// One decoration for sale in the trophy room, as the common skin lists it:
// slot d's item k stands under "menu/trophy-room/items_sell/slot" + d +
// "/trophy" + k. Its id matches the player's set of bought trophies.
struct Trophy
{
    // (slot index, item index).
    using Id = std::pair<int, int>;

    Id id{0, 0};
    // Placed image "data/gui/trophy/" + fname, panel icon "data/gui/trophy/icons/" + fname.
    std::string fname;
    // 0 gives the item away.
    int price = 0;
    // Top-left corner of the placed image in the room.
    math::Point2<int> pos;
    // Draw level of the placed image: lower levels first.
    int depth = 0;
    // Items of one non-empty group replace one another in the room.
    std::string group;

    static int slot_index(const Id& id) { return id.first; }

    // False, reading nothing, when "fname", "price" or "pos" is missing.
    bool load(const std::string& path);
};

} // namespace vantr::game::core
