/*
 * Maps three skin buttons to ids and reports going back as kContinue, so both ways of continuing
 * reach the same notification.
 */
#include "gui/menus/GameBreakScreen.h"

namespace vantr::game::gui {

GameBreakScreen::GameBreakScreen(ScreenSystem* system)
    : ChoiceScreen(system, "menu/game-break", {{"/continue", kContinue}, {"/options", kOptions}, {"/exit", kExit}})
{
}

void GameBreakScreen::set_notify(std::function<void(ButtonId)> notify)
{
    set_choice_notify(std::move(notify));
}

void GameBreakScreen::on_back()
{
    report(kContinue);
}

} // namespace vantr::game::gui
