/*
 * Plays small levels to their end and checks when the mission completes or fails and which action
 * ids are posted. A click only takes an object; the mission's status changes in the frame update
 * that follows, unless it is held or switched off by the configuration. The stream test covers the
 * stored status and the input that must be refused.
 */
#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/Mission.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListPairs.h"

#include <gtest/gtest.h>

using logic_test::TestLevel;
using vantr::game::logic::Mission;
using Ids = std::vector<int>;

namespace {

// A level of two objects to find.
class MissionScenario : public ::testing::Test
{
protected:
    // Titles, places and any other settings have to be in place before start(), which builds the
    // game from them.
    void SetUp() override
    {
        level.titles->add_title("a");
        level.titles->add_title("b");
        level.place("a", {100.0f, 100.0f});
        level.place("b", {300.0f, 100.0f});
        level.start();
    }

    // Usable only after level.start(), as it dereferences the game's mission.
    Mission& mission() { return *level.game.mission(); }

    TestLevel level;
};

} // namespace

TEST_F(MissionScenario, CompletesOnceOnTheFrameAfterTheLastTake)
{
    EXPECT_EQ(level.click_at({110.0f, 110.0f}), (Ids{8, 9, 33}));
    EXPECT_EQ(level.update(0.1f), Ids{});
    EXPECT_EQ(mission().status(), Mission::kRunning);

    EXPECT_EQ(level.click_at({310.0f, 110.0f}), (Ids{8, 9, 33}));
    EXPECT_EQ(mission().status(), Mission::kRunning) << "the check belongs to the frame";
    EXPECT_EQ(level.update(0.1f), Ids{17});
    EXPECT_EQ(mission().status(), Mission::kComplete);
    // Completion is reported once: neither another frame nor a direct complete() posts 17 again.
    EXPECT_EQ(level.update(0.1f), Ids{});
    mission().complete();
    EXPECT_EQ(level.creator.take_posted(), Ids{});
}

TEST_F(MissionScenario, AHeldMissionCompletesAfterItsRelease)
{
    mission().hold();
    level.click_at({110.0f, 110.0f});
    level.click_at({310.0f, 110.0f});
    EXPECT_EQ(level.update(0.1f), Ids{});
    EXPECT_EQ(mission().status(), Mission::kRunning);
    // The release itself does not complete the mission; the next update does.
    mission().release();
    EXPECT_EQ(level.update(0.1f), Ids{17});
}

TEST_F(MissionScenario, NoGhostLeftFailsEvenAFreshCompletion)
{
    level.click_at({110.0f, 110.0f});
    level.click_at({310.0f, 110.0f});
    // With no fouls left, the frame still posts the completion, but the status it ends with is
    // failure.
    level.creator.campaign.fouls = 0;
    EXPECT_EQ(level.update(0.1f), Ids{17});
    EXPECT_EQ(mission().status(), Mission::kFailed);
}

// A filling that left nothing to find (no takeable object for the
// differences, no pair in mode num) completes the level on its first frame,
// as a list of no titles does.
TEST(MissionOfNothingToFind, CompletesOnTheFirstFrame)
{
    using namespace vantr::game::logic;
    const std::vector<std::pair<const char*, std::shared_ptr<TasksList>>> lists{
        {"no difference", std::make_shared<TasksListDifferences>(0)},
        {"no pair in mode num", std::make_shared<TasksListPairs>(1)}};
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        TestLevel level;
        level.place("a", {100.0f, 100.0f});
        level.tasks = list;
        level.start();
        EXPECT_EQ(list->size(), 0u);
        // The status is read without a further update, so start() already includes the first
        // check.
        EXPECT_EQ(level.game.mission()->status(), Mission::kComplete);
    }
}

TEST(MissionWithoutCampaign, FailsOnTheFirstCheck)
{
    TestLevel level;
    level.creator.with_campaign = false;
    // Something is left to find, so the mission cannot simply complete; the absent campaign
    // decides.
    level.titles->add_title("a");
    level.place("a", {100.0f, 100.0f});
    level.start();
    EXPECT_EQ(level.game.mission()->status(), Mission::kFailed);
}

TEST(MissionStream, StatusIsWrittenTheHoldIsNot)
{
    Mission mission;
    // Held and completed at once, so the bytes show the status alone and the mission read back is
    // not held.
    mission.hold();
    mission.complete();
    EXPECT_EQ(logic_test::written(mission), logic_test::fixture("mission.hex"));

    Mission back;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("mission.hex"), back));
    EXPECT_EQ(back.status(), Mission::kComplete);
    EXPECT_FALSE(back.held());
    EXPECT_EQ(back.game(), nullptr);

    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The full form is five bytes, with the status in the last four. Values just outside the
    // accepted range, 0 and 4, are refused like a short input.
    const Case cases[] = {
        {"cut short", logic_test::hex_bytes_of("00 02 00 00")},
        {"status 0", logic_test::hex_bytes_of("00 00 00 00 00")},
        {"status 4", logic_test::hex_bytes_of("00 04 00 00 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mission read;
        EXPECT_FALSE(logic_test::read_all(c.bytes, read));
        // A refused read leaves the status as it was in a new mission.
        EXPECT_EQ(read.status(), Mission::kRunning);
    }
}

TEST(MissionDebugSwitch, TheSwitchStopsBothCompletionAndFailure)
{
    // The configuration is shared by the whole process. The switch is on only while TestLevel is
    // built and loads it, then is set back, so the final load_values() restores the normal state
    // for later tests.
    vantr::lumora::ConfigDocument& config = vantr::lumora::app_config();
    config.set_bool("debug/@disable_auto_mission_complete", true);
    TestLevel level;  // loads the values
    config.set_bool("debug/@disable_auto_mission_complete", false);
    level.creator.campaign.fouls = 0;
    level.start();  // nothing to find, no ghost left
    EXPECT_EQ(level.update(0.1f), Ids{});
    EXPECT_EQ(level.game.mission()->status(), Mission::kRunning);
    config.load_values();
}
