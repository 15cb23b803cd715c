#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The wheel turned; `delta` is the rotation as the window message gives it
// (120 a notch, negative towards the user).
class WheelEvent : public CursorEvent
{
public:
    WheelEvent(Input& input, int delta) : CursorEvent(input), m_delta(delta) {}

    int delta() const { return m_delta; }

private:
    int m_delta;
};

} // namespace vantr::lumora
