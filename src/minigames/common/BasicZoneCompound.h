#pragma once

#include "minigames/common/BasicZone.h"

#include <memory>
#include <vector>

namespace vantr::minigames {

// Several zones as one: a random point falls on every unit of the members'
// area with the same chance (overlaps count twice). The summaries are made
// when a member is added; members must not change afterwards.
template <class Tag>
class BasicZoneCompound : public BasicZone<Tag>
{
public:
    using Member = std::shared_ptr<BasicZone<Tag>>;

    BasicZoneCompound();
    ~BasicZoneCompound() override;

    void add(Member zone);
    const std::vector<Member>& zones() const { return m_zones; }

    bool contains(float x, float y) const override;
    float radius() const override { return m_radius; }
    float area() const override { return m_area; }
    math::Point2<float> center() const override { return m_center; }
    // A member chosen in proportion to its area; empty when the draw
    // reaches none (no members, or negative areas).
    Member random_zone() const;
    // The chosen member's random point; the centre when none is chosen.
    math::Point2<float> random_point() const override;

    // Members travel as stream objects, each through its own write.
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

private:
    std::vector<Member> m_zones;
    float m_area = 0;
    math::Point2<float> m_center;
    float m_radius = 0;
};

} // namespace vantr::minigames
