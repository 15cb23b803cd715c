/*
 * Trades level points for a tip after a confirmation. The price goes into the text at
 * construction, and OK is disabled if the score is short at that moment. Accepting reads price and
 * score afresh, pays only when the score suffices, and closes the screen either way.
 */
#include "gui/menus/TipBuyScreen.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "logic/Game.h"
#include "logic/ScoreEvent.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const std::string g_path = "menu/TipBuyScreen";

} // namespace

TipBuyScreen::TipBuyScreen(ScreenSystem* system, logic::Game* game, core::CampaignPlayer* player)
    : ConfirmationScreen(system, g_path, true), m_game(game), m_player(player)
{
    set_text(lumora::skin()->text_with(g_path + "/@text", {{L"%cost%", std::to_wstring(m_game->tip_cost())}}));
    if (level_score() < m_game->tip_cost())
        ok_button().set_enabled(false);
}

TipBuyScreen::~TipBuyScreen() = default;

int TipBuyScreen::level_score() const
{
    // A missing player or progress counts as a score of 0.
    return m_player && m_player->progress() ? m_player->progress()->score(logic::level_prize) : 0;
}

// Enter reaches here with OK disabled: the score is checked again.
void TipBuyScreen::on_forward()
{
    const int price = m_game->tip_cost();
    if (level_score() >= price) {
        m_player->progress()->dec_score(price, logic::tip_price);
        m_game->add_tip_charge(1.0f);
    }
    pop_self();
}

} // namespace vantr::game::gui
