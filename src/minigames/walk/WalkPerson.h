#pragma once

#include "minigames/walk/WalkSettings.h"
#include "minigames/walk/WalkVision.h"

#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::walk {

class Walk;

// Someone on the walk game's ground: walks at a constant speed toward its
// destination (through the game's walls) and turns at its rotation speed
// toward its target angle, the shorter way round. Angles are radians in
// [0, 2π), growing clockwise on the screen.
class WalkPerson
{
public:
    using SpeedParams = WalkSettings::SpeedParams;

    WalkPerson();
    virtual ~WalkPerson();
    WalkPerson(const WalkPerson&) = delete;
    WalkPerson& operator=(const WalkPerson&) = delete;

    virtual void update(float seconds);
    // The picture unrotated, centred on the position.
    virtual void draw(Vorn::Graphics& graphics);
    virtual void on_select_press() {}
    virtual void on_select_release() {}
    virtual void on_context_press() {}
    virtual void on_context_release() {}
    virtual void reset() {}
    virtual std::shared_ptr<Vorn::MemoryImage> image() const = 0;

    // Attaches the person and resets it.
    void set_game(Walk& game);
    Walk* game() const;
    // Stands at the point facing the angle, going nowhere and not turning.
    void place(const math::Point2<float>& point, float angle);
    void set_position(const math::Point2<float>& point) { m_position = point; }
    void set_destination(const math::Point2<float>& point) { m_destination = point; }
    void set_angle(float angle);
    void turn_to(float angle, float speed);
    void set_speed(const SpeedParams& speed) { m_speed = speed; }

    const math::Point2<float>& position() const { return m_position; }
    const math::Point2<float>& destination() const { return m_destination; }
    float angle() const { return m_angle; }
    float target_angle() const { return m_target_angle; }
    float rotation_speed() const { return m_rotation_speed; }
    const SpeedParams& speed() const { return m_speed; }
    const WalkVision& vision() const { return m_vision; }
    WalkVision& vision() { return m_vision; }

private:
    Walk* m_game = nullptr;
    WalkVision m_vision;
    SpeedParams m_speed;
    math::Point2<float> m_position;
    math::Point2<float> m_destination;
    float m_angle = 0;
    float m_target_angle = 0;
    float m_rotation_speed = 0;
};

// Radians brought into [0, 2π).
float wrap_angle(float angle);
// The angle of a vector, in (−π, π].
float angle_of(const math::Vector2<float>& v);
// Whether turning from `from` to `to` the shorter way goes the positive way.
bool positive_turn(float from, float to);

} // namespace vantr::walk
