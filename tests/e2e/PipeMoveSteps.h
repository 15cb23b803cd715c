#pragma once

// The demo broken pipe played in a recorded run: its loose strips carried
// home in joint order, then the water let through by the test switch.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace maintest {

InputScript& solve_the_broken_pipe(InputScript& script);
// The sight of the pipe whole: every strip in its place, the water let through.
InputScript::Condition broken_pipe_seen_whole(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
