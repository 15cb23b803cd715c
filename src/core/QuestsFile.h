#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vantr::lumora::xml {
struct Node;
}

namespace vantr::lumora::quests {

class Quest;
class QuestDialog;
class QuestDialogAnswer;
class QuestDialogQuestion;
class QuestMap;
class QuestTag;
class SubQuest;
struct QuestDialogPhrase;

// The names of a ";"-separated list: blanks and control characters after
// each ";" are skipped, an empty last name is dropped.
std::vector<std::string> split_names(const std::string& text);

// The readers of the quests file's elements.
std::shared_ptr<Quest> read_quest(const xml::Node& element, QuestMap& map);
std::shared_ptr<SubQuest> read_sub_quest(const xml::Node& element, Quest& quest);
std::shared_ptr<QuestDialog> read_dialog(const xml::Node& element, SubQuest& sub_quest);
std::shared_ptr<QuestDialogQuestion> read_question(const xml::Node& element, SubQuest& sub_quest);
std::shared_ptr<QuestDialogAnswer> read_answer(const xml::Node& element, QuestDialogQuestion& question);
void read_phrase(const xml::Node& element, QuestDialogPhrase& phrase);

// The writers of the quests file's layout, `indent` spaces deep.
void write_quest(std::ostream& stream, const Quest& quest, int indent, bool with_texts);
void write_sub_quest(std::ostream& stream, const SubQuest& sub_quest, int indent, bool with_texts);
void write_dialog(std::ostream& stream, const QuestDialog& dialog, int indent, bool with_texts);
void write_tag(std::ostream& stream, const QuestTag& tag);

} // namespace vantr::lumora::quests
