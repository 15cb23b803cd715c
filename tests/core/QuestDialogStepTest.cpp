// A quest step's dialogue knows its step: its name is the step's and its
// end runs the step's closing actions; an answer's own sub-dialogue has
// neither, and a dialogue that outlives its step forgets it.

#include "core/QuestDialog.h"
#include "core/QuestTag.h"
#include "core/QuestsEvents.h"
#include "core/SubQuest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantr::lumora::quests;

namespace {

// Notes the actions the quests leave to the game.
class Recorder : public QuestsEvents
{
public:
    void on_unknown_action(const QuestTag& action) override { actions.push_back(action.name()); }
    std::vector<std::string> actions;
};

} // namespace

TEST(QuestDialogStep, AStepsDialogueRunsItsClosingActionsAndAnOtherDialogueNone)
{
    Recorder events;
    auto dialog = std::make_shared<QuestDialog>();
    auto sub_dialog = std::make_shared<QuestDialog>();
    {
        SubQuest step(nullptr, "intro");
        step.add_action(QuestTag("play_music"));
        step.add_action(QuestTag("show_map"));
        step.set_dialog(dialog);
        EXPECT_EQ(dialog->sub_quest(), &step);
        EXPECT_EQ(dialog->name(), "intro");
        dialog->run_actions(events);
        EXPECT_EQ(events.actions, (std::vector<std::string>{"play_music", "show_map"}));

        EXPECT_EQ(sub_dialog->name(), "");
        sub_dialog->run_actions(events);
        EXPECT_EQ(events.actions.size(), 2u) << "an answer's sub-dialogue closes nothing";
    }
    EXPECT_EQ(dialog->sub_quest(), nullptr) << "the step is gone";
    dialog->run_actions(events);
    EXPECT_EQ(events.actions.size(), 2u);
}
