/*
 * Runs a board of turnable picture tiles: init builds it from the settings, a press goes to the
 * tile under the cursor, and each update moves every tile on. The tiles hold a reference back to
 * the board and read the settings, the cursor and the pictures through it, so the settings must be
 * in place before a tile is built, updated or drawn. Whether the puzzle is solved is not stored
 * but worked out from the tiles each time it is asked.
 */
#include "minigames/puzzle_rotation/PuzzleRotation.h"

#include "minigames/common/PictureCache.h"
#include "minigames/puzzle_rotation/PuzzleRotationElement.h"
#include "minigames/puzzle_rotation/PuzzleRotationSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"

#include <algorithm>

namespace vantr::puzzle_rotation {

namespace {

// A board that comes out solved is shuffled again, this many times at most.
constexpr int kShuffleTries = 10;

} // namespace

struct PuzzleRotation::Impl
{
    minigames::PictureCache images;
    std::shared_ptr<PuzzleRotationSettings> settings;
    std::vector<TilePtr> tiles;

    void build_board(PuzzleRotation& owner);
};

void PuzzleRotation::Impl::build_board(PuzzleRotation& owner)
{
    // Here x counts rows and y columns, the reverse of a cell's {column, row}. The tiles must be
    // added row by row for cell_index to find them: with 4 columns, column 1 of row 2 is tile 9.
    const math::Point2<int> rows_cols = settings->board_rows_cols;
    for (int r = 0; r < rows_cols.x; ++r) {
        for (int c = 0; c < rows_cols.y; ++c)
            tiles.push_back(std::make_shared<PuzzleRotationElement>(owner, math::Point2<int>{c, r},
                                                                    platform::rand() % 4, true));
    }
    for (int i = 0; i < kShuffleTries && owner.is_complete(); ++i) {
        for (const TilePtr& tile : tiles) {
            if (tile->is_rotatable())
                tile->set_orientation(platform::rand() % 4);
        }
    }
}

PuzzleRotation::PuzzleRotation() : m(std::make_unique<Impl>()) {}

PuzzleRotation::~PuzzleRotation() = default;

void PuzzleRotation::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    m->settings = std::dynamic_pointer_cast<PuzzleRotationSettings>(settings);
    // The cast also gives null for a null argument. As reset has already run, a failure leaves the
    // game with neither settings nor tiles.
    if (!m->settings)
        VANTR_THROW_RUNTIME_ERROR("The rotation puzzle was given the settings of another game");
    m->build_board(*this);
}

void PuzzleRotation::reset()
{
    // A second init builds a new board rather than adding to the old one.
    m->settings.reset();
    // The tiles must go with the settings, which they read through the board; the picture cache
    // stays and serves the next init.
    m->tiles.clear();
}

const PuzzleRotationSettings& PuzzleRotation::settings() const
{
    return *m->settings;
}

math::Point2<int> PuzzleRotation::cursor_position() const
{
    return m->settings && m->settings->cursor_position ? m->settings->cursor_position() : math::Point2<int>{};
}

const std::vector<PuzzleRotation::TilePtr>& PuzzleRotation::tiles() const
{
    return m->tiles;
}

std::shared_ptr<Vorn::MemoryImage> PuzzleRotation::image(const std::string& path)
{
    return m->images.get(path);
}

PuzzleRotation::TilePtr PuzzleRotation::tile_at(const math::Point2<int>& point) const
{
    if (!m->settings)
        return nullptr;
    const PuzzleRotationSettings& s = *m->settings;
    const math::Point2<int> d = point - s.board_pos;
    // Negative offsets must be refused before dividing, since integer division rounds toward zero:
    // with cells 50 wide, 120 gives column 2, but -20 would give column 0. A cell size of 0 would
    // make the division undefined.
    if (d.x < 0 || d.y < 0 || s.cell_size.x <= 0 || s.cell_size.y <= 0)
        return nullptr;
    const math::Point2<int> cell{d.x / s.cell_size.x, d.y / s.cell_size.y};
    if (cell.y >= s.board_rows_cols.x || cell.x >= s.board_rows_cols.y)
        return nullptr;
    return m->tiles[std::size_t(s.cell_index(cell))];
}

void PuzzleRotation::on_update(float seconds)
{
    ProfileScope scope("PuzzleRotation::on_update()");
    for (const TilePtr& tile : m->tiles)
        tile->update(seconds);
}

void PuzzleRotation::on_select_press()
{
    if (const TilePtr tile = tile_at(cursor_position()))
        tile->rotate_forward();
}

void PuzzleRotation::on_context_press()
{
    if (const TilePtr tile = tile_at(cursor_position()))
        tile->rotate_backward();
}

void PuzzleRotation::on_select_release() {}

void PuzzleRotation::on_context_release() {}

bool PuzzleRotation::is_complete()
{
    return std::all_of(m->tiles.begin(), m->tiles.end(), [](const TilePtr& tile) {
        // A tile leaving orientation 0 keeps that value until its turn ends, so the state test is
        // what keeps the board unsolved meanwhile.
        return tile->state() == PuzzleRotationElement::state_resting && tile->orientation() == 0;
    });
}

void PuzzleRotation::draw(Vorn::Graphics* graphics)
{
    if (!m->settings)
        return;
    const auto background = image(m->settings->background_path());
    if (VANTR_EXPECT(background))
        graphics->DrawImage(*background, 0, 0);
    // Moving tiles lie on top of the resting ones.
    for (const TilePtr& tile : m->tiles) {
        if (tile->state() == PuzzleRotationElement::state_resting)
            tile->draw(*graphics);
    }
    for (const TilePtr& tile : m->tiles) {
        if (tile->state() != PuzzleRotationElement::state_resting)
            tile->draw(*graphics);
    }
}

} // namespace vantr::puzzle_rotation
