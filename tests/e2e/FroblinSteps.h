#pragma once

// The demo falling-lines board played in a recorded run: each move read
// from the board when it is due (a row or column shifted so that its
// elements complete runs across it), the line carried there a little at a
// time, held still over the alignment and let go.

#include "InputScript.h"

namespace maintest {

InputScript& solve_the_falling_lines(InputScript& script);

} // namespace maintest
