/*
 * Plays small levels to check three bonuses: for using no tips, for few bad clicks and for taking
 * a group of elements in order. A test sets the bonus parameters, starts the level, then takes
 * objects or posts actions on the dispatcher. Results are seen in the ids posted, in the prizes
 * collected from action 28 and in payloads that query actions fill in. The parameters must be set
 * before the start, and the tests run an update after their takes before they look for a new
 * group. The last test reads and writes the bonuses' saved form without a level.
 */
#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/BonusGoodClicks.h"
#include "logic/BonusGroup.h"
#include "logic/BonusWithoutTips.h"
#include "logic/GameActionData_Bool.h"
#include "logic/GameActionData_BonusGoodClicks.h"
#include "logic/GameActionData_BonusTaskComplete.h"
#include "logic/GameActionData_BonusWithoutTips.h"
#include "logic/TasksListTitles.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vantr::game::logic;
using logic_test::fixture;
using logic_test::read_all;
using logic_test::written;

namespace {

// A level of `elements` objects "o0", "o1", ... in a titles task with an
// output group of 5, and a "lamp" no task asks for; each bonus is on only
// when a test sets its parameters.
class BonusTest : public ::testing::Test
{
protected:
    // The titles are added in index order, so list element 3 is the object "o3"; element_obj()
    // relies on this.
    void start(int elements = 20)
    {
        auto titles = std::make_shared<TasksListTitles>();
        titles->set_output_group_size(5);
        for (int i = 0; i < elements; ++i) {
            const std::string name = "o" + std::to_string(i);
            level.place(name, {float(10 * i), 300.0f});
            titles->add_title(name);
        }
        level.place("lamp", {10.0f, 500.0f});
        level.tasks = titles;
        level.creator.on_post = [this](GameAction& action) {
            // The payload is cast before the id is tested, and both must match: an action 28
            // without this payload adds no prize.
            if (const auto prize = action.data<GameActionData_BonusTaskComplete>(); action.id == 28 && prize)
                prizes.push_back(prize->prize);
        };
        level.start();
    }

    const PlayParams& params() { return level.marking.play_params()[0]; }

    // Gives the first game object of the wanted type, or null when the level holds none, which is
    // how a test sees that a bonus was not created.
    template <class T>
    std::shared_ptr<T> bonus() const
    {
        for (const auto& obj : level.game.objs())
            if (auto found = std::dynamic_pointer_cast<T>(obj))
                return found;
        return nullptr;
    }

    // Sends an action on the dispatcher as the level screen would.
    void send(int id, std::shared_ptr<GameActionData> data = {})
    {
        GameAction action(id, std::move(data));
        level.creator.post(action);
    }

    // The prize a query action leaves in a payload that came with 7.
    template <class Payload>
    int prize_of(int id)
    {
        auto payload = std::make_shared<Payload>();
        // The 7 marks a query nobody answered: a bonus that still has a prize overwrites it, and
        // one that is lost or absent leaves it.
        payload->value = 7;
        send(id, payload);
        return payload->value;
    }

    TasksList& list() const { return *level.game.tasks_list(); }
    std::shared_ptr<MaterialObj> element_obj(int index) const { return level.obj("o" + std::to_string(index)); }

    // Takes `count` elements shown in the main panel; the ids posted.
    std::vector<int> take_shown(int count)
    {
        // Ids posted earlier are dropped, so the result holds only what these takes posted.
        level.creator.take_posted();
        for (int i = 0; i < count; ++i) {
            // The panel runs empty after its 5 elements are taken, and begin() of an empty group
            // must not be dereferenced. The count must therefore not exceed what the list can
            // still show.
            if (list().output_group_0().empty())
                list().invalidate_output_group_0();
            level.game.before_take(element_obj(*list().output_group_0().begin()).get());
        }
        return level.creator.take_posted();
    }

    static bool has(const std::vector<int>& ids, int id) { return std::count(ids.begin(), ids.end(), id) != 0; }

    logic_test::TestLevel level;
    std::vector<int> prizes;
};

} // namespace

TEST_F(BonusTest, ALevelWithoutBonusParametersKeepsNoBonusObject)
{
    start();
    EXPECT_FALSE(bonus<BonusGroup>() || bonus<BonusGoodClicks>() || bonus<BonusWithoutTips>());
    EXPECT_EQ(prize_of<GameActionData_BonusWithoutTips>(35), 7);
    EXPECT_EQ(prize_of<GameActionData_BonusGoodClicks>(34), 7);
}

TEST_F(BonusTest, OneTipLosesTheWithoutTipsPrize)
{
    params().bonus_without_tips_params->enabled = true;
    params().bonus_without_tips_params->score_prize = 300;
    start();
    level.update(0.0f);
    EXPECT_EQ(prize_of<GameActionData_BonusWithoutTips>(35), 300);
    // Action 16 counts as one tip; from then on the query goes unanswered and keeps its 7.
    send(16);
    EXPECT_EQ(bonus<BonusWithoutTips>()->tips_used(), 1);
    EXPECT_EQ(prize_of<GameActionData_BonusWithoutTips>(35), 7);
}

TEST_F(BonusTest, TheGoodClicksPrizeIsThatOfTheLowestLimitNotBelowTheBadClicks)
{
    params().bonus_good_clicks_params->enabled = true;
    params().bonus_good_clicks_params->prizes = {{2, 500}, {5, 200}};
    start();
    level.update(0.0f);
    // Indexed by the bad clicks sent so far, as the query comes before the click: 0 to 2 fit the
    // limit 2, 3 to 5 fit the limit 5, and from 6 on no limit fits.
    const int expected[] = {500, 500, 500, 200, 200, 200, 7, 7};
    for (int bad_clicks = 0; bad_clicks < 8; ++bad_clicks) {
        EXPECT_EQ(prize_of<GameActionData_BonusGoodClicks>(34), expected[bad_clicks]) << bad_clicks << " bad clicks";
        send(23);
    }
}

TEST_F(BonusTest, GroupsStartAtTheirThresholdsAndAreTakenInAscendingOrder)
{
    params().bonus_group_params->enabled = true;
    params().bonus_group_params->group_size = 3;
    params().bonus_group_params->groups_num = 2;
    params().bonus_group_params->score_prize = 1000;
    start(20);  // per group 10: the first starts after 10 - 3 - 5 = 2 elements, the second after 12
    const auto group = bonus<BonusGroup>();
    ASSERT_TRUE(group);
    take_shown(1);
    level.update(0.0f);
    EXPECT_EQ(group->groups_started(), 0);
    take_shown(1);
    level.update(0.0f);
    ASSERT_EQ(group->groups_started(), 1);
    // A copy, because the list's own groups change as elements are taken and are emptied when the
    // group fails.
    const std::vector<int> chosen(list().output_group_1().begin(), list().output_group_1().end());
    ASSERT_EQ(chosen.size(), 3u);

    // A later element first is held back and asks once; a refusal drops it.
    level.creator.take_posted();
    // The first take posts 8 and the question 30; the second posts only 8, as that question is
    // still open. Action 31 brings the answer.
    level.game.before_take(element_obj(chosen[2]).get());
    level.game.before_take(element_obj(chosen[1]).get());
    EXPECT_EQ(level.creator.take_posted(), (std::vector<int>{8, 30, 8}));
    send(31, std::make_shared<GameActionData_Bool>());
    EXPECT_EQ(list().output_group_1_cur().size(), 3u);

    // What completes nothing on show (an item, say) cannot fail the group:
    // it is taken without a question.
    level.creator.take_posted();
    level.game.before_take(level.obj("lamp").get());
    EXPECT_EQ(level.creator.take_posted(), (std::vector<int>{8, 9}));
    EXPECT_EQ(list().output_group_1_cur().size(), 3u);

    for (const int element : chosen) {
        level.creator.take_posted();
        level.game.before_take(element_obj(element).get());
        const std::vector<int> posted = level.creator.take_posted();
        EXPECT_TRUE(has(posted, 33));
        EXPECT_FALSE(has(posted, 29));
        // Only the last of the three elements, taken in ascending order, completes the group and
        // posts 28.
        EXPECT_EQ(has(posted, 28), element == chosen.back());
    }
    EXPECT_EQ(prizes, std::vector<int>{1000});
    // The 2 elements from the panel and the 3 of the group; the lamp completes no element and is
    // not counted.
    EXPECT_EQ(group->erased(), 5);

    // 5 + 6 = 11 is one short of the second threshold, 12. Six takes also outlast a panel of 5, so
    // it is refilled on the way.
    take_shown(6);
    level.update(0.0f);
    EXPECT_EQ(group->groups_started(), 1);  // 11 completed
    take_shown(1);
    level.update(0.0f);
    EXPECT_EQ(group->groups_started(), 2);
    EXPECT_EQ(group->erased(), 12);
    level.update(0.0f);
    EXPECT_EQ(group->groups_started(), 2);  // no third group

    // Completing a main-panel element while the group runs fails it.
    level.creator.take_posted();
    // This calls take() directly instead of before_take(), where the question is raised, so the
    // element completes at once and the group fails with 29.
    level.game.take(element_obj(*list().output_group_0().begin()).get());
    EXPECT_TRUE(has(level.creator.take_posted(), 29));
    EXPECT_TRUE(list().output_group_1().empty() && list().output_group_1_cur().empty());
    EXPECT_EQ(prizes.size(), 1u);
}

TEST_F(BonusTest, AConfirmedTakeOutOfOrderIsTakenAndFailsTheGroup)
{
    params().bonus_group_params->enabled = true;
    params().bonus_group_params->group_size = 3;
    params().bonus_group_params->groups_num = 1;
    start(12);  // one group of 12: it starts after 12 - 3 - 5 = 4 elements
    take_shown(4);
    level.update(0.0f);
    ASSERT_EQ(list().output_group_1_cur().size(), 3u);
    // The highest element of the group, so taking it first is out of order and has to be
    // confirmed.
    const int last = *list().output_group_1().rbegin();
    level.game.before_take(element_obj(last).get());
    level.creator.take_posted();
    auto yes = std::make_shared<GameActionData_Bool>();
    yes->value = true;
    send(31, yes);
    // The confirmed take goes through (9), completes its element (33) and fails the group (29).
    const std::vector<int> posted = level.creator.take_posted();
    EXPECT_TRUE(has(posted, 9) && has(posted, 33) && has(posted, 29));
    EXPECT_TRUE(list().is_done(last));
    EXPECT_TRUE(list().output_group_1_cur().empty());
}

TEST_F(BonusTest, TooFewElementsForTheGroupsWarnOnceAndNoGroupEverStarts)
{
    params().bonus_group_params->enabled = true;
    params().bonus_group_params->group_size = 3;
    params().bonus_group_params->groups_num = 2;
    // The log must exist before the level starts, or a warning given during the start would be
    // missed.
    const testsupport::ProcessLog log;
    // 10 / 2 - 3 - 5 is -3, which wraps to a huge unsigned number that the six takes below cannot
    // reach.
    start(10);  // per group 5, below 5 + 3: the threshold wraps
    for (int i = 0; i < 6; ++i) {
        take_shown(1);
        level.update(0.0f);
    }
    EXPECT_EQ(bonus<BonusGroup>()->groups_started(), 0);
    // Six updates have run by now, so a count of 1 shows that the warning is not repeated.
    EXPECT_EQ(log.count("EXPECT: \xCD\xE5 \xF5\xE2\xE0\xF2\xE0\xE5\xF2"), 1u);
}

TEST(BonusStream, EachBonusKeepsItsCounts)
{
    BonusWithoutTips tips;
    ASSERT_TRUE(read_all(fixture("bonus_without_tips.hex"), tips));
    EXPECT_EQ(tips.tips_used(), 2);
    EXPECT_EQ(written(tips), fixture("bonus_without_tips.hex"));
    BonusGoodClicks clicks;
    ASSERT_TRUE(read_all(fixture("bonus_good_clicks.hex"), clicks));
    // The count is read from a copy, which checks that copying a bonus keeps it; the group below
    // is checked the same way.
    EXPECT_EQ(BonusGoodClicks(clicks).bad_clicks(), 3);
    EXPECT_EQ(written(clicks), fixture("bonus_good_clicks.hex"));
    BonusGroup group;
    ASSERT_TRUE(read_all(fixture("bonus_group.hex"), group));
    EXPECT_EQ(group.groups_started(), 1);
    EXPECT_EQ(BonusGroup(group).erased(), 12);
    EXPECT_EQ(written(group), fixture("bonus_group.hex"));
    const std::string cut = fixture("bonus_group.hex");
    // One byte short, the data must be refused, not accepted with a field unread.
    EXPECT_FALSE(read_all(cut.substr(0, cut.size() - 1), group));
}
