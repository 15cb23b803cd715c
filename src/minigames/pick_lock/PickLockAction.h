#pragma once

#include <string>

namespace vantr::pick_lock {

// What the key must do next in the current iteration.
enum PickLockAction : int
{
    action_rotation = 0,
    action_pushing = 1,
};

// "action_rotation", "action_pushing", or an empty text for another value;
// names the hint image and text of the action.
inline std::string action_name(PickLockAction action)
{
    switch (action) {
    case action_rotation:
        return "action_rotation";
    case action_pushing:
        return "action_pushing";
    }
    return {};
}

} // namespace vantr::pick_lock
