#pragma once

#include "minigames/gears/GearContact.h"

#include "vantr/Point2.h"

#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::gears {

class Gears;

// One gear of the gears game: dragged by the player, sliding onto an axis
// and off it again, turning its meshing neighbours with the gear ratio once
// their teeth have engaged, hit-tested by its picture's pixels.
class Gear
{
public:
    static constexpr int kFree = 0;
    static constexpr int kAttaching = 1;
    static constexpr int kAttached = 2;
    static constexpr int kDetaching = 3;

    // Fails when the type is not one of the settings' gear types.
    Gear(Gears& owner, int type);
    ~Gear();
    Gear(const Gear&) = delete;
    Gear& operator=(const Gear&) = delete;

    void catch_gear();
    void release();
    void start_attach(const math::Point2<float>& axis);
    void start_detach();
    // On the axis at once, as the start and finish gears are.
    void place_on_axis(const math::Point2<float>& axis);
    void set_position(const math::Point2<float>& position) { m_position = position; }
    void update(float dt);
    // Turns by the angle and passes the turn on to the engaged neighbours.
    void turn(float radians);
    // Follows the driver, whose angle was `driver_old_angle` before its
    // last change.
    void follow(Gear& driver, float driver_old_angle);
    bool contains(const math::Point2<float>& point) const;
    math::Point2<float> shadow_position() const;
    void draw_shadow(Vorn::Graphics& g);
    void draw_body(Vorn::Graphics& g);

    bool is_free() const { return m_state == kFree; }
    bool is_attached() const { return m_state == kAttached; }
    bool is_on_axis() const { return m_state == kAttaching || m_state == kAttached; }
    bool is_attaching() const { return m_state == kAttaching; }
    bool is_caught() const { return m_caught; }
    int state() const { return m_state; }
    int type() const { return m_type; }
    float angle() const { return m_angle; }
    void set_angle(float angle) { m_angle = angle; }
    const math::Point2<float>& position() const { return m_position; }
    float alpha() const { return m_alpha; }
    int teeth() const;
    // The contact record naming the other gear; null when there is none.
    const GearContact* contact(const Gear& other) const;

private:
    void propagate(float old_angle, const Gear* exclude);
    void move_on_axis(float dt);
    GearContact& contact_for(Gear& other);
    void update_alpha();
    void make_shadow();
    void make_outline();
    void draw_rotated(Vorn::Graphics& g, Vorn::MemoryImage& image, const math::Point2<float>& centre);

    Gears& m_owner;
    int m_type;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<Vorn::MemoryImage> m_shadow_image;
    std::shared_ptr<Vorn::MemoryImage> m_outline_image;
    math::Point2<float> m_position;
    float m_angle = 0;
    bool m_caught = false;
    math::Point2<float> m_drag_offset;
    int m_state = kFree;
    float m_progress = 0;
    float m_speed = 0;
    math::Point2<float> m_from;
    math::Point2<float> m_to;
    std::vector<GearContact> m_contacts;
    float m_alpha = 255;
};

} // namespace vantr::gears
