#pragma once

#include "vantr/Point2.h"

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
// The last mouse position the screen system knows, screen pixels; (0, 0)
// without one.
math::Point2<int> cursor_position();

} // namespace vantr::game::gui
