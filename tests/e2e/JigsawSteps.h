#pragma once

// The demo jigsaw played in a recorded run: each loose piece carried home.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace maintest {

InputScript& solve_the_jigsaw(InputScript& script);
// The sight of the picture whole: every piece in place.
InputScript::Condition jigsaw_seen_solved(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
