/*
 * Plays the pipe game through the input script and describes its solved board. For each cell of
 * the solution table the script gets three pairs of a wait and a click; the wait reads the piece's
 * state and leaves in a shared point where the click must go. Nothing is played while the script
 * is built: the lambdas run later, update by update. The solved check reads the same table, so the
 * clicks and the verdict cannot disagree about what counts as solved.
 */
#include "PipeSteps.h"

#include "RunSteps.h"

#include "gui/minigames/MiniGameScreen.h"
#include "minigames/pipe/PipeConnection.h"
#include "minigames/pipe/PipeElement.h"
#include "minigames/pipe/PipeSettings.h"
#include "support/PipeSolution.h"

#include "framework/graphics/MemoryImage.h"

#include <memory>

namespace maintest {

namespace gui = vantr::game::gui;
using vantr::math::Point2;
using vantr::pipe::PipeConnection;

PipeConnection* shown_pipes(vantr::game::GameApp& app)
{
    gui::MiniGameScreen* host = top_as<gui::MiniGameScreen>(app);
    return host ? dynamic_cast<PipeConnection*>(&host->mini_game()) : nullptr;
}

InputScript& solve_the_pipes(InputScript& script)
{
    for (const testsupport::PipeSolution& step : testsupport::kPipeSolution) {
        // With a quarter turn a click, three clicks reach any of four orientations. A piece two
        // clicks short takes two on the board and the third goes aside.
        for (int quarter = 0; quarter < 3; ++quarter) {
            // Each pair has its own point, fixed when the wait holds. The click asks for it three
            // times, for the move, the press and the release, and gets the same answer even if the
            // piece starts turning in between.
            auto target = std::make_shared<Point2<int>>(kPipesAside);
            script
                .when("the piece at rest",
                      [step, target](vantr::game::GameApp& app) {
                          PipeConnection* game = shown_pipes(app);
                          if (!game || game->is_complete()) {
                              *target = kPipesAside;
                              // Holds at once when there is no board left to wait for; otherwise
                              // the wait would last `kMaxWait` updates and fail the script.
                              return true;
                          }
                          const vantr::pipe::PipeElement& piece = *game->element(step.cell);
                          // The orientation is judged only at rest, so the turn from the previous
                          // click has ended before the next one is decided.
                          if (!piece.resting())
                              return false;
                          const bool solved = step.orientations.count(piece.orientation()) > 0;
                          *target = solved ? kPipesAside : testsupport::pipe_cell_centre(step.cell);
                          return true;
                      },
                      1)
                .click_on([target](vantr::game::GameApp&) { return *target; });
        }
    }
    return script;
}

InputScript::Condition pipes_seen_solved(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<PipeConnection>(std::move(seen), [](PipeConnection& game, const gui::MiniGameScreen&,
                                                            MiniGameSeen& seen) {
        // The loop runs on after a fault, so the record names every piece that lies wrong, by its
        // cell.
        for (const testsupport::PipeSolution& step : testsupport::kPipeSolution) {
            const vantr::pipe::PipeElement& piece = *game.element(step.cell);
            seen.fault_unless(piece.resting() && step.orientations.count(piece.orientation()) > 0,
                              "the piece on " + std::to_string(step.cell.x) + ";" + std::to_string(step.cell.y) +
                                  " turned to carry the water");
        }
        for (const auto& connection : game.settings().need_connect) {
            const vantr::pipe::PipeElement& basin = *game.element(connection.second);
            // Light must have reached exactly 255: a basin still brightening counts as a fault,
            // and its pixel would not match the lit picture yet.
            seen.fault_unless(basin.light() == 255.0f, "a basin lit");
            const auto lit = game_picture(game.settings().cells_images_dir + "/" + basin.type().name + "_activation");
            // Without the picture only the pixel check is dropped; the light noted above is still
            // judged.
            if (lit)
                seen.pixels.push_back(picture_middle(*lit, testsupport::pipe_cell_centre(basin.cell()), "a basin lit"));
        }
    });
}

} // namespace maintest
