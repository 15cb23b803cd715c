/*
 * Answers the cursor's position by asking the event's input at each call.
 */
#include "vantr/lumora/gui/CursorEvent.h"

#include "vantr/lumora/gui/Input.h"

namespace vantr::lumora {

math::Point2<int> CursorEvent::position() const
{
    return input().position();
}

} // namespace vantr::lumora
