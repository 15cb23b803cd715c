/*
 * Turns the cursor's movement into the angle and depth of a key and checks them against a list of
 * pairs, a turn to an angle followed by a push of a given depth. press() makes the key held,
 * update() then follows the cursor and judges the result, and release() makes it idle. A foul puts
 * it into the returning state, in which movers bring it back to the start; once they and the door
 * handle have finished, reset() begins again from the first pair. Drawing reads the same angle and
 * depth, and also lets go of the key during a pause.
 */
#include "minigames/pick_lock/PickLockKey.h"

#include "minigames/pick_lock/PickLock.h"
#include "minigames/pick_lock/PickLockAngles.h"
#include "minigames/pick_lock/PickLockDoorHandle.h"
#include "minigames/pick_lock/PickLockSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TexturedTriangle.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <cmath>
#include <cstdint>

namespace vantr::pick_lock {

namespace {

const lumora::ConfigValueReadOnly<bool> g_disable_iterations("debug/@pick_lock_disable_iterations", false);
const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

constexpr float kPi = 3.1415927f;

using math::Point2;

// Black with the key's alpha, for the shadow laid on the lock.
std::shared_ptr<Vorn::MemoryImage> make_shadow_image(Vorn::MemoryImage& source)
{
    auto shadow = std::make_shared<Vorn::MemoryImage>();
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    shadow->Create(w, h);
    const std::uint32_t* from = source.GetBits();
    std::uint32_t* to = shadow->GetBits();
    for (int i = 0; i < w * h; ++i)
        to[i] = from[i] & 0xFF000000u;
    shadow->BitsChanged();
    return shadow;
}

Point2<float> to_float(const Point2<int>& p)
{
    return {float(p.x), float(p.y)};
}

Point2<float> along(double angle)
{
    return {float(std::cos(angle)), float(std::sin(angle))};
}

Point2<float> closest_point_on_segment(const Point2<float>& p, const math::Segment& s)
{
    const math::Vector2<float> v = s.end - s.start;
    // This is the projection not yet divided by the squared length; a segment of no length gives 0
    // and returns before the division. For a segment from (0, 0) to (10, 0) and the point (4, 3)
    // it is 40 of 100, giving (4, 0).
    const float t = math::dot(p - s.start, v);
    if (t <= 0)
        return s.start;
    const float length_sq = math::length_sq(v);
    if (t >= length_sq)
        return s.end;
    return s.start + v * (t / length_sq);
}

// Arrows both ways between the distances r0 and r1 from `from` along `d`.
void double_arrow(Vorn::Graphics& g, const Point2<float>& from, const Point2<float>& d, float r0, float r1,
                  const Vorn::Color& colour)
{
    draw_arrow(g, {from + d * r0, from + d * r1}, colour);
    draw_arrow(g, {from + d * r1, from + d * r0}, colour);
}

} // namespace

PickLockKey::PickLockKey(PickLock& owner) : m_owner(owner)
{
    const PickLockSettings& s = owner.settings();
    // Loaded first: a game without its key fails before it tells the host anything.
    m_image = owner.image(s.key_path());
    if (!m_image)
        VANTR_THROW_RUNTIME_ERROR("Could not load: " + s.key_path());
    m_shadow_image = make_shadow_image(*m_image);
    // This already calls the host's on_action_changed, before the owner has stored this key.
    reset();
    s.action_hint_text.apply(m_hint_text);
    m_hint_text.update_layout();
}

void PickLockKey::reset()
{
    const PickLockSettings& s = m_owner.settings();
    m_angle = s.key_angle_initial;
    m_depth = s.key_depth_initial;
    m_state = idle;
    m_iteration = 0;
    m_action = action_rotation;
    notify_action();
    update_action_hint();
}

void PickLockKey::notify_action() const
{
    const PickLockSettings& s = m_owner.settings();
    if (s.on_action_changed)
        s.on_action_changed(m_action);
}

float PickLockKey::key_length() const
{
    return float(m_image->GetHeight());
}

math::Segment PickLockKey::segment() const
{
    const Point2<float> p0 = m_owner.settings().keyhole_pos;
    // The part outside the lock, from the keyhole to the grip: a picture 200 high at depth 50
    // gives a length of 150.
    return {p0, p0 + along(m_angle) * (key_length() - m_depth)};
}

float PickLockKey::target_angle() const
{
    const auto& iterations = m_owner.settings().pick_iterations;
    return m_iteration < iterations.size() ? iterations[m_iteration].first : 0.0f;
}

float PickLockKey::target_depth() const
{
    const PickLockSettings& s = m_owner.settings();
    if (m_iteration >= s.pick_iterations.size())
        return 0;
    // Pushes add up from the initial depth. With 10 at the start and pushes of 20 and 15, the
    // second iteration holds 30 while turning and aims at 45 while pushing.
    const unsigned int passed = m_action == action_pushing ? m_iteration + 1 : m_iteration;
    float depth = s.key_depth_initial;
    for (unsigned int i = 0; i < passed; ++i)
        depth += s.pick_iterations[i].second;
    return depth;
}

bool PickLockKey::can_catch() const
{
    const Point2<float> cursor = to_float(m_owner.cursor_position());
    const Point2<float> q = closest_point_on_segment(cursor, segment());
    return math::length_sq(cursor - q) < math::sqr(m_owner.settings().key_catch_dist);
}

void PickLockKey::press()
{
    if (m_state != idle || !can_catch())
        return;
    m_state = held;
    const PickLockSettings& s = m_owner.settings();
    const Point2<float> v = to_float(m_owner.cursor_position()) - s.keyhole_pos;
    // Along the key from the keyhole to its tip, also when the tip is on the keyhole.
    const Point2<float> d = along(m_angle) * (key_length() - m_depth < 0 ? -1.0f : 1.0f);
    // Only the offset across the key is kept, so the key does not jump.
    m_grab_offset = v - d * math::dot(v, d);
    // The sum of cursor distance and depth is held constant during the drag: caught 120 from the
    // keyhole at depth 30 it is 150, so moving in to 100 gives depth 50.
    m_depth_reference = math::length(v) + m_depth;
}

void PickLockKey::release()
{
    // A key on its way back after a foul is not stopped by letting go of the button.
    if (m_state == held)
        m_state = idle;
}

void PickLockKey::update(float seconds)
{
    const PickLockSettings& s = m_owner.settings();
    // After the last push the key no longer moves, as this returns before the cursor is followed.
    if (m_iteration >= s.pick_iterations.size()) {
        m_hint_text.hide();
        m_action_hint_image.reset();
        return;
    }
    if (m_state == held) {
        follow_cursor();
        if (!g_disable_iterations.value())
            apply_iteration_rules();
    } else if (m_state == returning) {
        m_angle_mover.update(seconds);
        m_depth_mover.update(seconds);
        m_angle = m_angle_mover.value();
        m_depth = m_depth_mover.value();
        // The handle must be at rest too, or the next attempt would start while it is still
        // running back.
        if (m_angle_mover.done() && m_depth_mover.done() && !m_owner.door_handle()->is_busy()) {
            reset();
            if (s.on_foul_finished)
                s.on_foul_finished();
        }
    }
    if (m_state == idle && can_catch())
        m_owner.set_cursor(1);
    else if (m_state == held)
        m_owner.set_cursor(2);
}

void PickLockKey::follow_cursor()
{
    const PickLockSettings& s = m_owner.settings();
    const Point2<float> c = to_float(m_owner.cursor_position());
    // Taking off the sideways grab offset keeps the key from turning when it is caught beside its
    // axis.
    const float angle = math::wrap_to_range(math::angle(c - m_grab_offset - s.keyhole_pos), 0.0f, kTwoPi);
    m_angle = clamp_to_interval(s.key_angle_interval, angle);
    // Moving the cursor further out than the reference would make the depth negative; the key
    // stops at 0, fully drawn out.
    m_depth = std::max(0.0f, m_depth_reference - math::length(c - s.keyhole_pos));
}

// A foul is judged before the success of the same action.
void PickLockKey::apply_iteration_rules()
{
    const PickLockSettings& s = m_owner.settings();
    const double angle_off = std::fabs(m_angle - double(target_angle()));
    const double depth_off = std::fabs(double(m_depth) - double(target_depth()));
    // While turning, the angle is the goal and the depth must stay near what was reached; while
    // pushing, the two change places.
    if (m_action == action_rotation) {
        if (depth_off > s.depth_foul_threshold)
            start_foul();
        else if (angle_off <= s.angle_valid_threshold)
            succeed(action_pushing);
        return;
    }
    if (angle_off > s.angle_foul_threshold) {
        start_foul();
    } else if (depth_off <= s.depth_valid_threshold) {
        // Counted before succeed(), whose check for a further iteration relies on the new number.
        // The target depth does not change here: the push just done is included both before and
        // after.
        ++m_iteration;
        succeed(action_rotation);
    }
}

void PickLockKey::succeed(Action next)
{
    m_action = next;
    m_owner.on_success_click();
    notify_action();
    // After the last iteration no hint is loaded; the next update() hides the old one.
    if (m_iteration < m_owner.settings().pick_iterations.size())
        update_action_hint();
}

void PickLockKey::start_foul()
{
    const PickLockSettings& s = m_owner.settings();
    m_state = returning;
    const float from = float(m_angle);
    // The target is given relative to the start so that the key goes the short way round: from 6.2
    // to 0.1 it moves to about 6.38, and reset() then restores the plain initial angle.
    m_angle_mover.start(from, from + angle_delta(from, s.key_angle_initial), s.foul_angle_return_params);
    m_depth_mover.start(m_depth, s.key_depth_initial, s.foul_depth_return_params);
    m_owner.on_foul();
}

PickLockKey::Watched PickLockKey::watched() const
{
    const PickLockSettings& s = m_owner.settings();
    if (m_action == action_rotation)
        return {std::fabs(double(m_depth) - double(target_depth())), s.depth_warning_threshold,
                s.depth_foul_threshold};
    return {std::fabs(m_angle - double(target_angle())), s.angle_warning_threshold, s.angle_foul_threshold};
}

bool PickLockKey::in_warning_zone() const
{
    if (m_state != held)
        return false;
    const Watched w = watched();
    return w.warning < w.deviation && w.deviation < w.foul;
}

float PickLockKey::warning_ratio() const
{
    if (!in_warning_zone())
        return 0;
    const Watched w = watched();
    // in_warning_zone() has proved foul greater than warning, so the divisor is positive. The
    // result is not limited to 1: with warning 2 and foul 6, a deviation of 5 gives 1.25.
    return float(w.deviation / double(w.foul - w.warning));
}

void PickLockKey::update_action_hint()
{
    const PickLockSettings& s = m_owner.settings();
    m_action_hint_image = m_owner.image(s.hint_image_path(m_action));
    VANTR_EXPECT(m_action_hint_image);
    if (lumora::skin())
        m_hint_text.set_text(lumora::skin()->text(s.hint_text_key(m_action)));
    m_hint_text.set_dimensions(s.action_hint_text.dimensions);
    m_hint_text.update_layout();
}

void PickLockKey::draw(Vorn::Graphics& g)
{
    // A pause lets go of the key, which then has to be caught again.
    if (m_owner.is_paused() && m_state == held)
        m_state = idle;
    const PickLockSettings& s = m_owner.settings();
    const float w = float(m_image->GetWidth());
    const float h = key_length();
    draw_shadow(g);
    // The image point c lies on the keyhole; what lies below it is inside the lock.
    const Point2<float> c{w * 0.5f, h - m_depth};
    const Point2<float> top_left = s.keyhole_pos - c;
    // The grip is at the picture's top, so the picture stands upright when m_angle is 3π/2, where
    // this comes to a whole turn.
    g.DrawImageRotatedF(*m_image, top_left.x, top_left.y, -double(kPi) * 0.5 - m_angle, c.x, c.y);
    if (g_cheating.value())
        draw_overlay(g);
    if (m_action_hint_image)
        g.DrawImage(*m_action_hint_image, s.action_hint_image_pos.x, s.action_hint_image_pos.y);
    m_hint_text.draw(&g);
}

void PickLockKey::draw_shadow(Vorn::Graphics& g) const
{
    const PickLockPlane& plane = m_owner.settings().pick_lock_plane;
    const float w = float(m_image->GetWidth());
    const float h = key_length();
    const math::Segment s = segment();
    const float length = math::length(s.end - s.start);
    if (!(length <= h))
        expect_failed("s.length() <= image_length");
    const Point2<float> d = along(m_angle) * (h - m_depth < 0 ? -1.0f : 1.0f);
    const Point2<float> n{d.y, -d.x};
    const Point2<float> half = n * (w * 0.5f);
    // Texture row at the keyhole; the rows below it are inside the lock and cast no shadow. Depth
    // 50 of 200 gives 0.75.
    const float t = 1.0f - m_depth / h;
    using Vertex = Vorn::TexturedTriangle::Vertex;
    constexpr std::uint32_t kNear = 0xFF000000u;
    constexpr std::uint32_t kFar = 0x64000000u; // fading towards the grip
    auto corner = [&plane](const Point2<float>& p, float u, float v, std::uint32_t colour) {
        const Point2<float> q = plane.shadow_point(p);
        return Vertex{q.x, q.y, u, v, colour};
    };
    const Vertex q1 = corner(s.start - half, 1, t, kNear);
    const Vertex q2 = corner(s.end - half, 1, 0, kFar);
    const Vertex q3 = corner(s.end + half, 0, 0, kFar);
    const Vertex q4 = corner(s.start + half, 0, t, kNear);
    const Vorn::TexturedTriangle triangles[2] = {{{q1, q2, q4}}, {{q2, q3, q4}}};
    g.DrawTrianglesTex(*m_shadow_image, triangles, 2);
}

void PickLockKey::draw_overlay(Vorn::Graphics& g) const
{
    const PickLockSettings& s = m_owner.settings();
    g.SetColor(Vorn::Color(255, 255, 255));
    draw_segment(g, segment());
    if (m_iteration >= s.pick_iterations.size())
        return;
    const Vorn::Color red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    const Point2<float> o = s.keyhole_pos;
    const float h = key_length();
    const float r = h - m_depth;
    const float a = target_angle();
    // Distance of the grip end from the keyhole at the target depth, so the arrows mark how far
    // that end may stray.
    const float reach = h - target_depth();
    const Point2<float> e = along(m_angle);
    auto ray = [&](float angle, const Vorn::Color& colour) { draw_arrow(g, {o, o + along(angle) * r}, colour); };
    // Green marks success, blue the start of the warning, red the foul.
    if (m_action == action_rotation) {
        ray(a - s.angle_valid_threshold, green);
        ray(a + s.angle_valid_threshold, green);
        double_arrow(g, o, e, reach - s.depth_warning_threshold, reach + s.depth_warning_threshold, blue);
        double_arrow(g, o, e, reach - s.depth_foul_threshold, reach + s.depth_foul_threshold, red);
        return;
    }
    ray(a - s.angle_warning_threshold, blue);
    ray(a + s.angle_warning_threshold, blue);
    ray(a - s.angle_foul_threshold, red);
    ray(a + s.angle_foul_threshold, red);
    double_arrow(g, o, e, reach - s.depth_valid_threshold, reach + s.depth_valid_threshold, green);
}

} // namespace vantr::pick_lock
