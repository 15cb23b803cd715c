#pragma once

// The demo lock picked in a recorded run: the key caught, then turned and
// pushed as each step of the lock asks, the pointer a little at a time.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace maintest {

InputScript& solve_the_lock(InputScript& script);
// The sight of the lock picked: every step of the key done, the handle still.
InputScript::Condition picked_lock_seen(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
