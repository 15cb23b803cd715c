/*
 * Answers the level logic's click queries by forwarding each one to the drawer, caching nothing,
 * so a result follows whatever the drawer holds at that moment.
 */
#include "gui/render/ObjShape.h"

#include "gui/render/ObjDrawer.h"

namespace vantr::game::gui {

bool ObjShape::is_valid() const
{
    return m_drawer.is_valid();
}

math::Box2<float> ObjShape::bounds() const
{
    return m_drawer.bounds();
}

math::Box2<float> ObjShape::pick_bounds() const
{
    return m_drawer.visible_box();
}

bool ObjShape::contains(const math::Point2<float>& point) const
{
    return m_drawer.contains(point);
}

math::Point2<float> ObjShape::image_point_to_screen(const math::Point2<float>& point) const
{
    return m_drawer.image_point_to_screen(point);
}

// Resetting the drawer drops its state; no copy is kept here to clear.
void ObjShape::refresh()
{
    m_drawer.reset();
}

} // namespace vantr::game::gui
