#pragma once

#include <string>

namespace vantr::game::logic {

// The cursor a level object asks for while the pointer rests on it; the
// level screen shows the one asked for last in a frame.
enum CursorType
{
    usual = 0,
    candle = 1,
    match = 2,
    open = 3,
    open_locked = 4,
    magnify = 5,
    attach = 6,
    turn_on = 7,
    turn_off = 8,
};

// The cursor named in the catalogue; an unknown name (an absent one too) is
// a hard failure "Wrong cursor_type: " + text.
CursorType cursor_type_from_str(const std::string& text);

} // namespace vantr::game::logic
