/*
 * Moves, lights and draws one pipe piece. A press takes a resting piece through lifting, turning
 * and lowering back to rest, with further presses queued while it turns. The orientation counts
 * clockwise quarter turns from 0 to 3, and sheet i shows the turn from i to i + 1, played
 * backwards for the other direction. During a turn the orientation therefore names the sheet in
 * use, and it is advanced after a clockwise turn but taken back before a counter-clockwise one.
 */
#include "minigames/pipe/PipeElement.h"

#include "minigames/pipe/PipeConnection.h"
#include "minigames/pipe/PipeSettings.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/Rand.h"
#include "lumora/Sounds.h"

#include <cmath>

namespace vantr::pipe {

namespace {

constexpr float kQuarterTurn = 3.1415927f * 0.5f;

int wrapped(int quarter_turns)
{
    // The remainder keeps the sign of its dividend, so 4 is added before the second one: -1
    // becomes 3, and 5 becomes 1.
    return ((quarter_turns % 4) + 4) % 4;
}

bool drawing_in_3d()
{
    // Without an application object the answer is no, and pieces then turn without a visible lift.
    return Vorn::gVornAppBase && Vorn::gVornAppBase->Is3DAccelerated();
}

float cel_area(const Vorn::MemoryImage& image)
{
    return float(image.GetCelWidth()) * float(image.GetCelHeight());
}

} // namespace

// A negative situation means a turnable piece, dealt at random; 0 or more fixes its orientation.
// The game's settings must already be in place. Turning sheets and the lifted picture are fetched
// for turnable pieces only.
PipeElement::PipeElement(PipeConnection& game, const math::Point2<int>& cell, const PipeElementType& type,
                         int situation)
    : m_game(game), m_cell(cell), m_type(type), m_turnable(situation < 0)
{
    // A fixed piece written a whole turn or more round faces the same way.
    m_orientation = m_turnable ? platform::rand() % 4 : wrapped(situation);
    const PipeSettings& settings = game.settings();
    const std::string stem = settings.cells_images_dir + "/" + type.name;
    const math::Point2<int> size = settings.piece_size;
    const math::Point2<int> corner = settings.board_pos + math::Point2<int>{cell.x * size.x, cell.y * size.y};
    if (m_turnable) {
        for (int i = 0; i < 4; ++i) {
            m_sheets[i] = game.image(stem + "_" + std::to_string(i));
            lumora::AnimationSpot& spot = m_turning_spots[i];
            if (m_sheets[i]) {
                // The row count divides the sheet into cels, so it is set before the spot gets the
                // image and its dimensions are used. A count below 1 is read as one row.
                m_sheets[i]->mNumRows = std::max(type.rows_in_animations, 1);
                spot.set_image(m_sheets[i].get());
            }
            spot.set_play_time(type.animation_time);
            const math::Dimensions2<int> cel = spot.dimensions();
            // Centres the cel on the cell: a cel 60 wide on a 40 wide piece starts 10 pixels left
            // of the cell's corner.
            spot.set_position(corner - math::Point2<int>{(cel.width - size.x) / 2, (cel.height - size.y) / 2});
        }
        m_up = game.image(stem + "_up");
        m_lift_spot.set_image(m_up.get());
        m_lift_spot.set_loop(true);
        const math::Dimensions2<int> cel = m_lift_spot.dimensions();
        m_lift_spot.set_fractional_position(cell_centre() - math::Point2<float>{cel.width * 0.5f, cel.height * 0.5f});
        m_lift_spot.play();
    }
    m_down = game.image(stem + "_down");
    m_lit = game.image(stem + "_activation");
    // Without either picture the piece is lifted at its own size.
    if (m_up && m_down && cel_area(*m_down) > 0.0f)
        m_lift_ratio = std::sqrt(cel_area(*m_up) / cel_area(*m_down));
    // The square root turns an area ratio into a ratio of lengths: 80 by 80 over 64 by 64 gives
    // 1.25. An empty lifted picture would give 0, which is replaced by 1.
    if (!(m_lift_ratio > 0.0f))
        m_lift_ratio = 1.0f;
}

PipeElement::~PipeElement() = default;

int PipeElement::turned(int side) const
{
    // The board side that the piece's own side faces: side 3 at orientation 2 faces side 1.
    return wrapped(side + m_orientation);
}

math::Point2<float> PipeElement::cell_centre() const
{
    const PipeSettings& settings = m_game.settings();
    return {float(settings.board_pos.x) + (float(m_cell.x) + 0.5f) * float(settings.piece_size.x),
            float(settings.board_pos.y) + (float(m_cell.y) + 0.5f) * float(settings.piece_size.y)};
}

// Presses during lifting and lowering are ignored. While turning, a press the same way queues
// another quarter turn up to the limit, and one the other way empties the queue but lets the
// current turn finish.
void PipeElement::turn(int direction)
{
    if (!m_turnable)
        return;
    if (m_state == state_resting) {
        m_direction = direction;
        m_state = state_lifting;
        m_lift = lift_min();
        m_queued_turns = 0;
        // Set from the orientation before the turn, which a counter-clockwise move changes once
        // the lift ends. The angle is negated because orientations count clockwise.
        m_lift_spot.set_angle(-(float(m_orientation) * kQuarterTurn));
        lumora::play_sound("data//sound//game//pipe//rotation");
        // Reported once for each start from rest; queued turns do not report again.
        if (m_game.settings().turn_notice)
            m_game.settings().turn_notice();
    } else if (m_state == state_turning) {
        if (direction != m_direction)
            m_queued_turns = 0;
        else if (m_queued_turns < kMaxQueuedTurns)
            ++m_queued_turns;
    }
}

// Forwards from time 0, or backwards from the end (1 s, whatever the sheet's
// play time: the spot holds the last frame until its time comes back into
// the run).
void PipeElement::start_turning_sheet()
{
    // Picks the sheet by the current orientation, so callers must adjust m_orientation first.
    lumora::AnimationSpot& spot = m_turning_spots[m_orientation];
    spot.stop();
    spot.set_direction(m_direction == kClockwise ? lumora::AnimationSpot::kForward
                                                 : lumora::AnimationSpot::kBackward);
    spot.play();
    spot.set_time(m_direction == kClockwise ? 0.0f : 1.0f);
}

void PipeElement::update_motion(float dt)
{
    // Software shows no lift: without 3D the piece only turns.
    const PipeSettings& settings = m_game.settings();
    switch (m_state) {
    case state_resting:
        break;
    case state_lifting:
        // A lift time of 0 lifts at once.
        m_lift = settings.time_up > 0.0f ? m_lift + dt * (1.0f - lift_min()) / settings.time_up : 1.0f;
        // The step above covers the way from lift_min() to 1 in time_up: from 0.8, with 0.2 s and
        // updates of 0.05 s, the lift grows by 0.05 and is done after four.
        if (m_lift >= 1.0f || !drawing_in_3d()) {
            // Going back from 2 to 1 plays sheet 1 in reverse, so the orientation drops before the
            // sheet is chosen.
            if (m_direction == kCounterClockwise)
                m_orientation = wrapped(m_orientation - 1);
            start_turning_sheet();
            m_state = state_turning;
        } else {
            m_lift_spot.set_scale(m_lift);
        }
        break;
    case state_turning:
        m_turning_spots[m_orientation].update(dt);
        if (m_turning_spots[m_orientation].is_playing())
            break;
        if (m_queued_turns > 0) {
            // Both directions step here: clockwise this completes the turn just shown,
            // counter-clockwise it selects the sheet for the next one.
            m_orientation = wrapped(m_orientation + (m_direction == kClockwise ? 1 : -1));
            start_turning_sheet();
            --m_queued_turns;
        } else {
            m_state = state_lowering;
            m_lift = 1.0f;
            // A clockwise turn has not been added to the orientation yet, so the lowered picture
            // must face one further: from 3 it shows 0.
            const int shown = m_direction == kClockwise ? wrapped(m_orientation + 1) : m_orientation;
            m_lift_spot.set_angle(-(float(shown) * kQuarterTurn));
            // Without 3D the piece comes down in this same update.
            if (!drawing_in_3d())
                update_motion(0.0f);
        }
        break;
    case state_lowering:
        m_lift = settings.time_down > 0.0f ? m_lift + dt * (lift_min() - 1.0f) / settings.time_down : lift_min();
        if (m_lift <= lift_min() || !drawing_in_3d()) {
            m_state = state_resting;
            m_queued_turns = 0;
            // The clockwise turn is settled only now. Until the piece rests, water_reaches() does
            // not let water into it, so the old orientation does not join pipes.
            if (m_direction == kClockwise)
                m_orientation = wrapped(m_orientation + 1);
        } else {
            m_lift_spot.set_scale(m_lift);
        }
        break;
    }
}

void PipeElement::update(float dt)
{
    // Motion comes first, so a piece that comes to rest in this update can be lit in the same one.
    update_motion(dt);
    const PipeSettings& settings = m_game.settings();
    if (resting() && m_game.reached_by_water(m_cell)) {
        // The end cell of a connection lights at once, as does every wet piece when the time is 0,
        // which also avoids the division. Otherwise, with 0.5 s and updates of 0.1 s, the light
        // grows by 51 and is full after five.
        if (m_game.is_connection_end(m_cell) || !(settings.time_activation > 0.0f))
            m_light = 255.0f;
        else
            m_light = std::min(255.0f, m_light + dt * 255.0f / settings.time_activation);
    } else {
        // Light does not fade: a piece that moves or loses its water goes dark at once and starts
        // again from 0.
        m_light = 0.0f;
    }
    // Off the board the cell is empty and equals no piece's cell.
    if (m_turnable && resting() && m_game.cell_under_cursor() == m_cell)
        m_game.set_cursor(1);
}

void PipeElement::draw_lying(Vorn::Graphics& graphics, int orientation)
{
    const math::Point2<float> centre = cell_centre();
    const double angle = -(double(orientation) * kQuarterTurn);
    const auto draw_centred = [&](Vorn::MemoryImage& image) {
        const int x = int(centre.x) - image.GetCelWidth() / 2;
        const int y = int(centre.y) - image.GetCelHeight() / 2;
        graphics.DrawImageRotated(image, x, y, angle, image.GetCelRect(0));
    };
    if (m_down)
        draw_centred(*m_down);
    if (m_lit && m_light > 0.0f) {
        // The saved state keeps the colour and colorizing from affecting whatever is drawn next.
        // The light serves as the alpha of the lit picture, laid over the plain one.
        graphics.PushState();
        graphics.SetColorizeImages(true);
        graphics.SetColor(Vorn::Color(255, 255, 255, int(m_light)));
        draw_centred(*m_lit);
        graphics.PopState();
    }
}

void PipeElement::draw(Vorn::Graphics& graphics)
{
    switch (m_state) {
    case state_resting:
        draw_lying(graphics, m_orientation);
        break;
    case state_turning:
        // The same sheet that update_motion() advances; both pick it by m_orientation, which stays
        // put while the sheet plays.
        m_turning_spots[m_orientation].draw(&graphics);
        break;
    case state_lifting:
    case state_lowering:
        graphics.PushState();
        graphics.SetFastStretch(false);
        m_lift_spot.draw(&graphics);
        graphics.PopState();
        break;
    }
}

} // namespace vantr::pipe
