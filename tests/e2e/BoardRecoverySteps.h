#pragma once

// The demo board-recovery game played in a recorded run: each broken line
// traced from one end to the other with the button held.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace maintest {

InputScript& solve_the_board(InputScript& script);
// The sight of the board solved: every line recovered, its lamp lit.
InputScript::Condition board_seen_solved(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
