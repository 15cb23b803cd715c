#pragma once

// The painter looked at in a recorded run: the pointer rests on the picture
// until the game counts it as seen.

#include "InputScript.h"

namespace maintest {

InputScript& solve_the_painter(InputScript& script);

} // namespace maintest
