#pragma once

#include "core/Quest.h"
#include "core/QuestMap.h"
#include "core/QuestsEvents.h"
#include "core/SubQuest.h"
#include "support/TempDir.h"

#include <string>

namespace core_test {

// Writes `text` as a quests file and loads it into `map`.
inline void load_quests(vantr::lumora::quests::QuestMap& map, const std::string& text)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("dialogs.xml");
    testsupport::write_file(path, text);
    map.load(path);
}

// The game's side of the quests, written down: one "; "-separated entry per
// call. Conditions the quests do not know answer `unknown_conditions`.
class RecordingEvents : public vantr::lumora::quests::QuestsEvents
{
public:
    void on_quest_started(vantr::lumora::quests::Quest& quest) override { note("started " + quest.name()); }
    void on_sub_quest_enabled(vantr::lumora::quests::SubQuest& sub) override { note("enabled " + sub.name()); }
    void on_sub_quest_disabled(vantr::lumora::quests::SubQuest& sub) override { note("disabled " + sub.name()); }
    void on_unknown_action(const vantr::lumora::quests::QuestTag& action) override
    {
        note("unknown " + action.name());
    }
    bool check_unknown_condition(const vantr::lumora::quests::QuestTag& condition) override
    {
        note("asked " + condition.name());
        return unknown_conditions;
    }

    std::string calls;
    bool unknown_conditions = false;

private:
    void note(const std::string& call) { calls += (calls.empty() ? "" : "; ") + call; }
};

} // namespace core_test
