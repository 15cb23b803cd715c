/*
 * Places a picture on a four-cornered shape and finds where a point of the picture falls on it,
 * with perspective. map_point() first turns the point with rotate_point(), then point_at() narrows
 * the shape down to a tiny quad around the wanted texture coordinates. The corners run top left,
 * top right, bottom right, bottom left, and the edge, diagonal and subdivision code all rely on
 * that order. Saved data begins with a version byte that decides which later fields are read.
 */
#include "logic/TextureQuad.h"

#include "vantr/IStream.h"
#include "vantr/MathHelpers.h"
#include "vantr/OStream.h"

#include <cmath>

namespace vantr::game::logic {

namespace {

using math::Point2;
using math::Vector2;

// Edge line i starts at corner `from` and points to corner `to`.
constexpr std::array<std::array<int, 2>, 4> kEdgeLines{{{1, 0}, {1, 2}, {2, 3}, {0, 3}}};  // (to, from)
// The two edges of a pair have lines pointing the same way: 0 and 2 from left to right, 1 and 3
// from bottom to top.
constexpr std::array<std::array<int, 2>, 2> kOppositeEdges{{{0, 2}, {1, 3}}};
constexpr std::array<std::array<int, 2>, 2> kDiagonals{{{1, 3}, {0, 2}}};
// Bounds the loop in point_at() for shapes whose edges do not shrink below its limit.
constexpr int kSubdivisionBudget = 1000;

float distance(const Point2<float>& a, const Point2<float>& b)
{
    return std::sqrt(math::length_sq(a - b));
}

// The crossing of two lines, or `fallback` where they are parallel.
Point2<float> crossing(const math::Line& a, const math::Line& b, const Point2<float>& fallback)
{
    Point2<float> at = fallback;
    math::intersect_lines(a, b, at);
    return at;
}

// The position is passed in because the middle in perspective is not the mean of the two ends;
// only u and v are averaged.
TextureQuad::Vertex midpoint(const TextureQuad::Vertex& a, const TextureQuad::Vertex& b,
                             const Point2<float>& position)
{
    TextureQuad::Vertex v;
    v.position = position;
    v.u = (a.u + b.u) * 0.5f;
    v.v = (a.v + b.v) * 0.5f;
    return v;
}

} // namespace

void TextureQuad::reset()
{
    display_values = {};
    alpha = 0.0f;
    extra_values = {};
    display_flag = 0;
    display_block = {};
    display_flags = {};
    angle = 0.0f;
    scale = 1.0f;
    image_size = {128.0f, 128.0f};
    origin = {0.5f, 0.5f};
    // The unrotated image box around the origin.
    const float w = image_size.x, h = image_size.y, ox = origin.x, oy = origin.y;
    // Uses the size and origin set just above, so it must follow them. With 128 by 128 and origin
    // 0.5 the box runs from -64 to 64 on both axes.
    corners = {{{-ox * w, -oy * h}, {(1 - ox) * w, -oy * h}, {(1 - ox) * w, (1 - oy) * h}, {-ox * w, (1 - oy) * h}}};
}

math::Vector2<float> TextureQuad::edge(const VertexQuad& quad, int index)
{
    // The remainder joins corner 3 back to corner 0. The index must be 0 to 3.
    return quad[std::size_t((index + 1) % 4)].position - quad[std::size_t(index)].position;
}

int TextureQuad::longest_edge(const VertexQuad& quad)
{
    int longest = 0;
    float longest_sq = math::length_sq(edge(quad, 0));
    for (int i = 1; i < 4; ++i) {
        const float sq = math::length_sq(edge(quad, i));
        // Squared lengths order the edges just as well without a root. On a tie the lower index
        // stays, so a square gives 0.
        if (sq > longest_sq) {
            longest = i;
            longest_sq = sq;
        }
    }
    return longest;
}

math::Point2<float> TextureQuad::diagonal_intersection(const VertexQuad& quad)
{
    // The mean of the corners stands in when the diagonals are parallel, as in a shape collapsed
    // to a line.
    const Point2<float> centre = (quad[0].position + quad[1].position + quad[2].position + quad[3].position) * 0.25f;
    return crossing(math::line_from_points(quad[1].position, quad[3].position),
                    math::line_from_points(quad[0].position, quad[2].position), centre);
}

std::array<int, 3> TextureQuad::split_pattern(int edge_index)
{
    // Gives the index's low bit, the opposite of that bit, and its high bit: edge 3 gives {1, 0,
    // 1} and edge 0 gives {0, 1, 0}.
    return {edge_index & 1, 1 - (edge_index & 1), edge_index >> 1};
}

std::array<int, 2> TextureQuad::diagonal(int index)
{
    return kDiagonals[std::size_t(index)];
}

math::Line TextureQuad::edge_line(int index) const
{
    const auto [to, from] = kEdgeLines[std::size_t(index)];
    return math::line_from_points(corner(from), corner(to));
}

// In perspective, lines that are parallel in the picture run to one vanishing point, where the
// pair of opposite edges meets. The result passes through `point` and that meeting point. If the
// edges are parallel there is none, and the line just takes their direction.
math::Line TextureQuad::iso_line(int pair, const math::Point2<float>& point) const
{
    const auto [first, second] = kOppositeEdges[std::size_t(pair)];
    const math::Line first_line = edge_line(first);
    Point2<float> vanishing;
    if (!math::intersect_lines(first_line, edge_line(second), vanishing))
        return {point, first_line.direction};
    return {point, point - vanishing};
}

int TextureQuad::edge_of_corners(int a, int b)
{
    // Edge i joins corners i and i + 1, so the lower corner names it, except for the closing edge
    // between 3 and 0, where the minimum would give 0. The corners must be neighbours.
    if ((a == 0 && b == 3) || (a == 3 && b == 0))
        return 3;
    return std::min(a, b);
}

math::Point2<float> TextureQuad::rotate_point(const math::Vector2<float>& image_size, float angle,
                                              const math::Point2<float>& p)
{
    if (angle == 0.0f)
        return p;
    // The offset from the centre is measured in pixels, as turning in 0 to 1 units would distort
    // an image that is not square.
    const float e = (p.x - 0.5f) * image_size.x;
    const float f = (p.y - 0.5f) * image_size.y;
    const float r = std::sqrt(e * e + f * f);
    // With the arguments in this order the angle is taken from the vertical axis, so sine gives x
    // and cosine gives y below.
    const float g = std::atan2(e, f);
    const float s = std::sin(angle + g);
    const float c = std::cos(angle + g);
    // The box that encloses the turned image, by which the result is scaled back to 0 to 1. For a
    // 200 by 100 image turned by pi / 2 the box is 100 by 200, and the point (1, 0.5) moves to
    // (0.5, 0).
    const float width = std::fabs(std::cos(angle) * image_size.x) + std::fabs(std::sin(angle) * image_size.y);
    const float height = std::fabs(std::cos(angle) * image_size.y) + std::fabs(std::sin(angle) * image_size.x);
    return {r * s / width + 0.5f, r * c / height + 0.5f};
}

TextureQuad::VertexQuad TextureQuad::vertex_quad() const
{
    constexpr float kU[4] = {0, 1, 1, 0};
    constexpr float kV[4] = {0, 0, 1, 1};
    VertexQuad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i].position = corners[i];
        quad[i].u = kU[i];
        quad[i].v = kV[i];
    }
    return quad;
}

math::Point2<float> TextureQuad::point_at(float u, float v) const
{
    VertexQuad q = vertex_quad();
    for (int budget = kSubdivisionBudget; budget > 0; --budget) {
        // Stops when no edge is longer than 0.1. A square with sides of 128 needs 11 rounds, as
        // 128 / 1024 is still 0.125 and 128 / 2048 is 0.0625.
        if (math::length_sq(edge(q, longest_edge(q))) <= 0.01f)
            break;
        Vertex z;
        // The diagonals cross at the picture's middle even in perspective, so this position
        // belongs to the mean of the u and v of opposite corners.
        z.position = diagonal_intersection(q);
        z.u = (q[0].u + q[2].u) * 0.5f;
        z.v = (q[0].v + q[2].v) * 0.5f;
        // The vanishing points come from the whole shape, not from `q`. They hold for every
        // smaller quad too, because each cut follows lines through those same points.
        const math::Line across = iso_line(0, z.position);  // meets the left and right edges
        const math::Line down = iso_line(1, z.position);    // meets the top and bottom edges
        const auto on_edge = [&](const math::Line& line, std::size_t from, std::size_t to) {
            const Point2<float> fallback = (q[from].position + q[to].position) * 0.5f;
            return midpoint(q[from], q[to],
                            crossing(line, math::line_from_points(q[from].position, q[to].position), fallback));
        };
        const Vertex top = on_edge(down, 0, 1);
        const Vertex right = on_edge(across, 1, 2);
        const Vertex bottom = on_edge(down, 2, 3);
        const Vertex left = on_edge(across, 3, 0);
        // Keeps the quarter that holds (u, v), its corners in the usual order. For u = 0.75, v =
        // 0.25 the first middle (0.5, 0.5) selects the top right quarter, and the next middle is
        // (0.75, 0.25) itself. Coordinates outside 0 to 1 end up at the nearest border, as the
        // search never leaves the shape.
        if (z.u <= u && z.v <= v)
            q = {z, right, q[2], bottom};
        else if (z.u <= u)
            q = {top, q[1], right, z};
        else if (z.v <= v)
            q = {left, z, bottom, q[3]};
        else
            q = {q[0], top, z, left};
    }
    return diagonal_intersection(q);
}

math::Point2<float> TextureQuad::map_point(const math::Point2<float>& p, float image_width, float image_height) const
{
    const Point2<float> rotated = rotate_point({image_width, image_height}, angle, p);
    return point_at(rotated.x, rotated.y);
}

bool TextureQuad::is_rectangle() const
{
    const auto& c = corners;
    // Equal opposite sides make a parallelogram and equal diagonals make it a rectangle. Only
    // lengths are compared, so a turned rectangle passes too.
    return std::fabs(distance(c[0], c[1]) - distance(c[3], c[2])) < 0.1f &&
           std::fabs(distance(c[0], c[3]) - distance(c[1], c[2])) < 0.1f &&
           std::fabs(distance(c[0], c[2]) - distance(c[1], c[3])) < 0.1f;
}

bool TextureQuad::is_valid(const std::array<math::Point2<float>, 4>& points)
{
    for (std::size_t i = 0; i < 4; ++i)
        if (!(math::length_sq(points[(i + 1) % 4] - points[i]) >= 0.25f))
            return false;
    return true;
}

void TextureQuad::write(io::OStream& stream) const
{
    // This number must rise when fields are added, and the new fields belong at the end, since
    // read() picks what to load by comparing it.
    stream.write_pod1(std::uint8_t{6});
    for (float value : display_values)
        stream.write_pod4(value);
    stream.write_pod4(alpha);
    stream.write_pod4(angle).write_pod4(scale);
    stream.write_pod1(display_flag);
    stream.write_bytes(display_block.data(), display_block.size());
    for (const Point2<float>& c : corners)
        stream.write_pod8(c);
    stream.write_pod8(image_size).write_pod8(origin);
    stream.write_bytes(display_flags.data(), display_flags.size());
    for (float value : extra_values)
        stream.write_pod4(value);
}

void TextureQuad::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    for (float& value : display_values)
        stream.read_pod4(value);
    stream.read_pod4(alpha);
    stream.read_pod4(angle).read_pod4(scale);
    stream.read_pod1(display_flag);
    stream.read_bytes(display_block.data(), display_block.size());
    for (Point2<float>& c : corners)
        stream.read_pod8(c);
    // Data older than version 4 has no image size or origin and gets the same defaults as reset().
    // The corners are not recomputed, as they were stored in every version.
    if (version >= 4) {
        stream.read_pod8(image_size).read_pod8(origin);
    } else {
        image_size = {128.0f, 128.0f};
        origin = {0.5f, 0.5f};
    }
    if (version >= 5)
        stream.read_bytes(display_flags.data(), display_flags.size());
    else
        display_flags = {};
    if (version >= 6)
        for (float& value : extra_values)
            stream.read_pod4(value);
}

bool operator==(const TextureQuad& a, const TextureQuad& b)
{
    // Floats are compared exactly, without the tolerance that is_rectangle() allows.
    return a.display_values == b.display_values && a.alpha == b.alpha && a.extra_values == b.extra_values &&
           a.display_flag == b.display_flag && a.display_block == b.display_block &&
           a.display_flags == b.display_flags && a.angle == b.angle && a.scale == b.scale &&
           a.corners == b.corners && a.image_size == b.image_size && a.origin == b.origin;
}

} // namespace vantr::game::logic
