#pragma once

// The demo walk game played in a recorded run: the hero led through the
// maze past its guards, the button held and the pointer on one waypoint
// after another.

#include "InputScript.h"

namespace maintest {

InputScript& solve_the_walk(InputScript& script);

} // namespace maintest
