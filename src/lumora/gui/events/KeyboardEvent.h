#pragma once

#include "lumora/gui/events/Event.h"

namespace vantr::lumora::events {

// The kind of every key and character event.
class KeyboardEvent : public Event
{
};

} // namespace vantr::lumora::events
