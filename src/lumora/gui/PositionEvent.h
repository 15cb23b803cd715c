#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The cursor moved; `delta` is the move since the previous position.
class PositionEvent : public CursorEvent
{
public:
    PositionEvent(Input& input, const math::Point2<int>& delta) : CursorEvent(input), m_delta(delta) {}

    const math::Point2<int>& delta() const { return m_delta; }

private:
    math::Point2<int> m_delta;
};

} // namespace vantr::lumora
