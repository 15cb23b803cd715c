#pragma once

#include "core/QuestDialogPhrase.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vantr::lumora::quests {

class QuestDialogEvents;
class QuestDialogQuestion;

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

private:
    std::vector<Item> m_items;
};

} // namespace vantr::lumora::quests
