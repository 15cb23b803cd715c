/*
 * Carries one jigsaw piece from free through held and attached to placed. The owning puzzle
 * supplies the cursor, the settings and the board position, and passes on presses and releases;
 * update() then moves a held piece or advances a snapped one. After a snap the stored position no
 * longer changes, and drawing blends from it to the target by the progress.
 */
#include "minigames/puzzle/Piece.h"

#include "minigames/common/PointInImage.h"
#include "minigames/puzzle/Puzzle.h"
#include "minigames/puzzle/PuzzleSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"

namespace vantr::puzzle {

namespace {

const lumora::ConfigValueReadOnly<bool> g_show_small_pieces("debug/@puzzle__show_small_pieces", false);

// Pixels fainter than this let a click through to the piece beneath.
constexpr std::uint32_t kHitAlpha = 10;

} // namespace

Piece::Piece(Puzzle& owner, const math::Point2<int>& home, std::shared_ptr<Vorn::MemoryImage> image,
             std::shared_ptr<Vorn::MemoryImage> shadow)
    : m_owner(owner), m_home(home), m_image(std::move(image)), m_shadow(std::move(shadow))
{
}

Piece::~Piece() = default;

math::Point2<int> Piece::target() const
{
    return m_owner.image_pos() + m_home;
}

// Placed implies attached, so the piece can no longer be hit through the puzzle or caught. Setting
// the progress to exactly 1 cuts off any overshoot of the last step and makes draw() use the
// target itself.
void Piece::set_placed()
{
    m_attached = true;
    m_placed = true;
    m_progress = 1;
}

bool Piece::hit(const math::Point2<int>& point) const
{
    const math::Point2<int> local = point - m_position;
    if (!minigames::point_in_image(local, *m_image))
        return false;
    // Alpha is the top byte of the pixel. The bounds check above must come first, as it keeps this
    // index inside the picture.
    return (m_image->GetBits()[local.x + local.y * m_image->GetWidth()] >> 24) >= kHitAlpha;
}

bool Piece::near_home() const
{
    const math::Point2<int> d = target() - m_position;
    // Squares of any int difference fit in 64 bits.
    const long long reach = static_cast<long long>(m_owner.settings().attach_distance);
    // Comparing squares avoids a root, and the limit itself counts as near: with a distance of 10,
    // an offset of 6, 8 gives 36 + 64 = 100, which still snaps.
    return static_cast<long long>(d.x) * d.x + static_cast<long long>(d.y) * d.y <= reach * reach;
}

void Piece::update(float seconds)
{
    const PuzzleSettings& settings = m_owner.settings();
    // Done before the cursor is chosen below, so that near_home() judges this frame's position.
    if (m_held)
        m_position = m_owner.cursor_position() + m_grab_offset;
    if (m_attached && !m_placed) {
        m_speed += settings.attach_acceleration * seconds;
        m_progress += m_speed * seconds;
        if (m_progress >= 1)
            set_placed();
    }
    if (m_held)
        m_owner.set_cursor(near_home() ? 3 : 2);
    else if (!m_attached && m_owner.piece_under_cursor().get() == this)
        m_owner.set_cursor(1);
}

void Piece::on_catch()
{
    if (m_attached)
        return;
    m_held = true;
    // Keeping the offset from cursor to corner stops the piece from jumping its corner to the
    // cursor when caught.
    m_grab_offset = m_position - m_owner.cursor_position();
    lumora::play_sound("data//sound//game//puzzle//element_catch");
}

void Piece::on_release()
{
    // The puzzle reports a release to all its pieces, so those not held must leave without a sound
    // or a snap.
    if (!m_held || m_attached)
        return;
    m_held = false;
    if (near_home()) {
        m_attached = true;
        m_progress = 0;
        m_speed = m_owner.settings().attach_initial_speed;
        // The optional callback runs at the moment of the snap, before the piece has travelled
        // home.
        if (m_owner.settings().on_piece_attached)
            m_owner.settings().on_piece_attached();
    }
    lumora::play_sound(m_attached ? "data//sound//game//puzzle//element_release_correct"
                                  : "data//sound//game//puzzle//element_release_wrong");
}

void Piece::draw(Vorn::Graphics& graphics)
{
    const math::Point2<int> shift = m_owner.settings().shadow_shift;
    if (!m_attached) {
        graphics.DrawImage(*m_shadow, m_position.x + shift.x, m_position.y + shift.y);
        graphics.DrawImage(*m_image, m_position.x, m_position.y);
    } else {
        // Along the straight line from where it was let go, its shadow
        // closing in under it.
        const float t = m_progress;
        // The target is worked out anew each frame. With d.x 40, shift.x 8 and t 0.25, the piece
        // is 10 pixels along and its shadow 6 pixels aside; at t 1 the shadow lies exactly
        // beneath.
        const math::Point2<int> d = target() - m_position;
        const float x = float(m_position.x) + float(d.x) * t;
        const float y = float(m_position.y) + float(d.y) * t;
        graphics.DrawImageF(*m_shadow, x + float(shift.x) * (1 - t), y + float(shift.y) * (1 - t));
        graphics.DrawImageF(*m_image, x, y);
    }
    // The area must be below 50 pixels: a 7 by 7 piece is marked, a 10 by 5 one is not.
    if (g_show_small_pieces.value() && m_image->GetWidth() * m_image->GetHeight() < 50) {
        graphics.SetColor(Vorn::Color(255, 0, 0));
        graphics.DrawRect(m_position.x, m_position.y, m_image->GetWidth(), m_image->GetHeight());
    }
}

} // namespace vantr::puzzle
