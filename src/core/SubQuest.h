#pragma once

#include "core/QuestTag.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora::quests {

class Quest;
class QuestDialog;
class QuestsEvents;

// A step of a quest: the dialogue a level action shows and the actions
// applied when that dialogue ends.
class SubQuest
{
public:
    explicit SubQuest(Quest* quest, std::string name = {});
    // A dialogue still held elsewhere forgets this step.
    ~SubQuest();
    SubQuest(const SubQuest&) = delete;
    SubQuest& operator=(const SubQuest&) = delete;

    Quest* quest() const { return m_quest; }
    const std::string& name() const { return m_name; }
    const std::wstring& header() const { return m_header; }
    void set_header(const std::wstring& header) { m_header = header; }
    const std::string& holder() const { return m_holder; }
    void set_holder(const std::string& holder) { m_holder = holder; }
    bool opened() const { return m_opened; }
    void set_opened(bool opened) { m_opened = opened; }
    const std::shared_ptr<QuestDialog>& dialog() const { return m_dialog; }
    // The dialogue learns its step, so that its end runs the step's actions.
    void set_dialog(const std::shared_ptr<QuestDialog>& dialog);
    const std::vector<QuestTag>& actions() const { return m_actions; }
    void add_action(const QuestTag& action) { m_actions.push_back(action); }
    void clear_actions() { m_actions.clear(); }

    // Applies one of the six quest actions; false for a tag of another name.
    bool apply_action(QuestsEvents& events, const QuestTag& action);
    // Applies every action in order; the game gets the ones the quests do
    // not know.
    void apply_actions(QuestsEvents& events);

private:
    // The sub quest registered under this one's name in its quest.
    SubQuest* self() const;
    // The sub quest of the quest named by the action's "name", or null.
    SubQuest* named(const QuestTag& action) const;

    Quest* m_quest;
    std::string m_name;
    std::wstring m_header;
    std::string m_holder;
    bool m_opened = false;
    std::shared_ptr<QuestDialog> m_dialog;
    std::vector<QuestTag> m_actions;
};

} // namespace vantr::lumora::quests
