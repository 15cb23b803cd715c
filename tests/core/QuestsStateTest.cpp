/*
 * Checks the binary form in which quests and their progress are stored. A map filled with known
 * quests is turned into bytes, read into another map and written again, and the bytes are compared
 * with each other or with a stored fixture. Reading replaces the map's quests and rebuilds the
 * pointers between the objects. Streams that are cut short, claim huge counts or nest too deeply
 * must end in a failed state, keeping just the quests that were read whole.
 */
#include "CoreTestKit.h"
#include "QuestsKit.h"

#include "core/QuestDialog.h"
#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogQuestion.h"
#include "core/QuestsState.h"
#include "support/ProcessLog.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vantr::lumora::quests;

namespace {

// The quests of the fixture "quests_state.hex".
void fill(QuestMap& map)
{
    core_test::load_quests(map, R"(<quests><q header="Q" enabled_sub_quests="s">
  <enable_condition><c k="v"/></enable_condition>
  <sub_quests><s holder="h">
    <dialog><phrase talker="t" text="P"/><question talker="t" text="?"><answer text="A"/></question></dialog>
    <actions><a/></actions>
  </s></sub_quests>
</q></quests>)");
    Quest& q = *map.quest("q");
    // Loading leaves the quest untouched by play, so its progress is set by hand. The opened flag
    // is set too, although the bytes do not carry it: after reading it is false again.
    q.set_started(true);
    q.set_pending_sub_quests({});
    q.set_status(1);
    map.quest("q")->sub_quest("s")->set_opened(true);
}

std::string state_of(const QuestMap& map)
{
    std::stringbuf buffer;
    vantr::io::OStream out(&buffer);
    write_quests_state(out, map);
    // A failed write gives a text that cannot be mistaken for a state.
    return out ? buffer.str() : "<failed>";
}

// Reads the bytes into the map; whether the stream stayed good.
bool read_state(const std::string& bytes, QuestMap& map)
{
    std::stringbuf buffer(bytes);
    vantr::io::IStream in(&buffer);
    // With no exception bits set, a failed read shows in the stream's state, which is what this
    // function returns.
    in.exceptions(0);
    read_quests_state(in, map);
    return static_cast<bool>(in);
}

} // namespace

TEST(QuestsState, IsWrittenByteForByteAndReadsBack)
{
    QuestMap map;
    fill(map);
    const std::string bytes = core_test::fixture("quests_state.hex");
    EXPECT_EQ(state_of(map), bytes);

    const testsupport::ProcessLog log;
    QuestMap read;
    // Puts another quest into the target first, to show that reading replaces the content instead
    // of adding to it.
    core_test::load_quests(read, "<quests><old/></quests>");
    ASSERT_TRUE(read_state(bytes, read));
    EXPECT_EQ(log.count("q done"), 1u);
    EXPECT_EQ(read.quests().size(), 1u);
    EXPECT_EQ(state_of(read), bytes);

    const Quest& q = *read.quest("q");
    // Pointers cannot come from the bytes, so these checks show that each object was linked to its
    // new owner and not left without one.
    EXPECT_EQ(q.map(), &read);
    EXPECT_TRUE(q.started());
    EXPECT_EQ(q.status(), 1);
    EXPECT_EQ(q.enabled_sub_quests(), std::vector<std::string>{"s"});
    EXPECT_TRUE(q.pending_sub_quests().empty());
    const SubQuest& s = *q.sub_quest("s");
    EXPECT_EQ(s.quest(), &q);
    EXPECT_FALSE(s.opened());
    const QuestDialogQuestion& question = *s.dialog()->question(1);
    EXPECT_EQ(question.sub_quest(), &s);
    EXPECT_EQ(question.answer(0)->question(), &question);
}

TEST(QuestsState, QuestInProgressIsLoggedSo)
{
    QuestMap map;
    fill(map);
    map.quest("q")->set_status(0);
    const testsupport::ProcessLog log;
    QuestMap read;
    ASSERT_TRUE(read_state(state_of(map), read));
    EXPECT_EQ(log.count("q in progress"), 1u);
}

TEST(QuestsState, NestedDialoguesAndMarkedCountsReadBack)
{
    QuestMap map;
    fill(map);
    const QuestDialogQuestion& question = *map.quest("q")->sub_quest("s")->dialog()->question(1);
    // The fixture has no nested dialogue and no answer conditions, so both are added here to cover
    // their part of the format.
    auto inner = std::make_shared<QuestDialog>();
    inner->add_phrase({"u", L"inner"});
    question.answer(0)->set_dialog(inner);
    question.answer(0)->add_condition(QuestTag("quest_status", {{"name", "q"}, {"status", "none"}}));
    const std::string bytes = state_of(map);

    QuestMap read;
    ASSERT_TRUE(read_state(bytes, read));
    EXPECT_EQ(state_of(read), bytes);

    // The enabled names' count written as the marker -2 and the real count.
    const std::string enabled = std::string("\x01\x00\x00\x00\x01\x00\x00\x00s", 9);
    std::string marked = bytes;
    // The nine bytes are the count 1, the name's length 1 and the letter s, with little-endian
    // numbers. The literal needs its explicit length because it contains zero bytes.
    const std::size_t at = marked.find(enabled);
    ASSERT_NE(at, std::string::npos);
    marked.insert(at, std::string("\xfe\xff\xff\xff", 4));
    QuestMap from_marked;
    ASSERT_TRUE(read_state(marked, from_marked));
    // The marker is accepted on reading but not written, so the result equals the unmarked bytes.
    EXPECT_EQ(state_of(from_marked), bytes);
}

TEST(QuestsState, DamagedStreamKeepsTheQuestsReadWhole)
{
    QuestMap map;
    fill(map);
    // Adds a second quest, so that a cut stream can hold one whole quest and part of another.
    core_test::load_quests(map, "<quests><a/></quests>");
    const std::string bytes = state_of(map);
    for (const std::size_t size : {bytes.size() - 1, bytes.size() / 2, std::size_t(6)}) {
        QuestMap read;
        EXPECT_FALSE(read_state(core_test::cut(bytes, size), read)) << size;
        // The quest that was cut is dropped entirely. Beyond 40 bytes one whole quest is expected,
        // while six bytes hold none.
        EXPECT_EQ(read.quests().size(), size > 40 ? 1u : 0u) << size;
    }
    // Counts far beyond the stream are refused before anything is made.
    QuestMap read;
    // In little-endian order the last four bytes are 2147483647, claimed by a stream of eight
    // bytes.
    EXPECT_FALSE(read_state(std::string("\0\0\0\0\xff\xff\xff\x7f", 8), read));
    EXPECT_TRUE(read.quests().empty());
}

namespace {

// The bytes of the fixture's quests with `depth` dialogues in all: each
// answer's dialogue is a question whose answer opens the next one.
std::string nested_state(std::size_t depth)
{
    QuestMap map;
    fill(map);
    const QuestDialogQuestion* question = map.quest("q")->sub_quest("s")->dialog()->question(1);
    // The dialogue made by fill counts as the first, so a depth of 3 adds two more.
    for (std::size_t level = 1; level < depth; ++level) {
        auto inner = std::make_shared<QuestDialog>();
        auto next = std::make_shared<QuestDialogQuestion>(question->sub_quest());
        next->add_answer(std::make_shared<QuestDialogAnswer>(next.get()));
        inner->add_question(next);
        question->answer(0)->set_dialog(inner);
        // The raw pointer outlives the local shared pointers, because the answer now owns the
        // dialogue and the dialogue owns the question.
        question = next.get();
    }
    return state_of(map);
}

} // namespace

TEST(QuestsState, DialoguesNestedTooDeepFailTheStream)
{
    QuestMap read;
    EXPECT_TRUE(read_state(nested_state(vantr::io::IStream::kMaxNesting), read));
    EXPECT_EQ(read.quests().size(), 1u);
    // One level more than the limit fails, while exactly the limit passes. The map still holds the
    // quest of the first read, and it ends up empty: a failed read does not bring back the old
    // content.
    EXPECT_FALSE(read_state(nested_state(vantr::io::IStream::kMaxNesting + 1), read));
    EXPECT_TRUE(read.quests().empty());
}
