#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The second press of a right double click, after its ContextPressEvent.
class ContextOpenEvent : public CursorEvent
{
public:
    using CursorEvent::CursorEvent;
};

} // namespace vantr::lumora
