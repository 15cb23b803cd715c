#pragma once

#include <string>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

// How an accelerated mover moves: its acceleration, top speed and braking.
struct AcceleratedMoverSettings
{
    float accel_abs = 0.0f;
    float speed_max_abs = 0.0f;
    float back_accel_abs = 0.0f;

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);
};

// The settings under `prefix` ("/@accel_abs", "/@speed_max_abs",
// "/@back_accel_abs"; 0 for a missing one).
AcceleratedMoverSettings read_accelerated_mover_settings(const lumora::XmlAttributesReader& attributes,
                                                         const std::string& prefix);

} // namespace vantr::game::logic
