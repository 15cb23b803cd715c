#include "JigsawSteps.h"

#include "PlayerGestures.h"

#include "framework/graphics/MemoryImage.h"
#include "minigames/puzzle/Piece.h"
#include "minigames/puzzle/Puzzle.h"

#include <optional>

namespace maintest {

using vantr::math::Point2;
using vantr::puzzle::Piece;
using vantr::puzzle::Puzzle;

namespace {

// Pixels between the pointer's moves while it carries a piece.
constexpr int kCarryStep = 24;
// Pixels between the points tried for a press on a piece.
constexpr int kProbeStep = 7;

// A pixel of the piece no other piece and no host button covers.
std::optional<Point2<int>> free_pixel(vantr::game::GameApp& app, const Puzzle& game, const Piece& piece)
{
    for (int y = 0; y < piece.image().GetHeight(); y += kProbeStep)
        for (int x = 0; x < piece.image().GetWidth(); x += kProbeStep) {
            const Point2<int> p = piece.position() + Point2<int>{x, y};
            if (!piece.hit(p) || on_host_button(app, p))
                continue;
            const Piece* top = nullptr;
            for (const auto& other : game.pieces())
                if (!other->is_attached() && other->hit(p))
                    top = other.get();
            if (top == &piece)
                return p;
        }
    return std::nullopt;
}

// The first loose piece carried so that it lies on its home; nothing while
// one is still held.
Gesture carry_next(vantr::game::GameApp& app)
{
    const Puzzle* game = shown_game<Puzzle>(app);
    if (!game)
        return {};
    for (const auto& piece : game->pieces())
        if (piece->is_held())
            return {};
    for (const auto& piece : game->pieces()) {
        if (piece->is_attached())
            continue;
        const std::optional<Point2<int>> from = free_pixel(app, *game, *piece);
        if (from)
            return carried(*from, *from + piece->target() - piece->position(), kCarryStep);
    }
    return {};
}

} // namespace

InputScript& solve_the_jigsaw(InputScript& script)
{
    return script.when("the pieces carried home", send_gestures_until(carry_next, solved<Puzzle>),
                       1);
}


InputScript::Condition jigsaw_seen_solved(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<Puzzle>(std::move(seen), [](Puzzle& game, const vantr::game::gui::MiniGameScreen&,
                                                    MiniGameSeen& seen) {
        for (std::size_t i = 0; i < game.pieces().size(); ++i) {
            const Piece& piece = *game.pieces()[i];
            seen.fault_unless(piece.is_placed() && !piece.is_held(), "piece " + std::to_string(i) + " in its place");
        }
        // Each piece seen at home, where a piece out of place would show
        // another's colours.
        for (std::size_t i = 0; i < game.pieces().size(); ++i) {
            const Piece& piece = *game.pieces()[i];
            seen.pixels.push_back(picture_pixel(piece.image(), piece.target(), opaque_middle(piece.image()),
                                                "piece " + std::to_string(i) + " at home"));
        }
    });
}

} // namespace maintest
