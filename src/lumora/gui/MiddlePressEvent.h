#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The middle button went down.
class MiddlePressEvent : public CursorEvent
{
public:
    using CursorEvent::CursorEvent;
};

} // namespace vantr::lumora
