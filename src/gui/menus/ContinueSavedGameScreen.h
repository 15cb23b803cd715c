#pragma once

#include "gui/menus/ChoiceScreen.h"
#include "lumora/gui/StringSpot.h"

namespace vantr::game::gui {

// Asks whether to go on with the saved campaign or start anew. Escape
// cancels. The score and game-stage lines are placed for the skin and
// drawn over the dialog's text.
class ContinueSavedGameScreen : public ChoiceScreen
{
public:
    enum ButtonId
    {
        kCancel = 0,
        kLoadSavedGame = 1,
        kStartNewGame = 2,
    };

    explicit ContinueSavedGameScreen(ScreenSystem* system);
    ~ContinueSavedGameScreen() override;

    void set_notify(std::function<void(ButtonId)> notify);

    void on_back() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

private:
    vantr::lumora::StringSpot m_score;
    vantr::lumora::StringSpot m_game_stage;
};

} // namespace vantr::game::gui
