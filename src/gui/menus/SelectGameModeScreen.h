#pragma once

#include "gui/menus/ChoiceScreen.h"

namespace vantr::game::gui {

// Asks whether to play the campaign or single levels; the answer goes to
// the opener, which pops the screen.
class SelectGameModeScreen : public ChoiceScreen
{
public:
    enum ButtonId
    {
        campaign = 0,
        single = 1,
        back = 2,
    };

    explicit SelectGameModeScreen(ScreenSystem* system);

    void set_notify(std::function<void(ButtonId)> notify);
};

} // namespace vantr::game::gui
