/*
 * Checks the bookkeeping that a campaign progress does for a game: points, campaign and level
 * scores, items, fouls, time, completed actions and the current level. A fixture starts a graph
 * progress in a small campaign and counts two of the game actions it publishes. The tests then
 * call the progress in the order of play and compare its values, its level records and the lines
 * logged for calls out of step. The later ones compare its written form with stored bytes and read
 * back edited, older and shortened streams.
 */
#include "CampaignKit.h"
#include "CoreTestKit.h"
#include "core/CampaignGraph.h"
#include "core/CampaignGraphProgress.h"
#include "logic/CommonSkinFixture.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/ScoreEvent.h"
#include "logic/XmlFixture.h"
#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

using namespace vantr::game::core;
using namespace vantr::game::logic;
using vantr::InternedString;

namespace {

InternedString id(const char* text)
{
    return InternedString(std::string(text));
}

// A graph progress started in the small campaign, with the game actions it
// publishes counted.
class CampaignProgress : public ::testing::Test
{
protected:
    CampaignProgress()
    {
        // Subscribed before the progress is bound, so nothing published is missed. In the tests
        // below action 26 arrives once, when the last level of the campaign is completed, and
        // action 37 each time a level is left.
        for (const int action : {26, 37})
            sender.subscribe(action, [this](GameAction& sent) { ++published[sent.id]; });
        progress.bind(&campaign, &sender);
        progress.start_campaign(campaign);
    }

    // The scenario of the current-form fixture.
    void play_fixture_scenario()
    {
        // The calls must match what the stored bytes were made from, in values and in order: two
        // torches, level "0;0" completed, level "0;1" begun and one foul taken from the three.
        progress.add_item(0, "torch");
        progress.add_item(0, "torch");
        progress.enter_level(id("0;0"));
        progress.add_time(2.0f);
        progress.inc_score(50, level_prize);
        progress.action_done(id("0;0"), 0);
        progress.leave_level(id("0;0"));
        // This level is entered and not left, so the written form has a current level to bring
        // back.
        progress.enter_level(id("0;1"));
        // Together with the 2 seconds above, the campaign's clock stands at 2.5.
        progress.add_time(0.5f);
        progress.subtract_fouls_left(0, 1);
    }

    // The progress is given the addresses of the campaign and the sender, so it is declared after
    // them: it is destroyed first and they outlive it.
    const logic_test::CommonSkin skin{R"(<game score_initial="100"/>)"};
    const CampaignGraph campaign{xml_of(core_test::small_campaign_body())};
    GamePacketSender sender;
    std::map<int, int> published;
    CampaignGraphProgress progress;
};

} // namespace

TEST_F(CampaignProgress, StartsFromTheCampaignAndTheSkin)
{
    // Fills the progress with items, extras, a current level and time, so that anything the second
    // start fails to clear shows in the expectations.
    progress.add_item(0, "torch");
    progress.add_extra_count(0, 4);
    progress.enter_level(id("0;0"));
    progress.add_time(1.0f);
    progress.start_campaign(campaign);
    EXPECT_EQ(progress.fouls_left(0), 3);
    // The score kinds also select what score() returns: bonus_good_clicks gives the points to
    // spend, bonus_without_tips the campaign score, level_prize the score of the current level.
    EXPECT_EQ(progress.score(bonus_good_clicks), 100);
    EXPECT_EQ(progress.score(bonus_without_tips), 0);
    EXPECT_EQ(progress.extra_count(0), 0);
    EXPECT_TRUE(progress.items(0).empty());
    EXPECT_EQ(progress.level_id_curr().c_str(), nullptr);
    EXPECT_EQ(progress.total_time(), 0.0f);
    EXPECT_TRUE(progress.level_table().chapters().empty());
}

TEST_F(CampaignProgress, ScoringByKind)
{
    // Each case starts with 100 points, campaign score 0 and level "0;2"
    // current with score 0: the amount, the kind, whether it is an
    // increase, then points, campaign score, level score and the line logged.
    const struct
    {
        // Gains raise all three values. A trophy price lowers only the points, while a tip price
        // or a foul penalty lowers all three. There is no floor at zero: a penalty of 200 turns
        // 100 points into -100 and both scores into -200. A known kind used in the wrong direction
        // changes nothing and is logged; kinds 8 and -1 change nothing silently.
        int amount, kind;
        bool inc;
        int points, total, level;
        const char* line;
    } cases[] = {
        {50, bonus_task, true, 150, 50, 50, nullptr},
        {10, level_prize, true, 110, 10, 10, nullptr},
        {10, bonus_good_clicks, true, 110, 10, 10, nullptr},
        {10, bonus_without_tips, true, 110, 10, 10, nullptr},
        {10, take_coins, true, 110, 10, 10, nullptr},
        {5, tip_price, true, 100, 0, 0, "inc_score for dec_score event"},
        {5, 8, true, 100, 0, 0, nullptr},
        {5, -1, true, 100, 0, 0, nullptr},
        {20, trophy_price, false, 80, 0, 0, nullptr},
        {20, tip_price, false, 80, -20, -20, nullptr},
        {200, foul_penalty, false, -100, -200, -200, nullptr},
        {20, bonus_good_clicks, false, 100, 0, 0, "dec_score for inc_score event"},
        {20, 8, false, 100, 0, 0, nullptr},
        {20, -1, false, 100, 0, 0, nullptr},
    };
    for (const auto& test : cases) {
        // Starting anew before each case brings the values back to 100, 0 and 0, so the cases do
        // not depend on their order.
        progress.start_campaign(campaign);
        progress.enter_level(id("0;2"));
        // Opened after the level is entered, so that only lines from the scoring call are counted.
        const testsupport::ProcessLog log;
        if (test.inc)
            progress.inc_score(test.amount, test.kind);
        else
            progress.dec_score(test.amount, test.kind);
        const std::string what = std::to_string(test.amount) + " kind " + std::to_string(test.kind);
        EXPECT_EQ(progress.score(bonus_good_clicks), test.points) << what;
        EXPECT_EQ(progress.score(bonus_without_tips), test.total) << what;
        EXPECT_EQ(progress.score(level_prize), test.level) << what;
        EXPECT_EQ(progress.level_record(id("0;2")).score, test.level) << what;
        if (test.line)
            EXPECT_EQ(log.count("EXPECT: " + std::string(test.line) + "\n"), 1u) << what;
        else
            EXPECT_EQ(log.added().find("EXPECT"), std::string::npos) << what;
        EXPECT_EQ(progress.score(3), 0);
    }
}

TEST_F(CampaignProgress, ScoresBetweenLevelsLeaveTheLevelsAlone)
{
    const testsupport::ProcessLog log;
    // With no current level the level score reads as 0 and is logged. The two scoring calls below
    // log the same line, which makes three.
    EXPECT_EQ(progress.score(level_prize), 0);
    progress.inc_score(30, take_coins);
    progress.dec_score(10, foul_penalty);
    EXPECT_EQ(log.count("EXPECT: !m_level_id_curr.empty()\n"), 3u);
    // The points and the campaign score still move: 100 + 30 - 10 = 120 and 30 - 10 = 20. No level
    // record may be created on the way, so the table stays empty.
    EXPECT_EQ(progress.score(bonus_good_clicks), 120);
    EXPECT_EQ(progress.score(bonus_without_tips), 20);
    EXPECT_TRUE(progress.level_table().chapters().empty());
}

TEST_F(CampaignProgress, ItemsCountByExactName)
{
    progress.add_item(0, "torch");
    progress.add_item(1, "key");
    progress.add_item(0, "torch");
    EXPECT_EQ(progress.items(0), (CampaignProgressData::Items{{"torch", 2}, {"key", 1}}));
    // Names differ by case, so "Torch" removes nothing. Each successful removal takes one piece,
    // and the entry disappears with the last, which is why the third removal of "torch" fails.
    EXPECT_FALSE(progress.remove_item(0, "Torch"));
    EXPECT_TRUE(progress.remove_item(0, "torch"));
    EXPECT_TRUE(progress.remove_item(0, "torch"));
    EXPECT_EQ(progress.items(0), (CampaignProgressData::Items{{"key", 1}}));
    EXPECT_FALSE(progress.remove_item(0, "torch"));
}

TEST_F(CampaignProgress, ActionsDoneCompleteLevelsAndTheCampaign)
{
    progress.enter_level(id("0;1"));
    progress.action_done(id("0;1"), 0);
    // The index is the number of actions done, and so the next one expected. Level "0;1" has two,
    // so it is completed only by action 1.
    EXPECT_EQ(progress.level_action_index(id("0;1")), 1);
    EXPECT_FALSE(progress.level_record(id("0;1")).completed);
    progress.action_done(id("0;1"), 1);
    EXPECT_TRUE(progress.level_record(id("0;1")).completed);
    progress.leave_level(id("0;1"));
    for (const char* level : {"0;0", "1;0"}) {
        // Checked before each of the two remaining levels, to show that the campaign is not
        // reported complete while one is unfinished.
        EXPECT_EQ(published[26], 0);
        progress.enter_level(id(level));
        progress.action_done(id(level), 0);
        progress.leave_level(id(level));
    }
    EXPECT_EQ(published[26], 1);
    EXPECT_EQ(published[37], 3);
    // The list keeps the order of play, not the order of the levels.
    EXPECT_EQ(progress.done_actions(),
              (std::vector<CampaignProgressBase::DoneAction>{
                  {id("0;1"), 0}, {id("0;1"), 1}, {id("0;0"), 0}, {id("1;0"), 0}}));
    EXPECT_EQ(progress.unfinished_chapter(), nullptr);
    EXPECT_TRUE(progress.available_levels().empty());
}

TEST_F(CampaignProgress, ActionDoneOutOfStepIsLoggedAndStillListed)
{
    progress.enter_level(id("0;0"));
    progress.action_done(id("0;0"), 0);
    // A copy and not a reference, so that the comparison below sees any change to the record.
    const CampaignLevelRecord before = progress.level_record(id("0;0"));
    const testsupport::ProcessLog log;
    progress.action_done(id("0;0"), 0);  // its record already counts it
    progress.action_done(id("0;1"), 0);  // not the current level
    // The repeated action logs the first two lines, since the record already stands at 1. The
    // action of another level logs the third.
    EXPECT_EQ(log.count("EXPECT: level_action_index(level_id_base) == action_index\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: action_index == action_index_\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: level_id_curr() == level_id_base\n"), 1u);
    EXPECT_EQ(progress.level_record(id("0;0")), before);
    // The action of "0;1" is counted in that level's record although the level was never entered.
    // Both calls are also added to the list, which had one entry before.
    EXPECT_EQ(progress.level_action_index(id("0;1")), 1);
    EXPECT_EQ(progress.done_actions().size(), 3u);
}

TEST_F(CampaignProgress, LeavingAnotherLevelOrWithoutDispatcherIsLogged)
{
    progress.enter_level(id("0;0"));
    const testsupport::ProcessLog log;
    progress.leave_level(id("0;1"));
    EXPECT_EQ(log.count("EXPECT: level_id_curr() == level_id\n"), 1u);
    // Naming the wrong level is only logged: the current level is left all the same and the
    // leaving is published.
    EXPECT_EQ(progress.level_id_curr().c_str(), nullptr);
    EXPECT_EQ(published[37], 1);

    CampaignGraphProgress alone;
    // A progress may be bound without a sender. It plays as usual, and the absence is logged when
    // leaving a level has something to publish.
    alone.bind(&campaign, nullptr);
    alone.start_campaign(campaign);
    alone.enter_level(id("1;0"));
    alone.leave_level(id("1;0"));
    EXPECT_EQ(log.count("EXPECT: m_packets_sender\n"), 1u);
}

TEST_F(CampaignProgress, TimeGoesToTheCampaignAndTheCurrentLevel)
{
    progress.add_time(1.0f);
    progress.enter_level(id("1;0"));
    progress.add_time(0.5f);
    // Time between levels goes to the campaign only. The values used are exact in binary, so the
    // floats can be compared directly.
    EXPECT_EQ(progress.total_time(), 1.5f);
    EXPECT_EQ(progress.level_record(id("1;0")).time, 0.5f);
}

// A level whose play was lost (its save could not be used) starts anew:
// its clock and score go back to its record as that play began (an
// earlier action of the level had played 30 s and won 5), the score won
// since is taken back from the points and the campaign score; an earlier
// level's score, the points spent meanwhile and the time played stay.
TEST_F(CampaignProgress, ALevelStartedAnewGoesBackToItsRecordAsThePlayBegan)
{
    progress.enter_level(id("0;0"));
    progress.inc_score(30, take_coins);
    progress.leave_level(id("0;0"));
    progress.enter_level(id("0;1"));
    progress.add_time(30.0f);
    progress.inc_score(5, take_coins);
    // Copied while the level stands at 30 seconds and score 5. A reference would follow the
    // changes below and leave nothing to go back to.
    const CampaignLevelRecord at_start = progress.level_record(id("0;1"));
    progress.add_time(67.0f);
    progress.inc_score(10, take_coins);
    progress.dec_score(4, tip_price);
    progress.dec_score(20, trophy_price);

    progress.start_level_anew(id("1;0"), at_start);  // not the current level: nothing
    EXPECT_EQ(progress.level_record(id("0;1")).score, 11);
    // The level's score goes from 11 back to 5, so 6 is taken from the other two: points from 121
    // to 115, campaign score from 41 to 35. The trophy price of 20 never entered the level's score
    // and so stays spent. The total time keeps its 30 + 67 seconds.
    progress.start_level_anew(id("0;1"), at_start);
    EXPECT_EQ(progress.level_record(id("0;1")).time, 30.0f);
    EXPECT_EQ(progress.score(level_prize), 5);
    EXPECT_EQ(progress.score(bonus_good_clicks), 100 + 30 + 5 - 20);
    EXPECT_EQ(progress.score(bonus_without_tips), 30 + 5);
    EXPECT_EQ(progress.level_record(id("0;0")).score, 30);
    EXPECT_EQ(progress.total_time(), 97.0f);

    progress.leave_level(id("0;1"));
    progress.start_level_anew(id("0;1"), CampaignLevelRecord());  // between levels: nothing
    EXPECT_EQ(progress.score(bonus_without_tips), 35);
}

TEST_F(CampaignProgress, CurrentFormIsWrittenAndReadByteExact)
{
    play_fixture_scenario();
    const std::string bytes = core_test::fixture("progress_v1.hex");
    EXPECT_EQ(logic_test::written(progress), bytes);

    CampaignGraphProgress read;
    ASSERT_TRUE(logic_test::read_all(bytes, read));
    // Writing the progress just read must give the same bytes, which shows that reading loses
    // nothing that the form holds.
    EXPECT_EQ(logic_test::written(read), bytes);
    EXPECT_EQ(read.level_id_curr().c_str(), id("0;1").c_str());
    EXPECT_EQ(read.done_actions()[0].first.c_str(), id("0;0").c_str());
    EXPECT_EQ(read.items(0), progress.items(0));
}

TEST_F(CampaignProgress, LevelIdsThatNameNoLevelAreDroppedWhenRead)
{
    // The fixture's ids "0;1" (current level) and "0;0" (the action done),
    // each replaced by a text of the same length.
    const std::string bytes = core_test::fixture("progress_v1.hex");
    // Both places are looked up in the unedited bytes. As each replacement is three characters
    // long too, the first edit does not move the second place.
    const std::size_t current = bytes.find("0;1");
    const std::size_t done = bytes.find("0;0");
    for (const char* wrong : {"../", "0;x", "-;1", "0:1", "0;\\"}) {
        std::string edited = bytes;
        edited.replace(current, 3, wrong);
        edited.replace(done, 3, wrong);
        CampaignGraphProgress read;
        ASSERT_TRUE(logic_test::read_all(edited, read)) << wrong;
        EXPECT_EQ(read.level_id_curr().c_str(), nullptr) << wrong;
        EXPECT_TRUE(read.done_actions().empty()) << wrong;
        EXPECT_EQ(read.items(0), (CampaignProgressData::Items{{"torch", 2}})) << wrong;  // the rest is read
    }
}

TEST_F(CampaignProgress, ACurrentLevelOutsideTheCampaignIsForgottenWhenBound)
{
    // The fixture's current level "0;1" becomes one far beyond the campaign,
    // whose record would take more memory than there is.
    std::string bytes = core_test::fixture("progress_v1.hex");
    const std::string far = "2000000000;1";
    // The text is preceded by its length in four bytes, lowest first, so the replacement starts
    // four bytes earlier and takes in both. The new text has 10 + 1 + 1 = 12 characters, hence
    // 0x0c. The length is built with an explicit size, as its zero bytes would otherwise end the
    // string.
    bytes.replace(bytes.find("0;1") - 4, 4 + 3, std::string("\x0c\0\0\0", 4) + far);
    CampaignGraphProgress read;
    ASSERT_TRUE(logic_test::read_all(bytes, read));
    // The id is well formed, so reading keeps it. Only bind() knows the campaign and can tell that
    // the level does not exist there.
    EXPECT_STREQ(read.level_id_curr().c_str(), far.c_str());
    EXPECT_TRUE(read.bind(&campaign, &sender));
    EXPECT_EQ(read.level_id_curr().c_str(), nullptr);
    // With the level forgotten, the second goes to the campaign alone: 2.5 + 1.0 = 3.5. The table
    // keeps the one chapter that was read.
    read.add_time(1.0f);
    EXPECT_EQ(read.total_time(), 3.5f);
    EXPECT_EQ(read.level_table().chapters().size(), 1u);
}

TEST_F(CampaignProgress, OldFormReadsWithoutActionsDone)
{
    play_fixture_scenario();
    CampaignGraphProgress& read = progress;  // a filled progress: reading replaces it all
    ASSERT_TRUE(logic_test::read_all(core_test::fixture("progress_v0.hex"), read));
    // The older form has no list of actions done. The list filled by the scenario must be emptied
    // and not left standing, just like the torches and the current level.
    EXPECT_TRUE(read.done_actions().empty());
    EXPECT_TRUE(read.items(0).empty());
    EXPECT_EQ(read.level_id_curr().c_str(), nullptr);
    EXPECT_EQ(read.total_time(), 1.0f);
    EXPECT_EQ(read.extra_count(0), 1);
    EXPECT_EQ(read.fouls_left(0), 3);
    EXPECT_EQ(read.score(bonus_good_clicks), 7);
    EXPECT_EQ(read.score(bonus_without_tips), 8);
    ASSERT_EQ(read.level_table().chapters().size(), 1u);
    EXPECT_TRUE(read.level_table().chapters()[0].at(0).completed);
    EXPECT_EQ(read.level_table().chapters()[0][0].score, 8);
}

TEST_F(CampaignProgress, TruncatedStreamKeepsWhatWasRead)
{
    const std::string bytes = core_test::fixture("progress_v1.hex");
    // Cut inside the second level record and inside the done actions.
    for (const std::size_t size : {bytes.size() - 3, std::size_t(60)}) {
        // Reading reports failure on a shortened stream but keeps the fields completed before the
        // cut. The items come ahead of both cuts, so they survive each time.
        CampaignGraphProgress read;
        EXPECT_FALSE(logic_test::read_all(core_test::cut(bytes, size), read)) << size;
        EXPECT_EQ(read.items(0), (CampaignProgressData::Items{{"torch", 2}})) << size;
    }
    CampaignGraphProgress read;
    logic_test::read_all(core_test::cut(bytes, bytes.size() - 3), read);
    // A chapter enters the table only once all its records are read. The actions done come earlier
    // in the stream and are kept.
    ASSERT_EQ(read.level_table().chapters().size(), 0u);  // the chapter failed part way
    EXPECT_EQ(read.done_actions().size(), 1u);
}

TEST_F(CampaignProgress, ScoreInitialInfinitySwitch)
{
    // The configuration is shared by the whole process. The results are therefore taken into
    // locals and the switch is turned off again before anything is checked, so that a failure
    // cannot leave it on for other tests.
    vantr::lumora::ConfigDocument& config = vantr::lumora::app_config();
    config.set_bool("debug/@score_initial_infinity", true);
    config.load_values();
    progress.start_campaign(campaign);
    const int points = progress.score(bonus_good_clicks);
    const int level_score = progress.level_record(id("0;0")).score;
    config.set_bool("debug/@score_initial_infinity", false);
    config.load_values();
    EXPECT_EQ(points, 1000000000);
    EXPECT_EQ(level_score, 1000000000);
    // A new level record takes its starting score from the switch too, so with the switch off it
    // is back to 0.
    EXPECT_EQ(CampaignLevelRecord().score, 0);
}
