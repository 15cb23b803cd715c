/*
 * Finds the coloured lines of a marking mask that lie on one piece and decides which way each of
 * them faces. The constructor does the whole job: it scans the piece column by column, and trace
 * floods outwards from each marked pixel not yet seen, measures the line and hands it to the
 * callback before the constructor returns. The seen flags are shared by all floods, so a pixel
 * belongs to at most one joint. Positions are piece pixels; the origin shifts them onto the mask.
 */
#include "minigames/pipe_move/ConnectionFinder.h"

#include "minigames/pipe_move/PixelColour.h"

#include "framework/graphics/MemoryImage.h"
#include "vantr/Box2.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"

namespace vantr::pipe_move {

namespace {

// Side neighbours only: two lines of one colour that touch just at a corner are separate joints.
constexpr math::Point2<int> kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

} // namespace

ConnectionFinder::ConnectionFinder(Vorn::MemoryImage* image, const math::Point2<int>& origin,
                                   Vorn::MemoryImage* marking_mask, const Add& add)
    : m_image(image), m_origin(origin), m_mask(marking_mask)
{
    if (!m_image) {
        expect_failed("element.image()");
        return;
    }
    if (!m_mask)
        return;
    m_width = m_image->GetWidth();
    m_height = m_image->GetHeight();
    m_seen.assign(std::size_t(m_width) * std::size_t(m_height), false);
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (!m_seen[std::size_t(x + y * m_width)] && marked({x, y}))
                trace({x, y}, add);
        }
    }
}

ConnectionFinder::~ConnectionFinder() = default;

bool ConnectionFinder::opaque(const math::Point2<int>& p) const
{
    // Callers do ask about points outside the picture, when a flood reaches the edge or the row
    // beside a joint is counted; those count as empty.
    if (p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height)
        return false;
    return (m_image->GetBits()[p.x + p.y * m_width] >> 24) > 0;
}

// Outside the mask nothing is marked: a piece may lie partly beyond it.
std::uint32_t ConnectionFinder::mark_pixel(const math::Point2<int>& p) const
{
    const math::Point2<int> at = m_origin + p;
    if (at.x < 0 || at.y < 0 || at.x >= m_mask->GetWidth() || at.y >= m_mask->GetHeight())
        return 0;
    return m_mask->GetBits()[at.x + at.y * m_mask->GetWidth()];
}

bool ConnectionFinder::marked(const math::Point2<int>& p) const
{
    return opaque(p) && (mark_pixel(p) >> 24) > 0;
}

void ConnectionFinder::trace(const math::Point2<int>& seed, const Add& add)
{
    // All 32 bits are compared, so a neighbour that differs only in alpha ends the joint.
    const std::uint32_t colour = mark_pixel(seed);
    m_stack.clear();
    m_stack.reserve(m_seen.size());
    m_stack.push_back(seed);
    // Pixels are flagged when pushed, not when popped, so none enters the stack twice and the
    // reserved size is enough.
    m_seen[std::size_t(seed.x + seed.y * m_width)] = true;
    math::Box2<int> box(seed.x, seed.y, seed.x, seed.y);
    while (!m_stack.empty()) {
        const math::Point2<int> p = m_stack.back();
        m_stack.pop_back();
        for (const math::Point2<int>& step : kNeighbours) {
            const math::Point2<int> n = p + step;
            if (!opaque(n) || m_seen[std::size_t(n.x + n.y * m_width)] || mark_pixel(n) != colour)
                continue;
            m_seen[std::size_t(n.x + n.y * m_width)] = true;
            m_stack.push_back(n);
            box.extend(n.x, n.y, n.x, n.y);
        }
    }

    const math::Point2<int> connection_size{box.right - box.left + 1, box.bottom - box.top + 1};
    // Exactly one side of the box should be 1: 5 by 1 passes, 1 by 1 and 3 by 2 are reported.
    if (!((connection_size.x == 1) ^ (connection_size.y == 1)))
        expect_failed("(connection_size.x() == 1) ^ (connection_size.y() == 1)");
    // Across the line and along it; a single pixel counts as horizontal.
    const bool vertical = connection_size.x < connection_size.y;
    const auto image_axes = [vertical](int across, int along) {
        return vertical ? math::Point2<int>{across, along} : math::Point2<int>{along, across};
    };
    // `a` runs across the line and `b` along it. A vertical line at x 4 from y 2 to 6 gives a0 =
    // a1 = 4, b0 = 2, b1 = 6, with d0 pointing left and d1 right.
    const int a0 = vertical ? box.left : box.top;
    const int a1 = vertical ? box.right : box.bottom;
    const int b0 = vertical ? box.top : box.left;
    const int b1 = vertical ? box.bottom : box.right;
    const math::Point2<int> d0 = image_axes(-1, 0);
    const math::Point2<int> d1 = image_axes(1, 0);
    const math::Point2<int> start0 = image_axes(a0, b0), end0 = image_axes(a0, b1);
    const math::Point2<int> start1 = image_axes(a1, b0), end1 = image_axes(a1, b1);
    const int n0 = opaque_on(start0 + d0, end0 + d0);
    const int n1 = opaque_on(start1 + d1, end1 + d1);
    VANTR_EXPECT((n0 == 0) ^ (n1 == 0));
    const Vorn::Color mark = pixel_colour(colour);
    // The side with fewer piece pixels beside the line is the outward one: counts of 0 and 5
    // choose d0. On equal counts d1 is taken, right or down.
    if (n0 < n1)
        add(start0, end0, mark, d0);
    else
        add(start1, end1, mark, d1);
}

int ConnectionFinder::opaque_on(const math::Point2<int>& from, const math::Point2<int>& to) const
{
    // Both ends must lie on one row or column, since the loop stops only on meeting `to`. Equal
    // ends give a zero step and one counted pixel.
    const math::Point2<int> step{math::sign_int(to.x - from.x), math::sign_int(to.y - from.y)};
    int count = 0;
    for (math::Point2<int> p = from;; p += step) {
        if (opaque(p))
            ++count;
        if (p == to)
            break;
    }
    return count;
}

} // namespace vantr::pipe_move
