#pragma once

#include "gui/menus/ConfirmationScreen.h"

namespace vantr::game::logic {
class Game;
}

namespace vantr::game::gui {

// Asks whether the object a bonus asks about may be taken. The answer goes
// out as game action 31 with the flag on the session's dispatcher, where
// the bonus waits for it.
class ConfirmTakeObjScreen : public ConfirmationScreen
{
public:
    ConfirmTakeObjScreen(ScreenSystem* system, logic::Game* game);

    void on_forward() override;
    void on_back() override;

    // The level that asked.
    logic::Game* game() const { return m_game; }

private:
    logic::Game* m_game;

    void answer(bool take);
};

} // namespace vantr::game::gui
