/*
 * Holds the demo data in the source tree against the quest model, so an edit that breaks a link
 * between the data files fails here. One test follows the campaign's actions to sub quests that
 * have a dialogue. The other fills in the language texts, walks the dialogues and sub quests to
 * collect what they use, and then runs the story to its end. The quests are loaded before the
 * texts, because texts attach to items that already exist.
 */
#include "QuestsKit.h"

#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogEvents.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestTexts.h"
#include "vantr/TextConversion.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace vantr::lumora::quests;

namespace {

const std::string kData = std::string(VANTREL_SOURCE_DIR) + "/data/";

// Every dialogue of the map, nested ones included, with the sub quest that
// owns it.
void each_dialog(const QuestMap& map, const std::function<void(const SubQuest&, const QuestDialog&)>& visit)
{
    // A std::function, because the lambda has to call itself by name. The capture by reference is
    // sound since the walk ends before this function returns.
    std::function<void(const SubQuest&, const QuestDialog&)> walk = [&](const SubQuest& owner,
                                                                         const QuestDialog& dialog) {
        visit(owner, dialog);
        // question(i) is null for a phrase, so the walk goes down through questions only. A nested
        // dialogue is visited after the one around it and keeps the same owner.
        for (std::size_t i = 0; i < dialog.size(); ++i)
            if (const QuestDialogQuestion* question = dialog.question(i))
                for (std::size_t j = 0; j < question->answer_count(); ++j)
                    if (question->answer(j)->dialog())
                        walk(owner, *question->answer(j)->dialog());
    };
    for (const auto& [name, quest] : map.quests())
        for (const auto& [sub_name, sub_quest] : quest->sub_quests())
            if (sub_quest->dialog())
                walk(*sub_quest, *sub_quest->dialog());
}

} // namespace

TEST(QuestsDemoData, TheCampaignsActionsNameSubQuestsOfQ)
{
    QuestMap map;
    map.load(kData + "logic/levels/dialogs.xml");
    const Quest* q = map.quest("q");
    ASSERT_NE(q, nullptr);

    const vantr::lumora::xml::Document campaign(kData + "logic/levels/campaign.xml");
    const auto root = campaign.find_node("root/campaign");
    ASSERT_TRUE(root);
    // A set, so an id used by several actions counts once.
    std::set<std::string> named;
    for (const auto& chapter : root->children)
        for (const auto& level : chapter->children)
            for (const auto& action : level->children) {
                // Both attributes are needed: type selects the actions that open a dialogue, and
                // id names the sub quest. Values are wide text, while sub quests are looked up by
                // narrow names.
                const auto* type = action->find_attribute("type");
                const auto* id = action->find_attribute("id");
                if (type && id && (type->value == L"dialog" || type->value == L"scenario_action"))
                    named.insert(vantr::wide_to_ansi(id->value));
            }
    // Also guards the loop below, which would pass without checking anything if no id had been
    // found. The number changes when the campaign gains or loses a distinct id.
    EXPECT_EQ(named.size(), 5u);
    for (const std::string& name : named) {
        ASSERT_NE(q->sub_quest(name), nullptr) << name;
        EXPECT_TRUE(q->sub_quest(name)->dialog()) << name;
    }
}

TEST(QuestsDemoData, TextsComeFromTheLanguageAndEveryKindOfStepIsThere)
{
    QuestMap map;
    map.load(kData + "logic/levels/dialogs.xml");
    ASSERT_TRUE(load_quest_texts(kData + "en.xml", "menu/dialogs", map));

    std::set<std::string> actions;
    bool conditional_answer = false;
    bool nested = false;
    each_dialog(map, [&](const SubQuest& owner, const QuestDialog& dialog) {
        for (std::size_t i = 0; i < dialog.size(); ++i) {
            // An item is either a phrase or a question, so a null phrase means the question below
            // can be dereferenced.
            if (const QuestDialogPhrase* phrase = dialog.phrase(i)) {
                EXPECT_FALSE(phrase->text.empty()) << owner.name() << " phrase " << i;
                continue;
            }
            const QuestDialogQuestion& question = *dialog.question(i);
            EXPECT_FALSE(question.phrase().text.empty()) << owner.name();
            for (std::size_t j = 0; j < question.answer_count(); ++j) {
                const QuestDialogAnswer& answer = *question.answer(j);
                EXPECT_FALSE(answer.text().empty()) << owner.name() << " answer " << j;
                // Accumulates over all dialogues: one answer with conditions is enough to keep the
                // flag set.
                conditional_answer |= !answer.conditions().empty();
                nested |= answer.dialog() != nullptr;
                for (const QuestTag& action : answer.actions())
                    actions.insert(action.name());
            }
        }
    });
    for (const auto& [name, quest] : map.quests()) {
        EXPECT_FALSE(quest->header().empty()) << name;
        for (const auto& [sub_name, sub_quest] : quest->sub_quests())
            for (const QuestTag& action : sub_quest->actions())
                actions.insert(action.name());
    }
    EXPECT_TRUE(conditional_answer);
    EXPECT_TRUE(nested);
    // The sets must be equal, so each of the six actions is used somewhere in the data and no
    // other name appears. A new kind of action in the data has to be added here.
    EXPECT_EQ(actions, (std::set<std::string>{"disable_sub_quest", "enable_sub_quest", "next_sub_quest",
                                              "open_next_sub_quest", "set_detail", "set_quest_status"}));

    // The epilogue waits for the story's end; every location opens with it.
    core_test::RecordingEvents events;
    map.update(events);
    EXPECT_FALSE(map.quest("epilogue")->started());
    EXPECT_FALSE(map.all_locations_open());
    // Applying the actions changes the quests but starts nothing by itself. The epilogue's
    // conditions are looked at again in update, so the second call is required.
    map.quest("q")->sub_quest("cellar")->apply_actions(events);
    map.update(events);
    EXPECT_TRUE(map.quest("epilogue")->started());
    map.quest("epilogue")->sub_quest("farewell")->apply_actions(events);
    // No update is needed this time, because the check reads the current state of the quests.
    EXPECT_TRUE(map.all_locations_open());
}
