/*
 * Supplies only the skin path and the cancel button; ConfirmationScreen does the rest.
 */
#include "gui/menus/ConfirmRemoveResultsScreen.h"

namespace vantr::game::gui {

ConfirmRemoveResultsScreen::ConfirmRemoveResultsScreen(ScreenSystem* system)
    : ConfirmationScreen(system, "menu/confirm-remove-results", true)
{
}

} // namespace vantr::game::gui
