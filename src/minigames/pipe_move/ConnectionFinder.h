#pragma once

#include "framework/graphics/Color.h"
#include "vantr/Point2.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::pipe_move {

// Reads the joints of one piece from the marking mask. A joint is a line
// one pixel thick, in one colour, on the piece's opaque pixels; it faces
// the side of the line that has no piece pixels beside it. Each joint found
// goes to `add` (start and end in piece pixels, colour, outward direction).
class ConnectionFinder
{
public:
    using Add = std::function<void(const math::Point2<int>& start, const math::Point2<int>& end,
                                   const Vorn::Color& colour, const math::Point2<int>& outward)>;

    // `origin`: where the piece's left-top pixel lies on the mask.
    ConnectionFinder(Vorn::MemoryImage* image, const math::Point2<int>& origin, Vorn::MemoryImage* marking_mask,
                     const Add& add);
    ~ConnectionFinder();

private:
    bool opaque(const math::Point2<int>& p) const;
    bool marked(const math::Point2<int>& p) const;
    std::uint32_t mark_pixel(const math::Point2<int>& p) const;
    void trace(const math::Point2<int>& seed, const Add& add);
    int opaque_on(const math::Point2<int>& from, const math::Point2<int>& to) const;

    Vorn::MemoryImage* m_image;
    math::Point2<int> m_origin;
    Vorn::MemoryImage* m_mask;
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_seen;
    std::vector<math::Point2<int>> m_stack;
};

} // namespace vantr::pipe_move
