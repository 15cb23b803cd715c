#pragma once

// Steps of a running hidden-object level beyond its finds: the panel's tip
// used, and bad clicks on the bare scene until a foul comes. The tutor's
// lessons met on the way are closed with their OK.

#include "InputScript.h"

namespace maintest {

// Clicks the panel's tip button until the game counts a tip used.
InputScript& use_the_tip(InputScript& script);
// Clicks the scene where nothing the task list asks for lies, until the
// error meter lets the level's foul (a blot) start.
InputScript& click_until_a_foul(InputScript& script);
// The foul's blots wiped away with the pointer: the scene takes clicks again.
InputScript& wipe_the_blots(InputScript& script);

// Whether the running level has used a tip / started a blot foul.
bool tip_used(vantr::game::GameApp& app);
bool blot_started(vantr::game::GameApp& app);

} // namespace maintest
