#pragma once

#include "minigames/walk/Circle.h"
#include "minigames/walk/WalkGeometry.h"

namespace vantr::walk {

// An arc of a circle by vectors from the centre: from v0 to v1, running the
// way the direction n at its start points. Both vectors are kept on the
// circle (within 0.00001).
class CircleArc
{
public:
    CircleArc(const Circle& circle, const VectorF& v0, const VectorF& v1, const VectorF& n);

    const Circle& circle() const { return m_circle; }
    const VectorF& v0() const { return m_v0; }
    const VectorF& v1() const { return m_v1; }

    void set_v1(const VectorF& v);
    // The arc becomes empty: its end is its start.
    void collapse();
    bool empty() const;
    bool positive_turn() const;
    // The start belongs to the arc, the end does not.
    bool contains(const VectorF& v) const;
    // Each vector (s, t) becomes (dot(., a), dot(., b)): with a = (u.x, n.x)
    // and b = (u.y, n.y) a vector of the frame (u, n) becomes s·u + t·n.
    void transform(const VectorF& a, const VectorF& b);

private:
    void bring_onto_circle();
    bool on_circle(const VectorF& v) const;

    Circle m_circle;
    VectorF m_v0;
    VectorF m_v1;
    VectorF m_n;
};

} // namespace vantr::walk
