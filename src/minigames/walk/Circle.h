/*
 * A plain value pairing a centre with a radius, changed only by assigning a whole circle; the
 * default radius is 0.
 */
#pragma once

#include "vantr/Point2.h"

namespace vantr::walk {

class Circle
{
public:
    constexpr Circle() = default;
    constexpr Circle(const math::Point2<float>& center, float radius) : m_center(center), m_radius(radius) {}

    constexpr const math::Point2<float>& center() const { return m_center; }
    constexpr float radius() const { return m_radius; }

private:
    math::Point2<float> m_center;
    float m_radius = 0;
};

} // namespace vantr::walk
