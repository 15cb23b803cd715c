/*
 * Implements the rectangular zone, taking its measures and random points from the edges of one
 * box. The template bodies live in this file, so the instantiations near the end provide them to
 * the rest of the program. write() and read() must keep the same field order.
 */
#include "minigames/common/BasicZoneBox.h"

#include "minigames/pipe_move/Zones.h"
#include "minigames/puzzle/Zones.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/MathHelpers.h"
#include "vantr/OStream.h"

#include <cstdint>

namespace vantr::minigames {

template <class Tag>
BasicZoneBox<Tag>::BasicZoneBox() = default;

template <class Tag>
BasicZoneBox<Tag>::~BasicZoneBox() = default;

template <class Tag>
bool BasicZoneBox<Tag>::contains(float x, float y) const
{
    return m_box.contains({x, y});
}

template <class Tag>
float BasicZoneBox<Tag>::radius() const
{
    // Half the diagonal: a box of 30 by 40 gives 25.
    return math::length(center() - math::Point2<float>{m_box.left, m_box.top});
}

template <class Tag>
float BasicZoneBox<Tag>::area() const
{
    return m_box.lx() * m_box.ly();
}

template <class Tag>
math::Point2<float> BasicZoneBox<Tag>::random_point() const
{
    // Separate statements fix the order of the draws; swapping them would change the points that a
    // given random sequence yields.
    const float u = math::random_unit();
    const float v = math::random_unit();
    return {m_box.left + v * m_box.lx(), m_box.top + u * m_box.ly()};
}

template <class Tag>
math::Point2<float> BasicZoneBox<Tag>::center() const
{
    return m_box.center();
}

template <class Tag>
void BasicZoneBox<Tag>::set_box(const math::Box2<float>& box)
{
    m_box = box;
}

template <class Tag>
void BasicZoneBox<Tag>::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    // The base's version byte follows this class's own, ahead of the four sides.
    BasicZone<Tag>::write(stream);
    const float sides[4] = {m_box.left, m_box.top, m_box.right, m_box.bottom};
    stream.write_bytes(sides, sizeof sides);
}

template <class Tag>
void BasicZoneBox<Tag>::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    BasicZone<Tag>::read(stream);
    float sides[4] = {};
    // The sides go through a local array, so a failed read leaves the box unchanged.
    if (stream.read_bytes(sides, sizeof sides))
        m_box = {sides[0], sides[1], sides[2], sides[3]};
}

// A zone family with another tag needs its own line here, or its members will not link.
template class BasicZoneBox<pipe_move::ZoneTag>;
template class BasicZoneBox<puzzle::ZoneTag>;

namespace {

const Factory<pipe_move::ZoneBox> g_pipe_move_factory("vantr::pipe_move::ZoneBox");
const Factory<puzzle::ZoneBox> g_puzzle_factory("vantr::puzzle::ZoneBox");

} // namespace

} // namespace vantr::minigames
