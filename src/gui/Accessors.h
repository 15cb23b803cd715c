#pragma once

#include <memory>

namespace vantr::game::core {
class CampaignBase;
class CampaignPlayer;
class SingleSession;
}

namespace vantr::game::gui {

class ScreenSystem;

// What every screen reaches through the running application. Each logs its
// soft check and answers null when what it stands on is missing.
ScreenSystem* screen_system();
core::SingleSession* session();
core::CampaignBase* campaign();
// The logged-in player's campaign state.
std::shared_ptr<core::CampaignPlayer> campaign_player();
// The same for a given screen system's session, without a check.
std::shared_ptr<core::CampaignPlayer> campaign_player(ScreenSystem* screen_system);

} // namespace vantr::game::gui
