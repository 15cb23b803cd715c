#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/BasicEvent.h"
#include "lumora/gui/events/CursorEvent.h"

namespace vantr::lumora {

// A mouse event; it happens where the cursor last moved to.
class CursorEvent : public events::CursorEvent, public BasicEvent
{
public:
    explicit CursorEvent(Input& input) : BasicEvent(input) {}

    math::Point2<int> position() const;
};

} // namespace vantr::lumora
