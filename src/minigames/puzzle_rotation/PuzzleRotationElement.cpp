/*
 * Carries one tile through a turn as a state machine: resting, lifting, turning, lowering and
 * resting again. A press fixes the direction and prepares the motion, and each update moves on by
 * one stage at most. Until the lowering ends, the goal is worked out from the old orientation and
 * the direction. Drawing follows the state: a flat picture at rest, the up picture while turning
 * and a scaled spot during the lift and the lowering.
 */
#include "minigames/puzzle_rotation/PuzzleRotationElement.h"

#include "minigames/puzzle_rotation/PuzzleRotation.h"
#include "minigames/puzzle_rotation/PuzzleRotationSettings.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Throw.h"
#include "lumora/Sounds.h"

#include <cmath>

namespace vantr::puzzle_rotation {

namespace {

constexpr float kPi = 3.1415927f;

bool drawing_in_3d()
{
    return Vorn::gVornAppBase && Vorn::gVornAppBase->Is3DAccelerated();
}

float cel_area(const Vorn::MemoryImage& image)
{
    return float(image.GetCelWidth()) * float(image.GetCelHeight());
}

// Every tile of the board needs its pictures: the lift is sized by them.
std::shared_ptr<Vorn::MemoryImage> required(PuzzleRotation& owner, const std::string& path)
{
    auto loaded = owner.image(path);
    if (!loaded)
        VANTR_THROW_RUNTIME_ERROR("Could not load: " + path);
    return loaded;
}

} // namespace

float orientation_angle(int orientation)
{
    // Orientations 0 to 3 give 0, -π/2, -π and -3π/2; -1 and 4 are valid too, as ends of a turn.
    return -float(orientation) * kPi / 2;
}

int direction_step(int direction)
{
    return direction == 0 ? 1 : direction == 1 ? -1 : 0;
}

PuzzleRotationElement::PuzzleRotationElement(PuzzleRotation& owner, const math::Point2<int>& cell, int orientation,
                                             bool rotatable)
    : m_owner(owner), m_cell(cell), m_rotatable(rotatable), m_orientation(orientation)
{
    const PuzzleRotationSettings& settings = owner.settings();
    m_image_down = required(owner, settings.down_path(cell));
    // A fixed tile never leaves rest, so it needs neither the active nor the up picture, and its
    // spot stays unset.
    if (!m_rotatable)
        return;
    m_image_down_active = required(owner, settings.down_active_path(cell));
    m_image_up = required(owner, settings.up_path(cell));
    // The spot shows the up picture, centred on the cell, while the tile is
    // lifted or lowered; its one frame loops for as long as the game runs.
    m_spot.set_image(m_image_up.get());
    m_spot.set_loop(true);
    const math::Dimensions2<int> cel = m_spot.dimensions();
    // For a 120 by 80 picture centred on (150, 150) the position is (90, 110).
    m_spot.set_fractional_position(centre() - math::Point2<float>{cel.width * 0.5f, cel.height * 0.5f});
    m_spot.play();
}

PuzzleRotationElement::~PuzzleRotationElement() = default;

math::Point2<float> PuzzleRotationElement::centre() const
{
    const PuzzleRotationSettings& settings = m_owner.settings();
    return {float(settings.board_pos.x) + (float(m_cell.x) + 0.5f) * float(settings.cell_size.x),
            float(settings.board_pos.y) + (float(m_cell.y) + 0.5f) * float(settings.cell_size.y)};
}

float PuzzleRotationElement::size_ratio() const
{
    // A tile without a lift picture (or an empty one) is lifted at its own size.
    if (!m_image_up || !(cel_area(*m_image_down) > 0.0f))
        return 1.0f;
    // The root turns a ratio of areas into one of lengths: 120 by 120 over 100 by 100 is 1.44, so
    // 1.2, and low_scale is about 0.83.
    const float ratio = std::sqrt(cel_area(*m_image_up) / cel_area(*m_image_down));
    // An up picture without area would give 0, by which low_scale would divide.
    return ratio > 0.0f ? ratio : 1.0f;
}

int PuzzleRotationElement::turned_orientation() const
{
    // Left unwrapped, from -1 to 4, so that a turn from 3 goes a quarter on to 4 and not three
    // quarters back to 0.
    return m_orientation + direction_step(m_direction);
}

float PuzzleRotationElement::angle() const
{
    switch (m_state) {
    case state_turning:
        return m_mover.value();
    case state_lifting:
    case state_lowering:
        // The spot holds the start angle while lifting and the goal angle while lowering.
        return m_spot.angle();
    case state_resting:
        break;
    }
    return orientation_angle(m_orientation);
}

bool PuzzleRotationElement::under_cursor() const
{
    return m_owner.tile_at(m_owner.cursor_position()).get() == this;
}

void PuzzleRotationElement::rotate(int direction)
{
    if (!m_rotatable || m_state != state_resting)
        return;
    m_direction = direction;
    m_state = state_lifting;
    // At low_scale the up picture covers the same area as the resting one, so the tile keeps its
    // size when the pictures change.
    m_scale = low_scale();
    m_spot.set_scale(m_scale);
    m_spot.set_angle(orientation_angle(m_orientation));
    // The mover is prepared here but updated only in state_turning, so the turn does not run on
    // during the lift.
    m_mover.start(orientation_angle(m_orientation), orientation_angle(turned_orientation()),
                  m_owner.settings().rotation);
    lumora::play_sound("data//sound//game//game//rotation");
    if (m_owner.settings().on_rotation_started)
        m_owner.settings().on_rotation_started();
}

void PuzzleRotationElement::update(float seconds)
{
    // Software shows no lift: without 3D the tile only turns.
    const PuzzleRotationSettings& settings = m_owner.settings();
    switch (m_state) {
    case state_resting:
        break;
    case state_lifting:
        // A lift time of 0 lifts at once.
        m_scale = settings.time_up > 0.0f ? m_scale + seconds * (1.0f - low_scale()) / settings.time_up : 1.0f;
        // With a low scale of 0.8 and a lift of 0.5 s, an update of 0.1 s adds 0.04. Pictures of
        // equal size start at 1, so their lift ends at the first update.
        if (m_scale >= 1.0f || !drawing_in_3d())
            m_state = state_turning;
        else
            m_spot.set_scale(m_scale);
        break;
    case state_turning:
        m_mover.update(seconds);
        if (m_mover.done()) {
            m_state = state_lowering;
            m_scale = 1.0f;
            // The spot takes over from the mover here and still has the start angle from rotate,
            // so it needs the goal angle before it is drawn.
            m_spot.set_scale(m_scale);
            m_spot.set_angle(orientation_angle(turned_orientation()));
        }
        break;
    case state_lowering:
        m_scale = settings.time_down > 0.0f ? m_scale + seconds * (low_scale() - 1.0f) / settings.time_down
                                            : low_scale();
        if (m_scale <= low_scale() || !drawing_in_3d()) {
            m_state = state_resting;
            // The remainder keeps the sign of its left side, so 4 is added first: -1 becomes 3,
            // and 4 becomes 0.
            m_orientation = (turned_orientation() + 4) % 4;
        } else {
            m_spot.set_scale(m_scale);
        }
        break;
    }
    if (m_rotatable && m_state == state_resting && under_cursor())
        m_owner.set_cursor(1);
}

void PuzzleRotationElement::draw(Vorn::Graphics& graphics)
{
    const auto draw_centred = [&](Vorn::MemoryImage& image, float angle) {
        const math::Point2<float> c = centre();
        // The halves are both the offset from the cell's centre and the pivot, so the picture
        // turns about its own middle.
        const int half_w = image.GetCelWidth() / 2;
        const int half_h = image.GetCelHeight() / 2;
        graphics.DrawImageRotated(image, int(c.x) - half_w, int(c.y) - half_h, angle, half_w, half_h,
                                  image.GetCelRect(0));
    };
    switch (m_state) {
    case state_resting: {
        // Only rotatable tiles have an active picture, so m_rotatable must be tested for the
        // dereference below to hold.
        const auto& image = m_rotatable && under_cursor() ? m_image_down_active : m_image_down;
        draw_centred(*image, orientation_angle(m_orientation));
        break;
    }
    case state_turning:
        draw_centred(*m_image_up, m_mover.value());
        break;
    case state_lifting:
    case state_lowering: {
        // The caller's stretch mode is put back after the spot is drawn, so later drawing is not
        // affected.
        const bool fast = graphics.GetFastStretch();
        graphics.SetFastStretch(false);
        m_spot.draw(&graphics);
        graphics.SetFastStretch(fast);
        break;
    }
    }
}

} // namespace vantr::puzzle_rotation
