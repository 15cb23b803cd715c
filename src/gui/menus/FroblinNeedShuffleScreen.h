#pragma once

#include "gui/menus/ConfirmationScreen.h"

namespace vantr::game::gui {

// The notice that the falling-lines game has no move left and shuffles
// its board: OK tells the game, Escape only closes the notice.
class FroblinNeedShuffleScreen : public ConfirmationScreen
{
public:
    explicit FroblinNeedShuffleScreen(ScreenSystem* system);
};

} // namespace vantr::game::gui
