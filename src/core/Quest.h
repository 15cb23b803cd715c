#pragma once

#include "core/QuestTag.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora::quests {

class QuestMap;
class QuestsEvents;
class SubQuest;

// A named group of sub quests, started once its enable conditions hold, and
// done or not. The enabled sub quests are announced to the game when the
// quest starts.
class Quest
{
public:
    using SubQuests = std::map<std::string, std::shared_ptr<SubQuest>>;

    explicit Quest(QuestMap* map, std::string name = {});
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    QuestMap* map() const { return m_map; }
    const std::string& name() const { return m_name; }
    const std::wstring& header() const { return m_header; }
    void set_header(const std::wstring& header) { m_header = header; }
    const std::wstring& detail() const { return m_detail; }
    void set_detail(const std::wstring& detail) { m_detail = detail; }
    bool started() const { return m_started; }
    void set_started(bool started) { m_started = started; }
    int status() const { return m_status; }
    void set_status(int status) { m_status = status; }

    const std::vector<QuestTag>& enable_conditions() const { return m_enable_conditions; }
    void add_enable_condition(const QuestTag& condition) { m_enable_conditions.push_back(condition); }
    void clear_enable_conditions() { m_enable_conditions.clear(); }

    const SubQuests& sub_quests() const { return m_sub_quests; }
    // Stores the sub quest under its name, replacing one of the same name.
    void add_sub_quest(const std::shared_ptr<SubQuest>& sub_quest);
    void erase_sub_quest(SubQuests::const_iterator position) { m_sub_quests.erase(position); }
    void clear_sub_quests() { m_sub_quests.clear(); }
    SubQuest* sub_quest(const std::string& name) const;

    const std::vector<std::string>& enabled_sub_quests() const { return m_enabled_sub_quests; }
    void set_enabled_sub_quests(const std::vector<std::string>& names) { m_enabled_sub_quests = names; }
    const std::vector<std::string>& pending_sub_quests() const { return m_pending_sub_quests; }
    void set_pending_sub_quests(const std::vector<std::string>& names) { m_pending_sub_quests = names; }
    // Moves the name to the end of both the enabled and the pending names.
    void enable_sub_quest(const std::string& name);

    // Evaluates the conditions the quests know; false when the tag is not
    // one of them, `value` then false.
    bool check_condition(const QuestTag& condition, bool& value) const;
    // The condition's value, asking the game for tags the quests do not know.
    bool condition_value(const QuestTag& condition, QuestsEvents& events) const;

    // Starts the quest when every enable condition holds, announcing it and
    // its pending sub quests; a started quest is left alone.
    void update(QuestsEvents& events);

    // Carries over the state of an older quest of the same name: its pending
    // names when the enabled names agree, its status and whether it started.
    void take_state(const Quest& older);

private:
    QuestMap* m_map;
    std::string m_name;
    std::wstring m_header;
    std::wstring m_detail;
    bool m_started = false;
    int m_status = 0;
    std::vector<QuestTag> m_enable_conditions;
    SubQuests m_sub_quests;
    std::vector<std::string> m_enabled_sub_quests;
    std::vector<std::string> m_pending_sub_quests;
};

} // namespace vantr::lumora::quests
