/*
 * Sets up a three-way choice on top of ChoiceScreen and draws two extra lines of text over it.
 * Every answer, Escape included, reaches the opener through report().
 */
#include "gui/menus/ContinueSavedGameScreen.h"

#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/continue-saved-game";

void dress(vantr::lumora::StringSpot& spot, const std::string& path)
{
    spot.set_font(vantr::lumora::skin()->path_font(path + "/font"));
    spot.set_color(vantr::lumora::skin()->color(path));
}

} // namespace

// The order here fixes the index for button(): 0 loads, 1 starts anew, 2 cancels. These differ
// from the ButtonId values, where cancel is 0.
ContinueSavedGameScreen::ContinueSavedGameScreen(ScreenSystem* system)
    : ChoiceScreen(system, kPath,
                   {{"/load-saved-game", kLoadSavedGame}, {"/start-new-game", kStartNewGame}, {"/cancel", kCancel}})
{
    dress(m_score, kPath + "/score");
    dress(m_game_stage, kPath + "/game-stage");
}

ContinueSavedGameScreen::~ContinueSavedGameScreen() = default;

void ContinueSavedGameScreen::set_notify(std::function<void(ButtonId)> notify)
{
    set_choice_notify(std::move(notify));
}

void ContinueSavedGameScreen::on_back()
{
    // This does not close the dialog; with no notification set, Escape has no effect.
    report(kCancel);
}

void ContinueSavedGameScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    ChoiceScreen::on_screen_control_draw(graphics);
    m_score.draw(graphics);
    m_game_stage.draw(graphics);
}

} // namespace vantr::game::gui
