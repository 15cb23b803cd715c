/*
 * Gives modal screens their own base type, which adds nothing to BasicScreen's behaviour.
 */
#include "gui/app/BasicModalScreen.h"

namespace vantr::game::gui {

BasicModalScreen::BasicModalScreen(ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path)
{
}

BasicModalScreen::~BasicModalScreen() = default;

} // namespace vantr::game::gui
