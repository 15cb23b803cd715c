#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::pipe_move {

// An animation flying on its own: centred on a position that moves with a
// velocity and an acceleration, for a lifetime (endless when looped).
class SpotRenderer
{
public:
    struct Motion
    {
        math::Point2<float> position;
        float angle = 0;  // radians
        math::Point2<float> velocity;
        math::Point2<float> acceleration;
    };
    struct Timing
    {
        float start_time = 0;
        float end_time = 0;
        float play_time = 0;
    };

    // `draw_always`: drawn also without 3D acceleration.
    SpotRenderer(std::shared_ptr<Vorn::MemoryImage> image, const Motion& motion, const Timing& timing, bool additive,
                 bool loop, bool draw_always);
    ~SpotRenderer();

    void update(float seconds);
    void draw(Vorn::Graphics& graphics);
    bool finished() const { return m_life <= 0; }

    math::Point2<float> position() const { return m_position; }
    float life() const { return m_life; }

private:
    void place();

    std::shared_ptr<Vorn::MemoryImage> m_image;
    lumora::AnimationSpot m_spot;
    math::Point2<float> m_position;
    math::Point2<float> m_half_size;
    math::Point2<float> m_velocity;
    math::Point2<float> m_acceleration;
    float m_life = 0;
    bool m_draw_always = false;
};

} // namespace vantr::pipe_move
