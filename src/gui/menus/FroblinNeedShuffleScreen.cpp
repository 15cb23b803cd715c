/*
 * Supplies only the path menu/froblin_need_shuffle; ConfirmationScreen does all the rest.
 */
#include "gui/menus/FroblinNeedShuffleScreen.h"

namespace vantr::game::gui {

FroblinNeedShuffleScreen::FroblinNeedShuffleScreen(ScreenSystem* system)
    : ConfirmationScreen(system, "menu/froblin_need_shuffle", false)
{
}

} // namespace vantr::game::gui
