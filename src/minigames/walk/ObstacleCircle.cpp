#include "minigames/walk/ObstacleCircle.h"

#include "minigames/walk/PathCircleArc.h"

#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"

#include <cmath>

namespace vantr::walk {

namespace {

constexpr float kTouch = 0.001f;

} // namespace

ObstacleCircle::ObstacleCircle(const Circle& circle) : Obstacle(kCircle), m_circle(circle) {}

SlideResult ObstacleCircle::slide(const PointF& contact, const PointF& target, float) const
{
    const PointF c = m_circle.center();
    const float r = m_circle.radius();
    const auto still = [&] { return std::make_shared<PathCircleArc>(m_circle, contact, contact, VectorF{1, 0}); };
    // Around the circle from the contact, in the sense in which `toward` lies.
    const auto around = [&](const PointF& to, const VectorF& toward) {
        VectorF w{(contact - c).y, -(contact - c).x};
        if (math::dot(w, toward) < 0)
            w = w * -1.0f;
        return std::make_shared<PathCircleArc>(m_circle, contact, to, w);
    };
    const VectorF from_centre = target - c;
    const float d = math::length_sq(from_centre);
    if (d <= kTouch * kTouch)
        return {still(), true};
    if (d <= (r + 0.00001f) * (r + 0.00001f)) {
        const PointF q = c + from_centre / std::sqrt(d) * r;
        if (math::length_sq(q - contact) > kTouch * kTouch)
            return {around(q, q - contact), true};
        return {still(), true};
    }
    PointF t1;
    PointF t2;
    const int n = circle_tangent_points(m_circle, target, t1, t2);
    if (!VANTR_EXPECT(n == 2))
        return {still(), false};
    if (math::length_sq(target - t1) < math::length_sq(target - contact)) {
        // The two points lie alike far from the target; the arc goes to the
        // one on the contact's side, round the near side of the circle.
        const PointF e = math::length_sq(contact - t2) < math::length_sq(contact - t1) ? t2 : t1;
        if (math::length_sq(e - contact) > kTouch * kTouch)
            return {around(e, e - c), false};
    }
    return {still(), false};
}

BoxF ObstacleCircle::box(float) const
{
    ProfileScope scope("ObstacleCircle::box()");
    return circle_box(m_circle);
}

} // namespace vantr::walk
