#pragma once

#include <string>

namespace vantr::game::logic {

// What a catalogue reaction of a level object does.
enum ObjActionId
{
    set_state = 0,
    set_cursor_type = 1,
    tooltip = 2,
};

// The action named in the catalogue; an unknown name is a hard failure
// "Wrong obj_action_type: " + text.
ObjActionId obj_action_from_str(const std::string& text);

} // namespace vantr::game::logic
