#pragma once

#include "logic/ObjActionData.h"

namespace vantr::game::logic {

// Asks for a cursor (a `CursorType`) for this frame.
struct ObjActionData_CursorType : ObjActionData
{
    int cursor_type = 0;
};

} // namespace vantr::game::logic
