/*
 * Steers the player's person from the mouse and, with the cheating switch, from the arrow keys.
 * The press and release handlers only keep a flag and stop the hero; update reads the cursor while
 * the flag is set. The base class moves the hero first, so a destination chosen here takes effect
 * in the next update. Outside play mode each update puts the hero back at its start.
 */
#include "minigames/walk/WalkHero.h"

#include "minigames/walk/Walk.h"

#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"

#include <cmath>

namespace vantr::walk {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const lumora::ConfigValueReadOnly<bool> g_disable_moving_by_mouse("debug/@walk_hero_disable_moving_by_mouse", false);

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
// The arrow keys turn the hero by 0.66 π radians a second.
constexpr float kKeyTurnSpeed = 2.0734513f;

math::Point2<float> to_float(const math::Point2<int>& p)
{
    return {float(p.x), float(p.y)};
}

} // namespace

void WalkHero::update(float seconds)
{
    ProfileScope scope("WalkHero::update()");
    WalkPerson::update(seconds);
    Walk* walk = game();
    if (!walk)
        return;
    if (walk->mode() == Walk::play) {
        if (!g_disable_moving_by_mouse.value() && m_select_pressed) {
            set_destination(to_float(walk->cursor_position()));
            // With the cursor exactly on the hero there is no direction: the zero vector's angle
            // is 0, and the hero would turn to it.
            if (destination() != position())
                turn_to(angle_of(destination() - position()), speed().rotation_speed_abs);
        }
    } else {
        if (game()->mode() != Walk::edit)
            expect_failed("game().mode() == Walk::edit");
        place(walk->settings().hero_start_position, walk->settings().hero_start_angle);
    }
    if (g_cheating.value())
        developer_keys(seconds);
}

void WalkHero::developer_keys(float seconds)
{
    // update has already returned when there is no game, so the pointer can be used here.
    const Walk& walk = *game();
    const auto facing = [this] { return math::Vector2<float>{std::cos(angle()), std::sin(angle())}; };
    const float step = speed().speed_max_abs * seconds;
    if (walk.key_down(kKeyUp))
        set_destination(position() + facing() * step);
    // Tested after Up, so with both keys held the later destination wins and the hero steps back.
    if (walk.key_down(kKeyDown))
        set_destination(position() - facing() * step);
    // Changes only the angle, not the target angle. After place or a release the rotation speed is
    // 0, so the base update does not turn the hero back.
    if (walk.key_down(kKeyLeft))
        set_angle(angle() - kKeyTurnSpeed * seconds);
    if (walk.key_down(kKeyRight))
        set_angle(angle() + kKeyTurnSpeed * seconds);
}

void WalkHero::on_select_press()
{
    m_select_pressed = true;
}

void WalkHero::on_select_release()
{
    m_select_pressed = false;
    // Making the current position and angle the targets ends both the walk and the turn.
    set_destination(position());
    turn_to(angle(), 0);
}

void WalkHero::on_context_press()
{
    Walk* walk = game();
    // place sets the position directly, so the jump does not pass through the wall collisions that
    // a walk does.
    if (g_cheating.value() && walk && walk->mode() == Walk::play)
        place(to_float(walk->cursor_position()), angle());
}

void WalkHero::reset()
{
    if (const Walk* walk = game()) {
        place(walk->settings().hero_start_position, walk->settings().hero_start_angle);
        set_speed(walk->settings().hero_speed);
    }
}

std::shared_ptr<Vorn::MemoryImage> WalkHero::image() const
{
    const Walk* walk = game();
    return walk ? walk->image(walk->settings().graphics_dir + "/hero") : nullptr;
}

} // namespace vantr::walk
