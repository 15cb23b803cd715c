#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// The outlines of the visible pixels in a box of an image, one polyline per
// 8-connected group, running clockwise on screen from the group's top pixel
// in its leftmost column; a group's holes get no outline. Effects lay their
// stars along these lines by distance.
class ImageContours
{
public:
    using Polyline = std::vector<math::Point2<int>>;

    // `box` (right and bottom exclusive) is cut to the image; its pixel
    // (px, py) is handed out at destination + (px - left, py - top).
    void build(Vorn::MemoryImage& image, float boost, const math::Point2<int>& destination,
               const math::Box2<int>& box);

    std::size_t size() const { return m_polylines.size(); }
    const Polyline& polyline(std::size_t index) const { return m_polylines[index]; }
    // Along the polyline, without the step from its last point back to the
    // first; 0 for a single point.
    float length(std::size_t index) const;
    // The point `distance` along the polyline: its last point beyond the
    // end, extrapolated along the first segment for a negative distance.
    math::Point2<float> point_at(std::size_t index, float distance) const;

private:
    std::vector<Polyline> m_polylines;
    math::Point2<float> m_origin;
};

} // namespace vantr::game::gui
