#pragma once

namespace vantr::game::logic {

// What raises a catalogue reaction of a level object.
enum ObjEventId
{
    click = 0,
    animation_has_played = 1,
    cursor_pointing = 2,
    take = 3,
};

} // namespace vantr::game::logic
