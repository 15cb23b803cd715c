/*
 * Starts a quest once its enable conditions hold, and carries its progress over when a newly read
 * quest replaces it. QuestMap::update drives update(), which asks condition_value() about each
 * condition; "quest_status" tags are answered from the other quests of the map, the rest by the
 * events object. Names of enabled sub quests wait in a pending list, which the start announces and
 * empties.
 */
#include "core/Quest.h"

#include "core/QuestMap.h"
#include "core/QuestsEvents.h"
#include "core/SubQuest.h"

#include <algorithm>

namespace vantr::lumora::quests {

Quest::Quest(QuestMap* map, std::string name) : m_map(map), m_name(std::move(name))
{
}

void Quest::add_sub_quest(const std::shared_ptr<SubQuest>& sub_quest)
{
    m_sub_quests[sub_quest->name()] = sub_quest;
}

SubQuest* Quest::sub_quest(const std::string& name) const
{
    const auto found = m_sub_quests.find(name);
    return found == m_sub_quests.end() ? nullptr : found->second.get();
}

void Quest::enable_sub_quest(const std::string& name)
{
    // Erasing first keeps each name at most once in either list, so a sub quest enabled twice
    // before the start is announced once.
    std::erase(m_enabled_sub_quests, name);
    std::erase(m_pending_sub_quests, name);
    m_enabled_sub_quests.push_back(name);
    m_pending_sub_quests.push_back(name);
}

bool Quest::check_condition(const QuestTag& condition, bool& value) const
{
    value = false;
    // The result tells whether the tag is known, not whether it holds. A "quest_status" tag with a
    // missing attribute, an unknown quest or another status word is still known and simply false,
    // so the events object is not asked.
    if (condition.name() != "quest_status")
        return false;
    std::string name;
    std::string status;
    const Quest* other = nullptr;
    if (condition.get("name", name) && condition.get("status", status) && m_map)
        other = m_map->quest(name);
    if (other && status == "done")
        value = other->status() == 1;
    else if (other && status == "none")
        value = other->status() == 0;
    return true;
}

bool Quest::condition_value(const QuestTag& condition, QuestsEvents& events) const
{
    bool value = false;
    if (check_condition(condition, value))
        return value;
    return events.check_unknown_condition(condition);
}

void Quest::update(QuestsEvents& events)
{
    if (m_started)
        return;
    for (const QuestTag& condition : m_enable_conditions)
        if (!condition_value(condition, events))
            return;  // tried again on the next pass
    events.on_quest_started(*this);
    // Pending names without a sub quest stored under them are skipped silently.
    for (const std::string& name : m_pending_sub_quests)
        if (SubQuest* pending = sub_quest(name))
            events.on_sub_quest_enabled(*pending);
    m_pending_sub_quests.clear();
    m_started = true;
}

void Quest::take_state(const Quest& older)
{
    // Differing enabled names mean the pending list no longer fits, so this quest keeps its own.
    if (m_enabled_sub_quests == older.m_enabled_sub_quests)
        m_pending_sub_quests = older.m_pending_sub_quests;
    m_status = older.m_status;
    m_started = older.m_started;
}

} // namespace vantr::lumora::quests
