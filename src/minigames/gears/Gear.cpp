/*
 * Moves, meshes and draws one gear of the board. A gear goes from free through attaching to
 * attached, and back through detaching; update follows the cursor while the gear is held, advances
 * the move between those states, drops stale contacts and then sets the opacity. Rotation spreads
 * separately: turn changes the angle, propagate offers the change to neighbours, and follow
 * applies it to each and passes it on. The contact records remember which neighbours have meshed,
 * so a gear stays still until the driver's tooth reaches its gap.
 */
#include "minigames/gears/Gear.h"

#include "minigames/gears/Gears.h"
#include "minigames/gears/GearsSettings.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/CodePage.h"
#include "vantr/MathHelpers.h"
#include "vantr/Throw.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <cmath>

namespace vantr::gears {

namespace {

using PointF = math::Point2<float>;

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Into [-pi, pi).
float wrap(float v)
{
    while (v < -kPi)
        v += kTwoPi;
    while (v >= kPi)
        v -= kTwoPi;
    return v;
}

float nearest(float k)
{
    // Rounds halves away from zero: the half is added with the sign of k before the cut, so 2.5
    // gives 3 and -2.5 gives -3.
    return std::trunc(k + 0.5f * static_cast<float>(math::sign(k)));
}

float direction(const PointF& v)
{
    return std::atan2(v.y, v.x);
}

// A gear type's tooth and gap as angles.
struct Teeth
{
    float tooth;
    float gap;
    float count;
};

Teeth teeth_of(const GearsSettings& s, int type)
{
    const float r = s.root_radius(type);
    // Tooth and gap are lengths along the root circle, so dividing by its radius gives radians: a
    // tooth of 10 on a radius of 50 spans 0.2. The type is not checked here; the Gear constructor
    // has done that for existing gears.
    return {s.tooth_l0 / r, s.tooth_d / r, static_cast<float>(s.gear_types[static_cast<std::size_t>(type)].teeth)};
}

// How far the driven gear would have to turn for its gap to face the
// driver's tooth nearest to their line of centres, with the driver at `at`
// turned to `angle`.
float driver_offset(const GearsSettings& s, const Gear& driver, const Gear& driven, const PointF& at, float angle)
{
    const Teeth t = teeth_of(s, driver.type());
    const float pitch = t.tooth + t.gap;
    const float theta = direction(driven.position() - at);
    // A tooth begins at the gear's angle, so its centre lies half a tooth further on.
    const float base = angle + t.tooth / 2;
    const float k = nearest((theta - base) / pitch);
    const float phi = wrap(k * pitch + base - theta);
    // phi is how far the chosen tooth stands from the line of centres. Meshed gears turn in
    // opposite directions and in inverse ratio to their teeth, so a driver with 20 teeth and phi
    // 0.1 asks a 10-tooth gear for -0.2.
    return wrap(-phi * t.count / teeth_of(s, driven.type()).count);
}

// The offset of the driven gear's gap nearest to the line of centres.
float driven_offset(const GearsSettings& s, const Gear& driven, const PointF& at)
{
    const Teeth t = teeth_of(s, driven.type());
    const float pitch = t.tooth + t.gap;
    const float theta = direction(at - driven.position());
    // The first gap follows the first tooth, so its centre lies a whole tooth and half a gap past
    // the gear's angle.
    const float base = driven.angle() + t.tooth + t.gap / 2;
    const float k = nearest((theta - base) / pitch);
    return wrap(k * pitch + base - theta);
}

// Whether the driver's tooth has reached the gap it was heading for.
void engage(GearContact& r, float k, float j_old, float j_new)
{
    const bool previous = r.toward;
    // k is the offset of the driven gear's gap; j_old and j_new are the driver's offsets before
    // and after its step. The driver heads for the gap when its step has the same sign as the
    // distance from j_old to k.
    r.toward = math::sign(k - j_old) == math::sign(j_new - j_old);
    if (r.last_from != GearContact::kNever && math::sign(j_old - r.last_to) != math::sign(r.last_to - r.last_from))
    {
        if (previous)
            r.engaged = true;
        else
            r.toward = true;
    }
    r.last_from = j_old;
    r.last_to = j_new;
    // Meshing happens when the driver was heading for the gap and now moves away from it, or when
    // this step is long enough to reach it: with k 0.3, j_old 0.1 and j_new 0.35, the step of 0.25
    // covers the 0.2 that was left.
    if (previous && !r.toward)
        r.engaged = true;
    else if (math::sign(k - j_old) == math::sign(j_new - j_old) && std::fabs(j_new - j_old) >= std::fabs(k - j_old))
        r.engaged = true;
}

std::shared_ptr<Vorn::MemoryImage> square_image(float outer_radius)
{
    // The radius is cut to a whole number before doubling, and the 2 added makes up for that: a
    // radius of 30.7 gives a side of 62, still wider than the 61.4 of the full circle.
    const int side = 2 * static_cast<int>(outer_radius) + 2;
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(side, side);
    image->Clear();
    return image;
}

PointF cursor_of(const Gears& owner)
{
    const math::Point2<int> c = owner.cursor();
    return {static_cast<float>(c.x), static_cast<float>(c.y)};
}

} // namespace

Gear::Gear(Gears& owner, int type) : m_owner(owner), m_type(type)
{
    const GearsSettings& s = owner.settings();
    // Later code indexes gear_types with this type unchecked, so a bad one has to be stopped here.
    if (type < 0 || type >= static_cast<int>(s.gear_types.size()))
        VANTR_THROW_RUNTIME_ERROR(platform::utf8_to_ansi("Неверный тип шестеренки: ") + std::to_string(type));
    if (lumora::Skin* skin = lumora::skin())
    {
        const std::string name = s.gears_images_dir + "/" + s.gear_types[static_cast<std::size_t>(type)].image;
        m_image = skin->image_by_path(name, true);
        m_shadow_image = skin->image_by_path(name + "_shadow", true);
    }
    // Covers both a missing skin and a picture that has no shadow of its own.
    if (!m_shadow_image)
        make_shadow();
}

Gear::~Gear() = default;

int Gear::teeth() const
{
    return m_owner.settings().gear_types[static_cast<std::size_t>(m_type)].teeth;
}

// Builds a plain disc of the outer radius, black at alpha 150, without teeth. Pixels outside the
// circle stay as square_image cleared them.
void Gear::make_shadow()
{
    const float outer = m_owner.settings().outer_radius(m_type);
    m_shadow_image = square_image(outer);
    const int side = m_shadow_image->GetWidth();
    const PointF c{static_cast<float>(side) * 0.5f, static_cast<float>(side) * 0.5f};
    uint32_t* bits = m_shadow_image->GetBits();
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            if (math::length_sq(c - PointF{static_cast<float>(i), static_cast<float>(j)}) <= math::sqr(outer))
                bits[j * side + i] = 150u << 24;
    m_shadow_image->BitsChanged();
}

void Gear::make_outline()
{
    const GearsSettings& s = m_owner.settings();
    const float r = s.root_radius(m_type);
    m_outline_image = square_image(s.outer_radius(m_type));
    const float half = static_cast<float>(m_outline_image->GetWidth()) * 0.5f;
    const PointF c{half, half};
    Vorn::Graphics g(m_outline_image.get());
    g.SetColor(Vorn::Color::White);
    g.FillRect(static_cast<int>(c.x - 1), static_cast<int>(c.y - 1), 3, 3);
    const Teeth t = teeth_of(s, m_type);
    const auto on_circle = [&](float a) { return c + PointF{std::cos(a), std::sin(a)} * r; };
    const auto line = [&](const PointF& a, const PointF& b) {
        g.DrawLine(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
    };
    for (int i = 0; i < teeth(); ++i)
    {
        const float a = static_cast<float>(i) * (t.tooth + t.gap);
        const PointF start = on_circle(a);
        const PointF end = on_circle(a + t.tooth);
        const PointF next = on_circle(a + t.tooth + t.gap);
        const PointF middle = (start + end) * 0.5f;
        const PointF out = math::normalized(middle - c);
        const PointF side = math::normalized(end - start);
        // The tip is tooth_l1 wide and centred over the middle of the tooth's base. Its height is
        // measured from the straight chord between start and end, not from the root circle.
        // Everything is drawn for angle 0, as draw_rotated adds the gear's own angle.
        const PointF w = middle + out * s.tooth_h - side * (s.tooth_l1 * 0.5f);
        const PointF z = middle + out * s.tooth_h + side * (s.tooth_l1 * 0.5f);
        line(start, w);
        line(w, z);
        line(z, end);
        line(end, next);
    }
}

void Gear::catch_gear()
{
    if (is_attached())
    {
        // Gears on the start and finish axes cannot be lifted, yet catching one still plays the
        // sound. A gear that is detached becomes caught in start_detach, not by the lines further
        // down.
        const int axis = m_owner.axis_of(*this);
        if (axis != m_owner.start_axis() && axis != m_owner.finish_axis())
            m_owner.detach(*this);
        lumora::play_sound("data//sound//game//gears//element_catch_attached");
    }
    if (!is_free())
        return;
    m_caught = true;
    // Keeps the gear at its distance from the cursor: a gear at x 100 grabbed at x 90 stays 10 to
    // the right instead of jumping under the cursor.
    m_drag_offset = m_position - cursor_of(m_owner);
    lumora::play_sound("data//sound//game//gears//element_catch_free");
}

void Gear::release()
{
    if (!m_caught)
        return;
    m_caught = false;
    if (is_free() && m_owner.can_attach(*this))
        m_owner.attach(*this);
    // Chosen after the attempt to attach, since that attempt decides which of the two sounds fits.
    lumora::play_sound(is_attaching() ? "data//sound//game//gears//element_release_attaching"
                                      : "data//sound//game//gears//element_release_free");
}

void Gear::start_attach(const PointF& axis)
{
    m_from = m_position;
    m_to = axis;
    m_state = kAttaching;
    m_progress = 0;
    m_speed = m_owner.settings().attach_initial_speed;
}

void Gear::start_detach()
{
    m_from = m_position;
    // The lifted gear moves so that its shadow ends where its centre was.
    m_to = m_position - m_owner.settings().shadow_shift_free;
    // The lifted gear is in the player's hand from the start, so update lets its path follow the
    // cursor while it is still rising.
    m_caught = true;
    m_drag_offset = m_position - cursor_of(m_owner);
    m_state = kDetaching;
    m_progress = 0;
    m_speed = m_owner.settings().attach_initial_speed;
    // A gear that leaves its axis has to mesh anew wherever it lands next.
    m_contacts.clear();
}

// Puts the gear on its axis at once. Unlike the move begun by start_attach, this turns no
// neighbours and records no contacts.
void Gear::place_on_axis(const PointF& axis)
{
    m_state = kAttached;
    m_position = axis;
}

PointF Gear::shadow_position() const
{
    const GearsSettings& s = m_owner.settings();
    switch (m_state)
    {
    case kAttaching:
        // The shift blends with the progress so that the shadow does not jump when the state
        // changes: from 10 free to 2 attached, it is 6 halfway. Detaching runs the same blend
        // backwards.
        return m_position + s.shadow_shift_free + (s.shadow_shift_attached - s.shadow_shift_free) * m_progress;
    case kAttached:
        return m_position + s.shadow_shift_attached;
    case kDetaching:
        return m_position + s.shadow_shift_attached + (s.shadow_shift_free - s.shadow_shift_attached) * m_progress;
    default:
        return m_position + s.shadow_shift_free;
    }
}

void Gear::update(float dt)
{
    while (m_angle < 0)
        m_angle += kTwoPi;
    while (m_angle >= kTwoPi)
        m_angle -= kTwoPi;
    if (m_caught)
    {
        const PointF cursor = cursor_of(m_owner);
        if (!is_free())
        {
            // While the gear is still rising, both ends of its path travel with the cursor, and
            // move_on_axis places it between them.
            m_from = cursor + m_drag_offset;
            m_to = m_from - m_owner.settings().shadow_shift_free;
        }
        else
            m_position = cursor + m_drag_offset;
    }
    if (m_state == kAttaching || m_state == kDetaching)
        move_on_axis(dt);
    // Records of gears that went away or moved no longer hold.
    for (std::size_t i = 0; i < m_contacts.size();)
    {
        const auto other = m_contacts[i].other.lock();
        if (other && other->position() == m_contacts[i].other_position)
            ++i;
        else
        {
            // The last record fills the hole and i stays where it is, so the moved record is
            // checked next.
            m_contacts[i] = m_contacts.back();
            m_contacts.pop_back();
        }
    }
    if (m_caught)
        m_owner.set_cursor(2);
    else if ((is_free() || is_attached()) && m_owner.gear_under_cursor().get() == this)
    {
        const int axis = m_owner.axis_of(*this);
        if (axis != m_owner.start_axis() && axis != m_owner.finish_axis())
            m_owner.set_cursor(1);
    }
    // Comes last because the opacity depends on the position and progress just updated.
    update_alpha();
}

void Gear::move_on_axis(float dt)
{
    const GearsSettings& s = m_owner.settings();
    const float b = s.attach_back_acceleration;
    // The path needed to stop, speed squared over twice the braking: speed 2 and braking 4 give
    // 0.5, so braking starts halfway. Progress is a fraction of the path, so the timing does not
    // depend on its length. Without braking the term is 0, which also avoids a division by zero.
    const float braking_path = b > 0 ? m_speed * (m_speed / b) - math::sqr(m_speed / b) * b * 0.5f : 0.0f;
    // Braking that would stop the gear, or turn it back, lands it: it
    // would otherwise slide to and fro short of its end.
    bool landed = false;
    if (m_progress + braking_path >= 1)
    {
        m_speed -= dt * b;
        landed = m_speed <= 0;
    }
    else
    {
        m_speed += dt * s.attach_acceleration;
        if (m_speed >= s.attach_speed_max)
            m_speed = s.attach_speed_max;
    }
    // So does a speed too small to move it any more: the float residue that
    // braking steps adding up to the speed leave behind, which without an
    // acceleration would carry it no further for ever.
    landed = landed || (dt > 0 && !(m_progress + dt * m_speed > m_progress));
    const float step = landed ? 1 - m_progress : dt * m_speed;
    m_progress = landed ? 1.0f : std::min(1.0f, m_progress + step);
    m_position = m_from + (m_to - m_from) * m_progress;
    if (m_state == kAttaching)
    {
        // Undriven neighbours turn along so that their gaps face this gear's
        // teeth when it lands.
        for (const auto& weak : m_owner.neighbours(*this, false))
        {
            const auto h = weak.lock();
            if (!h || !h->is_attached() || m_owner.is_driven(*h))
                continue;
            // Measured as if this gear already stood on its axis, so the neighbour turns towards
            // the final fit and not towards a passing position.
            const float diff = driver_offset(s, *this, *h, m_to, m_angle) - driven_offset(s, *h, m_to);
            // Each step turns the neighbour by its share of what is left. Going from 0.4 to 0.55,
            // the step of 0.15 out of the remaining 0.6 gives a quarter of diff; the landing step
            // gives all of it.
            h->turn(m_progress >= 1 ? diff : diff * step / (1 - (m_progress - step)));
            if (m_progress >= 1)
            {
                // Both sides are marked, so whichever gear turns first drives the other without
                // waiting for teeth to meet. The records store positions that update compares
                // exactly, which is why m_position has to be final before this.
                contact_for(*h).engaged = true;
                h->contact_for(*this).engaged = true;
            }
        }
    }
    if (m_progress >= 1)
    {
        // The gear now stands shadow_shift_free away from where it was grabbed. Without a new
        // offset it would jump back by that much on the next update.
        if (m_state == kDetaching)
            m_drag_offset = m_position - cursor_of(m_owner);
        m_state = m_state == kAttaching ? kAttached : kFree;
    }
}

void Gear::update_alpha()
{
    const GearsSettings& s = m_owner.settings();
    switch (m_state)
    {
    case kFree: {
        m_alpha = 255;
        const int axis = m_owner.nearest_free_axis(*this);
        const float outer = s.outer_radius(m_type);
        if (axis < 0)
            break;
        const float d_sq = math::length_sq(m_owner.axis_position(axis) - m_position);
        // Within the outer radius of the nearest free axis the gear fades as it gets closer: with
        // alpha_min 155 and a radius of 50, a distance of 25 gives 205.
        if (d_sq < math::sqr(outer))
            m_alpha = std::sqrt(d_sq) * (255 - s.alpha_min) / outer + s.alpha_min;
        break;
    }
    case kAttaching:
        m_alpha = s.alpha_min + (255 - s.alpha_min) * m_progress;
        break;
    case kAttached:
        m_alpha = 255;
        break;
    default:
        m_alpha = s.alpha_min + (255 - s.alpha_min) * (1 - m_progress);
    }
}

// Finds the record for the other gear or adds one with its present position. Adding may move the
// whole vector, so references and pointers to earlier records must not be kept across a call.
GearContact& Gear::contact_for(Gear& other)
{
    for (GearContact& c : m_contacts)
        if (c.other.lock().get() == &other)
            return c;
    GearContact made;
    made.other = m_owner.handle_of(other);
    made.other_position = other.position();
    m_contacts.push_back(made);
    return m_contacts.back();
}

const GearContact* Gear::contact(const Gear& other) const
{
    for (const GearContact& c : m_contacts)
        if (c.other.lock().get() == &other)
            return &c;
    return nullptr;
}

void Gear::turn(float radians)
{
    const float old = m_angle;
    m_angle += radians;
    propagate(old, nullptr);
}

// Takes the angle from before the turn so that neighbours can work out the step. The excluded gear
// is the one that drove this one; without that, the turn would be handed straight back.
void Gear::propagate(float old_angle, const Gear* exclude)
{
    for (const auto& weak : m_owner.neighbours(*this, true))
    {
        const auto next = weak.lock();
        if (next && next.get() != exclude && next->is_attached())
            next->follow(*this, old_angle);
    }
}

void Gear::follow(Gear& driver, float driver_old_angle)
{
    const GearsSettings& s = m_owner.settings();
    const float old = m_angle;
    bool just = false;
    float rotation = 0;
    const GearContact* known = contact(driver);
    if (!known || !known->engaged)
    {
        const PointF at = driver.position();
        const float j_old = driver_offset(s, driver, *this, at, driver_old_angle);
        const float j_new = driver_offset(s, driver, *this, at, driver.angle());
        const float k = driven_offset(s, *this, at);
        GearContact& record = contact_for(driver);
        engage(record, k, j_old, j_new);
        if (record.engaged)
        {
            // The teeth meet: the gear jumps into line with the driver.
            just = true;
            // Closes the rest of the distance between gap and tooth: with k 0.3 and j_new 0.35 the
            // gear turns by 0.05. This replaces the ratio below for the step in which the teeth
            // meet.
            rotation = j_new - k;
            lumora::play_sound("data//sound//game//gears//gears_connected");
        }
    }
    // Looked up again because contact_for may have added a record and left the earlier pointer
    // dangling.
    const GearContact* record = contact(driver);
    if (record && record->engaged)
    {
        // Once meshed, the step follows the tooth ratio with the sign reversed: a 20-tooth driver
        // turning by 0.1 moves a 10-tooth gear by -0.2.
        if (!just)
            rotation = -(driver.angle() - driver_old_angle) * static_cast<float>(driver.teeth()) /
                       static_cast<float>(teeth());
        m_angle += rotation;
    }
    // A gear that has not meshed keeps its angle, so the chain stops at it.
    if (m_angle != old)
        propagate(old, &driver);
}

bool Gear::contains(const PointF& point) const
{
    const PointF v = point - m_position;
    if (!m_image)
        return math::length_sq(v) <= math::sqr(m_owner.settings().root_radius(m_type));
    // Turns the point back by the gear's angle to find its pixel in the unrotated picture: on a
    // gear turned by a quarter, a point 10 to the right of the centre reads the pixel 10 above it.
    const float a = direction(v) - m_angle;
    const float length = math::length(v);
    const int x = static_cast<int>(std::cos(a) * length + static_cast<float>(m_image->GetWidth()) * 0.5f);
    const int y = static_cast<int>(std::sin(a) * length + static_cast<float>(m_image->GetHeight()) * 0.5f);
    if (x < 0 || y < 0 || x >= m_image->GetWidth() || y >= m_image->GetHeight())
        return false;
    // Only pixels with alpha 250 or more count, so soft edges and the space between teeth do not
    // catch the cursor.
    return (m_image->GetBits()[y * m_image->GetWidth() + x] >> 24) > 249;
}

void Gear::draw_rotated(Vorn::Graphics& g, Vorn::MemoryImage& image, const PointF& centre)
{
    const float half_w = static_cast<float>(image.GetWidth()) * 0.5f;
    const float half_h = static_cast<float>(image.GetHeight()) * 0.5f;
    g.DrawImageRotatedF(image, centre.x - half_w, centre.y - half_h, -m_angle, half_w, half_h);
}

void Gear::draw_shadow(Vorn::Graphics& g)
{
    if (!m_shadow_image)
        return;
    // The saved state keeps the colour and colorizing from leaking into whatever is drawn next.
    g.PushState();
    g.SetColorizeImages(true);
    g.SetColor(Vorn::Color(255, 255, 255, static_cast<int>(m_alpha)));
    draw_rotated(g, *m_shadow_image, shadow_position());
    g.PopState();
}

void Gear::draw_body(Vorn::Graphics& g)
{
    if (m_image)
    {
        g.PushState();
        g.SetColorizeImages(true);
        g.SetColor(Vorn::Color(255, 255, 255, static_cast<int>(m_alpha)));
        draw_rotated(g, *m_image, m_position);
        g.PopState();
    }
    if (!m_owner.show_outlines())
        return;
    // Built at the first drawing that needs it and then kept, so gears whose outlines are never
    // shown do not pay for one.
    if (!m_outline_image)
        make_outline();
    draw_rotated(g, *m_outline_image, m_position);
}

} // namespace vantr::gears
