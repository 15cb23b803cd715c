#pragma once

// A trophy bought with the campaign's points, as a player does between
// chapters: from the main menu into the trophy room, the offer clicked on
// the sales panel, its dialog answered with OK.

#include "InputScript.h"

namespace maintest {

// From the main menu and back to it, buying the first item of the panel's
// slot of that index; a screenshot of the room with the trophy placed.
InputScript& buy_a_trophy(InputScript& script, int slot);

} // namespace maintest
