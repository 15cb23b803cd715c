#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"

namespace vantr::game::logic {

// The hit-test shape of a material object, made by the level screen from
// the image that draws it.
class Shape
{
public:
    virtual ~Shape() = default;
    // The object's rectangle in screen coordinates.
    virtual math::Box2<float> bounds() const = 0;
    // The rectangle used when objects are picked by a box.
    virtual math::Box2<float> pick_bounds() const = 0;
    // Whether the screen point lies on the object's image.
    virtual bool contains(const math::Point2<float>& point) const = 0;
    // The object left a separate-window state: its image may have changed.
    virtual void refresh() {}
};

} // namespace vantr::game::logic
