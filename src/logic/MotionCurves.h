#pragma once

#include "vantr/Point2.h"

#include <string>
#include <utility>
#include <vector>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

// The designed movement of one dynamic-object state: key-framed positions
// (in plane coordinates), rotation angles (radians) and alpha values.
class MotionCurves
{
public:
    using PositionKey = std::pair<float, math::Point2<float>>;  // time, point
    using ValueKey = std::pair<float, float>;                   // time, value

    std::vector<PositionKey> positions;
    std::vector<ValueKey> angles;
    std::vector<ValueKey> alphas;

    // Reads the three lists under `prefix` + "/positions", "/angles" and
    // "/alphas": "/point" + i + "/@time" and "/@value" while both exist.
    void read_xml(const lumora::XmlAttributesReader& attributes, const std::string& prefix);

    // The range of the listed times (first and last element of each list);
    // (1, -1) when every list is empty.
    std::pair<float, float> time_range() const;
    bool is_empty() const;

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const MotionCurves& a, const MotionCurves& b) = default;
};

} // namespace vantr::game::logic
