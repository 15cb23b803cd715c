/*
 * Keeps an arc as two vectors from the centre and a direction telling which way it leaves its
 * start. Construction and transform rescale the ends onto the circle, while set_v1 expects a
 * vector already there. The containment test depends on this, as its dot products compare only
 * between vectors of equal length.
 */
#include "minigames/walk/CircleArc.h"

#include "vantr/Expect.h"

namespace vantr::walk {

namespace {

constexpr float eps = 0.00001f;
constexpr float kSameVector = 0.0005f;
constexpr float kEmpty = 0.001f;

} // namespace

CircleArc::CircleArc(const Circle& circle, const VectorF& v0, const VectorF& v1, const VectorF& n)
    : m_circle(circle), m_v0(v0), m_v1(v1), m_n(n)
{
    bring_onto_circle();
}

bool CircleArc::on_circle(const VectorF& v) const
{
    return equal_with_epsilon(v, circle().radius(), eps);
}

void CircleArc::bring_onto_circle()
{
    if (!on_circle(m_v0))
        set_length(m_v0, circle().radius());
    if (!on_circle(m_v1))
        set_length(m_v1, circle().radius());
    VANTR_EXPECT(equal_with_epsilon(m_v0, circle().radius(), eps));
    VANTR_EXPECT(equal_with_epsilon(m_v1, circle().radius(), eps));
}

void CircleArc::set_v1(const VectorF& v)
{
    m_v1 = v;
    VANTR_EXPECT(equal_with_epsilon(m_v1, circle().radius(), eps));
}

void CircleArc::collapse()
{
    m_v1 = m_v0;
    VANTR_EXPECT(equal_with_epsilon(m_v1, circle().radius(), eps));
}

bool CircleArc::empty() const
{
    return math::length_sq(m_v0 - m_v1) < kEmpty * kEmpty;
}

bool CircleArc::positive_turn() const
{
    return math::cross(m_v0, m_n) > 0;
}

bool CircleArc::contains(const VectorF& v) const
{
    VANTR_EXPECT(equal_with_epsilon(m_v0, circle().radius(), eps));
    VANTR_EXPECT(equal_with_epsilon(m_v1, circle().radius(), eps));
    VANTR_EXPECT(equal_with_epsilon(v, circle().radius(), eps));
    // Tested before the end, so an empty arc still contains its start.
    if (math::length_sq(m_v0 - v) <= kSameVector * kSameVector)
        return true;
    if (math::length_sq(m_v1 - v) <= kSameVector * kSameVector)
        return false;
    // The direction splits the circle into the half the arc enters first and the half after it. If
    // the point and the end lie in different halves, the point is inside only when it is in the
    // first.
    const bool ahead = math::dot(v, m_n) >= 0;
    const bool end_ahead = math::dot(m_v1, m_n) >= 0;
    if (ahead != end_ahead)
        return ahead;
    // Within one half the projection on the start orders the points, falling in the first half and
    // rising in the second. With radius 1, a perpendicular direction and the end at 90 degrees, a
    // point at 60 gives 0.5 >= 0 and is inside.
    const float along = math::dot(v, m_v0);
    const float end_along = math::dot(m_v1, m_v0);
    return ahead ? along >= end_along : along <= end_along;
}

void CircleArc::transform(const VectorF& a, const VectorF& b)
{
    to_basis(m_v0, a, b);
    to_basis(m_v1, a, b);
    to_basis(m_n, a, b);
    // The basis change can leave the ends slightly off the circle through rounding; the circle
    // itself is not transformed.
    bring_onto_circle();
}

} // namespace vantr::walk
