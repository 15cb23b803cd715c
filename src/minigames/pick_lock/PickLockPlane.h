#pragma once

#include "framework/graphics/Color.h"
#include "vantr/Plane3.h"
#include "vantr/Point2.h"
#include "vantr/Segment.h"

#include <string>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::pick_lock {

// The lock's front as a plane through the keyhole, tilted against the
// screen (the plane z = 0, y growing downwards). The key's shadow falls on
// it along the light axis and is seen from an eye in front of the screen's
// centre. Nothing is cached: the developer panel may turn the normal
// between two drawings.
class PickLockPlane
{
public:
    // prefix + "/plane/@normal", "/light_source/@axis" ("x;y;z") and
    // "/eye/@dist_to_screen"; a missing key is logged. A zero normal or
    // light axis (missing, all zeros, or of a length no float can divide
    // by) is logged too and reads as the viewer's direction (0, 0, 1): a
    // plane needs a direction.
    void read(const lumora::XmlAttributesReader& document, const std::string& prefix);
    void set_origin(const math::Point2<float>& keyhole);

    math::Float3& normal() { return m_normal; }
    const math::Float3& normal() const { return m_normal; }
    const math::Float3& origin() const { return m_origin; }
    const math::Float3& light_axis() const { return m_light_axis; }
    float eye_dist() const { return m_eye_dist; }

    math::Plane3 plane() const;
    // The unit direction in the plane that is seen as screen-up, and the
    // one across it.
    math::Float3 up() const;
    math::Float3 side() const;
    // A point of plane coordinates (along side, along up) in space.
    math::Float3 to_3d(const math::Point2<float>& p) const;
    math::Float3 eye() const;
    // Where the line of sight to `p` crosses the screen.
    math::Point2<float> project(const math::Float3& p) const;
    // Where the screen point's shadow on the plane is seen on the screen.
    math::Point2<float> shadow_point(const math::Point2<float>& s) const;
    // A square of the plane, and its three axes in red, green and blue.
    void draw_debug(Vorn::Graphics& g) const;

    // For tests and the reader: the three values as given.
    void set(const math::Float3& normal, const math::Float3& light_axis, float eye_dist);

private:
    math::Float3 m_normal{0, 0, 1};
    math::Float3 m_origin;
    math::Float3 m_light_axis{0, 0, 1};
    float m_eye_dist = 0;
};

// The segment as a line in the current colour, its ends cut to whole pixels.
void draw_segment(Vorn::Graphics& g, const math::Segment& segment);
// A line from the segment's start to its end with a head of two strokes;
// nothing for a segment of length 1 or less.
void draw_arrow(Vorn::Graphics& g, const math::Segment& segment, const Vorn::Color& colour);

} // namespace vantr::pick_lock
