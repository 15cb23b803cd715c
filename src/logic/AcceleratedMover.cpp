/*
 * Saves and restores a motion in mid-course as a version byte, six four-byte values and a done
 * flag. The stream carries no field names, so both functions must keep exactly the same order.
 */
#include "logic/AcceleratedMover.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

void AcceleratedMover::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(m_value).write_pod4(m_target).write_pod4(m_speed);
    stream.write_pod4(m_accel).write_pod4(m_brake).write_pod4(m_speed_max);
    stream.write_pod1(m_done);
}

void AcceleratedMover::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_value).read_pod4(m_target).read_pod4(m_speed);
    stream.read_pod4(m_accel).read_pod4(m_brake).read_pod4(m_speed_max);
    stream.read_pod1(m_done);
}

} // namespace vantr::game::logic
