/*
 * Treats several zones as one by keeping their common centre, area and enclosing radius. add()
 * refreshes these summaries, random_point() lets a member picked by area supply the point, and the
 * stream methods carry both the members and the summaries.
 */
#include "minigames/common/BasicZoneCompound.h"

#include "minigames/pipe_move/Zones.h"
#include "minigames/puzzle/Zones.h"

#include "logic/ListCount.h"

#include "vantr/Factory.h"
#include "vantr/MathHelpers.h"
#include "vantr/StreamHandles.h"

#include <cstdint>

namespace vantr::minigames {

template <class Tag>
BasicZoneCompound<Tag>::BasicZoneCompound() = default;

template <class Tag>
BasicZoneCompound<Tag>::~BasicZoneCompound() = default;

template <class Tag>
void BasicZoneCompound<Tag>::add(Member zone)
{
    // The zone must not be null, as the loops below dereference every member. Adding it first also
    // keeps the count above zero for the division.
    m_zones.push_back(std::move(zone));
    math::Point2<float> sum;
    for (const Member& member : m_zones)
        sum += member->center();
    // A plain average of the centres, not weighted by area: (0, 0) and (10, 0) give (5, 0).
    m_center = sum / static_cast<float>(m_zones.size());
    m_area = 0;
    for (const Member& member : m_zones)
        m_area += member->area();
    m_radius = 0;
    for (const Member& member : m_zones) {
        // Needs the new centre from above. With centres at 0 and 10 and radii 2 and 3, the reaches
        // are 5 + 2 and 5 + 3, so the radius is 8.
        const float reach = math::length(member->center() - m_center) + member->radius();
        if (reach > m_radius)
            m_radius = reach;
    }
}

template <class Tag>
bool BasicZoneCompound<Tag>::contains(float x, float y) const
{
    for (const Member& member : m_zones) {
        if (member->contains(x, y))
            return true;
    }
    return false;
}

template <class Tag>
typename BasicZoneCompound<Tag>::Member BasicZoneCompound<Tag>::random_zone() const
{
    // Walks the members until the drawn share of the area is used up. With areas 30 and 70 a draw
    // of 0.5 gives 50; the first member leaves 20, the second −50, so the second is chosen.
    float t = math::random_unit() * area();
    for (const Member& member : m_zones) {
        t -= member->area();
        if (t <= 0)
            return member;
    }
    return {};
}

template <class Tag>
math::Point2<float> BasicZoneCompound<Tag>::random_point() const
{
    const Member zone = random_zone();
    return zone ? zone->random_point() : m_center;
}

template <class Tag>
void BasicZoneCompound<Tag>::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    BasicZone<Tag>::write(stream);
    game::logic::write_list_count(stream, m_zones.size());
    for (const Member& member : m_zones)
        io::write_handle(stream, member);
    // Centre, radius, area: read() takes them in this order.
    stream.write_pod8(m_center);
    stream.write_pod4(m_radius);
    stream.write_pod4(m_area);
}

// The summaries are taken as written, not recomputed.
template <class Tag>
void BasicZoneCompound<Tag>::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    BasicZone<Tag>::read(stream);
    // Makes read() replace the members instead of adding to them.
    m_zones.clear();
    std::uint32_t count = 0;
    if (!game::logic::read_list_count(stream, count, 4))
        return;
    // Stops at a stream failure too, whatever the count says.
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        Member member;
        io::read_handle(stream, member);
        // Checked before the append, so a member whose read failed does not enter the list.
        if (!stream)
            return;
        m_zones.push_back(std::move(member));
    }
    stream.read_pod8(m_center);
    stream.read_pod4(m_radius);
    stream.read_pod4(m_area);
}

template class BasicZoneCompound<pipe_move::ZoneTag>;
template class BasicZoneCompound<puzzle::ZoneTag>;

namespace {

const Factory<pipe_move::ZoneCompound> g_pipe_move_factory("vantr::pipe_move::ZoneCompound");
const Factory<puzzle::ZoneCompound> g_puzzle_factory("vantr::puzzle::ZoneCompound");

} // namespace

} // namespace vantr::minigames
