#pragma once

namespace vantr::game::logic {

// What a catalogue reaction of a level object does.
enum ObjActionId
{
    set_state = 0,
    set_cursor_type = 1,
    tooltip = 2,
};

} // namespace vantr::game::logic
