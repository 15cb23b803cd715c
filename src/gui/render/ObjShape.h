#pragma once

#include "logic/Shape.h"

namespace vantr::game::gui {

class ObjDrawer;

// The level logic's click shape of an object: the pixels its drawer showed
// last. Lives no longer than the drawer's renderer.
class ObjShape : public logic::Shape
{
public:
    explicit ObjShape(ObjDrawer& drawer) : m_drawer(drawer) {}

    bool is_valid() const;
    math::Box2<float> bounds() const override;
    // The visible pixels of the current frame.
    math::Box2<float> pick_bounds() const override;
    bool contains(const math::Point2<float>& point) const override;
    math::Point2<float> image_point_to_screen(const math::Point2<float>& point) const;
    // The object changed state: no hits until it is drawn again.
    void refresh() override;

private:
    ObjDrawer& m_drawer;
};

} // namespace vantr::game::gui
