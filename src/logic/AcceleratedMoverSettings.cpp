/*
 * Moves the three motion settings in and out of a binary stream, and builds them from XML
 * attributes. The stream form starts with a version byte and keeps the order acceleration, top
 * speed, braking in both directions.
 */
#include "logic/AcceleratedMoverSettings.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

void AcceleratedMoverSettings::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(accel_abs).write_pod4(speed_max_abs).write_pod4(back_accel_abs);
}

void AcceleratedMoverSettings::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version).read_pod4(accel_abs).read_pod4(speed_max_abs).read_pod4(back_accel_abs);
}

AcceleratedMoverSettings read_accelerated_mover_settings(const lumora::XmlAttributesReader& attributes,
                                                         const std::string& prefix)
{
    AcceleratedMoverSettings settings;
    // The attribute path is joined as plain text, so a prefix of "/walk" looks up
    // "/walk/@accel_abs"; the prefix must not end in a slash.
    settings.accel_abs = attributes.get_float(prefix + "/@accel_abs", 0.0f);
    settings.speed_max_abs = attributes.get_float(prefix + "/@speed_max_abs", 0.0f);
    settings.back_accel_abs = attributes.get_float(prefix + "/@back_accel_abs", 0.0f);
    return settings;
}

} // namespace vantr::game::logic
