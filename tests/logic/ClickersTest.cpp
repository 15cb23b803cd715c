#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/GameActionData_BadClick.h"
#include "logic/MaterialObj.h"
#include "logic/PairsClicker.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListPairs.h"

#include <gtest/gtest.h>

using logic_test::TestLevel;
using vantr::game::logic::GameAction;
using vantr::game::logic::GameActionData_BadClick;
using vantr::game::logic::TasksList;
using vantr::game::logic::TasksListDifferences;
using vantr::game::logic::TasksListPairs;
using Ids = std::vector<int>;

TEST(MeterScenario, TwoBadClicksFillFourTheThirdMakesSixAndAFoul)
{
    TestLevel level;
    level.start();
    EXPECT_EQ(level.click_at({500.0f, 500.0f}), Ids{23});
    EXPECT_EQ(level.click_at({500.0f, 500.0f}), Ids{23});
    EXPECT_EQ(level.game.error_meter().error(), 4.0f);

    // Fouls of type 1: the level screen asks the meter to keep its level.
    level.creator.on_post = [](GameAction& action) {
        if (action.id == 23)
            action.data<GameActionData_BadClick>()->reset_error_on_foul = false;
    };
    EXPECT_EQ(level.click_at({500.0f, 500.0f}), (Ids{23, 6}));
    EXPECT_EQ(level.game.error_meter().error(), 6.0f);

    // A bad click the level screen does not count fills nothing.
    level.creator.on_post = [](GameAction& action) {
        if (action.id == 23)
            action.data<GameActionData_BadClick>()->count_error = false;
    };
    EXPECT_EQ(level.click_at({500.0f, 500.0f}), Ids{23});
    EXPECT_EQ(level.game.error_meter().error(), 6.0f);
}

TEST(MeterScenario, FourDrainsToTwoInTwoSecondsOfPlay)
{
    TestLevel level;
    level.start();
    level.click_at({500.0f, 500.0f});
    level.click_at({500.0f, 500.0f});
    level.game.pause();
    level.update(2.0f);
    EXPECT_EQ(level.game.error_meter().error(), 4.0f) << "a paused level drains nothing";
    level.game.resume();
    level.update(2.0f);
    EXPECT_EQ(level.game.error_meter().error(), 2.0f);
}

namespace {

// Pairs: "a", "b" and "c" look alike (title "cup"), and the task is one
// pair of cups; "n" cannot be taken, "i" is an inventory item.
class PairsScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto pairs = std::make_shared<TasksListPairs>();
        pairs->add_title("cup");
        pairs->set_output_group_size(1);
        level.tasks = pairs;
        level.place("a", {100.0f, 100.0f});
        level.presentations.back()->title_key = "cup";
        level.place("b", {300.0f, 100.0f});
        level.presentations.back()->title_key = "cup";
        level.place("c", {500.0f, 100.0f});
        level.presentations.back()->title_key = "cup";
        level.place("n", {100.0f, 300.0f});
        level.presentations.back()->takeable = false;
        level.place("i", {700.0f, 100.0f}, 1, 0, true);
        level.start();
    }

    std::shared_ptr<vantr::game::logic::MaterialObj> first() const
    {
        return level.game.pairs_clicker().first().lock();
    }

    TestLevel level;
};

} // namespace

TEST_F(PairsScenario, TheFirstClickSelectsItsPartnerTakesBoth)
{
    EXPECT_EQ(level.click_at({110.0f, 110.0f}), Ids{});
    EXPECT_EQ(first(), level.obj("a"));
    EXPECT_EQ(level.click_at({110.0f, 110.0f}), Ids{23}) << "selected already, and its own click is no answer";

    EXPECT_EQ(level.click_at({310.0f, 110.0f}), (Ids{8, 9, 8, 9, 33})) << "the pair completes on its second take";
    EXPECT_EQ(level.tasks->remaining(), 0u);
    EXPECT_EQ(first(), level.obj("a")) << "the selection stays until its object goes";
    level.update(0.0f);
    EXPECT_EQ(first(), nullptr);
}

TEST_F(PairsScenario, OnlyTheSecondClickIsJudgedByTheList)
{
    // The list says nothing once the pair is found: a third cup is still
    // selected, and only its partner's click is refused.
    level.click_at({110.0f, 110.0f});
    level.click_at({310.0f, 110.0f});
    level.update(0.0f);
    EXPECT_EQ(level.click_at({510.0f, 110.0f}), Ids{});
    EXPECT_EQ(first(), level.obj("c"));
    EXPECT_EQ(level.click_at({110.0f, 310.0f}), Ids{23});
}

TEST_F(PairsScenario, ItemsAreTakenAtOnceAndUntakeableObjectsNeverSelected)
{
    level.click_at({110.0f, 110.0f});
    EXPECT_EQ(level.click_at({710.0f, 110.0f}), (Ids{8, 9}));
    EXPECT_EQ(level.creator.campaign.names, std::vector<std::string>{"i"});
    EXPECT_EQ(first(), level.obj("a"));

    EXPECT_EQ(level.click_at({110.0f, 310.0f}), Ids{23});
    EXPECT_EQ(first(), level.obj("a"));
}

TEST_F(PairsScenario, TheSelectionComesBackAsTheRestoredObject)
{
    level.click_at({110.0f, 110.0f});
    logic_test::TestGameCreator creator;
    vantr::game::logic::Game restored;
    level.save_and_restore(restored, creator);
    if (HasFatalFailure())
        return;
    ASSERT_NE(restored.pairs_clicker().first().lock(), nullptr);
    EXPECT_EQ(restored.pairs_clicker().first().lock(), restored.find_material_obj_by_name("a"));
    EXPECT_EQ(restored.play_mode(), int(vantr::game::logic::TaskListType::pairs));
}

TEST(PairsClickerScenario, OnlyAPairsListTakesPairs)
{
    TestLevel level;
    level.tasks = logic_test::titles_of_kind(int(vantr::game::logic::TaskListType::pairs));
    level.place("a", {100.0f, 100.0f});
    level.start();
    EXPECT_EQ(level.click_at({110.0f, 110.0f}), Ids{23});
    EXPECT_EQ(level.game.pairs_clicker().first().lock(), nullptr);
}

TEST(PairsClickerStream, TheSelectionIsWrittenAsASharedReference)
{
    TestLevel level;
    const std::string bytes = logic_test::fixture("pairs_clicker.hex");
    vantr::game::logic::PairsClicker clicker(level.game);
    EXPECT_EQ(logic_test::written(clicker), bytes);
    ASSERT_TRUE(logic_test::read_all(bytes, clicker));
    EXPECT_EQ(clicker.first().lock(), nullptr);
    EXPECT_FALSE(logic_test::read_all(bytes.substr(0, bytes.size() - 2), clicker));
}

namespace {

// Differences: the left and right halves of the screen are the two copies.
// "x" is the same in both; "d" is only on the left; "m" on the left stands
// where "n" stands on the right.
class DifferencesScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        level.marking.windows() = {{0, 0, 512, 768}, {512, 0, 1024, 768}};
        level.tasks = std::make_shared<TasksListDifferences>(3);
        level.tasks->set_output_group_size(1);
        level.place("x", {100.0f, 100.0f}, 1, 0);
        level.place("x", {100.0f, 100.0f}, 1, 1);
        level.place("d", {200.0f, 100.0f}, 1, 0);
        level.place("m", {300.0f, 300.0f}, 1, 0);
        level.place("n", {300.0f, 300.0f}, 1, 1);
        level.place("i", {400.0f, 500.0f}, 1, 1, true);
        level.start();
    }

    TestLevel level;
};

} // namespace

TEST_F(DifferencesScenario, ClicksOnEitherCopyTakeTheDifference)
{
    struct Case
    {
        const char* what;
        vantr::math::Point2<float> at;
        Ids posted;
    };
    const Case cases[] = {
        {"the same in both copies", {110.0f, 110.0f}, {23}},
        {"the right copy where only the left has an object", {512.0f + 210.0f, 110.0f}, {8, 9}},
        {"two objects of different names", {512.0f + 310.0f, 310.0f}, {8, 9}},
        {"outside both windows", {-50.0f, -50.0f}, {}},
        {"nothing in either copy", {50.0f, 600.0f}, {23}},
        {"an item on the other copy, counted as the last difference", {410.0f, 510.0f}, {8, 9, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(level.click_at(c.at), c.posted);
        level.update(0.0f);
    }
    EXPECT_EQ(level.obj("d"), nullptr);
    EXPECT_EQ(level.obj("n"), nullptr) << "the clicked copy's object, which has no twin in the other";
    EXPECT_NE(level.obj("m"), nullptr);
    EXPECT_EQ(level.creator.campaign.names, std::vector<std::string>{"i"});
}

TEST_F(DifferencesScenario, ANearMissIsTakenThroughANeighbouringSample)
{
    // "d" begins at x 200: the samples at 195.5 and 198 miss, 200.5 hits.
    EXPECT_EQ(level.click_at({198.0f, 110.0f}), (Ids{8, 9}));
    level.update(0.0f);
    EXPECT_EQ(level.obj("d"), nullptr);
    EXPECT_EQ(level.click_at({197.0f, 110.0f}), Ids{23}) << "2.5 units beside it is the limit";
}

TEST(DifferencesClickerScenario, ALevelOfOneWindowHasNoCounterpartToLookAt)
{
    TestLevel level;
    level.tasks = std::make_shared<TasksListDifferences>(1);
    level.place("d", {200.0f, 100.0f});
    level.start();
    EXPECT_EQ(level.click_at({210.0f, 110.0f}), Ids{23});
    EXPECT_NE(level.obj("d"), nullptr);
}

namespace {

// A level's list of differences or of pairs by count saved with `left` to
// find, as a damaged or hand-edited save may hold it, and read back.
struct SavedCount
{
    const char* what;
    int left;
    int fitted;  // the count read back
};

// The level started, saved and read back into `restored`.
void restore(TestLevel& level, vantr::game::logic::Game& restored, logic_test::TestGameCreator& creator)
{
    level.start();
    level.save_and_restore(restored, creator);
}

} // namespace

// More left than the saved objects can still give would never come down
// to 0: the level could not be completed. Differences: two of them (one in
// each copy of the picture), a cup in both and an item in both, taken
// twice at a click.
TEST(SavedCountsLeft, ADifferencesCountIsLoweredToWhatTheObjectsCanStillGive)
{
    const SavedCount cases[] = {
        {"none", 0, 0}, {"one", 1, 1}, {"all", 4, 4}, {"one too many", 5, 4}, {"far too many", 100000, 4}};
    for (const SavedCount& c : cases) {
        SCOPED_TRACE(c.what);
        TestLevel level;
        level.marking.windows() = {{0, 0, 512, 768}, {512, 0, 1024, 768}};
        level.tasks = std::make_shared<TasksListDifferences>(c.left);
        level.place("left", {100.0f, 100.0f}, 1, 0);
        level.place("right", {200.0f, 100.0f}, 1, 1);
        level.place("cup", {300.0f, 300.0f}, 1, 0);
        level.place("cup", {300.0f, 300.0f}, 1, 1);
        level.place("i", {100.0f, 500.0f}, 1, 0, true);
        level.place("i", {100.0f, 500.0f}, 1, 1, true);
        vantr::game::logic::Game restored;
        logic_test::TestGameCreator creator;
        restore(level, restored, creator);
        const auto& list = dynamic_cast<const TasksListDifferences&>(*restored.tasks_list());
        EXPECT_EQ(list.num_left(), c.fitted);
        if (c.left == 0)
            continue;
        for (const auto& obj : restored.objs())
            if (auto* material = dynamic_cast<vantr::game::logic::MaterialObj*>(obj.get());
                material && material->name() != "cup")
                restored.take(material);
        EXPECT_EQ(list.remaining(), 0u) << "complete once the differences and the item are found";
    }

    // Nothing left to give: the list is complete.
    TestLevel level;
    level.marking.windows() = {{0, 0, 512, 768}, {512, 0, 1024, 768}};
    level.tasks = std::make_shared<TasksListDifferences>(3);
    level.place("cup", {300.0f, 300.0f}, 1, 0);
    level.place("cup", {300.0f, 300.0f}, 1, 1);
    vantr::game::logic::Game restored;
    logic_test::TestGameCreator creator;
    restore(level, restored, creator);
    EXPECT_EQ(restored.tasks_list()->remaining(), 0u);
    EXPECT_TRUE(restored.tasks_list()->is_done(0));
    EXPECT_TRUE(restored.tasks_list()->output_group_0().empty());
}

// Pairs by count: the cups "a", "b" and "c" form one pair, "n" cannot be
// taken, the item "i" is one take; a pair half taken when saved needs one
// take more. Pairs by title complete by their titles and keep their count.
TEST(SavedCountsLeft, APairsCountIsLoweredToThePairsTheObjectsCanStillMake)
{
    struct Case : SavedCount
    {
        int mode;
        bool half_taken;
    };
    const Case cases[] = {
        {{"one", 1, 1}, 1, false},
        {{"too many", 5, 1}, 1, false},
        {{"too many, a pair half taken", 5, 2}, 1, true},
        {{"too many, by title", 5, 5}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLevel level;
        auto pairs = std::make_shared<TasksListPairs>(c.mode);
        for (int i = 0; i < c.left; ++i)
            pairs->add_title("cup");
        pairs->set_output_group_size(c.left);
        level.tasks = pairs;
        for (const char* cup : {"a", "b", "c"}) {
            level.place(cup, {100.0f + 200.0f * float(level.placed.size()), 100.0f});
            level.presentations.back()->title_key = "cup";
        }
        level.place("n", {100.0f, 300.0f});
        level.presentations.back()->takeable = false;
        level.place("i", {700.0f, 300.0f}, 1, 0, true);
        vantr::game::logic::Game restored;
        logic_test::TestGameCreator creator;
        level.start();
        if (c.half_taken)
            level.game.take(level.obj("a").get());
        level.save_and_restore(restored, creator);
        EXPECT_EQ(dynamic_cast<const TasksListPairs&>(*restored.tasks_list()).num_left(), c.fitted);
    }
}
