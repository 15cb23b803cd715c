/*
 * Asks the input for the position at each call, storing no copy.
 */
#include "lumora/gui/CursorEvent.h"

#include "lumora/gui/Input.h"

namespace vantr::lumora {

math::Point2<int> CursorEvent::position() const
{
    return input().position();
}

} // namespace vantr::lumora
