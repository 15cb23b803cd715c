/*
 * Exercises the quest model: conditions, actions, the enabling pass, state transfer, tag values
 * and dialogues. Many tests load a small XML text into a map, act on a quest, sub quest or answer,
 * and compare the calls gathered by RecordingEvents as one string, so the order of callbacks is
 * checked along with their presence. That string keeps growing until a test clears it, which is
 * why tests with several stages empty it in between. Quest status is a number here: 1 answers to
 * "done" and 0 to "none" in the XML.
 */
#include "QuestsKit.h"

#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogEvents.h"
#include "core/QuestDialogQuestion.h"

#include "vantr/TextConversion.h"

#include <gtest/gtest.h>

using core_test::RecordingEvents;
using namespace vantr::lumora::quests;

namespace {

// Quest "q" with sub quests "s1" and "s2", quest "a" not done, quest "b" done.
struct Quests
{
    Quests()
    {
        core_test::load_quests(map, R"(<quests>
  <a/>
  <b/>
  <q enabled_sub_quests="s1; s2">
    <sub_quests><s1/><s2/></sub_quests>
  </q>
</quests>)");
        map.quest("b")->set_status(1);
    }
    // Looked up on each call, so it still finds the quest after a test loads "q" into the same map
    // again. The result is dereferenced unchecked, so the name must exist.
    Quest& q() { return *map.quest("q"); }
    SubQuest& s1() { return *q().sub_quest("s1"); }

    QuestMap map;
    RecordingEvents events;
};

struct ConditionCase
{
    QuestTag tag;
    bool value;
};

struct ActionCase
{
    QuestTag tag;
    // What apply_action returns: true once the action's name is recognised, even if a bad or
    // absent attribute leaves it without effect.
    bool known;
    std::string calls;
};

} // namespace

TEST(QuestModel, QuestStatusConditions)
{
    // An absent quest, an absent status and an unrecognised status all make the condition false.
    // check_condition still returns true for them, because its return value tells whether the
    // condition is known, not whether it holds.
    const ConditionCase cases[] = {
        {QuestTag("quest_status", {{"name", "a"}, {"status", "none"}}), true},
        {QuestTag("quest_status", {{"name", "a"}, {"status", "done"}}), false},
        {QuestTag("quest_status", {{"name", "b"}, {"status", "done"}}), true},
        {QuestTag("quest_status", {{"name", "b"}, {"status", "none"}}), false},
        {QuestTag("quest_status", {{"name", "missing"}, {"status", "none"}}), false},
        {QuestTag("quest_status", {{"name", "a"}}), false},
        {QuestTag("quest_status", {{"name", "a"}, {"status", "maybe"}}), false},
    };
    Quests quests;
    for (const ConditionCase& c : cases) {
        // Starts as the opposite of the expected value, so a result that was never written fails
        // the comparison.
        bool value = !c.value;
        EXPECT_TRUE(quests.q().check_condition(c.tag, value));
        EXPECT_EQ(value, c.value) << c.tag.attributes().size();
        EXPECT_EQ(quests.q().condition_value(c.tag, quests.events), c.value);
    }
    EXPECT_EQ(quests.events.calls, "");
}

TEST(QuestModel, UnknownConditionsAskTheGame)
{
    Quests quests;
    const QuestTag has_item("has_item", {{"name", "key"}});
    bool value = true;
    EXPECT_FALSE(quests.q().check_condition(has_item, value));
    EXPECT_FALSE(value);
    EXPECT_FALSE(quests.q().condition_value(has_item, quests.events));
    quests.events.unknown_conditions = true;
    EXPECT_TRUE(quests.q().condition_value(has_item, quests.events));
    // Two entries for three calls: check_condition takes no events and can ask nobody, while both
    // condition_value calls pass the question on and return the answer.
    EXPECT_EQ(quests.events.calls, "asked has_item; asked has_item");
}

TEST(QuestModel, ActionsReportAndChangeTheQuest)
{
    // The actions run from s1. For disable_sub_quest an empty name means s1 itself, but an absent
    // name does nothing. The "next" actions report the named sub quest first and then close s1,
    // and they close s1 even when "zz" does not exist. Finishing the quest closes s1 as well.
    const ActionCase cases[] = {
        {QuestTag("enable_sub_quest", {{"name", "s2"}}), true, "enabled s2"},
        {QuestTag("enable_sub_quest", {{"name", "zz"}}), true, ""},
        {QuestTag("enable_sub_quest"), true, ""},
        {QuestTag("disable_sub_quest", {{"name", ""}}), true, "disabled s1"},
        {QuestTag("disable_sub_quest", {{"name", "s2"}}), true, "disabled s2"},
        {QuestTag("disable_sub_quest"), true, ""},
        {QuestTag("disable_sub_quest", {{"name", "zz"}}), true, ""},
        {QuestTag("next_sub_quest", {{"name", "s2"}}), true, "enabled s2; disabled s1"},
        {QuestTag("next_sub_quest", {{"name", "zz"}}), true, "disabled s1"},
        {QuestTag("open_next_sub_quest", {{"name", "zz"}}), true, "disabled s1"},
        {QuestTag("set_quest_status", {{"status", "done"}}), true, "disabled s1"},
        {QuestTag("set_quest_status", {{"status", "none"}}), true, ""},
        {QuestTag("set_quest_status", {{"status", "later"}}), true, ""},
        {QuestTag("set_detail"), true, ""},
        {QuestTag("give_item", {{"name", "key"}}), false, ""},
    };
    for (const ActionCase& c : cases) {
        // A fresh fixture for each case keeps status changes and recorded calls from leaking into
        // the next one.
        Quests quests;
        EXPECT_EQ(quests.s1().apply_action(quests.events, c.tag), c.known) << c.tag.name();
        EXPECT_EQ(quests.events.calls, c.calls) << c.tag.name();
        // Enabling and disabling are only reported.
        EXPECT_EQ(quests.q().enabled_sub_quests(), (std::vector<std::string>{"s1", "s2"}));
    }
}

TEST(QuestModel, ActionEffects)
{
    Quests quests;
    SubQuest& s1 = quests.s1();
    s1.add_action(QuestTag("open_next_sub_quest", {{"name", "s2"}}));
    // The bytes are windows-1251 letters, which the quest's detail must hold as wide text: \xEA
    // becomes U+043A.
    s1.add_action(QuestTag("set_detail", {{"text", "Find the \xEA\xEB\xFE\xF7"}}));
    s1.add_action(QuestTag("give_item", {{"name", "key"}}));
    s1.add_action(QuestTag("set_quest_status", {{"status", "done"}}));
    s1.apply_actions(quests.events);
    // Traced by action: the first gives "enabled s2; disabled s1", set_detail is silent, give_item
    // goes to on_unknown_action, and the status change gives the second "disabled s1". Closing s1
    // neither stops its remaining actions nor suppresses a repeated report.
    EXPECT_EQ(quests.events.calls, "enabled s2; disabled s1; unknown give_item; disabled s1");
    EXPECT_TRUE(quests.q().sub_quest("s2")->opened());
    EXPECT_FALSE(s1.opened());
    EXPECT_EQ(quests.q().detail(), L"Find the \u043a\u043b\u044e\u0447");
    EXPECT_EQ(quests.q().status(), 1);

    quests.s1().apply_action(quests.events, QuestTag("set_quest_status", {{"status", "none"}}));
    EXPECT_EQ(quests.q().status(), 0);
}

TEST(QuestModel, EnablingPassWaitsForItsConditions)
{
    QuestMap map;
    core_test::load_quests(map, R"(<quests>
  <first/>
  <second enabled_sub_quests="x; gone; y">
    <enable_condition><quest_status name="first" status="done"/></enable_condition>
    <sub_quests><x/><y/></sub_quests>
  </second>
</quests>)");
    RecordingEvents events;
    map.update(events);
    // The quest "first" has no conditions and starts at once. The names of "second" stay pending
    // until its own condition holds.
    EXPECT_EQ(events.calls, "started first");
    EXPECT_FALSE(map.quest("second")->started());
    EXPECT_EQ(map.quest("second")->pending_sub_quests().size(), 3u);

    events.calls.clear();
    map.quest("first")->set_status(1);
    map.update(events);
    // "gone" has no sub quest, so it leaves the pending list without a callback, yet it remains
    // among the three enabled names.
    EXPECT_EQ(events.calls, "started second; enabled x; enabled y");
    EXPECT_TRUE(map.quest("second")->started());
    EXPECT_TRUE(map.quest("second")->pending_sub_quests().empty());
    EXPECT_EQ(map.quest("second")->enabled_sub_quests().size(), 3u);

    events.calls.clear();
    map.update(events);
    EXPECT_EQ(events.calls, "");
}

TEST(QuestModel, AllLocationsOpenIgnoresItsOwnQuest)
{
    QuestMap map;
    EXPECT_TRUE(map.all_locations_open());
    core_test::load_quests(map, R"(<quests>
  <open_all_locations enabled_sub_quests="go"/>
  <idle/>
  <q enabled_sub_quests="s1"/>
</quests>)");
    // Only "q" blocks here: it has an enabled sub quest and is not done. "idle" enables nothing,
    // and open_all_locations does not count itself, so finishing "q" is enough.
    EXPECT_FALSE(map.all_locations_open());
    map.quest("q")->set_status(1);
    EXPECT_TRUE(map.all_locations_open());
}

TEST(QuestModel, TakeStateKeepsPendingOnlyForTheSameEnabledNames)
{
    QuestMap map;
    Quest older(&map, "q");
    older.enable_sub_quest("a");
    // Enabling a name also makes it pending. Emptying the list puts the quest in the state an
    // enabling pass leaves behind.
    older.set_pending_sub_quests({});
    older.set_status(1);
    older.set_started(true);

    Quest same(&map, "q");
    same.enable_sub_quest("a");
    same.take_state(older);
    EXPECT_TRUE(same.pending_sub_quests().empty());
    EXPECT_EQ(same.status(), 1);
    EXPECT_TRUE(same.started());

    Quest other(&map, "q");
    other.enable_sub_quest("b");
    other.take_state(older);
    // The enabled names differ from those of older, so "b" must still wait for its pass, although
    // the started flag is taken over.
    EXPECT_EQ(other.pending_sub_quests(), std::vector<std::string>{"b"});
    EXPECT_TRUE(other.started());
}

TEST(QuestModel, TagValues)
{
    const QuestTag tag("t", {{"n", "-42abc"}, {"plus", "+7"}, {"word", "x1"}, {"yes", "true"}, {"one", "1"}});
    std::string text = "untouched";
    EXPECT_FALSE(tag.get("missing", text));
    EXPECT_EQ(text, "untouched");
    int number = 5;
    // get_int returns true when the attribute exists and reads its leading number: "-42abc" gives
    // -42, and "x1" gives 0 instead of leaving the earlier 7.
    EXPECT_TRUE(tag.get_int("n", number));
    EXPECT_EQ(number, -42);
    EXPECT_TRUE(tag.get_int("plus", number));
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(tag.get_int("word", number));
    EXPECT_EQ(number, 0);
    bool flag = false;
    EXPECT_TRUE(tag.get_bool("yes", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(tag.get_bool("one", flag));
    // The text "1" does not count as true, and it overwrites the true left by the previous call.
    EXPECT_FALSE(flag);
    EXPECT_EQ(tag, QuestTag("t", tag.attributes()));
    EXPECT_NE(tag, QuestTag("t"));
}

namespace {

// The items a dialogue hands to its visitor.
struct ItemKinds : QuestDialogEvents
{
    void on_phrase(const QuestDialogPhrase& phrase) override { kinds += "phrase " + phrase.talker + ";"; }
    void on_question(const QuestDialogQuestion& question) override
    {
        kinds += "question " + question.phrase().talker + ";";
    }
    std::string kinds;
};

// The answers of the first question of sub quest s1 that are offered.
std::string offered(const Quests& quests, RecordingEvents& events)
{
    // Index 2 counts phrases and questions together, so the dialogue needs exactly two items
    // before this question.
    const QuestDialogQuestion& question = *quests.map.quest("q")->sub_quest("s1")->dialog()->question(2);
    std::string texts;
    for (std::size_t i = 0; i < question.answer_count(); ++i)
        if (question.answer(i)->is_active(events))
            texts += vantr::wide_to_ansi(question.answer(i)->text()) + ";";
    return texts;
}

} // namespace

TEST(QuestDialogs, VisitsItemsInOrder)
{
    QuestDialog dialog;
    dialog.add_phrase({"guide", L"Hello"});
    dialog.add_phrase({"cat", L"Meow"});
    auto question = std::make_shared<QuestDialogQuestion>(nullptr, QuestDialogPhrase{"guide", L"Ready?"});
    dialog.add_question(question);
    ItemKinds visitor;
    // Runs one past the end on purpose: index 3 of a three-item dialogue must visit nothing.
    for (std::size_t i = 0; i <= dialog.size(); ++i)
        dialog.visit_item(visitor, i);
    EXPECT_EQ(visitor.kinds, "phrase guide;phrase cat;question guide;");
    EXPECT_EQ(dialog.question(0), nullptr);
    EXPECT_EQ(dialog.phrase(2), nullptr);
}

TEST(QuestDialogs, AnswerIndexFindsOnlyItsOwnAnswers)
{
    QuestDialogQuestion question(nullptr);
    QuestDialogQuestion other(nullptr);
    for (int i = 0; i < 3; ++i)
        question.add_answer(std::make_shared<QuestDialogAnswer>(&question));
    other.add_answer(std::make_shared<QuestDialogAnswer>(&other));
    EXPECT_EQ(question.answer_index(question.answer(2).get()), 2);
    EXPECT_EQ(question.answer_index(question.answer(0).get()), 0);
    // The answers have the same content, so the lookup has to go by identity.
    EXPECT_EQ(question.answer_index(other.answer(0).get()), -1);
}

TEST(QuestDialogs, AnswersAreOfferedByTheirConditions)
{
    Quests quests;
    core_test::load_quests(quests.map, R"(<quests>
  <q enabled_sub_quests="s1">
    <sub_quests>
      <s1>
        <dialog>
          <phrase talker="guide" text="Hi"/>
          <phrase talker="guide" text="Well"/>
          <question talker="guide" text="Now?">
            <answer text="always"/>
            <answer text="finish"><actions><set_quest_status status="done"/><wave/></actions></answer>
            <answer text="after">
              <active_if><quest_status name="q" status="done"/></active_if>
            </answer>
            <answer text="never">
              <active_if><quest_status name="q" status="done"/><has_item name="key"/></active_if>
            </answer>
          </question>
        </dialog>
      </s1>
    </sub_quests>
  </q>
</quests>)");
    RecordingEvents events;
    EXPECT_EQ(offered(quests, events), "always;finish;");
    // The conditions of "never" are checked in order and stop at the first false one, so has_item
    // is not asked while "q" is unfinished.
    EXPECT_EQ(events.calls, "");

    const QuestDialogQuestion& question = *quests.q().sub_quest("s1")->dialog()->question(2);
    question.answer(1)->apply_actions(events);
    // An answer's actions act on the sub quest that owns its question, hence "disabled s1".
    EXPECT_EQ(events.calls, "disabled s1; unknown wave");
    events.calls.clear();
    EXPECT_EQ(offered(quests, events), "always;finish;after;");
    // With "q" done the check gets as far as has_item. The recorder answers false, so "never"
    // stays out.
    EXPECT_EQ(events.calls, "asked has_item");
}
