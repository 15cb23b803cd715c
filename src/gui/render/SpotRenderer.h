#pragma once

#include "gui/render/BasicRenderer.h"
#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// One star of a sparkle effect: an animated sprite that flies with constant
// acceleration for a fixed life time. Stars live in effect timelines, never
// in the desktop's list.
class SpotRenderer : public BasicRenderer
{
public:
    struct Motion
    {
        math::Point2<float> centre;
        float angle = 0;
        math::Vector2<float> velocity;
        math::Vector2<float> acceleration;
    };
    // `start` and `end` give the life (end - start); a looping star lives
    // until its effect drops it.
    SpotRenderer(std::shared_ptr<Vorn::MemoryImage> image, const Motion& motion, float start, float end,
                 float play_time, bool additive, int level, bool loop, bool drawn_in_software);

    bool finished() const override { return m_remaining <= 0; }
    // Only when the display is accelerated or the star is flagged for
    // software drawing.
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const { return false; }

    void set_scale(float scale) { m_spot.set_scale(scale); }
    // Moves the star without touching its velocity or life.
    void shift(const math::Vector2<float>& by);

    const math::Point2<float>& position() const { return m_position; }
    const math::Vector2<float>& velocity() const { return m_velocity; }
    float remaining() const { return m_remaining; }
    float scale() const { return m_spot.scale(); }

private:
    std::shared_ptr<Vorn::MemoryImage> m_image;
    math::Point2<float> m_position;
    math::Vector2<float> m_half_size;
    math::Vector2<float> m_velocity;
    math::Vector2<float> m_acceleration;
    float m_remaining;
    bool m_drawn_in_software;
    lumora::AnimationSpot m_spot;

    void place_spot();
};

} // namespace vantr::game::gui
