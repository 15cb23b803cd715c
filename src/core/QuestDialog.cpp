/*
 * Keeps a dialogue's phrases and questions in one ordered list and hands them to a visitor by
 * index. The name and closing actions come from the sub quest, when one is set.
 */
#include "core/QuestDialog.h"

#include "core/QuestDialogEvents.h"
#include "core/QuestDialogQuestion.h"
#include "core/SubQuest.h"

namespace vantr::lumora::quests {

void QuestDialog::add_phrase(const QuestDialogPhrase& phrase)
{
    // The phrase is copied into the item, whereas a question is shared with the caller. Filling
    // just one pointer lets visit_item() tell the kinds apart.
    m_items.push_back({std::make_shared<QuestDialogPhrase>(phrase), nullptr});
}

void QuestDialog::add_question(const std::shared_ptr<QuestDialogQuestion>& question)
{
    m_items.push_back({nullptr, question});
}

void QuestDialog::visit_item(QuestDialogEvents& visitor, std::size_t index) const
{
    if (index >= m_items.size())
        return;
    const Item& item = m_items[index];
    if (item.phrase)
        visitor.on_phrase(*item.phrase);
    else if (item.question)
        visitor.on_question(*item.question);
}

std::string QuestDialog::name() const
{
    return m_sub_quest ? m_sub_quest->name() : std::string();
}

void QuestDialog::run_actions(QuestsEvents& events) const
{
    if (m_sub_quest)
        m_sub_quest->apply_actions(events);
}

} // namespace vantr::lumora::quests
