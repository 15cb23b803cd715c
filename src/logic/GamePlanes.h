#pragma once

#include "logic/Plane.h"
#include "vantr/Dimensions2.h"

#include <memory>
#include <vector>

namespace vantr::game::logic {

// The planes of the running level. A plane's index in the list is the plane
// index of object positions; plane 0 is the scroll reference, and planes
// wider than the screen scroll in proportion to how much wider they are.
class GamePlanes
{
public:
    // The planes of a level: one per size, each centred on the screen.
    void create(const std::vector<math::Dimensions2<int>>& sizes);
    void add(std::shared_ptr<Plane> plane) { m_planes.push_back(std::move(plane)); }
    void clear() { m_planes.clear(); }

    // Null when `index` is not below the number of planes.
    Plane* plane(unsigned index) const { return index < m_planes.size() ? m_planes[index].get() : nullptr; }
    std::size_t size() const { return m_planes.size(); }

    // Moves the view `step` pixels to the right (the planes to the left),
    // as far as plane 0 can go without leaving a gap at a screen edge.
    void scroll(float step);
    // The part of `step` plane 0 can make.
    float clamped_step(float step) const;

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    std::vector<std::shared_ptr<Plane>> m_planes;
};

} // namespace vantr::game::logic
