#pragma once

#include "gui/level/WanderArea.h"
#include "gui/level/WanderPath.h"

#include "vantr/Box2.h"
#include "lumora/gui/AnimationSpot.h"

#include <limits>
#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

class FoulDesktop;

// The animated ghost of the ghost foul: it wanders along smooth random
// paths through its area, pausing between them, grows from the size of its
// previous image to full size, waves and fades away. Its owners (the
// fouls panel, then the scene's ghost renderer) share it; the renderer
// decides hits and life.
class Ghost
{
public:
    using Image = std::shared_ptr<Vorn::MemoryImage>;
    using Vector = math::Vector2<float>;

    // `grow_time`: seconds from a new image's first size to full size.
    Ghost(FoulDesktop* desktop, float grow_time);

    // A new area and image; the ghost keeps its place (a first area puts it
    // somewhere inside) and sets off on a new path from there.
    void set_area(const Image& image, float animation_time, const Vector& corner0, const Vector& corner1,
                  const Vector& corner2);
    // The image shrunk to at most half the box when it does not fit in it.
    void set_area_in_box(const Image& image, float animation_time, const math::Box2<float>& box);
    // On reads the skin's "menu/game/interface/fouls/ghost_big/wave".
    void set_wave(bool on);
    void set_motion(float speed, float wait_min, float wait_max, int points);
    void set_speed(float speed);
    // Above 0 the ghost hurries, (e + 1) times its speed, without pauses;
    // 0 brings back its own speed and pauses.
    void set_error_level(float error);
    float error_level() const { return m_error_level; }
    void disappear() { m_disappearing = true; }
    bool is_gone() const { return !m_image || m_alpha <= 0.0f; }

    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    float scale() const { return m_scale; }
    const Vector& position() const { return m_position; }
    const Image& image() const { return m_image; }
    float alpha() const { return m_alpha; }
    // The frame shown, at the ghost's scale: the image itself at full size
    // when it has one frame, else a new picture.
    Image current_frame_image() const;

private:
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    void build_path();
    void end_pause() { m_wait_start = kNever; }
    void take_image(const Image& image, float animation_time);

    FoulDesktop* m_desktop;
    WanderArea m_area;
    Image m_image;
    lumora::AnimationSpot m_spot;
    float m_scale = 1.0f;
    Vector m_position;
    float m_speed = 0.0f;
    float m_scale_rate = 0.0f;
    float m_grow_time;
    bool m_grow_at_once = false;
    float m_wait_min = 0.0f;
    float m_wait_max = 0.0f;
    float m_wait_start = kNever;
    float m_wait_end = 0.0f;
    WanderCurve m_path;
    float m_travelled = 0.0f;
    int m_points = 2;
    float m_base_speed = 0.0f;
    float m_base_wait_min = 0.0f;
    float m_base_wait_max = 0.0f;
    float m_error_level = 0.0f;
    bool m_wave = false;
    int m_segment_height = 1;
    float m_wave_speed = 0.0f;
    float m_wave_amplitude_max = 0.0f;
    float m_wave_stretching = 0.0f;
    float m_wave_phase = 0.0f;
    bool m_disappearing = false;
    float m_alpha = 255.0f;
};

} // namespace vantr::game::gui
