/*
 * Tests how a task list reacts when objects are taken in a level: what is on show, which take
 * completes an element and when that is announced. A take appears as action 9; if it completes an
 * element on show, action 33 follows and `erased` gains an entry. Elements are known by their
 * index in the order added, so "a" to "d" are 0 to 3. Expected draws depend on the seed and on the
 * exact number of random draws made before them.
 */
#include "TaskListLevel.h"

#include "logic/GameAction.h"
#include "logic/GameActionTakeObj.h"
#include "logic/StaticObj.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListTitles.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;
using logic_test::TaskListLevel;
using Erased = TaskListLevel::Erased;
using Ids = std::vector<int>;
using Set = TasksList::IndexSet;

namespace {

// Four titles "a" to "d", one object of each; output group 0 shows none
// until a test sizes it.
class TitlesLevel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d"}) {
            list->add_title(name);
            level.place(name, name);
        }
        level.start();
    }

    // Has to be declared before `level`, whose initializer uses it: members are initialized in
    // declaration order.
    std::shared_ptr<TasksListTitles> list = std::make_shared<TasksListTitles>();
    TaskListLevel level{list};
};

} // namespace

TEST_F(TitlesLevel, WithoutRoomInOutputGroupZeroNothingIsOnShowOrAccepted)
{
    EXPECT_TRUE(list->output_group_0().empty());
    EXPECT_FALSE(list->accepts(level.obj("a")));
    EXPECT_EQ(list->take_element(level.obj("a")), -1);
    EXPECT_EQ(level.take("a"), Ids{9});
    EXPECT_EQ(list->remaining(), 4u);

    const testsupport::ProcessLog log;
    // Only groups 0 and 1 exist; another index gives an empty set and a logged check.
    EXPECT_TRUE(list->output_group(2).empty());
    EXPECT_EQ(log.count("EXPECT: output_group_index = 2\n"), 1u);
}

TEST_F(TitlesLevel, OutputGroupsAreDrawnCompletedAndRefilledOnlyWhenInvalidated)
{
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, ...
    list->set_output_group_size(1);
    // Seeded before the group is first read, since that read makes the draw.
    platform::srand(1);
    EXPECT_EQ(list->output_group(0), (Set{1})) << "41 % 4";

    // The take completes the element and only then announces it.
    EXPECT_EQ(level.take("b"), (Ids{9, 33}));
    EXPECT_EQ(level.erased, (std::vector<Erased>{{0, 1, true, false}}));
    EXPECT_TRUE(list->output_group_0().empty()) << "read again without an invalidation";
    EXPECT_EQ(list->remaining(), 3u);
    EXPECT_EQ(list->done_count(), 1u);

    // The bonus group: one of the open elements not on show (0, 2, 3).
    list->set_output_group_size(0);
    ASSERT_TRUE(list->choose_output_group_1(1));
    EXPECT_EQ(list->output_group_1(), (Set{3})) << "18467 % 3";
    EXPECT_EQ(list->output_group(1), (Set{3}));
    // Four are asked for and three are open. The refusal uses up no draw: the next choice gets
    // 6334, which directly follows 18467.
    EXPECT_FALSE(list->choose_output_group_1(4));
    EXPECT_TRUE(list->output_group_1().empty()) << "a refused choice leaves no group";
    ASSERT_TRUE(list->choose_output_group_1(1));
    EXPECT_EQ(list->output_group_1(), (Set{2})) << "6334 % 3";

    // Three open, one in the bonus group: room for 5 shows the other two.
    list->set_output_group_size(5);
    list->invalidate_output_group_0();
    // 26500 % 2 is 0 and picks element 0 from {0, 3}; then 19169 % 1 picks the remaining 3.
    // Drawing stops when the candidates run out, short of the size 5.
    EXPECT_EQ(list->output_group_0(), (Set{0, 3}));
    EXPECT_EQ(platform::rand(), 15724) << "two draws, of which the last had one candidate";

    // An element of the bonus group goes out through group 1.
    EXPECT_EQ(level.take("c"), (Ids{9, 33}));
    EXPECT_EQ(level.erased.back(), (Erased{1, 2, true, false}));
    EXPECT_TRUE(list->output_group_1_cur().empty());
    EXPECT_EQ(list->output_group_1(), (Set{2})) << "the group chosen stays known";
    list->erase_from_output_groups(3);
    EXPECT_EQ(list->output_group_0(), (Set{0}));
}

TEST_F(TitlesLevel, ATakeCompletingAnElementOffShowIsRecordedWithoutAnnouncement)
{
    auto differences = std::make_shared<TasksListDifferences>(1);
    // The game and the level each hold a pointer to the list, so both are switched to the new one.
    level.level.game.set_tasks_list(differences);
    level.level.tasks = differences;
    EXPECT_EQ(level.take("a"), Ids{9});
    EXPECT_TRUE(differences->is_done(0));
    EXPECT_EQ(differences->remaining(), 0u);
    EXPECT_TRUE(level.erased.empty());
}

// An element completed on show by an object of no game is recorded, and
// its announcement, which goes through the object's game, is checked.
TEST_F(TitlesLevel, AnObjectOfNoGameCompletesItsElementWithoutAnnouncement)
{
    auto differences = std::make_shared<TasksListDifferences>(1);
    differences->set_output_group_size(1);
    level.level.game.set_tasks_list(differences);
    level.level.tasks = differences;
    // Reading the group also draws it, which puts element 0 on show; for an element off show no
    // announcement would be attempted.
    ASSERT_EQ(differences->output_group_0(), (Set{0}));
    StaticObj stray;
    auto take = std::make_shared<GameActionTakeObj>();
    take->obj = &stray;
    GameAction action(9, take);
    const testsupport::ProcessLog log;
    // Sent straight to the dispatcher, bypassing the creator's post(). The action holds a plain
    // pointer to `stray`, which has to outlive this call.
    level.level.creator.dispatcher.send(action);
    EXPECT_TRUE(differences->is_done(0));
    EXPECT_EQ(log.count("EXPECT: obj->game()\n"), 1u) << log.added();
    EXPECT_TRUE(level.erased.empty());
}

TEST(TasksListConnection, WithoutADispatcherTheListHearsNoTake)
{
    auto list = std::make_shared<TasksListTitles>();
    list->add_title("a");
    list->set_output_group_size(1);
    TaskListLevel level(list);
    level.place("a", "a");
    level.start();
    // Set after start(), so the first connection succeeds. The creator calls this hook after
    // filling in its dispatcher for action 32, so clearing the pointer here is what the list sees
    // when it connects again.
    level.level.creator.on_post = [](GameAction& action) {
        if (action.id == 32)
            action.data<GameActionData_GamePacketSender>()->game_packet_sender = nullptr;
    };
    const testsupport::ProcessLog log;
    list->connect(level.level.game);
    EXPECT_EQ(log.count("EXPECT: data->game_packet_sender\n"), 1u);
    EXPECT_EQ(level.take("a"), Ids{9}) << "the earlier subscription was dropped";
    EXPECT_EQ(list->remaining(), 1u);
}

TEST(TasksListConnection, AListConnectedAgainCountsATakeOnce)
{
    auto list = std::make_shared<TasksListTitles>();
    // Two equal titles, both on show: a take heard twice could complete both and make done_count()
    // 2.
    list->add_title("a");
    list->add_title("a");
    list->set_output_group_size(2);
    TaskListLevel level(list);
    level.place("a", "a");
    level.start();
    list->connect(level.level.game);
    EXPECT_EQ(level.take("a"), (Ids{9, 33}));
    EXPECT_EQ(list->done_count(), 1u);
}
