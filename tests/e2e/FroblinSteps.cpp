#include "FroblinSteps.h"

#include "PlayerGestures.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/menus/FroblinNeedShuffleScreen.h"
#include "lumora/gui/Skin.h"
#include "minigames/froblin/Froblin.h"
#include "minigames/froblin/FroblinElement.h"
#include "minigames/froblin/FroblinSettings.h"

#include <optional>

namespace maintest {

using vantr::froblin::Froblin;
using Cell = vantr::math::Point2<int>;

namespace {

// The host's progress bar and the patch framing it.
constexpr char kProgressPicture[] = "data\\Gui\\MiniGames\\progress";
constexpr char kProgressPatch[] = "data\\Gui\\MiniGames\\progress_patch";
// Pixels beside the bar's ends where its frame is looked for.
constexpr int kFrameProbe = 2;

// Pixels a move of the carried pointer: well within the game's catching
// distance, so the line is seen passing each alignment.
constexpr int kStep = 16;
// Pixels from the pressed cell's edge on the side the line leaves: a line
// carried three cells from the last row stays inside the window.
constexpr int kGrip = 12;

// The element type on a board cell; -1 for none.
int type_at(const Froblin& game, Cell cell)
{
    const auto element = game.element_at(cell);
    return element ? element->type() : -1;
}

// Whether the element of `type` brought to `cell` by its line (direction
// `along`) completes a run across the line with the board's elements.
bool completes_run(const Froblin& game, Cell cell, Cell along, int type)
{
    const vantr::froblin::FroblinSettings& s = game.settings();
    const Cell across{along.y, along.x};
    const auto inside = [&](Cell c) { return c.x >= 0 && c.y >= 0 && c.x < s.columns() && c.y < s.rows(); };
    int run = 1;
    for (const int side : {-1, 1})
        for (Cell c = cell + across * side; inside(c) && type_at(game, c) == type; c = c + across * side)
            ++run;
    return run >= static_cast<int>(s.consume_num);
}

struct Move
{
    Cell pressed; // the cell the line is caught by
    Cell by;      // cells along the line, -3 to 3
};

// The first row or column shift (the shorter way round) that completes a run.
std::optional<Move> find_move(const Froblin& game)
{
    const vantr::froblin::FroblinSettings& s = game.settings();
    for (const Cell along : {Cell{1, 0}, Cell{0, 1}}) {
        const int length = along.x ? s.columns() : s.rows();
        const int lines = along.x ? s.rows() : s.columns();
        for (int line = 0; line < lines; ++line)
            for (int shift = 1; shift < length; ++shift) {
                const int by = shift <= length / 2 ? shift : shift - length;
                for (int i = 0; i < length; ++i) {
                    const Cell home = along * i + Cell{along.y, along.x} * line;
                    const Cell there = along * ((i + shift) % length) + Cell{along.y, along.x} * line;
                    if (completes_run(game, there, along, type_at(game, home)))
                        return Move{home, along * by};
                }
            }
    }
    return std::nullopt;
}

Gesture next_gesture(vantr::game::GameApp& app)
{
    if (const auto* question = top_as<vantr::game::gui::FroblinNeedShuffleScreen>(app))
        return carried(middle(question->ok_button()), middle(question->ok_button()), kStep);
    Froblin* game = shown_game<Froblin>(app);
    if (!game || game->is_complete() || !game->idle())
        return {};
    const std::optional<Move> move = find_move(*game);
    if (!move)
        return {};
    const Cell size = game->cell_size();
    const Cell corner = game->cell_to_pixel(move->pressed);
    // Caught near the edge the line leaves by, so it stays in the window.
    const Cell grip{move->by.x > 0 ? kGrip : move->by.x < 0 ? size.x - kGrip : size.x / 2,
                    move->by.y > 0 ? kGrip : move->by.y < 0 ? size.y - kGrip : size.y / 2};
    const Cell from = corner + grip;
    const Cell to = from + Cell{move->by.x * size.x, move->by.y * size.y};
    if (on_host_button(app, from))
        return {};
    return carried(from, to, kStep);
}

} // namespace

InputScript& solve_the_falling_lines(InputScript& script)
{
    return script.when("the falling lines played", send_gestures_until(next_gesture, solved<Froblin>), 1);
}


InputScript::Condition falling_lines_seen_done(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<Froblin>(
        std::move(seen),
        [](Froblin& game, const vantr::game::gui::MiniGameScreen& host, MiniGameSeen& seen) {
            seen.fault_unless(game.consumed_count() >= game.num_consume_for_complete(), "the elements taken away");
            // The full bar where the host's formula puts it, filling the
            // slot the patch over it leaves open, framed on both sides.
            const auto bar = game_picture(kProgressPicture);
            const auto patch = game_picture(kProgressPatch);
            if (!bar || !patch) {
                seen.fault_unless(false, "the progress bar's pictures");
                return;
            }
            const Cell corner = vantr::lumora::common_skin()->position(host.skin_path() + "/progress");
            const Cell middle = corner + Cell{bar->GetWidth() / 2, bar->GetHeight() / 2};
            const auto alpha = [&patch](Cell at) {
                const bool inside = at.x >= 0 && at.y >= 0 && at.x < patch->GetWidth() && at.y < patch->GetHeight();
                return inside ? patch->GetBits()[at.y * patch->GetWidth() + at.x] >> 24 : 0u;
            };
            seen.fault_unless(alpha(middle) == 0, "the full bar in the patch's slot");
            for (const int x : {corner.x - kFrameProbe, corner.x + bar->GetWidth() - 1 + kFrameProbe})
                seen.fault_unless(alpha({x, middle.y}) == 0xFF,
                                  "the frame beside the full bar at x " + std::to_string(x));
            seen.pixels.push_back(picture_middle(*bar, middle, "the full bar"));
        },
        [](const vantr::game::gui::MiniGameScreen& host) { return host.progress() == 1.0f; });
}

} // namespace maintest
