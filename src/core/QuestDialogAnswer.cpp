/*
 * Decides whether an answer is offered and carries out its actions. Both go through the question's
 * sub quest: conditions are judged by the quest it belongs to, actions are applied by the sub
 * quest itself.
 */
#include "core/QuestDialogAnswer.h"

#include "core/Quest.h"
#include "core/QuestDialog.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestsEvents.h"
#include "core/SubQuest.h"

namespace vantr::lumora::quests {

namespace {

SubQuest* sub_quest_of(const QuestDialogQuestion* question)
{
    return question ? question->sub_quest() : nullptr;
}

} // namespace

QuestDialogAnswer::QuestDialogAnswer(QuestDialogQuestion* question, std::wstring text)
    : m_question(question), m_text(std::move(text))
{
}

bool QuestDialogAnswer::is_active(QuestsEvents& events) const
{
    SubQuest* sub_quest = sub_quest_of(m_question);
    const Quest* quest = sub_quest ? sub_quest->quest() : nullptr;
    for (const QuestTag& condition : m_conditions) {
        // Without a quest a single condition is enough to withhold the answer, while an answer
        // with no conditions is offered regardless.
        if (!quest || !quest->condition_value(condition, events))
            return false;
    }
    return true;
}

void QuestDialogAnswer::apply_actions(QuestsEvents& events) const
{
    SubQuest* sub_quest = sub_quest_of(m_question);
    // Actions run in the order they were added; one the sub quest does not accept goes to the
    // events object, and the rest still follow.
    for (const QuestTag& action : m_actions)
        if (!sub_quest || !sub_quest->apply_action(events, action))
            events.on_unknown_action(action);
}

} // namespace vantr::lumora::quests
