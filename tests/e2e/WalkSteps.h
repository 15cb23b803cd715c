#pragma once

// The demo walk game played in a recorded run: the hero led through the
// maze past its guards, the button held and the pointer on one waypoint
// after another.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace maintest {

InputScript& solve_the_walk(InputScript& script);
// The sight of the hero in the finish ring, outside every guard's sight.
InputScript::Condition walk_seen_done(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
