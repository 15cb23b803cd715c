#pragma once

// The demo's pipe game played in a recorded run: its pieces turned to
// their solution by the player's clicks.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace vantr::pipe {
class PipeConnection;
}

namespace maintest {

// Away from the pipe board and the host's buttons: a click there changes
// nothing.
inline constexpr vantr::math::Point2<int> kPipesAside{100, 700};

// The pipe game of the host on top; null under the notice or elsewhere.
vantr::pipe::PipeConnection* shown_pipes(vantr::game::GameApp& app);

// Turns each cell of the solution table to a solving orientation, a
// quarter a click. The pieces start turned at random: each cell gets as
// many clicks as it may need, and one that already lies right (or the
// game once complete) takes its click aside.
InputScript& solve_the_pipes(InputScript& script);

// The sight of the pipes solved: each cell of the solution turned to carry
// the water and at rest, each basin lit.
InputScript::Condition pipes_seen_solved(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
