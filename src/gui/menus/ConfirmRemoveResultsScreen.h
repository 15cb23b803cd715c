#pragma once

#include "gui/menus/ConfirmationScreen.h"

namespace vantr::game::gui {

// Asks before the best results are cleared.
class ConfirmRemoveResultsScreen : public ConfirmationScreen
{
public:
    explicit ConfirmRemoveResultsScreen(ScreenSystem* system);
};

} // namespace vantr::game::gui
