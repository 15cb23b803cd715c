#pragma once

#include "vantr/Point2.h"

#include <array>

namespace vantr::game::gui {

// Where a wandering sprite may go: the parallelogram spanned from corner 0
// by corner 1 - corner 0 and corner 3 - corner 0. Corner 3 always follows
// from the other three, so the area is never skewed by a fourth point.
struct WanderArea
{
    using Vector = math::Vector2<float>;

    bool empty = true;
    std::array<Vector, 4> corners{};

    void set(const Vector& corner0, const Vector& corner1, const Vector& corner2);
    // The corners (left, top), (right, top), (right, bottom), (left, bottom).
    void set_box(float left, float top, float right, float bottom);

    // A random point such that a w x h box centred on it stays inside; the
    // middle of an axis the box does not fit along; (0, 0) while empty.
    // Takes two draws of the run-time generator, the first for axis 2.
    Vector random_point(float w, float h) const;
};

} // namespace vantr::game::gui
