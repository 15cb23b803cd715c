#pragma once

#include "gui/menus/ChoiceScreen.h"

namespace vantr::game::gui {

// The break menu of a level, the campaign map and the trophy room:
// continue, options or exit. Escape continues.
class GameBreakScreen : public ChoiceScreen
{
public:
    enum ButtonId
    {
        kExit = 0,
        kContinue = 1,
        kOptions = 2,
    };

    explicit GameBreakScreen(ScreenSystem* system);

    void set_notify(std::function<void(ButtonId)> notify);

    void on_back() override;
};

} // namespace vantr::game::gui
