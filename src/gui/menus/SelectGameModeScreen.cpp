/*
 * Builds a choice of three buttons, each skin path paired with its ButtonId, and forwards the
 * opener's callback to ChoiceScreen.
 */
#include "gui/menus/SelectGameModeScreen.h"

namespace vantr::game::gui {

SelectGameModeScreen::SelectGameModeScreen(ScreenSystem* system)
    : ChoiceScreen(system, "menu/select-gamemode", {{"/campaign", campaign}, {"/single", single}, {"/back", back}})
{
}

void SelectGameModeScreen::set_notify(std::function<void(ButtonId)> notify)
{
    set_choice_notify(std::move(notify));
}

} // namespace vantr::game::gui
