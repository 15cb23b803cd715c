#pragma once

#include "core/QuestDialogPhrase.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vantr::lumora::quests {

class QuestDialogAnswer;
class SubQuest;

// A question of a dialogue: its talker and text, and the answers to choose
// from. Its answers act on the sub quest that owns the dialogue tree.
class QuestDialogQuestion
{
public:
    explicit QuestDialogQuestion(SubQuest* sub_quest, const QuestDialogPhrase& phrase = {});
    QuestDialogQuestion(const QuestDialogQuestion&) = delete;
    QuestDialogQuestion& operator=(const QuestDialogQuestion&) = delete;

    SubQuest* sub_quest() const { return m_sub_quest; }
    const QuestDialogPhrase& phrase() const { return m_phrase; }
    void set_phrase(const QuestDialogPhrase& phrase) { m_phrase = phrase; }

    void add_answer(const std::shared_ptr<QuestDialogAnswer>& answer) { m_answers.push_back(answer); }
    void clear_answers() { m_answers.clear(); }
    std::size_t answer_count() const { return m_answers.size(); }
    // `index` below answer_count().
    const std::shared_ptr<QuestDialogAnswer>& answer(std::size_t index) const { return m_answers[index]; }
    // The answer's position, -1 when it is not one of this question's.
    int answer_index(const QuestDialogAnswer* answer) const;

private:
    SubQuest* m_sub_quest;
    QuestDialogPhrase m_phrase;
    std::vector<std::shared_ptr<QuestDialogAnswer>> m_answers;
};

} // namespace vantr::lumora::quests
