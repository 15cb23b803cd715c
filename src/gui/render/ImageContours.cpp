#include "gui/render/ImageContours.h"

#include "gui/render/VisiblePixel.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantr::game::gui {

namespace {

using Point = math::Point2<int>;

// Clockwise from up, y growing downward.
constexpr std::array<Point, 8> kDirections{
    Point{0, -1}, Point{1, -1}, Point{1, 0}, Point{1, 1}, Point{0, 1}, Point{-1, 1}, Point{-1, 0}, Point{-1, -1}};

// The length of a step to each of the eight neighbours, indexed by dx + 1
// and dy + 1, so that tracing needs no square root.
const std::array<std::array<float, 3>, 3> kUnitSteps{{
    {std::sqrt(2.0f), 1.0f, std::sqrt(2.0f)},
    {1.0f, 0.0f, 1.0f},
    {std::sqrt(2.0f), 1.0f, std::sqrt(2.0f)},
}};

float step_length(const Point& a, const Point& b)
{
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
        return kUnitSteps[dx + 1][dy + 1];
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

// The visible pixels of the box, judged once each, and which of them are
// already claimed. The visibility map has a clear border of one pixel, so
// that every neighbour of a pixel of the box can be looked up unchecked.
class BoxPixels
{
public:
    BoxPixels(Vorn::MemoryImage& image, float boost, const math::Box2<int>& box)
        : m_box(box), m_stride(box.lx() + 2),
          m_visible(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(box.bottom - box.top + 2)),
          m_visited(static_cast<std::size_t>(box.lx()) * static_cast<std::size_t>(box.bottom - box.top))
    {
        const std::uint32_t* bits = image.GetBits();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                m_visible[padded({x, y})] = is_visible_pixel(bits[y * image.GetWidth() + x], boost);
    }

    // For pixels of the box and their neighbours.
    bool visible(const Point& p) const { return m_visible[padded(p)] != 0; }
    bool visited(const Point& p) const { return m_visited[index(p)]; }
    void visit(const Point& p) { m_visited[index(p)] = true; }
    const math::Box2<int>& box() const { return m_box; }

private:
    std::size_t padded(const Point& p) const
    {
        return static_cast<std::size_t>(p.y - m_box.top + 1) * static_cast<std::size_t>(m_stride) +
               static_cast<std::size_t>(p.x - m_box.left + 1);
    }
    std::size_t index(const Point& p) const
    {
        return static_cast<std::size_t>(p.y - m_box.top) * static_cast<std::size_t>(m_box.lx()) +
               static_cast<std::size_t>(p.x - m_box.left);
    }

    math::Box2<int> m_box;
    int m_stride;
    std::vector<std::uint8_t> m_visible;
    std::vector<bool> m_visited;
};

// Follows the group's border clockwise from its start until the start comes
// round again. A border never has more steps than a few per pixel of the
// box; the cap only keeps a malformed case from running forever.
ImageContours::Polyline trace(BoxPixels& pixels, const Point& start)
{
    ImageContours::Polyline line{start};
    pixels.visit(start);
    const std::size_t cap = 8 * static_cast<std::size_t>(pixels.box().lx()) *
                            static_cast<std::size_t>(pixels.box().bottom - pixels.box().top) + 8;
    int from = 0;
    while (line.size() < cap) {
        bool moved = false;
        for (int i = 0; i < 8; ++i) {
            const int d = (from + i) % 8;
            const Point next = line.back() + kDirections[d];
            if (next == start)
                return line;
            if (pixels.visible(next)) {
                line.push_back(next);
                pixels.visit(next);
                from = (d + 5) % 8;
                moved = true;
                break;
            }
        }
        if (!moved)
            break;
    }
    return line;
}

// Claims the whole 8-connected group of the outline, inside included.
void fill(BoxPixels& pixels, const ImageContours::Polyline& line)
{
    std::vector<Point> stack(line.begin(), line.end());
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        for (const Point& direction : kDirections) {
            const Point next = p + direction;
            if (pixels.visible(next) && !pixels.visited(next)) {
                pixels.visit(next);
                stack.push_back(next);
            }
        }
    }
}

} // namespace

void ImageContours::build(Vorn::MemoryImage& image, float boost, const Point& destination,
                          const math::Box2<int>& box)
{
    m_polylines.clear();
    m_origin = {static_cast<float>(destination.x - box.left), static_cast<float>(destination.y - box.top)};
    const math::Box2<int> inside(std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, image.GetWidth()),
                                 std::min(box.bottom, image.GetHeight()));
    if (inside.right <= inside.left || inside.bottom <= inside.top || !image.GetBits())
        return;
    BoxPixels pixels(image, boost, inside);
    for (int x = inside.left; x < inside.right; ++x) {
        for (int y = inside.top; y < inside.bottom; ++y) {
            const Point p{x, y};
            if (pixels.visited(p) || !pixels.visible(p))
                continue;
            m_polylines.push_back(trace(pixels, p));
            fill(pixels, m_polylines.back());
        }
    }
}

float ImageContours::length(std::size_t index) const
{
    const Polyline& line = m_polylines[index];
    float sum = 0.0f;
    for (std::size_t k = 1; k < line.size(); ++k)
        sum += step_length(line[k - 1], line[k]);
    return sum;
}

math::Point2<float> ImageContours::point_at(std::size_t index, float distance) const
{
    const Polyline& line = m_polylines[index];
    const auto as_float = [](const Point& p) { return math::Point2<float>(float(p.x), float(p.y)); };
    float sum = 0.0f;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const float segment = step_length(line[k - 1], line[k]);
        if (sum + segment >= distance) {
            const math::Point2<float> a = as_float(line[k - 1]);
            return a + (as_float(line[k]) - a) * ((distance - sum) / segment) + m_origin;
        }
        sum += segment;
    }
    return as_float(line.back()) + m_origin;
}

} // namespace vantr::game::gui
