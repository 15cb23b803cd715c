#pragma once

#include "vantr/Object.h"
#include "vantr/Point2.h"

namespace vantr::game::logic {

// A flat layer of the level scene: objects on it are placed in its
// coordinates, and the plane's offset on the screen scrolls with the view.
class Plane : public io::Object
{
public:
    Plane() = default;
    Plane(const math::Point2<float>& position, const math::Vector2<float>& dimensions);

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    math::Point2<float> to_screen(const math::Point2<float>& point) const { return point + m_position; }
    math::Point2<float> from_screen(const math::Point2<float>& point) const { return point - m_position; }

    const math::Point2<float>& position() const { return m_position; }
    void set_position(const math::Point2<float>& position) { m_position = position; }
    const math::Vector2<float>& dimensions() const { return m_dimensions; }

private:
    math::Point2<float> m_position;
    math::Vector2<float> m_dimensions;
};

} // namespace vantr::game::logic
