#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The middle button went up.
class MiddleReleaseEvent : public CursorEvent
{
public:
    using CursorEvent::CursorEvent;
};

} // namespace vantr::lumora
