/*
 * Draws a flat picture onto an arbitrary quadrilateral by approximating perspective with many
 * small affine triangles. The constructor makes one piece from the whole quad, subdivide() keeps
 * replacing the piece with the longest edge by two halves, and render() clips the resulting
 * triangles to the texture and draws them into a new image. Cuts are positioned geometrically,
 * through diagonal crossings and vanishing points, while texture coordinates are simply halved
 * along with them. The static warp() runs this sequence on a drawer cache; downscale() replaces
 * the recoloured image that warp() reads, so it only affects warps made after it.
 */
#include "gui/render/QuadWarp.h"

#include "logic/PresentationData.h"
#include "vantr/Expect.h"
#include "lumora/gui/AnimationData.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TexturedTriangle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantr::game::gui {

namespace {

using math::Point2;
using Vertex = QuadWarp::Vertex;
using Polygon = std::vector<Vertex>;

// Counts calls of cut_through(), not finished pieces, so it also bounds the search loop inside
// split().
constexpr int kMaxSplits = 1000000;

float cross2(const Point2<float>& a, const Point2<float>& b)
{
    return a.x * b.y - a.y * b.x;
}

float dot2(const Point2<float>& a, const Point2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

float distance(const Point2<float>& a, const Point2<float>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float length_sq(const Point2<float>& a)
{
    return a.x * a.x + a.y * a.y;
}

float longest_edge(const std::array<Vertex, 4>& v)
{
    float longest = 0;
    for (int i = 0; i < 4; ++i)
        longest = std::max(longest, distance(v[std::size_t(i)].position, v[std::size_t((i + 1) % 4)].position));
    return longest;
}

// Where the line through `at` along `direction` meets the line through a
// and b; their midpoint when the two run parallel.
Point2<float> meet(const Point2<float>& at, const Point2<float>& direction, const Point2<float>& a,
                   const Point2<float>& b)
{
    const Point2<float> ab = b - a;
    const float den = cross2(ab, direction);
    if (std::fabs(den) < 1e-12f)
        return (a + b) * 0.5f;
    // Solves cross2(a + ab * s - at, direction) = 0 for s. For at (5, 5), direction (0, 1), a (0,
    // 0) and b (10, 0) this is 5 / 10, giving (5, 0). s is not limited to 0..1, so the result may
    // lie beyond a or b, as a vanishing point usually does.
    const float s = cross2(at - a, direction) / den;
    return a + ab * s;
}

// The crossing of the diagonals 1-3 and 0-2; the corners' mean when they
// do not cross.
Point2<float> centre_of(const std::array<Vertex, 4>& v)
{
    const Point2<float> d13 = v[3].position - v[1].position;
    const Point2<float> d02 = v[2].position - v[0].position;
    if (std::fabs(cross2(d13, d02)) < 1e-12f)
        return (v[0].position + v[1].position + v[2].position + v[3].position) * 0.25f;
    // The crossing of the diagonals is where the texture's middle appears in perspective. For
    // corners (0, 0), (100, 0), (75, 50), (25, 50) it is about (50, 33.3), nearer the short edge
    // than the mean (50, 25).
    return meet(v[1].position, d13, v[0].position, v[2].position);
}

Vertex lerp(const Vertex& a, const Vertex& b, float t)
{
    return {a.position + (b.position - a.position) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

Point2<float> uv(const Vertex& v)
{
    return {v.u, v.v};
}

bool same_point(const Vertex& a, const Vertex& b)
{
    // Vertices count as distinct only when they are at least about 0.1 apart in position and also
    // about 0.001 apart in texture coordinates; closeness in either one merges them.
    const bool apart = length_sq(a.position - b.position) >= 0.010000001f &&
                       length_sq(uv(a) - uv(b)) >= 1.0000001e-6f;
    return !apart;
}

// One half-plane of the texture square: the points p with
// (p - point) . normal >= 0.
struct ClipLine
{
    Point2<float> point;
    Point2<float> normal;
};

void append(Polygon& out, const Vertex& v)
{
    if (out.empty() || !same_point(out.back(), v))
        out.push_back(v);
}

Polygon clip(const Polygon& polygon, const ClipLine& line)
{
    Polygon out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % n];
        // Points exactly on the line are kept. The crossing computed for such a point coincides
        // with it and is dropped by append().
        if (dot2(uv(a) - line.point, line.normal) >= 0)
            append(out, a);
        const Point2<float> edge = uv(b) - uv(a);
        const float along = dot2(edge, line.normal);
        if (along == 0)
            continue;
        // t is the fraction of the edge at which the line is met: from u = -0.5 to u = 0.5 against
        // u = 0 it is 0.5. Since the line is endless, the projection test below then rejects
        // crossings outside the edge, with a small tolerance.
        const float t = dot2(line.point - uv(a), line.normal) / along;
        const Point2<float> crossing = uv(a) + edge * t;
        const float projection = dot2(crossing - uv(a), edge);
        const float edge_sq = length_sq(edge);
        if (projection < -1e-6f || projection > edge_sq + 1e-6f)
            continue;
        Vertex v;
        v.u = crossing.x;
        v.v = crossing.y;
        // On an edge shorter than about 0.001 in texture space t is unreliable, so the midpoint is
        // used.
        v.position = edge_sq <= 1e-6f ? (a.position + b.position) * 0.5f
                                      : a.position + (b.position - a.position) * t;
        append(out, v);
    }
    // append() compares only neighbours in the list, so the closing pair is checked here.
    while (out.size() > 1 && same_point(out.back(), out.front()))
        out.pop_back();
    return out;
}

// The triangle clipped to the texture square, as a fan of triangles.
void clip_to_texture(const Polygon& triangle, std::vector<Vorn::TexturedTriangle>& out)
{
    // The half-planes are v >= 0, u >= 0, v <= 1 and u <= 1, in that order.
    static const ClipLine kLines[] = {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}, {{0, 1}, {0, -1}}, {{1, 0}, {-1, 0}}};
    std::vector<Polygon> polygons{triangle};
    for (const ClipLine& line : kLines) {
        std::vector<Polygon> next;
        for (const Polygon& polygon : polygons) {
            const Polygon clipped = clip(polygon, line);
            // Cutting a triangle by one line can leave four corners. Fanning right away keeps each
            // stored polygon a triangle, which the output loop relies on when it reads three
            // vertices; results with fewer than three corners vanish here.
            for (std::size_t j = 2; j < clipped.size(); ++j)
                next.push_back({clipped[0], clipped[j - 1], clipped[j]});
        }
        polygons = std::move(next);
    }
    for (const Polygon& t : polygons) {
        Vorn::TexturedTriangle triangle_out;
        for (std::size_t k = 0; k < 3; ++k)
            triangle_out.mVertices[k] = {t[k].position.x, t[k].position.y, t[k].u, t[k].v, 0};
        out.push_back(triangle_out);
    }
}

Point2<float> corner_min(const logic::TextureQuad& params)
{
    Point2<float> m = params.corners[0];
    for (const Point2<float>& c : params.corners)
        m = {std::min(m.x, c.x), std::min(m.y, c.y)};
    return m;
}

Point2<float> corner_max(const logic::TextureQuad& params)
{
    Point2<float> m = params.corners[0];
    for (const Point2<float>& c : params.corners)
        m = {std::max(m.x, c.x), std::max(m.y, c.y)};
    return m;
}

} // namespace

QuadWarp::QuadWarp(const logic::TextureQuad& params) : m_params(params)
{
    // Corners run (0, 0), (1, 0), (1, 1), (0, 1) in texture space. Edges 0 and 2 therefore run
    // along u and edges 1 and 3 along v, and split() depends on its parts keeping that order.
    constexpr float kU[4] = {0, 1, 1, 0};
    constexpr float kV[4] = {0, 0, 1, 1};
    Piece first;
    for (std::size_t i = 0; i < 4; ++i)
        first.vertices[i] = {params.corners[i], kU[i], kV[i]};
    insert(first);
}

bool QuadWarp::is_rectangle(const logic::TextureQuad& params)
{
    const auto& c = params.corners;
    // Equal opposite edges alone also fit a slanted parallelogram; the diagonals rule it out.
    // Corners (0, 0), (10, 0), (11, 10), (1, 10) have diagonals of about 14.9 and 13.5 and fail.
    return std::fabs(distance(c[0], c[1]) - distance(c[2], c[3])) < 0.1f &&
           std::fabs(distance(c[1], c[2]) - distance(c[3], c[0])) < 0.1f &&
           std::fabs(distance(c[0], c[2]) - distance(c[1], c[3])) < 0.1f;
}

void QuadWarp::insert(const Piece& piece)
{
    m_pieces.emplace(longest_edge(piece.vertices), piece);
}

void QuadWarp::subdivide()
{
    if (is_rectangle(m_params))
        return;
    m_split_count = 0;
    if (m_pieces.size() >= kMaxPieces)
        return;
    while (m_split_count < kMaxSplits) {
        // The largest key; among equal keys the one entered last.
        const auto largest = std::prev(m_pieces.end());
        if (largest->first <= kMaxPieceEdge)
            return;
        // Copied before the erase, which invalidates the iterator. The split puts two pieces back,
        // so the map is not empty when the loop takes its last element again.
        const Piece piece = largest->second;
        m_pieces.erase(largest);
        split(piece);
        // Each round adds one piece net, so this stops at exactly kMaxPieces.
        if (m_pieces.size() > kMaxPieces - 1)
            return;
    }
}

std::array<Point2<float>, 2> QuadWarp::cut_through(const Piece& piece, bool across_u, const Point2<float>& centre)
{
    ++m_split_count;
    // The cut follows the whole quadrilateral's edges that run its way, so
    // it is straight in perspective.
    const auto& c = m_params.corners;
    const Point2<float> first_from = across_u ? c[1] : c[0];
    const Point2<float> first_dir = across_u ? c[2] - c[1] : c[1] - c[0];
    const Point2<float> second_from = across_u ? c[3] : c[2];
    const Point2<float> second_dir = across_u ? c[0] - c[3] : c[3] - c[2];
    Point2<float> direction = first_dir;
    if (std::fabs(cross2(first_dir, second_dir)) >= 1e-6f) {
        // The two edges meet in the vanishing point, and the cut runs from there through the
        // centre. For corners (0, 0), (100, 0), (75, 50), (25, 50) cut across u, the edges meet at
        // (50, 100), so a cut through (50, 33.3) hits the piece's edges at (50, 0) and (50, 50).
        // Parallel edges skip this and lend their own direction.
        const Point2<float> vanishing = meet(first_from, first_dir, second_from, second_from + second_dir);
        direction = centre - vanishing;
        if (length_sq(direction) == 0)
            direction = first_dir;
    }
    const auto& v = piece.vertices;
    if (across_u)
        return {meet(centre, direction, v[0].position, v[1].position),
                meet(centre, direction, v[2].position, v[3].position)};
    return {meet(centre, direction, v[1].position, v[2].position),
            meet(centre, direction, v[3].position, v[0].position)};
}

void QuadWarp::split(const Piece& piece)
{
    const auto& v = piece.vertices;
    int longest = 0;
    float longest_sq = -1;
    for (int i = 0; i < 4; ++i) {
        const float sq = length_sq(v[std::size_t((i + 1) % 4)].position - v[std::size_t(i)].position);
        if (sq > longest_sq) {
            longest = i;
            longest_sq = sq;
        }
    }
    const bool across_u = longest == 0 || longest == 2;
    // Across u: q on edge 0, p on edge 2; across v: q on edge 1, p on edge 3.
    // Side 1 holds vertices 1 and 2 (across u) or 0 and 1 (across v).
    const auto measures = [&](const std::array<Point2<float>, 2>& qp) {
        const Point2<float> q = qp[0], p = qp[1];
        if (across_u)
            return std::array<float, 2>{std::max(distance(v[2].position, p), distance(v[1].position, q)),
                                        std::max(distance(v[3].position, p), distance(v[0].position, q))};
        return std::array<float, 2>{std::max(distance(v[0].position, p), distance(v[1].position, q)),
                                    std::max(distance(v[3].position, p), distance(v[2].position, q))};
    };
    // The two parts of the piece cut at q and p; [0] holds side 2 (vertex
    // 0 across u, vertex 3 across v), [1] side 1.
    const auto parts = [&](const Vertex& q, const Vertex& p) {
        if (across_u)
            return std::array<Piece, 2>{Piece{{v[0], q, p, v[3]}, true}, Piece{{q, v[1], v[2], p}, true}};
        return std::array<Piece, 2>{Piece{{p, q, v[2], v[3]}, false}, Piece{{v[0], v[1], q, p}, false}};
    };
    // The cut vertices at texture fraction t from the far edge of a side.
    const auto cut_vertices = [&](const std::array<Point2<float>, 2>& qp, float t, bool from_side2) {
        Vertex q, p;
        if (across_u) {
            q = from_side2 ? lerp(v[0], v[1], t) : lerp(v[1], v[0], t);
            p = from_side2 ? lerp(v[3], v[2], t) : lerp(v[2], v[3], t);
        } else {
            q = from_side2 ? lerp(v[2], v[1], t) : lerp(v[1], v[2], t);
            p = from_side2 ? lerp(v[3], v[0], t) : lerp(v[0], v[3], t);
        }
        // The interpolated positions are replaced, because t is linear in the texture but not on
        // the screen.
        q.position = qp[0];
        p.position = qp[1];
        return std::array<Vertex, 2>{q, p};
    };

    std::array<Point2<float>, 2> qp = cut_through(piece, across_u, centre_of(v));
    std::array<float, 2> m = measures(qp);
    float t = 0.5f;
    bool from_side2 = true;
    if ((m[0] > kMaxPieceEdge) != (m[1] > kMaxPieceEdge)) {
        // One side is small: move the cut towards the far edge of the large
        // side until the small side grows past the limit.
        from_side2 = m[1] >= m[0];
        const std::size_t small = from_side2 ? 0 : 1;
        do {
            const auto halves = cut_vertices(qp, t, from_side2);
            const Piece far_part = parts(halves[0], halves[1])[from_side2 ? 0 : 1];
            qp = cut_through(piece, across_u, centre_of(far_part.vertices));
            // The new cut goes through the middle of the far part, so its texture fraction halves
            // too. On a 72 long edge, sides of 12 and 60 at t = 0.5 become 27 and 45 at t = 0.25,
            // and the loop ends as 27 exceeds the limit of 20.
            t *= 0.5f;
            m = measures(qp);
        } while (m[small] <= kMaxPieceEdge && m_split_count <= kMaxSplits - 1);
    }
    const auto cut = cut_vertices(qp, t, from_side2);
    for (const Piece& part : parts(cut[0], cut[1]))
        insert(part);
}

std::shared_ptr<Vorn::MemoryImage> QuadWarp::render(Vorn::MemoryImage& texture) const
{
    const Point2<float> lo = corner_min(m_params), hi = corner_max(m_params);
    auto image = std::make_shared<Vorn::MemoryImage>();
    // The extent is truncated and one pixel added, so a width of 10.4 gives 11 and a quad without
    // extent still gets one pixel.
    image->Create(int(hi.x - lo.x) + 1, int(hi.y - lo.y) + 1);
    std::uint32_t* bits = image->GetBits();
    std::fill(bits, bits + image->GetWidth() * image->GetHeight(), 0u);
    image->BitsChanged();

    // A turned picture: its texture turns inside the corners' box.
    const float theta = m_params.angle;
    const float w = float(texture.GetWidth()), h = float(texture.GetHeight());
    const float cs = std::cos(theta), sn = std::sin(theta);
    // Size of the box around the turned texture. A 100 by 50 texture at a quarter turn gives 50 by
    // 100, and the vertex at (1, 0.5) then reads the texture at (0.5, 1). At other angles box
    // corners can land outside 0..1, which is why the triangles are clipped.
    const float wide = std::fabs(w * cs) + std::fabs(h * sn);
    const float high = std::fabs(h * cs) + std::fabs(w * sn);
    const auto place = [&](Vertex vertex) {
        vertex.position = vertex.position - lo;
        if (theta != 0) {
            const float a = (vertex.u - 0.5f) * wide, b = (vertex.v - 0.5f) * high;
            vertex.u = (a * cs - b * sn) / w + 0.5f;
            vertex.v = (a * sn + b * cs) / h + 0.5f;
        }
        return vertex;
    };
    std::vector<Vorn::TexturedTriangle> triangles;
    for (const auto& [key, piece] : m_pieces) {
        const auto& v = piece.vertices;
        // Both triangles share the diagonal from vertex 1 to vertex 3, so together they cover the
        // piece without overlap.
        clip_to_texture({place(v[0]), place(v[1]), place(v[3])}, triangles);
        clip_to_texture({place(v[2]), place(v[1]), place(v[3])}, triangles);
    }
    Vorn::Graphics graphics(image.get());
    graphics.SetColor({255, 255, 255, 255});
    if (!triangles.empty())
        graphics.DrawTrianglesTex(texture, triangles.data(), int(triangles.size()));
    return image;
}

void QuadWarp::warp(ObjDrawer::PresentationCache& cache)
{
    QuadWarp quad_warp(cache.params);
    quad_warp.subdivide();
    cache.image_cache = quad_warp.render(*cache.image_recoloured);
    const Point2<float> junction = cache.presentation_data ? cache.presentation_data->junction_point
                                                           : Point2<float>{};
    // An empty frame size is replaced by 1 to keep the junction fraction free of a division by
    // zero.
    const float fw = cache.frame_width > 0 ? cache.frame_width : 1;
    const float fh = cache.frame_height > 0 ? cache.frame_height : 1;
    // Subtracting the corners' minimum puts the mapped junction point in the new image's own
    // coordinates, matching the shift render() applies to its vertices.
    cache.offset = cache.params.map_point({junction.x / fw, junction.y / fh}, fw, fh) - corner_min(cache.params);
}

void QuadWarp::downscale(ObjDrawer::PresentationCache& cache)
{
    if (cache.frame_width <= 0 || cache.frame_height <= 0 || !cache.image_recoloured)
        return;
    const Point2<float> extent = corner_max(cache.params) - corner_min(cache.params);
    // The larger ratio is used for both axes, which keeps the proportions and enough detail on
    // each. A 200 by 100 frame shown at 100 by 60 gives 0.5 and 0.6, so the image becomes 120 by
    // 60.
    const float s = std::max(extent.x / cache.frame_width, extent.y / cache.frame_height);
    if (!(s < 0.95f))
        return;
    // The whole image is stretched as one picture, so the code expects a single frame.
    if (cache.animation_orig_data && cache.animation_orig_data->frame_count() != 1)
        expect_failed("!cache.animation_orig_data || cache.animation_orig_data->frames_num() == 1");
    const int width = int(std::floor(s * cache.frame_width + 0.5f));
    const int height = int(std::floor(s * cache.frame_height + 0.5f));
    if (width < 1 || height < 1)
        return;
    auto shrunk = std::make_shared<Vorn::MemoryImage>();
    shrunk->Create(width, height);
    std::uint32_t* bits = shrunk->GetBits();
    std::fill(bits, bits + width * height, 0u);
    shrunk->BitsChanged();
    Vorn::Graphics graphics(shrunk.get());
    graphics.SetColor({255, 255, 255, 255});
    graphics.SetDrawMode(0);
    graphics.DrawImageStretched(*cache.image_recoloured, 0, 0, width, height);
    // Only the cache's pointer moves to the smaller copy; the former image is read but not
    // altered.
    cache.image_recoloured = shrunk;
}

} // namespace vantr::game::gui
