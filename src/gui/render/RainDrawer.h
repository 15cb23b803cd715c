#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <list>
#include <map>
#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::logic {
struct PresentationData;
}

namespace vantr::game::gui {

class DrawerSource;

// Rain over a scene: drops fall on a slanted line from above the scene's
// top to points of a landing mask, picked with probability in proportion to
// the mask's alpha, and splash where they land.
class RainDrawer
{
public:
    struct Drop
    {
        int state = 0;  // 0 falling, 1 landed
        math::Point2<float> start;
        math::Point2<float> direction;
        float travelled = 0;
        float fall_distance = 0;
        float speed = 0;
        float angle = 0;
        lumora::AnimationSpot splash;
    };
    using Drops = std::list<std::shared_ptr<Drop>>;

    // `position` is the mask's top-left corner in level coordinates.
    RainDrawer(DrawerSource& source, std::shared_ptr<Vorn::MemoryImage> landing_mask,
               const math::Point2<float>& position, std::shared_ptr<logic::PresentationData> presentation_data);

    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    const Drops& drops() const { return m_drops; }
    // Cumulative alpha weight -> landing point.
    const std::map<std::uint64_t, math::Point2<int>>& landing_points() const { return m_landing_points; }

private:
    void start_drop();
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& path) const;

    DrawerSource& m_source;
    std::shared_ptr<Vorn::MemoryImage> m_landing_mask;
    math::Point2<float> m_position;
    std::shared_ptr<logic::PresentationData> m_presentation_data;
    Drops m_drops;
    float m_spawn_credit = 0;
    std::map<std::uint64_t, math::Point2<int>> m_landing_points;
};

} // namespace vantr::game::gui
