// The refits of a texture quad: new scale, rotation or image box with the
// designer's perspective kept, and the place editor's edge handles.
#include "logic/TextureQuad.h"

#include "platform/system/NumberText.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/MathHelpers.h"

#include <cmath>
#include <ostream>

namespace vantr::game::logic {

namespace {

using math::Point2;

// Each pair is ordered so that opposite edges run the same way: top and bottom from left to right,
// right and left from bottom to top. A positive distance in slide_edge therefore means the same
// direction on both edges of a pair.
constexpr std::array<std::array<int, 2>, 4> kEdgeLines{{{1, 0}, {1, 2}, {2, 3}, {0, 3}}};  // (to, from)
// Growing triples the quad each time; far more than any sane extent needs.
constexpr int kMostGrowths = 40;

// Which side of `line` the point is on: -1, 0 or 1.
int side(const math::Line& line, const Point2<float>& point)
{
    return math::sign(math::cross(point - line.origin, line.direction));
}

// Width of the upright box around the image turned by angle. A 128 by 64 image turned a quarter
// circle gives about 0 * 128 + 1 * 64 = 64.
float rotated_box_width(float angle, const math::Vector2<float>& size)
{
    return std::fabs(std::cos(angle) * size.x) + std::fabs(std::sin(angle) * size.y);
}

float rotated_box_height(float angle, const math::Vector2<float>& size)
{
    return std::fabs(std::cos(angle) * size.y) + std::fabs(std::sin(angle) * size.x);
}

// Takes only the sign from sign_of. A negative length flips the direction, which slide_edge uses
// to push a corner back from the vanishing point.
float signed_length(float sign_of, float length)
{
    return float(math::sign(sign_of)) * length;
}

} // namespace

bool TextureQuad::set_scale(float new_scale)
{
    if (new_scale == scale)
        return true;
    log_text(LogChannel::unnamed_info(), "set_scale(" + platform::format_float(new_scale) + ")") << std::endl;
    const float k = new_scale / scale;
    if (!rescale(k, k, rotated_origin()))
        return false;
    // Stored only after the refit succeeded, so that scale keeps matching the corners; the next
    // call divides by it.
    scale = new_scale;
    return true;
}

bool TextureQuad::set_rotation(float new_angle)
{
    if (new_angle == angle)
        return true;
    // rescale measures the current extents through rotated_origin, which reads angle, so the
    // member must keep the old angle until the corners are refitted.
    const Point2<float> o = rotated_origin();
    const float kx = rotated_box_width(new_angle, image_size) / rotated_box_width(angle, image_size);
    const float ky = rotated_box_height(new_angle, image_size) / rotated_box_height(angle, image_size);
    if (!rescale(kx, ky, o))
        return false;
    angle = new_angle;
    return true;
}

void TextureQuad::set_image_box(const math::Vector2<float>& size, const math::Vector2<float>& new_origin)
{
    if (size == image_size && new_origin == origin)
        return;
    const float kx = size.x / image_size.x;
    const float ky = size.y / image_size.y;
    // If the new size cannot be fitted, only the move of the origin is tried, at the old size.
    // Size and origin are stored below whatever the outcome, unlike in set_scale and set_rotation.
    if (!rescale(kx, ky, rotate_point(size, angle, new_origin)))
        rescale(1.0f, 1.0f, rotate_point(image_size, angle, new_origin));
    image_size = size;
    origin = new_origin;
}

// Describes the old and the new box as distances from the origin, both in units of the current
// box, and leaves the geometry to refit. With c.x = 0.5, o.x = 0.25 and kx = 2, left stays 0.5 and
// right goes from 0.5 to 1.5, so only the right side moves, by one box width.
bool TextureQuad::rescale(float kx, float ky, const math::Point2<float>& o)
{
    const Point2<float> c = rotated_origin();
    const Extents current{c.x, 1.0f - c.x, c.y, 1.0f - c.y};
    const Extents wanted{kx * o.x, kx * (1.0f - o.x), ky * o.y, ky * (1.0f - o.y)};
    return refit(current, wanted);
}

bool TextureQuad::refit(Extents a, const Extents& p)
{
    if (is_rectangle())
        return refit_rectangle(a, p);
    // A NaN would slip through the loop below, as its comparisons are false, and an infinite
    // extent would keep it growing up to the limit.
    for (const float value : {p.left, p.right, p.top, p.bottom})
        if (!std::isfinite(value))
            return false;
    const std::array<Point2<float>, 4> before = corners;
    float f = 1.0f;
    int growths = 0;
    // Grows the quad until it covers the wanted box, so that the new corners can be looked up
    // inside it by texture coordinates.
    while (p.left > a.left || p.right > a.right || p.top > a.top || p.bottom > a.bottom) {
        if (++growths > kMostGrowths || !grow()) {
            corners = before;
            return false;
        }
        // Each growth adds one current quad on every side, measured in units of the starting box:
        // 1, then 3, then 9. From a.left = 0.5, a wanted 2 takes two growths, 1.5 and then 4.5,
        // and the width becomes 9.
        a.left += f;
        a.right += f;
        a.top += f;
        a.bottom += f;
        f *= 3.0f;
    }
    const float width = a.left + a.right;
    const float height = a.top + a.bottom;
    // Wanted sides as fractions of the grown box. With 4.5 grown, 2 wanted and width 9, u_left is
    // 2.5 / 9, about 0.28.
    const float u_left = (a.left - p.left) / width;
    const float v_top = (a.top - p.top) / height;
    const float u_right = 1.0f - (a.right - p.right) / width;
    const float v_bottom = 1.0f - (a.bottom - p.bottom) / height;
    const std::array<Point2<float>, 4> fitted{point_at(u_left, v_top), point_at(u_right, v_top),
                                              point_at(u_right, v_bottom), point_at(u_left, v_bottom)};
    if (!is_valid(fitted)) {
        corners = before;  // a failed refit leaves the quad as it was
        return false;
    }
    corners = fitted;
    return true;
}

bool TextureQuad::refit_rectangle(const Extents& a, const Extents& p)
{
    VANTR_EXPECT(is_rectangle());
    const math::Vector2<float> top = corners[1] - corners[0];
    const math::Vector2<float> right = corners[2] - corners[1];
    // Positive differences push a side outwards. With a top edge 100 long and dl = 0.5, corners 0
    // and 3 move 50 to the left; one vector serves both since opposite edges of a rectangle are
    // equal.
    const float dl = p.left - a.left, dr = p.right - a.right, dt = p.top - a.top, db = p.bottom - a.bottom;
    const std::array<Point2<float>, 4> fitted{corners[0] - top * dl - right * dt, corners[1] + top * dr - right * dt,
                                              corners[2] + top * dr + right * db, corners[3] - top * dl + right * db};
    if (!is_valid(fitted))
        return false;
    corners = fitted;
    return true;
}

// Surrounds the quad with a ring of cells equal to it in perspective and takes the ring's outline
// as the new quad. The corners are assigned only at the end, so a failure changes nothing.
bool TextureQuad::grow()
{
    const auto& c = corners;
    Point2<float> centre;
    if (!math::intersect_lines(math::line_from_points(c[0], c[2]), math::line_from_points(c[1], c[3]), centre))
        return false;
    const math::Line across = iso_line(0, centre);
    const math::Line down = iso_line(1, centre);
    const math::Line top = math::line_from_points(c[0], c[1]);
    const math::Line right = math::line_from_points(c[1], c[2]);
    const math::Line bottom = math::line_from_points(c[2], c[3]);
    const math::Line left = math::line_from_points(c[3], c[0]);
    // Midpoints in perspective, not halves of the drawn lengths: top, right, bottom, left.
    std::array<Point2<float>, 4> mid;
    if (!math::intersect_lines(down, top, mid[0]) || !math::intersect_lines(across, right, mid[1]) ||
        !math::intersect_lines(down, bottom, mid[2]) || !math::intersect_lines(across, left, mid[3]))
        return false;

    // One grid cell beyond a corner along an edge line, with the corner the
    // new point must keep on its side of another edge line.
    struct Extension
    {
        const math::Line* along;
        int through;  // the corner the ray starts from
        int midpoint;
        const math::Line* side_of;
        int same_side_as;
    };
    // On a unit square the first entry runs from corner 2 (1, 1) through the top midpoint (0.5, 0)
    // and meets the left line at (0, -1), one cell above corner 0. Entries go in pairs, each
    // giving two points of one new side, in the order top, right, bottom, left.
    const std::array<Extension, 8> extensions{{{&left, 2, 0, &bottom, 0},
                                               {&right, 3, 0, &bottom, 1},
                                               {&top, 3, 1, &left, 1},
                                               {&bottom, 0, 1, &left, 2},
                                               {&left, 1, 2, &top, 2},
                                               {&right, 0, 2, &top, 3},
                                               {&top, 2, 3, &right, 3},
                                               {&bottom, 1, 3, &right, 0}}};
    std::array<Point2<float>, 8> points;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        const Extension& e = extensions[i];
        const auto through = std::size_t(e.through);
        if (!math::intersect_lines(*e.along, math::line_from_points(c[through], mid[std::size_t(e.midpoint)]),
                                   points[i]))
            return false;
    }
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        const Extension& e = extensions[i];
        // A point pushed past the vanishing point comes back on the far side of the opposite edge;
        // a quad built from it would be folded over.
        if (side(*e.side_of, points[i]) != side(*e.side_of, c[std::size_t(e.same_side_as)]))
            return false;
    }
    const math::Line new_top = math::line_from_points(points[0], points[1]);
    const math::Line new_right = math::line_from_points(points[2], points[3]);
    const math::Line new_bottom = math::line_from_points(points[4], points[5]);
    const math::Line new_left = math::line_from_points(points[6], points[7]);
    std::array<Point2<float>, 4> grown;
    if (!math::intersect_lines(new_left, new_top, grown[0]) || !math::intersect_lines(new_top, new_right, grown[1]) ||
        !math::intersect_lines(new_right, new_bottom, grown[2]) ||
        !math::intersect_lines(new_bottom, new_left, grown[3]))
        return false;
    corners = grown;
    return true;
}

// Both distances are measured along the edge from its from corner to its to corner, so equal
// values shift it and opposite ones change its length.
void TextureQuad::slide_edge(int index, float d_to, float d_from)
{
    const auto [to, from] = kEdgeLines[std::size_t(index)];
    const math::Vector2<float> e = corner(to) - corner(from);
    const float length = std::sqrt(math::length_sq(e));
    if (!(length > 0.0f))
        return;  // a collapsed edge has no direction to slide along
    const math::Vector2<float> u = e / length;

    const float delta = d_to - d_from;
    // A pure shift has delta 0 and must skip the division. For length 10 and distances -6 and 6,
    // delta is -12 and k about 0.79, so each corner moves 4.75 and 0.5 remains.
    if (std::fabs(delta) > 1e-6f && length + delta < 0.5f) {
        const float k = (0.5f - length) / delta;  // keep the edge half a pixel long
        d_to *= k;
        d_from *= k;
    }

    Point2<float> vanishing;
    if (math::intersect_lines(edge_line(index), edge_line((index + 2) % 4), vanishing)) {
        const auto along = [&](int c) {
            const math::Vector2<float> d = vanishing - corner(c);
            return d.x * u.x + d.y * u.y;
        };
        const float s_to = along(to), s_from = along(from);
        const bool from_is_near = std::fabs(s_from) <= std::fabs(s_to);
        // These are references, so the limits below change d_to and d_from themselves; s_far is a
        // copy that may be adjusted freely.
        float& d_near = from_is_near ? d_from : d_to;
        float& d_far = from_is_near ? d_to : d_from;
        const float s_near = from_is_near ? s_from : s_to;
        float s_far = from_is_near ? s_to : s_from;
        // Neither corner may reach the vanishing point: stop a pixel before it.
        if (math::sign(d_near) == math::sign(s_near) && std::fabs(d_near) > std::fabs(s_near) - 1.0f) {
            d_near = signed_length(s_near, std::fabs(s_near) - 1.0f);
            if (std::fabs(s_far) < 1.0f)
                d_far = signed_length(s_far, std::fabs(s_far) - 2.0f);
            else
                s_far = signed_length(s_far, std::fabs(s_far) - 1.0f);
        }
        if (math::sign(d_far) == math::sign(s_far) && std::fabs(d_far) > std::fabs(s_far) - 1.0f)
            d_far = signed_length(s_far, std::fabs(s_far) - 1.0f);
    }
    corner(to) += u * d_to;
    corner(from) += u * d_from;
}

} // namespace vantr::game::logic
