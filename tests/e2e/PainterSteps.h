#pragma once

// The painter in a recorded run: it has nothing to finish, so its notice
// comes over its picture at once.

#include "InputScript.h"

namespace maintest {

// The painter's notice on top, the attic's painter action under way.
bool painter_notice_shown(vantr::game::GameApp& app);

} // namespace maintest
