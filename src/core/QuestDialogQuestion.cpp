/*
 * Holds a question's phrase and answers, and finds an answer's position by identity, not by text.
 */
#include "core/QuestDialogQuestion.h"

#include "core/QuestDialogAnswer.h"

namespace vantr::lumora::quests {

QuestDialogQuestion::QuestDialogQuestion(SubQuest* sub_quest, const QuestDialogPhrase& phrase)
    : m_sub_quest(sub_quest), m_phrase(phrase)
{
}

int QuestDialogQuestion::answer_index(const QuestDialogAnswer* answer) const
{
    // Testing before the decrement lets the unsigned index reach 0 and stop: three answers are
    // tried as 2, 1, 0.
    for (std::size_t i = m_answers.size(); i-- > 0;)
        if (m_answers[i].get() == answer)
            return static_cast<int>(i);
    return -1;
}

} // namespace vantr::lumora::quests
