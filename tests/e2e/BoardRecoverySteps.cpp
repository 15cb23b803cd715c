/*
 * Plays the board-recovery game through scripted input and judges the result. Each script step
 * looks up its line in the running game and builds the gesture only then, from the line's place on
 * screen and the path it was drawn along. The condition then checks that every line is complete
 * and collects lamp pixels to compare. A line's index picks its path, its lamp picture and its
 * lamp position, so all three must keep the same order.
 */
#include "BoardRecoverySteps.h"

#include "../../tools/databuilder/DemoBoardLines.h"

#include "PlayerGestures.h"

#include "minigames/board_recovery/BoardRecovery.h"
#include "minigames/board_recovery/BoardRecoveryLine.h"
#include "minigames/board_recovery/BoardRecoverySettings.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <string>

namespace maintest {

using vantr::board_recovery::BoardRecovery;
using vantr::board_recovery::BoardRecoveryLine;
using vantr::math::Point2;

namespace {

// Pixels between the pointer's moves along a trace: the brush reveals the
// trace between them, so a longer move strays no more.
constexpr int kTraceStep = 6;

// The line's trace as the player sees it: the game keeps only its picture,
// the builder drew the picture along this path.
Gesture trace(const BoardRecoveryLine& line)
{
    const auto& points = DemoBoardLines()[std::size_t(line.index())];
    const auto at = [&points](std::size_t i) { return Point2<int>(points[i].first, points[i].second); };
    // The press goes half an end's size in from the position of end 0, not to the path's first
    // point.
    const Point2<int> start = line.end(0).position() + Point2<int>(kDemoBoardEndSize / 2, kDemoBoardEndSize / 2);
    Gesture gesture{pointer_at(start, false), button_down(start)};
    // Three points make two segments. The extra move after each one puts the pointer exactly on
    // the corner, whatever the step length leaves over. The path needs at least one point, since
    // its last is read below.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        pointer_path(gesture, at(i), at(i + 1), kTraceStep);
        gesture.push_back(pointer_at(at(i + 1), true));
    }
    // One more update on the far end before the release completes the line.
    gesture.push_back(pointer_at(at(points.size() - 1), true));
    gesture.push_back(button_up(at(points.size() - 1)));
    return gesture;
}

} // namespace

InputScript& solve_the_board(InputScript& script)
{
    // The index is captured by value because the lambda outlives this loop.
    for (std::size_t index = 0; index < DemoBoardLines().size(); ++index)
        script.when("line " + std::to_string(index) + " traced", send_gesture([index](vantr::game::GameApp& app) {
                        const BoardRecovery* game = shown_game<BoardRecovery>(app);
                        // The order matters: the game must be shown before its lines are counted,
                        // and the line must exist before its state is read. Until the line is idle
                        // the gesture is empty.
                        if (!game || index >= game->lines().size() ||
                            game->lines()[index]->state() != BoardRecoveryLine::state_idle)
                            return Gesture{};
                        return trace(*game->lines()[index]);
                    }),
                    1);
    return script;
}

InputScript::Condition board_seen_solved(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<BoardRecovery>(
        std::move(seen), [](BoardRecovery& game, const vantr::game::gui::MiniGameScreen& host, MiniGameSeen& seen) {
            const vantr::lumora::Control& close = host.close_button();
            const Point2<int> close_corner = close.absolute_position();
            for (const auto& line : game.lines()) {
                const std::string name = "line " + std::to_string(line->index());
                seen.fault_unless(line->state() == BoardRecoveryLine::state_complete, name + " recovered");
                const auto lamp = game.picture(game.settings().graphics_dir + "/indicator_" +
                                               std::to_string(line->index()) + "_on");
                // Without a lamp picture there is no size to measure, so such a line is judged by
                // its state alone.
                if (!lamp)
                    continue;
                const Point2<int>& at = game.settings().lines[std::size_t(line->index())].indicator;
                seen.pixels.push_back(picture_pixel(*lamp, at, opaque_middle(*lamp), name + "'s lamp lit"));
                // Two boxes are apart when one lies wholly left, right, above or below the other;
                // touching edges count as apart. A lamp 20 wide at x 100 clears a button starting
                // at x 120, but at 119 it must be clear vertically.
                const bool apart = at.x + lamp->GetWidth() <= close_corner.x ||
                                   at.x >= close_corner.x + close.dimensions().width ||
                                   at.y + lamp->GetHeight() <= close_corner.y ||
                                   at.y >= close_corner.y + close.dimensions().height;
                seen.fault_unless(apart, name + "'s lamp clear of the close button");
            }
        });
}

} // namespace maintest
