#pragma once

#include <string>

namespace vantr::game::core {

// The kinds of campaign, by the campaign file's "campaign/@type".
enum CampaignType
{
    campaign_empty = 0,
    campaign_graph = 1,
    campaign_random_level = 2,
};

// What happens in a level when the error meter runs full, by the common
// skin's "menu/game/fouls" "type".
enum FoulType
{
    foul_empty = 0,
    foul_ghosts = 1,
    foul_score = 2,
    foul_cursor_hide = 3,
    foul_blot = 4,
};

// The value whose name is exactly `text`; any other text is logged and
// gives the empty kind, which the session refuses for a campaign.
CampaignType campaign_type_from_text(const std::string& text);
FoulType foul_type_from_text(const std::string& text);

} // namespace vantr::game::core
