#pragma once

#include "vantr/Point2.h"

namespace vantr::walk {

// A handle the editor drags: each drag step moves the handle's point by
// the cursor, keeping the offset at which it was grabbed.
class MoveablePoint
{
public:
    MoveablePoint(const math::Point2<float>& point, const math::Point2<float>& cursor);
    virtual ~MoveablePoint();

    void drag(const math::Point2<float>& cursor);

protected:
    virtual void moved(const math::Point2<float>& position, const math::Vector2<float>& offset) = 0;

private:
    math::Point2<float> m_grab_offset;
    math::Point2<float> m_last_cursor;
};

} // namespace vantr::walk
