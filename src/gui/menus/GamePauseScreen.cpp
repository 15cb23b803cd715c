/*
 * Ends the pause in two steps: a press only sets a flag, and the next on_calculate() pops the
 * screen and then notifies. The main loop's sleep is switched on once the push effect has finished
 * and off again on deactivation.
 */
#include "gui/menus/GamePauseScreen.h"

#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenSystem.h"

namespace vantr::game::gui {

GamePauseScreen::GamePauseScreen(ScreenSystem* system)
    : ScreenWithPushEffect<ModalScreenWithText>(system, "menu/game-pause"), m_any_key(control())
{
    m_any_key.set_position({0, 0});
    m_any_key.set_dimensions(dimensions());
    m_any_key.set_callback([this] { on_any_key(); });
}

GamePauseScreen::~GamePauseScreen() = default;

void GamePauseScreen::set_notify(std::function<void()> notify)
{
    m_notify = std::move(notify);
}

void GamePauseScreen::on_any_key()
{
    // A press that reaches the pause behind another screen changes nothing.
    if (is_top())
        m_done = true;
}

void GamePauseScreen::on_calculate()
{
    ScreenWithPushEffect<ModalScreenWithText>::on_calculate();
    if (!m_done)
        return;
    screen_system()->pop_screen();
    // Works on a copy, so the call stays valid even if the callback replaces m_notify or lets go
    // of this screen.
    if (const std::function<void()> notify = m_notify)
        notify();
}

void GamePauseScreen::on_push_effect_finished()
{
    ScreenWithPushEffect<ModalScreenWithText>::on_push_effect_finished();
    if (is_top())
        game_app().set_pause_sleep(true);
}

void GamePauseScreen::on_deactivated()
{
    ScreenWithPushEffect<ModalScreenWithText>::on_deactivated();
    game_app().set_pause_sleep(false);
}

} // namespace vantr::game::gui
