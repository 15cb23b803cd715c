#pragma once

namespace vantr::lumora::quests {
class QuestMap;
}

namespace fuzzsupport {

// Plays the quests as the campaign's dialogue screens do: the map's
// enabling pass, then every step's dialogue shown item by item, each
// question's answers checked and taken with their actions and their own
// dialogues, the dialogue's closing actions run; the map then written as
// the quest editor writes it.
void PlayQuests(vantr::lumora::quests::QuestMap& map);

} // namespace fuzzsupport
