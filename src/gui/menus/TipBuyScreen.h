#pragma once

#include "gui/menus/ConfirmationScreen.h"

namespace vantr::game::core {
class CampaignPlayer;
}

namespace vantr::game::logic {
class Game;
}

namespace vantr::game::gui {

// Sells a tip for the current level's score: OK pays the price and fills
// the tip charge, so the tip can be used at once. OK is disabled while the
// level's score is below the price, and Enter then pays nothing.
class TipBuyScreen : public ConfirmationScreen
{
public:
    // Neither is owned.
    TipBuyScreen(ScreenSystem* system, logic::Game* game, core::CampaignPlayer* player);
    ~TipBuyScreen() override;

    void on_forward() override;

private:
    logic::Game* m_game;
    core::CampaignPlayer* m_player;

    int level_score() const;
};

} // namespace vantr::game::gui
