#pragma once

#include <string>

namespace vantr::lumora::quests {

class QuestMap;

// The quests' titles and spoken texts in a language's texts document, under
// the element path `root` ("menu/dialogs" in the game).

// Replaces the texts the document gives; false, with nothing changed, when
// the file cannot be read.
bool load_quest_texts(const std::string& file_name, const std::string& root, QuestMap& map);
// Writes every text of the map under `root`, which it replaces as a whole;
// the rest of the document stays. False when the file cannot be written.
bool save_quest_texts(const std::string& file_name, const std::string& root, const QuestMap& map);

} // namespace vantr::lumora::quests
