#pragma once

// The demo falling-lines board played in a recorded run: each move read
// from the board when it is due (a row or column shifted so that its
// elements complete runs across it), the line carried there a little at a
// time, held still over the alignment and let go.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace maintest {

InputScript& solve_the_falling_lines(InputScript& script);
// The sight of the board done and its progress bar full.
InputScript::Condition falling_lines_seen_done(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
