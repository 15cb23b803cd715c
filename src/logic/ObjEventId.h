#pragma once

#include <string>

namespace vantr::game::logic {

// What raises a catalogue reaction of a level object.
enum ObjEventId
{
    click = 0,
    animation_has_played = 1,
    cursor_pointing = 2,
    take = 3,
};

// The event named in the catalogue; an unknown name is a hard failure
// "Wrong obj_event_type: " + text.
ObjEventId obj_event_from_str(const std::string& text);

} // namespace vantr::game::logic
