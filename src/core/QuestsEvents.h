#pragma once

namespace vantr::lumora::quests {

class Quest;
class QuestTag;
class SubQuest;

// What the quests tell the game and ask of it. Every operation does nothing
// by default, and conditions the quests do not know are false.
class QuestsEvents
{
public:
    virtual ~QuestsEvents() = default;
    virtual void on_quest_started(Quest& /*quest*/) {}
    virtual void on_sub_quest_enabled(SubQuest& /*sub_quest*/) {}
    virtual void on_sub_quest_disabled(SubQuest& /*sub_quest*/) {}
    virtual void on_unknown_action(const QuestTag& /*action*/) {}
    virtual bool check_unknown_condition(const QuestTag& /*condition*/) { return false; }
};

} // namespace vantr::lumora::quests
