/*
 * Stores a plane as a zero version byte, its position and its dimensions, and loads them back in
 * the same order, so write and read must change together.
 */
#include "logic/Plane.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/RefsIoFactory.h"

namespace vantr::game::logic {

namespace {
const Factory<Plane> g_factory("vantr::game::logic::Plane");
}

Plane::Plane(const math::Point2<float>& position, const math::Vector2<float>& dimensions)
    : m_position(position), m_dimensions(dimensions)
{
}

void Plane::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod8(m_position);
    stream.write_pod8(m_dimensions);
}

void Plane::read(io::IStream& stream)
{
    // Read only to move past it; the value is not examined.
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod8(m_position);
    stream.read_pod8(m_dimensions);
}

} // namespace vantr::game::logic
