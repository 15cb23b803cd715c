#pragma once

#include "logic/KeysHolder.h"

#include <string>

namespace vantr::game::logic {

// One group of a keys task: a title and the keys every object of the group
// carries, with a count of objects. The keys generator and the groups list
// each store it in their own stream order.
struct TaskGroup
{
    std::string title_key;
    KeysHolder keys;
    int num = 0;

    friend bool operator==(const TaskGroup&, const TaskGroup&) = default;
};

} // namespace vantr::game::logic
