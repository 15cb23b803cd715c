#pragma once

#include "vantr/Point2.h"

namespace vantr::game::gui {

// A handle the place editor drags with the mouse: it keeps where the
// cursor grabbed it and hands each movement on.
class MoveablePoint
{
public:
    MoveablePoint(const math::Point2<float>& handle, const math::Point2<float>& cursor);
    virtual ~MoveablePoint() = default;

    // A slot no handle fills: it fails with "NOT IMPLEMENTED".
    virtual void reserved();

    // Follows the cursor: the new handle point and the movement since the
    // previous call.
    void move(const math::Point2<float>& cursor);

protected:
    virtual void moved(const math::Point2<float>& point, const math::Vector2<float>& movement) = 0;

private:
    math::Vector2<float> m_grab_offset;
    math::Point2<float> m_last_cursor;
};

} // namespace vantr::game::gui
