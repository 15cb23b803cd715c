#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The right button went down.
class ContextPressEvent : public CursorEvent
{
public:
    using CursorEvent::CursorEvent;
};

} // namespace vantr::lumora
