/*
 * Walks every step's dialogue of a quest map between two update passes, then writes the map out.
 * One QuestsEvents object goes through the updates, the answers and the closing actions, so what
 * one dialogue does there can affect those after it.
 */
#include "support/FuzzQuestPlay.h"

#include "core/Quest.h"
#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogEvents.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestMap.h"
#include "core/QuestsEvents.h"
#include "core/SubQuest.h"

#include <sstream>

namespace fuzzsupport {

namespace {

using namespace vantr::lumora::quests;

// Shows each item: a question has its answers checked and taken.
class DialogPlayer : public QuestDialogEvents
{
public:
    DialogPlayer(QuestsEvents& events, int depth) : m_events(events), m_depth(depth) {}

    void play(const QuestDialog& dialog)
    {
        for (std::size_t i = 0; i < dialog.size(); ++i)
            dialog.visit_item(*this, i);
        dialog.run_actions(m_events);
    }
    void on_question(const QuestDialogQuestion& question) override
    {
        // Every active answer is taken in turn, not just one as a player would choose; actions of
        // an earlier answer run before the next one's is_active check.
        for (std::size_t i = 0; i < question.answer_count(); ++i) {
            const QuestDialogAnswer& answer = *question.answer(i);
            question.answer_index(&answer);
            if (!answer.is_active(m_events))
                continue;
            answer.apply_actions(m_events);
            // Answers' dialogues nest as deep as the file does; a few levels show the way.
            if (answer.dialog() && m_depth < 8)
                DialogPlayer(m_events, m_depth + 1).play(*answer.dialog());
        }
    }

private:
    QuestsEvents& m_events;
    // Starts at 0 and grows by one per nested dialogue: a player at depth 7 still opens one at
    // depth 8, which opens no more, so at most nine levels run.
    int m_depth;
};

} // namespace

void PlayQuests(QuestMap& map)
{
    QuestsEvents events;
    map.update(events);
    for (const auto& [name, quest] : map.quests())
        for (const auto& [step, sub_quest] : quest->sub_quests())
            if (sub_quest->dialog())
                DialogPlayer(events, 0).play(*sub_quest->dialog());
    // The second pass runs on the events as the dialogues left them.
    map.update(events);
    map.all_locations_open();
    std::ostringstream written;
    map.write(written, true);
}

} // namespace fuzzsupport
