#pragma once

// The demo broken pipe played in a recorded run: its loose strips carried
// home in joint order, then the water let through by the test switch.

#include "InputScript.h"

namespace maintest {

InputScript& solve_the_broken_pipe(InputScript& script);

} // namespace maintest
