#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The right button went up.
class ContextReleaseEvent : public CursorEvent
{
public:
    using CursorEvent::CursorEvent;
};

} // namespace vantr::lumora
