/*
 * Finds where the shadow of a screen point falls on a tilted plane and where a viewer sees that
 * shadow. A point first runs along the light axis to the plane, then along the line of sight back
 * to z = 0. Directions and the plane's offset are worked out afresh from the stored vectors at
 * each call, so the vectors and the origin must be set before the geometry is asked for.
 */
#include "minigames/pick_lock/PickLockPlane.h"

#include "framework/graphics/Graphics.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/CheckedValue.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"

#include <cmath>

namespace vantr::pick_lock {

namespace {

const lumora::ConfigValueReadOnly<int> g_screen_lx("screen/@lx", 1024);
const lumora::ConfigValueReadOnly<int> g_screen_ly("screen/@ly", 768);

using math::Float3;

// A length that is 0 (or too small or large to divide by) gives no direction.
Float3 direction(const std::string& text)
{
    const Float3 v = math::point3f_from_str(text);
    const float length = math::length3(v);
    // False for NaN and for a length that overflowed. The text "0;3;4" has length 5 and becomes
    // (0, 0.6, 0.8).
    const bool given = length > 0 && std::isfinite(length);
    if (!VANTR_EXPECT(given))
        return {0, 0, 1};
    return {v.x / length, v.y / length, v.z / length};
}

// The meeting point; the line itself, after the log line, when there is none.
Float3 meet(const math::Line3& line, const math::Plane3& plane)
{
    Float3 p = line.point;
    const bool ok = math::intersect(line, plane, p);
    VANTR_EXPECT(ok);
    return p;
}

} // namespace

void PickLockPlane::read(const lumora::XmlAttributesReader& document, const std::string& prefix)
{
    m_normal = direction(checked_value(document, prefix + "/plane/@normal"));
    m_light_axis = direction(checked_value(document, prefix + "/light_source/@axis"));
    const std::string eye_key = prefix + "/eye/@dist_to_screen";
    checked_value(document, eye_key); // only to log a missing key: the number is read as such
    m_eye_dist = document.get_float(eye_key);
}

void PickLockPlane::set(const Float3& normal, const Float3& light_axis, float eye_dist)
{
    // Stored unscaled, unlike in read(). side() comes out as long as the normal, so to_3d() keeps
    // distances only with a normal of length 1.
    m_normal = normal;
    m_light_axis = light_axis;
    m_eye_dist = eye_dist;
}

void PickLockPlane::set_origin(const math::Point2<float>& keyhole)
{
    m_origin = {keyhole.x, keyhole.y, 0};
}

math::Plane3 PickLockPlane::plane() const
{
    // The offset makes the origin satisfy the plane's equation: keyhole (100, 50) with normal (0,
    // 0.6, 0.8) gives -30.
    return {m_normal, -math::dot3(m_origin, m_normal)};
}

Float3 PickLockPlane::up() const
{
    // One unit up the screen is y - 1. Sliding that point along z onto the plane keeps its x and
    // y, which is why the result is seen as straight up.
    const Float3 above = math::sub3(m_origin, {0, 1, 0});
    const Float3 p = meet({above, {0, 0, 1}}, plane());
    return math::normalize3(math::sub3(p, m_origin));
}

Float3 PickLockPlane::side() const
{
    // With normal (0, 0, 1), up() is (0, -1, 0) and the product is (-1, 0, 0), so positive plane x
    // runs to the left.
    return math::cross3(up(), m_normal);
}

Float3 PickLockPlane::to_3d(const math::Point2<float>& p) const
{
    return math::add3(m_origin, math::add3(math::scale3(side(), p.x), math::scale3(up(), p.y)));
}

Float3 PickLockPlane::eye() const
{
    return {float(g_screen_lx.value()) * 0.5f, float(g_screen_ly.value()) * 0.5f, m_eye_dist};
}

math::Point2<float> PickLockPlane::project(const Float3& p) const
{
    const Float3 e = eye();
    const Float3 r = meet(math::Line3::through(e, p), math::Plane3({0, 0, 1}, 0));
    // A point as far from the screen as the eye gives a line that never crosses it; the z left in
    // r shows that. The negated test catches NaN too.
    if (!(std::fabs(r.z) < 0.001f))
        expect_failed("abs(res_3d.z()) < 0.001f");
    return {r.x, r.y};
}

math::Point2<float> PickLockPlane::shadow_point(const math::Point2<float>& s) const
{
    return project(meet({{s.x, s.y, 0}, m_light_axis}, plane()));
}

void PickLockPlane::draw_debug(Vorn::Graphics& g) const
{
    const math::Point2<float> corners[4] = {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}};
    for (int i = 0; i < 4; ++i)
        draw_segment(g, {project(to_3d(corners[i])), project(to_3d(corners[(i + 1) % 4]))});
    const math::Point2<float> o = project(m_origin);
    auto axis_end = [this](const Float3& axis) {
        return project(math::add3(m_origin, math::scale3(axis, 100)));
    };
    draw_arrow(g, {o, axis_end(side())}, Vorn::Color(255, 0, 0));
    draw_arrow(g, {o, axis_end(up())}, Vorn::Color(0, 255, 0));
    draw_arrow(g, {o, axis_end(m_normal)}, Vorn::Color(0, 0, 255));
}

void draw_arrow(Vorn::Graphics& g, const math::Segment& segment, const Vorn::Color& colour)
{
    const math::Vector2<float> v = segment.end - segment.start;
    if (!(math::length_sq(v) > 1.0f))
        return;
    g.SetColor(colour);
    const math::Vector2<float> d = math::normalized(v);
    // Perpendicular to d. An arrow from (0, 0) to (20, 0) gets head strokes ending at (10, 3) and
    // (10, -3).
    const math::Vector2<float> n{d.y, -d.x};
    const math::Point2<float> p1 = segment.end;
    draw_segment(g, segment);
    draw_segment(g, {p1, p1 - d * 10.0f - n * 3.0f});
    draw_segment(g, {p1, p1 - d * 10.0f + n * 3.0f});
}

void draw_segment(Vorn::Graphics& g, const math::Segment& segment)
{
    g.DrawLine(int(segment.start.x), int(segment.start.y), int(segment.end.x), int(segment.end.y));
}

} // namespace vantr::pick_lock
