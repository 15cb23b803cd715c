#pragma once

#include "core/QuestDialogPhrase.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora::quests {

class QuestDialogEvents;
class QuestDialogQuestion;
class QuestsEvents;
class SubQuest;

// A dialogue: phrases and questions in the order they are shown.
class QuestDialog
{
public:
    // One item; a phrase or a question.
    struct Item
    {
        std::shared_ptr<QuestDialogPhrase> phrase;
        std::shared_ptr<QuestDialogQuestion> question;
    };

    void add_phrase(const QuestDialogPhrase& phrase);
    void add_question(const std::shared_ptr<QuestDialogQuestion>& question);
    void add_item(const Item& item) { m_items.push_back(item); }
    void clear() { m_items.clear(); }
    std::size_t size() const { return m_items.size(); }
    const std::vector<Item>& items() const { return m_items; }

    // The item's phrase or question, null when it holds the other; `index`
    // below size().
    QuestDialogPhrase* phrase(std::size_t index) const { return m_items[index].phrase.get(); }
    QuestDialogQuestion* question(std::size_t index) const { return m_items[index].question.get(); }

    // Hands the item to the visitor; nothing past the end.
    void visit_item(QuestDialogEvents& visitor, std::size_t index) const;

    // The quest step whose dialogue this is; none for an answer's own
    // sub-dialogue. The step outlives its dialogue.
    void set_sub_quest(SubQuest* sub_quest) { m_sub_quest = sub_quest; }
    SubQuest* sub_quest() const { return m_sub_quest; }
    // The step's name; empty without a step.
    std::string name() const;
    // The step's closing actions, when the dialogue ends; none without a step.
    void run_actions(QuestsEvents& events) const;

private:
    std::vector<Item> m_items;
    SubQuest* m_sub_quest = nullptr;
};

} // namespace vantr::lumora::quests
