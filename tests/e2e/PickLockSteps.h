#pragma once

// The demo lock picked in a recorded run: the key caught, then turned and
// pushed as each step of the lock asks, the pointer a little at a time.

#include "InputScript.h"

namespace maintest {

InputScript& solve_the_lock(InputScript& script);

} // namespace maintest
