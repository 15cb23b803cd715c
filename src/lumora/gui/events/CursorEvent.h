#pragma once

#include "lumora/gui/events/Event.h"

namespace vantr::lumora::events {

// The kind of every mouse event.
class CursorEvent : public Event
{
};

} // namespace vantr::lumora::events
