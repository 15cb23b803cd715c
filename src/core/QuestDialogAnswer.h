#pragma once

#include "core/QuestTag.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora::quests {

class QuestDialog;
class QuestDialogQuestion;
class QuestsEvents;

// An answer to a question: offered while its conditions hold; choosing it
// applies its actions and may open a nested dialogue.
class QuestDialogAnswer
{
public:
    explicit QuestDialogAnswer(QuestDialogQuestion* question, std::wstring text = {});
    QuestDialogAnswer(const QuestDialogAnswer&) = delete;
    QuestDialogAnswer& operator=(const QuestDialogAnswer&) = delete;

    QuestDialogQuestion* question() const { return m_question; }
    const std::wstring& text() const { return m_text; }
    void set_text(const std::wstring& text) { m_text = text; }
    const std::shared_ptr<QuestDialog>& dialog() const { return m_dialog; }
    void set_dialog(const std::shared_ptr<QuestDialog>& dialog) { m_dialog = dialog; }
    const std::vector<QuestTag>& actions() const { return m_actions; }
    void add_action(const QuestTag& action) { m_actions.push_back(action); }
    const std::vector<QuestTag>& conditions() const { return m_conditions; }
    void add_condition(const QuestTag& condition) { m_conditions.push_back(condition); }

    // Whether the answer is offered: every condition holds for the quest of
    // the question's sub quest.
    bool is_active(QuestsEvents& events) const;
    // Applies the actions through the question's sub quest.
    void apply_actions(QuestsEvents& events) const;

private:
    QuestDialogQuestion* m_question;
    std::wstring m_text;
    std::shared_ptr<QuestDialog> m_dialog;
    std::vector<QuestTag> m_actions;
    std::vector<QuestTag> m_conditions;
};

} // namespace vantr::lumora::quests
