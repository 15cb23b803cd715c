/*
 * Checks the reading and writing of the quests' XML. The input is untidy on purpose, and the
 * expected output is compared as exact text, so indentation, order and the comments put in by the
 * writer all belong to the format. Round trips load written text into a second map and write it
 * again, which shows whether anything was lost or escaped twice. Other tests cover input that
 * loads nothing, repeated names and reading a quest again while it is running.
 */
#include "QuestsKit.h"

#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestsFile.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vantr::lumora::quests;

namespace {

// Holds the irregularities the reader must cope with: attributes in another order, an unknown
// notes element, a phrase inside a question, two sub_quests elements, and hall given twice. In the
// written form the strays are gone, the two lists are merged, and quests and sub quests are sorted
// by name, so hall comes before intro and q before start.
const char* const kQuests = R"(<?xml version="1.0" encoding="windows-1251"?>
<quests>
  <start/>
  <q header="Story" enabled_sub_quests="intro; hall">
    <enable_condition><quest_status status="done" name="start"/></enable_condition>
    <notes><ignored/></notes>
    <sub_quests>
      <intro holder="guide" header="Intro">
        <dialog>
          <phrase talker="guide" text="Hello"/>
          <question talker="guide" text="Ready?">
            <phrase talker="skipped" text="skipped"/>
            <answer text="Yes"/>
            <answer text="No"><actions><set_quest_status status="done"/></actions></answer>
            <answer text="Later">
              <active_if><quest_status name="q" status="none"/></active_if>
              <dialog><phrase talker="cat" text="Meow"/></dialog>
              <actions><next_sub_quest name="hall"/></actions>
            </answer>
          </question>
        </dialog>
        <actions><open_next_sub_quest name="hall"/><set_detail text="Go"/></actions>
      </intro>
    </sub_quests>
    <sub_quests>
      <hall holder="old"/>
      <hall><actions><enable_sub_quest name="intro"/></actions></hall>
    </sub_quests>
  </q>
</quests>
)";

// What the writer makes of kQuests.
const char* const kWritten = R"(<quests>

  <!-- //////////////////// q //////////////////// -->
  <q header="Story" enabled_sub_quests="intro; hall">

    <enable_condition>
      <quest_status name="start" status="done" />
    </enable_condition>

    <sub_quests>

      <!-- hall -->
      <hall holder="" header="">

        <actions>
          <enable_sub_quest name="intro" />
        </actions>
      </hall>

      <!-- intro -->
      <intro holder="guide" header="Intro">
        <dialog>
          <phrase
            talker="guide"
            text="Hello"
          />
          <question
            talker="guide"
            text="Ready?"
          >
            <answer text="Yes" />
            <answer text="No">
              <actions>
                <set_quest_status status="done" />
              </actions>
            </answer>
            <answer text="Later">
              <active_if>
                <quest_status name="q" status="none" />
              </active_if>
              <dialog>
                <phrase
                  talker="cat"
                  text="Meow"
                />
              </dialog>
              <actions>
                <next_sub_quest name="hall" />
              </actions>
            </answer>
          </question>
        </dialog>
        <actions>
          <open_next_sub_quest name="hall" />
          <set_detail text="Go" />
        </actions>
      </intro>

    </sub_quests>

  </q>

  <!-- //////////////////// start //////////////////// -->
  <start header="" enabled_sub_quests="">

    <enable_condition>
    </enable_condition>

    <sub_quests>

    </sub_quests>

  </start>


</quests>)";

// Without texts, headers and spoken lines are left out, while names, talkers and holders remain.
std::string written(const QuestMap& map, bool with_texts)
{
    std::ostringstream out;
    map.write(out, with_texts);
    return out.str();
}

} // namespace

TEST(QuestsFile, IsWrittenInItsLayoutAndReadsBack)
{
    QuestMap map;
    core_test::load_quests(map, kQuests);
    ASSERT_EQ(written(map, true), kWritten);

    QuestMap again;
    core_test::load_quests(again, kWritten);
    // Text in the writer's own layout must come out unchanged, so a second save causes no
    // differences.
    EXPECT_EQ(written(again, true), kWritten);
    const Quest& q = *again.quest("q");
    // Running state is not part of this format: after a plain load the enabled names are all
    // pending and the quest is neither started nor done.
    EXPECT_EQ(q.pending_sub_quests(), q.enabled_sub_quests());
    EXPECT_FALSE(q.started());
    EXPECT_EQ(q.status(), 0);
}

TEST(QuestsFile, ReaderBuildsTheModel)
{
    QuestMap map;
    core_test::load_quests(map, kQuests);
    const Quest& q = *map.quest("q");
    EXPECT_EQ(q.header(), L"Story");
    // The file gives status before name. The tags compare equal anyway, so attribute order carries
    // no meaning.
    EXPECT_EQ(q.enable_conditions(),
              std::vector<QuestTag>{QuestTag("quest_status", {{"name", "start"}, {"status", "done"}})});
    // One sub quest comes from each sub_quests element, and the repeated hall does not add a
    // third.
    ASSERT_EQ(q.sub_quests().size(), 2u);
    EXPECT_EQ(q.sub_quest("hall")->holder(), "");  // the later element of that name counts

    const SubQuest& intro = *q.sub_quest("intro");
    EXPECT_EQ(intro.quest(), &q);
    EXPECT_EQ(intro.holder(), "guide");
    const QuestDialog& dialog = *intro.dialog();
    // The phrase inside the question is skipped and must not become a third item.
    ASSERT_EQ(dialog.size(), 2u);
    EXPECT_EQ(*dialog.phrase(0), (QuestDialogPhrase{"guide", L"Hello"}));
    const QuestDialogQuestion& question = *dialog.question(1);
    EXPECT_EQ(question.phrase(), (QuestDialogPhrase{"guide", L"Ready?"}));
    ASSERT_EQ(question.answer_count(), 3u);
    const QuestDialogAnswer& later = *question.answer(2);
    // The back pointers must lead to these very objects, since answers and questions reach their
    // sub quest through them.
    EXPECT_EQ(later.question(), &question);
    EXPECT_EQ(later.conditions().size(), 1u);
    EXPECT_EQ(later.actions().size(), 1u);
    // Questions of a nested dialogue belong to the same sub quest.
    ASSERT_TRUE(later.dialog());
    EXPECT_EQ(later.dialog()->size(), 1u);
    EXPECT_EQ(question.sub_quest(), &intro);
}

TEST(QuestsFile, WithoutTextsKeepsTalkersAndHolders)
{
    QuestMap map;
    core_test::load_quests(map, R"(<quests><q enabled_sub_quests="s"><sub_quests>
  <s holder="h" header="H"><dialog>
    <phrase talker="guide" text="Hi"/>
    <question talker="guide" text="Q?"><answer text="A"/></question>
  </dialog></s>
</sub_quests></q></quests>)");
    // The answer stays as an empty element. Dropping it would shift the positions by which texts
    // are later found.
    EXPECT_EQ(written(map, false), R"(<quests>

  <!-- //////////////////// q //////////////////// -->
  <q enabled_sub_quests="s">

    <enable_condition>
    </enable_condition>

    <sub_quests>

      <!-- s -->
      <s holder="h">
        <dialog>
          <phrase
            talker="guide"
          />
          <question
            talker="guide"
          >
            <answer />
          </question>
        </dialog>
        <actions>
        </actions>
      </s>

    </sub_quests>

  </q>


</quests>)");
}

TEST(QuestsFile, TextsWithMarkupCharactersAreEscapedAndReadBack)
{
    QuestMap map;
    core_test::load_quests(map, R"(<quests><q header="&quot;A&amp;B&quot; &lt;1&gt;"><sub_quests><s>
  <actions><set_detail text="x &lt; y"/></actions>
</s></sub_quests></q></quests>)");
    EXPECT_EQ(map.quest("q")->header(), L"\"A&B\" <1>");
    const std::string text = written(map, true);
    // Quotes, ampersands and angle brackets are escaped again on writing, in headers as well as in
    // action attributes. Unescaped, they would end the attribute or break the markup.
    EXPECT_NE(text.find(R"(header="&quot;A&amp;B&quot; &lt;1&gt;")"), std::string::npos);
    EXPECT_NE(text.find(R"(<set_detail text="x &lt; y" />)"), std::string::npos);

    QuestMap again;
    core_test::load_quests(again, text);
    EXPECT_EQ(again.quest("q")->header(), L"\"A&B\" <1>");
    EXPECT_EQ(written(again, true), text);
}

TEST(QuestsFile, EnabledNamesWithoutDuplicates)
{
    QuestMap map;
    core_test::load_quests(map, R"(<quests><q enabled_sub_quests="a; b; a"/></quests>)");
    // A repeated name keeps its last place: the second "a" removes the first, so "a; b; a" becomes
    // b, a.
    const std::vector<std::string> expected{"b", "a"};
    EXPECT_EQ(map.quest("q")->enabled_sub_quests(), expected);
    EXPECT_EQ(map.quest("q")->pending_sub_quests(), expected);
}

TEST(QuestsFile, FilesThatLoadNothing)
{
    QuestMap map;
    core_test::load_quests(map, "<quests><kept/></quests>");
    // A foreign root element, an empty file and bytes that are not XML. Reading the q of the first
    // would raise the count to two, and clearing the map would lower it to zero.
    const char* const nothing[] = {"<dialogs><q/></dialogs>", "", "\x01\x02 not xml"};
    for (const char* text : nothing) {
        core_test::load_quests(map, text);
        EXPECT_EQ(map.quests().size(), 1u) << text;
    }
    map.load("/nonexistent/dialogs.xml");
    EXPECT_EQ(map.quests().size(), 1u);

    QuestMap empty;
    // A map without quests writes nothing at all, not even an empty root element.
    EXPECT_EQ(written(empty, true), "");
}

TEST(QuestsFile, ReadingAQuestAgainTakesItsState)
{
    QuestMap map;
    core_test::load_quests(map, R"(<quests><q enabled_sub_quests="a"/></quests>)");
    core_test::RecordingEvents events;
    // Starts q and empties its pending list, which gives the second load a running state to carry
    // over.
    map.update(events);
    map.quest("q")->set_status(1);
    core_test::load_quests(map, R"(<quests><q enabled_sub_quests="a" header="New"/></quests>)");
    const Quest& q = *map.quest("q");
    EXPECT_EQ(q.header(), L"New");
    EXPECT_TRUE(q.started());
    EXPECT_EQ(q.status(), 1);
    // The enabled names are the same in both texts, so the pending list stays empty and the sub
    // quests are not enabled a second time.
    EXPECT_TRUE(q.pending_sub_quests().empty());
}

TEST(QuestsFile, SplitNames)
{
    // Blanks are skipped right after a separator but kept elsewhere, so "  a ;" keeps both its
    // leading and trailing ones. An empty piece before a separator counts as a name: "a;;b" gives
    // three names and ";" gives one empty name. Nothing is added for an empty rest, so "a;" gives
    // just one.
    const struct
    {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"a; b;c", {"a", "b", "c"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a"}},
        {"", {}},
        {"  a ;\t\n b", {"  a ", "b"}},
        {";", {""}},
        {"a; ", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_names(c.text), c.names) << '"' << c.text << '"';
}
