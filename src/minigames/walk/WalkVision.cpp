/*
 * Builds, draws and queries the sector a person sees. draw() fetches the vision picture and calls
 * build(), which lays a fan of three triangles at the person, lets apply_wall() cut it by one
 * opaque wall after another, derives the texels from the final positions, sorts the pieces by
 * angle and closes their seams. The result lives in one list shared by all visions, so a sector
 * has to be drawn before the next one is built. sees() does not use that list: it tests range,
 * angle and walls directly and needs no draw before it.
 */
#include "minigames/walk/WalkVision.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkCollisions.h"
#include "minigames/walk/WalkPerson.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace vantr::walk {

namespace {

using Triangle = WalkVision::Triangle;
using Vertex = Triangle::Vertex;

constexpr int g_triangles_num_max = WalkVision::g_triangles_num_max;
constexpr float kSmall = 0.1f;
constexpr float kOnSegment = 0.001f;
constexpr float kPi = 3.1415927f;

// One list for every vision: only one sector is built at a time.
Triangle g_triangles[g_triangles_num_max];
// Only the entries below this count are valid; the rest may hold leftovers of earlier sectors.
int g_triangles_num = 0;
// Slots whose remainder became too small under the current wall, in ascending order.
std::vector<int> g_removed;

PointF pixel(const Vertex& v)
{
    return {v.x, v.y};
}

void set_pixel(Vertex& v, const PointF& p)
{
    v.x = p.x;
    v.y = p.y;
}

void set_texel(Vertex& v, float u, float t)
{
    v.u = u;
    v.v = t;
}

Vertex vertex(const PointF& p)
{
    Vertex v;
    set_pixel(v, p);
    return v;
}

// When the list is full the failure is reported, the triangle is left out and the list stays as it
// was.
bool add_triangle(const Vertex& v0, const Vertex& v1, const Vertex& v2)
{
    if (g_triangles_num >= g_triangles_num_max) {
        expect_failed(
            (platform::utf8_to_ansi("Треугольников понадобилось больше чем g_triangles_num_max = ") + "128").c_str());
        return false;
    }
    g_triangles[g_triangles_num++] = Triangle{{v0, v1, v2}};
    return true;
}

// Moves the last triangle into the gap, so the list's order is lost; build() sorts it after the
// last wall.
void remove_triangle(int index)
{
    if (index != g_triangles_num - 1)
        g_triangles[index] = g_triangles[g_triangles_num - 1];
    --g_triangles_num;
}

bool add_visible_triangle(const PointF& p0, const PointF& p1, const PointF& p2)
{
    if (WalkVision::is_small_triangle(p0, p1, p2, kSmall))
        return false;
    return add_triangle(vertex(p0), vertex(p1), vertex(p2));
}

// Where the ray from the apex through p meets the far side V1–V2, when p
// lies in the triangle or on its edges.
bool is_point_inside_triangle(const Triangle& triangle, const PointF& p, PointF& q)
{
    const PointF a = pixel(triangle.mVertices[0]);
    const PointF v1 = pixel(triangle.mVertices[1]);
    const PointF v2 = pixel(triangle.mVertices[2]);
    // The edges come first because their answer is already known, and a point at the apex, which
    // has no ray of its own, is settled here with V1.
    if (WalkVision::is_point_on_segment(p, {a, v1}, kOnSegment)) {
        q = v1;
        return true;
    }
    if (WalkVision::is_point_on_segment(p, {a, v2}, kOnSegment)) {
        q = v2;
        return true;
    }
    if (WalkVision::is_point_on_segment(p, {v1, v2}, kOnSegment)) {
        q = p;
        return true;
    }
    if (!WalkVision::point_in_triangle(a, v1, v2, p))
        return false;
    if (!(std::fabs(math::cross(p - a, v1 - v2)) > FLT_EPSILON))
        expect_failed("abs(cross(p - pixel(triangle[0]), pixel(triangle[1]) - pixel(triangle[2]))) > FLT_EPSILON");
    const bool intersect = intersect_lines({a, p - a}, {v1, v2 - v1}, q);
    if (!intersect)
        expect_failed("is_point_inside_triangle: check_point_inside_triangle == true && intersect == false");
    return intersect;
}

// The crossing of the lines of two segments, into `out` when they are not parallel.
void cross_lines(const SegmentF& s, const PointF& p, const PointF& q, PointF& out)
{
    const bool ok = intersect_lines(LineF::of(s), {p, q - p}, out);
    VANTR_EXPECT(ok);
}

// Cuts away, from every triangle present now, what lies behind the wall.
void apply_wall(const WallSegment& wall)
{
    ProfileScope scope("segment intersect triangles");
    SegmentF s{wall.a, wall.b};
    g_removed.clear();
    // Taken before the loop, so that the pieces appended below are not cut again by the same wall.
    const int count = g_triangles_num;
    for (int k = 0; k < count; ++k) {
        Vertex* t = g_triangles[k].mVertices;
        const PointF a = pixel(t[0]);
        const PointF v1 = pixel(t[1]);
        const PointF v2 = pixel(t[2]);
        // The wall runs the same way round the apex as the triangle from V1 to V2.
        const bool triangle_turn = positive_turn(wrap_angle(angle_of(v1 - a)), wrap_angle(angle_of(v2 - a)));
        const bool wall_turn = positive_turn(wrap_angle(angle_of(s.a - a)), wrap_angle(angle_of(s.b - a)));
        if (triangle_turn != wall_turn)
            std::swap(s.a, s.b);
        // The tests below follow the sweep from V1 to V2. Each finished piece is appended and
        // `out` moves to where the next begins, while `far` ends the remainder. A wall with both
        // ends inside gives (a, V1, point behind s.a), (a, s.a, s.b) and the remainder (a, point
        // behind s.b, V2). All the tests see the uncut triangle, since its slot is rewritten only
        // at the end.
        PointF out = v1;
        PointF far = v2;
        PointF q;
        bool changed = false;
        if (segments_intersect(s, {a, v1})) {
            changed = true;
            cross_lines(s, a, v1, out);
        }
        // Before the wall's start the view reaches the far side at q; from there on it stops at
        // the wall.
        if (is_point_inside_triangle(g_triangles[k], s.a, q)) {
            changed = true;
            add_visible_triangle(a, out, q);
            out = s.a;
        }
        if (segments_intersect(s, {v1, v2})) {
            changed = true;
            q = out;
            const bool ok = intersect_lines(LineF::of(s), {v1, v2 - v1}, q);
            if (VANTR_EXPECT(ok)) {
                add_visible_triangle(a, out, q);
                out = q;
            }
        }
        // The wall ends inside, so the piece in front of it closes at s.b and the view resumes on
        // the far side at q.
        if (is_point_inside_triangle(g_triangles[k], s.b, q)) {
            changed = true;
            add_visible_triangle(a, out, s.b);
            out = q;
        }
        if (segments_intersect(s, {a, v2})) {
            changed = true;
            cross_lines(s, a, v2, far);
        }
        // The remainder takes over the old slot. One that is too small is only noted, because
        // removing it now would move another triangle underneath the running loop.
        if (changed) {
            set_pixel(t[1], out);
            set_pixel(t[2], far);
            if (WalkVision::is_small_triangle(a, out, far, kSmall))
                g_removed.push_back(k);
        }
    }
    // Goes from the highest slot down, so that a triangle moved into a gap is not one still
    // waiting for removal. With three triangles and slots 0 and 2 noted, going up would copy
    // triangle 2 into slot 0 and keep it.
    for (auto it = g_removed.rbegin(); it != g_removed.rend(); ++it)
        remove_triangle(*it);
}

// Where a triangle lies in the fan's sweep: the angle of its second vertex
// seen from its first, from the facing, in [-pi, pi). The fan spans at most
// a half turn about the facing, so this orders it as the sweep runs, from
// the facing's left to its right.
float sweep_key(const Triangle& t, float facing)
{
    // Adding pi before the wrap and taking it off afterwards puts the jump behind the person. With
    // facing 3.0 and a vertex at -3.0 the raw difference is -6.0, but the key is about 0.28, just
    // past the facing.
    return wrap_angle(angle_of(pixel(t.mVertices[1]) - pixel(t.mVertices[0])) - facing + kPi) - kPi;
}

// Neighbours meet at the same point of their common ray: the farther of the
// two points moves to the nearer, and the piece it leaves is added.
void join_triangle_seams()
{
    // Needs the list sorted, as only adjacent entries are compared. Without this step a corner of
    // one triangle could lie in the middle of its neighbour's edge, where rounding can leave gaps.
    // The count is fixed first because the added pieces do not start at the apex and must not be
    // taken for neighbours.
    const int count = g_triangles_num;
    int appended = 0;
    for (int i = 0; i + 1 < count; ++i) {
        Vertex* t1 = g_triangles[i].mVertices;
        Vertex* t2 = g_triangles[i + 1].mVertices;
        if (pixel(t1[2]) == pixel(t2[1]))
            continue;
        const PointF apex = pixel(t1[0]);
        Triangle piece;
        // The triangle that reaches farther is split in two: it keeps the part up to the nearer
        // point, and `piece` covers the rest, so the visible area stays the same.
        if (math::length_sq(pixel(t1[2]) - apex) <= math::length_sq(pixel(t2[1]) - apex)) {
            piece = Triangle{{t1[2], t2[2], t2[1]}};
            t2[1] = t1[2];
        } else {
            piece = Triangle{{t1[1], t2[1], t1[2]}};
            t1[2] = t2[1];
        }
        if (count + appended < g_triangles_num_max)
            g_triangles[count + appended++] = piece;
    }
    g_triangles_num = count + appended;
}

} // namespace

WalkVision::WalkVision(const WalkPerson& person) : m_person(person) {}

Walk* WalkVision::game() const
{
    return m_person.game();
}

std::shared_ptr<Vorn::MemoryImage> WalkVision::picture() const
{
    const Walk* walk = game();
    return walk ? walk->image(walk->settings().graphics_dir + "/vision_sector") : nullptr;
}

const WalkVision::Triangle* WalkVision::triangles()
{
    // Points into the shared list, so the next draw of any vision overwrites what the caller
    // reads.
    return g_triangles;
}

int WalkVision::triangles_num()
{
    return g_triangles_num;
}

float WalkVision::radius() const
{
    const auto image = picture();
    if (!VANTR_EXPECT(image))
        return 0;
    return float(image->GetHeight());
}

// The sight circle, whose radius is the picture's height, meets the picture's sides half a width
// from the middle. A picture 120 wide and 100 high gives sqrt(10000 - 3600) / 100 = 0.8. Without a
// picture, or with one wider than twice its height, the result is infinity, which no cosine
// reaches, so sees() answers false.
float WalkVision::cos_half_angle() const
{
    const auto image = picture();
    if (!VANTR_EXPECT(image))
        return std::numeric_limits<float>::infinity();
    const float r = float(image->GetHeight());
    const float w_half = float(image->GetWidth()) * 0.5f;
    VANTR_EXPECT(r >= w_half);
    return w_half <= r ? std::sqrt(r * r - w_half * w_half) / r : std::numeric_limits<float>::infinity();
}

bool WalkVision::sees(const PointF& point) const
{
    const PointF p = m_person.position();
    const float r = radius();
    // Compares squares to save a root; written as a negation so that a NaN distance counts as out
    // of range.
    if (!(math::length_sq(point - p) <= r * r))
        return false;
    const VectorF u = math::normalized(point - p);
    // Both vectors have length 1, so their dot product is the cosine of the angle between them,
    // and a larger value means closer to the facing.
    const VectorF facing{std::cos(m_person.angle()), std::sin(m_person.angle())};
    if (!(cos_half_angle() <= math::dot(facing, u)))
        return false;
    const Walk* walk = game();
    if (!walk)
        return false;
    // Two lines a hair apart: one passing just beside a wall's end is
    // caught by the other.
    const VectorF n = VectorF{u.y, -u.x} * 0.001f;
    return !walk->collisions().collision_exists({p - n, point - n}) &&
           !walk->collisions().collision_exists({p + n, point + n});
}

// Small means a side shorter than `limit` or a cross product, twice the area, below its square.
// The second test catches needles: with limit 0.1, one 100 long and 0.00005 wide gives 0.005,
// under 0.01.
bool WalkVision::is_small_triangle(const PointF& p0, const PointF& p1, const PointF& p2, float limit)
{
    const float l2 = limit * limit;
    return math::length_sq(p0 - p1) < l2 || math::length_sq(p0 - p2) < l2 || math::length_sq(p1 - p2) < l2 ||
           std::fabs(math::cross(p1 - p0, p2 - p0)) < l2;
}

// The tolerance applies to products with the segment's length, not to a distance: 0.001 on a
// segment 100 long allows only 0.00001 beside the line or past an end.
bool WalkVision::is_point_on_segment(const PointF& p, const SegmentF& segment, float tolerance)
{
    const VectorF r = segment.b - segment.a;
    const VectorF q = p - segment.a;
    if (std::fabs(math::cross(q, r)) > tolerance)
        return false;
    const float along = math::dot(q, r);
    if (along < -tolerance)
        return false;
    return along <= tolerance + math::length_sq(r);
}

// Inside, the three cross products share one sign. Comparing them in pairs makes either winding
// work, and the small negative slack lets in points on an edge.
bool WalkVision::point_in_triangle(const PointF& a, const PointF& b, const PointF& c, const PointF& p)
{
    const float c1 = math::cross(b - a, p - a);
    const float c2 = math::cross(c - b, p - b);
    const float c3 = math::cross(a - c, p - c);
    return c1 * c2 > -0.00001f && c2 * c3 > -0.00001f && c1 * c3 > -0.00001f;
}

void WalkVision::sort_by_angle(Triangle* triangles, int count, float facing)
{
    std::sort(triangles, triangles + count, [facing](const Triangle& a, const Triangle& b) {
        return sweep_key(a, facing) < sweep_key(b, facing);
    });
}

// Needs a game, which draw() checks beforehand. The vectors f and l are unit vectors along the
// facing and to its left.
void WalkVision::build(Vorn::MemoryImage& image) const
{
    const float w = float(image.GetWidth());
    const float h = float(image.GetHeight());
    const PointF p = m_person.position();
    const float theta = m_person.angle();
    const VectorF f{std::cos(theta), std::sin(theta)};
    const VectorF l{std::sin(theta), -std::cos(theta)};

    Vertex apex = vertex(p);
    set_texel(apex, 0.5f, 1);
    // Maps picture corners to the ground: (0, 0) lies h ahead and w / 2 to the left, (1, 1) beside
    // the person, w / 2 to the right.
    const auto corner = [&](int i, int j) {
        Vertex v = vertex(p + f * (h * float(1 - j)) + l * (w * (0.5f - float(i))));
        set_texel(v, float(i), float(j));
        return v;
    };
    const Vertex c00 = corner(0, 0);
    const Vertex c01 = corner(0, 1);
    const Vertex c10 = corner(1, 0);
    const Vertex c11 = corner(1, 1);
    g_triangles_num = 0;
    add_triangle(apex, c01, c00);
    add_triangle(apex, c00, c10);
    add_triangle(apex, c10, c11);
    // The apex need not be added, since it lies midway between c01 and c11.
    BoxF sector{c00.x, c00.y, c00.x, c00.y};
    for (const Vertex& v : {c01, c10, c11})
        extend(sector, {v.x, v.y, v.x, v.y});

    {
        ProfileScope scope("cycle for segments");
        // Other walls do not hide anything, and the box test cheaply skips those that cannot reach
        // the sector. Each wall cuts what the earlier ones left.
        for (const WallSegment& wall : game()->collisions().segments())
            if (wall.opaque && segment_box({wall.a, wall.b}).intersects(sector))
                apply_wall(wall);
    }

    // Clipping moved only positions, so each texel is worked out again from its place in the
    // sector. With w = 200 and h = 300, a point 150 straight ahead gets (0.5, 0.5). The clamp
    // absorbs rounding at the borders.
    for (int k = 0; k < g_triangles_num; ++k)
        for (Vertex& v : g_triangles[k].mVertices) {
            const VectorF d = pixel(v) - p;
            const float mx = w / 2 - math::dot(d, l);
            const float my = h - math::dot(d, f);
            set_texel(v, std::clamp(mx / w, 0.0f, 1.0f), std::clamp(my / h, 0.0f, 1.0f));
        }

    // The join relies on this order, and on finished texels, because it copies whole vertices into
    // new pieces.
    sort_by_angle(g_triangles, g_triangles_num, theta);
    join_triangle_seams();
}

void WalkVision::draw(Vorn::Graphics& graphics) const
{
    ProfileScope scope("WalkVision::draw()");
    const auto image = picture();
    if (!VANTR_EXPECT(image) || !game())
        return;
    build(*image);
    graphics.DrawTrianglesTex(*image, g_triangles, g_triangles_num);
}

} // namespace vantr::walk
