/*
 * Resamples a textured triangle by computing exact overlap areas instead of taking point samples.
 * For each destination pixel the triangle touches, the pixel's four corners are mapped into the
 * source, where they form a quadrilateral. The source pixels under it are averaged by their
 * overlap, and the result is scaled by the triangle's coverage and added to the destination. Both
 * the coverage and the averaging weights come from the same polygon clipping against a unit
 * square.
 */
#include "lumora/ImageResampling.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace vantr::lumora {

namespace {

using Point = math::Point2<float>;

// One side of a pixel: a point on the boundary and the inward normal.
struct HalfPlane
{
    Point point;
    // One component is 0, as the lines run along the axes; the other helpers rely on that.
    Point normal;

    bool horizontal() const { return normal.x == 0; }
    // Signed offset from the line, along the axis the line crosses.
    float offset(const Point& p) const { return horizontal() ? p.y - point.y : p.x - point.x; }
    // A point exactly on the line counts as inside.
    bool outside(const Point& p) const { return math::dot(p - point, normal) < 0; }

    // The two points must differ along the axis the line crosses, or the division is by zero; the
    // caller ensures it by comparing the signs of their offsets.
    Point crossing(const Point& from, const Point& to) const
    {
        if (horizontal())
            return {(point.y - from.y) * (to.x - from.x) / (to.y - from.y) + from.x, point.y};
        return {point.x, (point.x - from.x) * (to.y - from.y) / (to.x - from.x) + from.y};
    }
};

int sign(float value)
{
    return (value > 0) - (value < 0);
}

// Walks the closed ring of vertices, keeping those inside and adding a point where an edge changes
// sides. Against the left side at x = 0, an edge from (-1, 0) to (1, 0) contributes only (0, 0),
// and its end is kept on the next step.
Polygon clip(const Polygon& polygon, const HalfPlane& side)
{
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& current = polygon[i];
        const Point& next = polygon[(i + 1) % polygon.size()];
        if (!side.outside(current))
            kept.push_back(current);
        if (sign(side.offset(current)) != sign(side.offset(next)))
            kept.push_back(side.crossing(current, next));
    }
    return kept;
}

// A vertex lying on a clipping line comes back twice; one copy goes.
void drop_duplicates(Polygon& polygon)
{
    constexpr float kMinDistance = 0.0001f;
    // After an erase the index stays, since the next vertex has moved into its place. A polygon
    // shrunk to a single point is compared with itself and ends up empty.
    for (size_t i = 0; i < polygon.size();)
    {
        if (math::length(polygon[(i + 1) % polygon.size()] - polygon[i]) < kMinDistance)
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Heron's formula, from the side lengths alone: sides 3, 4 and 5 give s = 6, a product of 36 and
// an area of 6. Rounding can push the product of a sliver below 0, where the root would be NaN.
float triangle_area(const Point& a, const Point& b, const Point& c)
{
    const float ab = math::length(b - a);
    const float bc = math::length(c - b);
    const float ca = math::length(a - c);
    const float s = (ab + bc + ca) / 2;
    const float product = s * (s - ab) * (s - bc) * (s - ca);
    return product > 0 ? std::sqrt(product) : 0.0f;
}

// Adds the triangles that fan out from the first vertex. Their areas carry no sign, so the polygon
// must be convex; a concave one can be counted too large. Fewer than three vertices give 0.
float fan_area(const Polygon& polygon)
{
    float area = 0;
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        area += triangle_area(polygon[0], polygon[i], polygon[i + 1]);
    return area;
}

// The pixel rectangle under a set of points, within 0..width and 0..height.
struct PixelBounds
{
    int left, top, right, bottom;
};

template <size_t N>
PixelBounds bounds(const Point (&points)[N], int width, int height)
{
    float min_x = points[0].x, max_x = points[0].x, min_y = points[0].y, max_y = points[0].y;
    for (const Point& p : points)
    {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    // Limited before the conversion, so that far-off points cannot overflow it.
    const auto low = [](float value, int limit) {
        return value > 0 ? static_cast<int>(std::floor(std::min(value, static_cast<float>(limit)))) : 0;
    };
    const auto high = [](float value, int limit) {
        return value < limit ? static_cast<int>(std::ceil(std::max(value, 0.0f))) : limit;
    };
    // Rounding outwards includes partly covered pixels, and the right and bottom are exclusive:
    // 1.2 to 3.4 gives the pixels 1, 2 and 3.
    return {low(min_x, width), low(min_y, height), high(max_x, width), high(max_y, height)};
}

// Maps destination points into the texture by their distances from the
// triangle's two edges through the first vertex.
struct TriangleMapping
{
    Point p0, t0, f1, f2, q1, q2;
    float d1 = 0, d2 = 0;

    Point map(const Point& p) const
    {
        const Point offset = p - p0;
        // At the second vertex the q2 term is 0 and the q1 term is 1, which yields t0 + f1, that
        // vertex's texture point.
        return t0 + f2 * (math::dot(offset, q2) / d2) + f1 * (math::dot(offset, q1) / d1);
    }
};

} // namespace

float clipped_area(Polygon polygon, const math::Point2<int>& pixel)
{
    const float px = static_cast<float>(pixel.x);
    const float py = static_cast<float>(pixel.y);
    // Left, top, right and bottom, each with its normal pointing into the pixel.
    const HalfPlane sides[] = {
        {{px, py}, {1, 0}},
        {{px, py}, {0, 1}},
        {{px + 1, py + 1}, {-1, 0}},
        {{px + 1, py + 1}, {0, -1}},
    };
    for (const HalfPlane& side : sides)
    {
        if (polygon.size() < 3)
            return 0;
        polygon = clip(polygon, side);
        if (polygon.size() >= 3)
            drop_duplicates(polygon);
    }
    return fan_area(polygon);
}

ColorAccumulator average_color(Vorn::MemoryImage& source, const math::Point2<float> (&corners)[4])
{
    const Polygon quad(std::begin(corners), std::end(corners));
    const float area = fan_area(quad);
    // This also keeps the division at the end away from zero.
    if (!(area > 0))
        return {};
    const int width = source.GetWidth();
    const PixelBounds box = bounds(corners, width, source.GetHeight());
    const uint32_t* bits = source.GetBits();
    ColorAccumulator sum;
    for (int x = box.left; x < box.right; ++x)
    {
        for (int y = box.top; y < box.bottom; ++y)
        {
            ColorAccumulator pixel = ColorAccumulator::from_pixel(bits[static_cast<size_t>(y) * width + x]);
            // Each source pixel weighs as much as the area it shares with the quadrilateral.
            pixel *= clipped_area(quad, {x, y});
            sum += pixel;
        }
    }
    // The divisor is the whole quadrilateral's area, including any part beyond the source, which
    // added nothing to the sum.
    sum /= area;
    return sum;
}

void resample_triangle(Vorn::MemoryImage& destination, Vorn::MemoryImage& source, const TexturedVertex& v0,
                       const TexturedVertex& v1, const TexturedVertex& v2)
{
    const Point e1 = v1.point - v0.point;
    const Point e2 = v2.point - v0.point;
    // Parallel or zero-length edges would leave the distances below at 0, and the mapping divides
    // by them.
    if (math::cross(e1, e2) == 0)
        return;
    TriangleMapping mapping{v0.point, v0.texture, v1.texture - v0.texture, v2.texture - v0.texture, {}, {}};
    // Removing the part of e2 along e1 leaves the direction perpendicular to e1. With e1 = (2, 0)
    // and e2 = (1, 3) that is (0, 3), so q2 is (0, 1) and d2 is 3.
    mapping.q2 = math::normalized(e2 - e1 * (math::dot(e2, e1) / math::length_sq(e1)));
    mapping.q1 = math::normalized(e1 - e2 * (math::dot(e1, e2) / math::length_sq(e2)));
    mapping.d2 = math::dot(e2, mapping.q2);
    mapping.d1 = math::dot(e1, mapping.q1);

    const int width = destination.GetWidth();
    const Point corners[] = {v0.point, v1.point, v2.point};
    const PixelBounds box = bounds(corners, width, destination.GetHeight());
    const Polygon triangle(std::begin(corners), std::end(corners));
    const float source_width = static_cast<float>(source.GetWidth());
    const float source_height = static_cast<float>(source.GetHeight());
    uint32_t* bits = destination.GetBits();
    for (int x = box.left; x < box.right; ++x)
    {
        for (int y = box.top; y < box.bottom; ++y)
        {
            const float coverage = clipped_area(triangle, {x, y});
            // The box also holds pixels the triangle misses; they skip the costly averaging.
            if (!(coverage > 0))
                continue;
            const auto texel = [&](float px, float py) {
                const Point t = mapping.map({px, py});
                return Point{t.x * source_width, t.y * source_height};
            };
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // The corners go round the pixel in order, so that the quadrilateral does not cross
            // itself.
            const Point quad[4] = {texel(fx, fy), texel(fx + 1, fy), texel(fx + 1, fy + 1), texel(fx, fy + 1)};
            ColorAccumulator color = average_color(source, quad);
            color *= coverage;
            // Adding lets triangles that share an edge complete its pixels together, with
            // coverages such as 0.4 and 0.6.
            uint32_t& pixel = bits[static_cast<size_t>(y) * width + x];
            ColorAccumulator sum = ColorAccumulator::from_pixel(pixel);
            sum += color;
            sum.clamp();
            pixel = sum.to_pixel();
        }
    }
}

} // namespace vantr::lumora
