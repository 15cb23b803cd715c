#pragma once

// The painter in a recorded run: it has nothing to finish, so its notice
// comes over its picture at once.

#include "InputScript.h"
#include "MiniGameSeen.h"

#include <memory>

namespace maintest {

// The painter's notice on top, the attic's painter action under way.
bool painter_notice_shown(vantr::game::GameApp& app);
// The sight of the painter done: its picture shown.
InputScript::Condition painter_seen_done(std::shared_ptr<MiniGameSeen> seen);

} // namespace maintest
