#pragma once

#include <cstdint>
#include <string>

namespace vantr::game::logic {

// One kind of item the player carries, with how many of it; an entry whose
// count falls to 0 leaves the list.
struct InventoryItem
{
    std::string name;
    std::int32_t count = 1;

    friend bool operator==(const InventoryItem&, const InventoryItem&) = default;
};

} // namespace vantr::game::logic
