#include "gui/level/WanderArea.h"

#include "platform/system/Rand.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

float unit_random()
{
    return static_cast<float>(platform::rand()) / static_cast<float>(platform::kRandMax);
}

// The half extent of a w x h box projected on the unit axis.
float margin_along(const WanderArea::Vector& unit, float w, float h)
{
    float margin = 0.0f;
    for (const float sx : {-0.5f, 0.5f})
        for (const float sy : {-0.5f, 0.5f})
            margin = std::max(margin, -math::dot(WanderArea::Vector(sx * w, sy * h), unit));
    return margin;
}

// The offset along an axis of length `length`: the middle when the box
// does not fit, else a random place that keeps the margin on both sides.
float offset_along(float length, float margin, float r)
{
    if (length < 2.0f * margin)
        return length / 2.0f;
    return margin + r * (length - 2.0f * margin);
}

} // namespace

void WanderArea::set(const Vector& corner0, const Vector& corner1, const Vector& corner2)
{
    corners = {corner0, corner1, corner2, corner0 + corner2 - corner1};
    empty = false;
}

void WanderArea::set_box(float left, float top, float right, float bottom)
{
    set({left, top}, {right, top}, {right, bottom});
}

WanderArea::Vector WanderArea::random_point(float w, float h) const
{
    if (empty)
        return {};
    const Vector axis1 = corners[1] - corners[0];
    const Vector axis2 = corners[3] - corners[0];
    const float length1 = math::length(axis1);
    const float length2 = math::length(axis2);
    const Vector unit1 = length1 > 0.0f ? axis1 / length1 : Vector{};
    const Vector unit2 = length2 > 0.0f ? axis2 / length2 : Vector{};
    const float r2 = unit_random();
    const float r1 = unit_random();
    const float a1 = offset_along(length1, margin_along(unit1, w, h), r1);
    const float a2 = offset_along(length2, margin_along(unit2, w, h), r2);
    return corners[0] + unit1 * a1 + unit2 * a2;
}

} // namespace vantr::game::gui
