#pragma once

#include "minigames/common/BasicZone.h"

#include "vantr/Box2.h"

namespace vantr::minigames {

// A rectangle: left and top edges inside, right and bottom outside. A box
// with a reversed side has a negative area.
template <class Tag>
class BasicZoneBox : public BasicZone<Tag>
{
public:
    BasicZoneBox();
    ~BasicZoneBox() override;

    bool contains(float x, float y) const override;
    // From the centre to the left-top corner.
    float radius() const override;
    float area() const override;
    // The first random number drawn sets y, the second x; both ends are
    // reachable, so the point may lie on the right or bottom edge.
    math::Point2<float> random_point() const override;
    math::Point2<float> center() const override;

    void set_box(const math::Box2<float>& box);
    math::Box2<float>& box() { return m_box; }
    const math::Box2<float>& box() const { return m_box; }

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

private:
    math::Box2<float> m_box;
};

} // namespace vantr::minigames
