#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The left button went down.
class SelectPressEvent : public CursorEvent
{
public:
    using CursorEvent::CursorEvent;
};

} // namespace vantr::lumora
