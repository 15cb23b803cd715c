#pragma once

// The demo jigsaw played in a recorded run: each loose piece carried home.

#include "InputScript.h"

namespace maintest {

InputScript& solve_the_jigsaw(InputScript& script);

} // namespace maintest
