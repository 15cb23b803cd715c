/*
 * Clips a movement round a circle where it would enter a wall's side. The side and its band are
 * described in a frame centred on the circle, BlockedArcs lists the stretches of the circle that
 * go into the band there, and these are turned back to world directions. The path is then cut at
 * the start of a stretch that runs the same way round.
 */
#include "minigames/walk/PathCircleArc.h"

#include "minigames/walk/CircleArc.h"
#include "minigames/walk/ObstacleSegment.h"

#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantr::walk {

namespace {

constexpr float kTouch = 0.001f;

// The pieces of the path's circle, in a frame with its origin at the centre,
// x along the side and y along the side's normal, that lie inside the band
// between y0 - x and y0 (the side at y0) and run toward the wall.
class BlockedArcs
{
public:
    BlockedArcs(const Circle& circle, float y0, float x) : m_circle(circle), m_r(circle.radius()), m_y0(y0), m_x(x) {}

    // The arcs in the half x <= 0 for the side's span [lo, hi].
    void add(float lo, float hi, std::vector<CircleArc>& arcs) const
    {
        // Past this test hi is above -m_r and lo below 0, which keeps the square roots of the
        // points below real.
        if (!(lo < 0 && hi > -m_r && m_y0 > -m_r && m_y0 - m_x < m_r))
            return;
        const float q = std::min(0.0f, hi);
        if (lo <= -m_r) {
            add_clipped({q, y(q)}, {q, -y(q)}, arcs);
        } else {
            // The span ends inside the circle, so the half splits in two: radius 5, lo -4 and hi 4
            // give (0, 5) to (-4, 3) and (-4, -3) to (0, -5).
            add_clipped({q, y(q)}, {lo, y(lo)}, arcs);
            add_clipped({lo, -y(lo)}, {q, -y(q)}, arcs);
        }
    }

private:
    float y(float t) const { return std::sqrt(m_r * m_r - t * t); }

    void add_clipped(VectorF s, VectorF e, std::vector<CircleArc>& arcs) const
    {
        if (s.y <= m_y0 - m_x || e.y >= m_y0)
            return;  // misses the band
        // Cuts the arc to the band: with m_y0 4 and m_x 2, the arc (0, 5) to (-4, 3) becomes (-3,
        // 4) to (-4, 3).
        if (s.y > m_y0)
            s = {-y(m_y0), m_y0};
        if (e.y < m_y0 - m_x)
            e = {-y(m_y0 - m_x), m_y0 - m_x};
        CircleArc arc(m_circle, s, e, {-s.y, s.x});
        if (!arc.empty())
            arcs.push_back(arc);
    }

    Circle m_circle;
    float m_r;
    float m_y0;
    float m_x;
};

} // namespace

PathCircleArc::PathCircleArc() : Path(kCircleArc) {}

PathCircleArc::PathCircleArc(const Circle& circle, const PointF& start, const PointF& end,
                             const VectorF& start_direction)
    : Path(kCircleArc), m_circle(circle), m_start(start), m_end(end), m_start_direction(start_direction)
{
}

BoxF PathCircleArc::box() const
{
    ProfileScope scope("PathCircleArc::box()");
    // The whole circle's box may take in too much, but it holds any arc of it.
    return circle_box(m_circle);
}

bool PathCircleArc::intersect(const ObstacleCircle&, float)
{
    ProfileScope scope("PathCircleArc::intersect(ObstacleCircle)");
    return false;
}

bool PathCircleArc::intersect(const ObstacleSegment& obstacle, float x)
{
    ProfileScope scope("PathCircleArc::intersect(ObstacleSegment)");
    const PointF c = m_circle.center();
    const float r = m_circle.radius();
    const SegmentF& side = obstacle.segment();
    const VectorF n = obstacle.normal();
    const PointF foot = project_on_line(c, LineF::of(side));
    const float y0 = math::dot(foot - c, n);
    if (!(-r + kTouch < y0 && y0 < r + x - kTouch))
        return false;
    const VectorF u = math::normalized(side.b - side.a);
    const float xa = math::dot(side.a - foot, u);
    const float xb = math::dot(side.b - foot, u);
    if (!(xa <= r && xb >= -r))
        return false;

    std::vector<CircleArc> blocked;
    const BlockedArcs maker(m_circle, y0, x);
    maker.add(xa, xb, blocked);
    const std::size_t mirrored_from = blocked.size();
    // The right half is worked out as a left half in a mirror: span [-2, 6] goes in as [-6, 2],
    // and the arcs found get x negated.
    maker.add(-xb, -xa, blocked);
    for (std::size_t i = mirrored_from; i < blocked.size(); ++i)
        blocked[i].transform({-1, 0}, {0, 1});

    CircleArc path(m_circle, m_start - c, m_end - c, m_start_direction);
    bool clipped = false;
    for (CircleArc& arc : blocked) {
        arc.transform({u.x, n.x}, {u.y, n.y});
        if (!arc.empty() && path.positive_turn() == arc.positive_turn()) {
            if (arc.contains(path.v0())) {
                // Starts inside the band heading in.
                path.collapse();
                m_end = m_start;
                clipped = true;
            } else if (path.contains(arc.v0())) {
                // Each cut shortens the path, so a later arc counts only if it begins on what is
                // left, which yields the earliest contact in any order.
                path.set_v1(arc.v0());
                if (!equal_with_epsilon(path.v1(), path.circle().radius(), 0.00001f))
                    expect_failed("equal_with_epsilon(path.v1(), circle().radius(), 0.00001f)");
                m_end = c + path.v1();
                clipped = true;
            }
        }
        if (path.empty())
            break;
    }
    return clipped;
}

} // namespace vantr::walk
