#pragma once

// The demo board-recovery game played in a recorded run: each broken line
// traced from one end to the other with the button held.

#include "InputScript.h"

namespace maintest {

InputScript& solve_the_board(InputScript& script);

} // namespace maintest
