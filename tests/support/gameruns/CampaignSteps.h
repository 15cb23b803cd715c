#pragma once

// Steps on the campaign's own screens that the recorded runs share: the
// map's level buttons, a comic paged through, a dialogue's pages and
// answers.

#include "InputScript.h"

#include <cstddef>
#include <string>

namespace vantr::game::core {
class CampaignProgressBase;
}

namespace maintest {

// The logged-in player's campaign progress; null without one.
vantr::game::core::CampaignProgressBase* campaign_progress(vantr::game::GameApp& app);

// The campaign map on top with its level buttons faded in.
bool map_shown(vantr::game::GameApp& app);
// The map's level button of that id.
InputScript::Where level_button(const std::string& id);

// The comic on top at the fragment and stage.
InputScript::Condition comic_at(unsigned fragment, int state);
// Each picture of the comic hurried in and its flight cut short, then the
// page closed.
InputScript& through_comic(InputScript& script, unsigned fragments);

// The dialogue's page on show at the item, on a sub-dialogue or not.
InputScript::Condition dialogue_at(int item, bool sub_page);
// The dialogue's button to the next phrase.
InputScript::Where dialogue_next();
// The answer's button among those shown (inactive answers get none).
InputScript::Where answer(std::size_t shown);

} // namespace maintest
