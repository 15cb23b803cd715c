/*
 * Runs the actions of a quest step and keeps the link between the step and its dialogue.
 * apply_actions walks the stored tags in order through apply_action, which changes the quest or
 * reports to QuestsEvents. Other steps are found by name through the owning quest, so without a
 * quest the known actions have no effect but still count as handled.
 */
#include "core/SubQuest.h"

#include "core/Quest.h"
#include "core/QuestDialog.h"
#include "core/QuestsEvents.h"
#include "vantr/TextConversion.h"

namespace vantr::lumora::quests {

SubQuest::SubQuest(Quest* quest, std::string name) : m_quest(quest), m_name(std::move(name))
{
}

SubQuest::~SubQuest()
{
    // The dialogue is shared and may since have been given to another step, so its back pointer is
    // cleared only while it still points here.
    if (m_dialog && m_dialog->sub_quest() == this)
        m_dialog->set_sub_quest(nullptr);
}

void SubQuest::set_dialog(const std::shared_ptr<QuestDialog>& dialog)
{
    m_dialog = dialog;
    if (m_dialog)
        m_dialog->set_sub_quest(this);
}

SubQuest* SubQuest::self() const
{
    return m_quest ? m_quest->sub_quest(m_name) : nullptr;
}

SubQuest* SubQuest::named(const QuestTag& action) const
{
    std::string name;
    if (!m_quest || !action.get("name", name))
        return nullptr;
    return m_quest->sub_quest(name);
}

bool SubQuest::apply_action(QuestsEvents& events, const QuestTag& action)
{
    const std::string& kind = action.name();
    if (kind == "enable_sub_quest") {
        if (SubQuest* other = named(action))
            events.on_sub_quest_enabled(*other);
    } else if (kind == "disable_sub_quest") {
        std::string name;
        // An empty name stands for the acting sub quest itself.
        if (action.get("name", name) && m_quest)
            if (SubQuest* other = m_quest->sub_quest(name.empty() ? m_name : name))
                events.on_sub_quest_disabled(*other);
    } else if (kind == "next_sub_quest" || kind == "open_next_sub_quest") {
        if (SubQuest* other = named(action)) {
            events.on_sub_quest_enabled(*other);
            if (kind == "open_next_sub_quest")
                other->set_opened(true);
        }
        // This step is disabled even when the named one was not found.
        if (SubQuest* me = self())
            events.on_sub_quest_disabled(*me);
    } else if (kind == "set_detail") {
        std::string text;
        if (action.get("text", text) && m_quest)
            m_quest->set_detail(ansi_to_wide(text));
    } else if (kind == "set_quest_status") {
        std::string status;
        if (action.get("status", status) && m_quest) {
            // "done" sets status 1 and also disables this step, while "none" sets 0 and leaves the
            // steps alone. Another text changes nothing.
            if (status == "done") {
                m_quest->set_status(1);
                if (SubQuest* me = self())
                    events.on_sub_quest_disabled(*me);
            } else if (status == "none") {
                m_quest->set_status(0);
            }
        }
    } else {
        return false;
    }
    return true;
}

void SubQuest::apply_actions(QuestsEvents& events)
{
    // The loop runs over the live list, so a handler called from it must not add or clear this
    // step's actions.
    for (const QuestTag& action : m_actions)
        if (!apply_action(events, action))
            events.on_unknown_action(action);
}

} // namespace vantr::lumora::quests
