#pragma once

#include "lumora/gui/BasicEvent.h"
#include "lumora/gui/events/KeyboardEvent.h"

namespace vantr::lumora {

// A key or character event; the input tells which other keys are down.
class KeyboardEvent : public events::KeyboardEvent, public BasicEvent
{
public:
    explicit KeyboardEvent(Input& input) : BasicEvent(input) {}
};

} // namespace vantr::lumora
