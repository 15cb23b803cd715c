/*
 * Runs the jigsaw: init() loads the pictures, has the picture cut and scatters the pieces, after
 * which updates, presses and releases are handed to the pieces. The pieces call back into the
 * puzzle for settings, cursor and board position, so the settings must be in place before any
 * piece is made. The order of the piece list decides both what is drawn on top and which piece a
 * press reaches. reset() drops all of this state and leaves a puzzle that draws nothing.
 */
#include "minigames/puzzle/Puzzle.h"

#include "minigames/common/PictureCache.h"
#include "minigames/puzzle/Piece.h"
#include "minigames/puzzle/PieceCutter.h"
#include "minigames/puzzle/PuzzleSettings.h"
#include "minigames/puzzle/Zones.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/ProfileScope.h"
#include "vantr/TextConversion.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SettingValues.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace vantr::puzzle {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const lumora::ConfigValueReadOnly<bool> g_orig_positions("debug/@puzzle__pieces_set_orig_positions", false);

std::shared_ptr<ZoneBox> box_zone(float left, float top, float right, float bottom)
{
    auto zone = std::make_shared<ZoneBox>();
    zone->set_box({left, top, right, bottom});
    return zone;
}

} // namespace

struct Puzzle::Impl
{
    std::shared_ptr<PuzzleSettings> settings;
    std::shared_ptr<Vorn::MemoryImage> back_image;
    std::vector<PiecePtr> pieces;

    void set_up(Puzzle& owner);
    // The four margins of the play area round the board.
    ZoneCompound start_zones() const;
};

namespace {

// Turns a failed load into an exception that names the path, so callers can use the result without
// a null check.
std::shared_ptr<Vorn::MemoryImage> required(minigames::PictureCache& pictures, const std::string& path)
{
    auto loaded = pictures.get(path);
    if (!loaded)
        VANTR_THROW_RUNTIME_ERROR("Could not load: " + path);
    return loaded;
}

// A random top-left corner in one of the zones for a piece of this size, so
// that it fits where it can; `start` stays when no zone is chosen.
void random_start(const ZoneCompound& zones, const Vorn::MemoryImage& image, math::Point2<int>& start)
{
    // The cast also yields null for a zone that is not a box, which is treated like no zone at
    // all.
    const auto zone = std::dynamic_pointer_cast<ZoneBox>(zones.random_zone());
    if (!zone)
        return;
    math::Box2<float> box = zone->box();
    // Shrinks the range for the corner by the piece's size: in a zone from 0 to 100, a piece 30
    // wide gets corners from 0 to 70. In a zone only 20 wide the range would end at -10, so max()
    // collapses it to the left edge and the piece sticks out.
    box.right = std::max(box.left, box.right - float(image.GetWidth()));
    box.bottom = std::max(box.top, box.bottom - float(image.GetHeight()));
    ZoneBox narrowed;
    narrowed.set_box(box);
    const math::Point2<float> p = narrowed.random_point();
    start = {int(p.x), int(p.y)};
}

} // namespace

ZoneCompound Puzzle::Impl::start_zones() const
{
    const float ix = float(settings->image_pos.x);
    const float iy = float(settings->image_pos.y);
    const float ir = ix + float(back_image->GetWidth());
    const float ib = iy + float(back_image->GetHeight());
    const float sw = float(settings->screen_size.x);
    const float sh = float(settings->screen_size.y);
    ZoneCompound zones;
    // Top and bottom strips span the whole screen width, the side strips only the board's height,
    // so the four do not overlap. For a 600 by 400 board at 100, 50 on an 800 by 600 screen, the
    // top is 0 to 50, the bottom 450 to 600, the left 0 to 100 and the right 700 to 800.
    zones.add(box_zone(0, 0, sw, iy));
    zones.add(box_zone(0, ib, sw, sh));
    zones.add(box_zone(0, iy, ix, ib));
    zones.add(box_zone(ir, iy, sw, ib));
    return zones;
}

void Puzzle::Impl::set_up(Puzzle& owner)
{
    // The pictures are the game's alone: the skin does not keep them.
    minigames::PictureCache pictures;
    // Must be loaded before start_zones(), which takes the board's size from it.
    back_image = required(pictures, settings->back_fname);
    const auto picture = required(pictures, settings->image_fname);
    const auto mask = required(pictures, settings->mask_fname);
    const ZoneCompound zones = start_zones();
    PieceCutter cutter(owner, picture, *mask, settings->shadow_alpha);
    for (const PiecePtr& piece : cutter.pieces) {
        // A piece for which no zone is chosen starts at its home, free.
        math::Point2<int> start = piece->target();
        random_start(zones, piece->image(), start);
        // home() is the corner within the picture, without the board offset that target() adds:
        // for a board at 100, 50 and a home of 20, 30 the piece starts at 20, 30. This overrides
        // the random start.
        if (g_orig_positions.value())
            start = piece->home();
        // Pieces the cutter has already placed get a start as well, but their progress of 1 has
        // them drawn at the target regardless.
        piece->set_position(start);
        pieces.push_back(piece);
    }
}

Puzzle::Puzzle() : m(std::make_unique<Impl>()) {}

Puzzle::~Puzzle() = default;

void Puzzle::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    // Clears the pieces of an earlier game first, since set_up() only appends to the list.
    reset();
    // Gives null both for a null argument and for settings of another type; either one throws
    // below.
    m->settings = std::dynamic_pointer_cast<PuzzleSettings>(settings);
    if (!m->settings)
        VANTR_THROW_RUNTIME_ERROR("The jigsaw game was given the settings of another game");
    m->set_up(*this);
}

void Puzzle::reset()
{
    m->settings.reset();
    m->back_image.reset();
    m->pieces.clear();
}

// Needs a preceding init(): after reset() there is no record to refer to.
const PuzzleSettings& Puzzle::settings() const
{
    return *m->settings;
}

math::Point2<int> Puzzle::cursor_position() const
{
    // Without settings or without a cursor function the cursor counts as being at 0, 0.
    return m->settings && m->settings->cursor_position ? m->settings->cursor_position() : math::Point2<int>{};
}

math::Point2<int> Puzzle::image_pos() const
{
    return m->settings->image_pos;
}

const std::vector<Puzzle::PiecePtr>& Puzzle::pieces() const
{
    return m->pieces;
}

Puzzle::PiecePtr Puzzle::piece_under_cursor() const
{
    const math::Point2<int> cursor = cursor_position();
    // Walks backwards because later pieces are drawn over earlier ones, so the topmost match is
    // found first. Attached pieces are passed over and do not block a free piece.
    for (auto it = m->pieces.rbegin(); it != m->pieces.rend(); ++it) {
        if (!(*it)->is_attached() && (*it)->hit(cursor))
            return *it;
    }
    return nullptr;
}

void Puzzle::on_update(float seconds)
{
    ProfileScope scope("Puzzle::on_update()");
    for (const PiecePtr& piece : m->pieces)
        piece->update(seconds);
}

void Puzzle::on_select_press()
{
    if (const PiecePtr piece = piece_under_cursor())
        piece->on_catch();
}

void Puzzle::on_select_release()
{
    // Asks every piece, not the one under the cursor, so a held piece is let go wherever the
    // cursor is; the others ignore the call.
    for (const PiecePtr& piece : m->pieces)
        piece->on_release();
}

void Puzzle::on_context_press() {}

void Puzzle::on_context_release() {}

bool Puzzle::is_complete()
{
    // A snapped piece still travelling home does not count yet. An empty list gives true, as
    // all_of does for an empty range.
    return std::all_of(m->pieces.begin(), m->pieces.end(), [](const PiecePtr& p) { return p->is_placed(); });
}

void Puzzle::draw(Vorn::Graphics* graphics)
{
    if (!m->settings)
        return;
    graphics->DrawImage(*m->back_image, m->settings->image_pos.x, m->settings->image_pos.y);
    // Snapped pieces lie under the free ones.
    for (const PiecePtr& piece : m->pieces) {
        // Two passes over the same list: each keeps the cutting order within its group, and a
        // piece changes group as soon as it snaps.
        if (piece->is_attached())
            piece->draw(*graphics);
    }
    for (const PiecePtr& piece : m->pieces) {
        if (!piece->is_attached())
            piece->draw(*graphics);
    }
    // The piece count below is a debugging aid, drawn last so that it lies over the pieces.
    if (!g_cheating.value())
        return;
    graphics->SetFont(lumora::skin()->font("DebugFont"));
    graphics->SetColor(Vorn::Color(255, 255, 255));
    graphics->DrawString(ansi_to_wide("Pieces num: " + int_to_str(int(m->pieces.size()))), 50, 50);
}

} // namespace vantr::puzzle
