/*
 * Checks how a campaign player is saved, identified and restarted, and the stream form and timing
 * of two smaller records. The fixture gives each of its tests a new player with a packet sender, a
 * predictable identifier source and the demo campaign, so ids and saved bytes can be compared with
 * fixed values. The last two tests need no player and work on the records alone.
 */
#include "SessionKit.h"

#include "core/CampaignGraph.h"
#include "core/CampaignProgressBase.h"
#include "core/CampaignRandomLevel.h"
#include "core/Profiles.h"
#include "logic/CommonSkinFixture.h"
#include "logic/GamePacketSender.h"
#include "logic/ScoreEvent.h"
#include "support/ProcessLog.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

using namespace vantr::game::core;
using vantr::InternedString;
using vantr::game::logic::GamePacketSender;

namespace {

// The kinds of score() beyond the level score.
constexpr int kPoints = 1;
constexpr int kCampaignScore = 2;

class CampaignPlayerTest : public ::testing::Test
{
protected:
    // Starting a campaign expects a sender; NoCampaignMakesNoProgress shows the line logged
    // without one.
    CampaignPlayerTest() { player->set_packets_sender(&sender); }

    // The player of the profiles fixture: a campaign begun, the first
    // level's first action done with a bonus, a lesson learned and one
    // shown, an answer and a trophy.
    void play_fixture_scenario()
    {
        player->new_campaign(&campaign);
        // Asking for the id makes it, so the player has one when it is saved.
        player->id();
        const InternedString hall = CampaignBase::level_id(0, 0);
        player->progress()->enter_level(hall);
        player->progress()->inc_score(50, vantr::game::logic::bonus_task);
        player->progress()->action_done(hall, 0);
        player->store_carried(3, 120);
        player->set_carry_over(true);
        player->set_lesson_learned(0);
        player->count_lesson_shown(1);
        player->add_chosen_answer("q/intro-1");
        player->add_bought_trophy({2, 5});
    }

    // The sender and the campaign are declared before the player and so outlive its member here,
    // which is given their addresses.
    platform::GuidSource guids{core_test::counting_guid};
    const logic_test::CommonSkin skin{R"(<game score_initial="100"/>)"};
    const CampaignGraph campaign{core_test::demo_campaign_xml()};
    GamePacketSender sender;
    std::shared_ptr<CampaignPlayer> player = std::make_shared<CampaignPlayer>();
};

} // namespace

TEST_F(CampaignPlayerTest, ProfilesFileWithAPlayerIsWrittenByteForByteAndReadsBack)
{
    play_fixture_scenario();
    core_test::UserFolder folder;
    // Given with a Windows separator but read back below as saves/profiles.dat: both spellings
    // must lead to the same file.
    const std::string path = folder.path + "saves\\profiles.dat";
    std::string first_written;
    {
        Profiles profiles;
        profiles.load(path.c_str());
        profiles.add(core_test::profile_with_player("Ann", player));
        profiles.save();
        first_written = testsupport::read_file(folder.path + "saves/profiles.dat");
        EXPECT_EQ(first_written, core_test::fixture("profiles_player.hex"));
    }
    // A second Profiles starts empty, so what it finds under "Ann" comes from the file and not
    // from the fixture's player.
    Profiles again;
    again.load(path.c_str());
    const auto read = again.find("Ann")->property<CampaignPlayer>();
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->progress());
    EXPECT_EQ(read->progress()->score(vantr::game::logic::level_prize), 50);
    EXPECT_EQ(read->id(), "1234567890ABCDEF1234567890ABCDEF");
    EXPECT_TRUE(read->carry_over());
    EXPECT_EQ(read->carried(), (CampaignPlayer::Carried{3, 120}));
    EXPECT_TRUE(read->lesson_learned(0));
    EXPECT_EQ(read->lesson_shown_count(1), 1);
    EXPECT_EQ(read->chosen_answers(), (std::set<std::string>{"q/intro-1"}));
    EXPECT_EQ(read->bought_trophies(), (std::set<CampaignPlayer::Trophy>{{2, 5}}));
    EXPECT_TRUE(read->init_campaign(&campaign));
    // The 100 points a campaign starts with under this skin plus the bonus of 50.
    EXPECT_EQ(read->progress()->score(kPoints), 150);
    // Saving what was read must give the same bytes again, which shows that neither reading nor
    // init_campaign() changed the stored data.
    again.save();
    EXPECT_EQ(testsupport::read_file(folder.path + "saves/profiles.dat"), first_written);
}

TEST_F(CampaignPlayerTest, IdIsMadeOnceFromANewIdentifierAndMarkedInSingleLevelPlay)
{
    EXPECT_EQ(player->id(), "1234567890ABCDEF1234567890ABCDEF");
    // Replaces the identifier source, so an id made a second time would differ from the first. The
    // new player at the end of the test does take its id from here.
    platform::GuidSource other([] { return platform::Guid{}; });
    EXPECT_EQ(player->id(), "1234567890ABCDEF1234567890ABCDEF");
    // The mode only affects the id as answered: single-level play appends an S, making 33
    // characters, and campaign play gives the plain 32 again.
    player->set_game_mode(CampaignPlayer::kSingleLevelMode);
    EXPECT_EQ(player->id(), "1234567890ABCDEF1234567890ABCDEFS");
    player->set_game_mode(CampaignPlayer::kCampaignMode);
    EXPECT_EQ(player->id(), "1234567890ABCDEF1234567890ABCDEF");
    EXPECT_EQ(CampaignPlayer().id(), std::string(32, '1'));  // all-zero digits
}

TEST_F(CampaignPlayerTest, StoredIdsThatAreNotWellFormedAreMadeAnew)
{
    const std::string stored = "1234567890ABCDEF1234567890ABCDEF";
    // The cases pin a stored id to 32 characters out of the digits and the capitals A to F.
    // Dropping the first character leaves 31 and adding the S makes 33, while the last case has
    // the right length but contains slashes and dots.
    const struct
    {
        std::string id;
        bool kept;
    } cases[] = {{stored, true},
                 {"", false},
                 {"..", false},
                 {"/x", false},
                 {stored.substr(1), false},
                 {stored + "S", false},
                 {"1234567890abcdef1234567890ABCDEF", false},
                 {"1234567890ABCDEF/../7890ABCDEF12", false}};
    for (const auto& c : cases) {
        // The player's bytes with the id replaced.
        player->id();
        std::string bytes = logic_test::written(*player);
        // The id's length is at offset 2 as a little-endian 32, with the characters after it. The
        // replacement below relies on this layout, so the test stops here if it has moved.
        ASSERT_EQ(bytes.substr(2, 4), std::string("\x20\0\0\0", 4));
        const std::int32_t length = static_cast<std::int32_t>(c.id.size());
        // Swaps the length and the 32 characters, 36 bytes together, for the new pair; the
        // 31-character case makes the record one byte shorter. The length is copied in the host's
        // byte order, which has to be little-endian to match.
        bytes.replace(2, 4 + 32, std::string(reinterpret_cast<const char*>(&length), 4) + c.id);
        CampaignPlayer read;
        ASSERT_TRUE(logic_test::read_all(bytes, read)) << c.id;
        // In place before the read player is asked for its id, so a refused one is replaced from
        // this source and differs from the stored text.
        platform::GuidSource fresh([] { return platform::Guid{0x21}; });
        EXPECT_EQ(read.id() == c.id, c.kept) << c.id;
        EXPECT_TRUE(CampaignPlayer::valid_id(read.id())) << c.id;
        EXPECT_EQ(CampaignPlayer::valid_id(c.id), c.kept) << c.id;
    }
}

TEST_F(CampaignPlayerTest, CarriedValuesAndTheCarryFlagBelongToCampaignPlayOnly)
{
    player->set_game_mode(CampaignPlayer::kSingleLevelMode);
    player->store_carried(5, 500);
    player->set_carry_over(true);
    EXPECT_EQ(player->carried(), (CampaignPlayer::Carried{0, 0}));
    player->set_game_mode(CampaignPlayer::kCampaignMode);
    // Set again in campaign play, so that the false answer below is due to the mode and not to a
    // flag that was never stored.
    player->set_carry_over(true);
    player->set_game_mode(CampaignPlayer::kSingleLevelMode);
    EXPECT_FALSE(player->carry_over());  // stored, but not in single-level play
    player->set_game_mode(7);             // refused
    EXPECT_EQ(player->game_mode(), CampaignPlayer::kSingleLevelMode);
}

TEST_F(CampaignPlayerTest, LessonsGrowToTheIndexAsked)
{
    // Counting lesson 5 needs indexes 0 to 5, hence six entries, of which the first five keep
    // their default state.
    player->count_lesson_shown(5);
    ASSERT_EQ(player->lessons().size(), 6u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(player->lessons()[i], LessonState{}) << i;
    EXPECT_EQ(player->lesson_shown_count(5), 1);
    // Index 10 lies beyond the six entries and is answered like a lesson never shown.
    EXPECT_FALSE(player->lesson_learned(10));
    EXPECT_EQ(player->lesson_shown_count(10), 0);
}

TEST_F(CampaignPlayerTest, NewCampaignStartsAfreshWithOneTorchAndKeepsIdModeAndLessons)
{
    play_fixture_scenario();
    // Adds to the torch the first campaign began with, so a count of exactly 1 afterwards proves
    // that the items started over.
    player->progress()->add_item(0, "torch");
    player->set_game_mode(CampaignPlayer::kSingleLevelMode);
    const auto old_progress = player->progress();
    player->new_campaign(&campaign);
    EXPECT_NE(player->progress(), old_progress);
    EXPECT_EQ(player->progress()->items(0), (CampaignProgressBase::Items{{"torch", 1}}));
    // Back to the initial 100, without the scenario's bonus of 50.
    EXPECT_EQ(player->progress()->score(kPoints), 100);
    EXPECT_TRUE(player->chosen_answers().empty());
    EXPECT_TRUE(player->bought_trophies().empty());
    EXPECT_TRUE(player->lesson_learned(0));
    EXPECT_EQ(player->game_mode(), CampaignPlayer::kSingleLevelMode);
    EXPECT_EQ(player->id(), "1234567890ABCDEF1234567890ABCDEFS");
}

TEST_F(CampaignPlayerTest, AStoredProgressOfTheOtherKindStartsTheCampaignAnew)
{
    const CampaignRandomLevel random{core_test::random_campaign_xml()};
    player->new_campaign(&random);
    player->progress()->inc_score(40, vantr::game::logic::take_coins);  // logged: no level
    EXPECT_TRUE(player->init_campaign(&random));
    EXPECT_EQ(player->progress()->score(kCampaignScore), 40);
    // False reports that the stored progress did not suit the graph campaign. The player takes
    // that campaign all the same and begins it, so the score of 40 is gone and the new progress
    // fits.
    EXPECT_FALSE(player->init_campaign(&campaign));
    EXPECT_EQ(player->campaign(), &campaign);
    EXPECT_EQ(player->progress()->score(kCampaignScore), 0);
    EXPECT_TRUE(player->progress()->fits_campaign());

    CampaignPlayer fresh;
    fresh.set_packets_sender(&sender);
    EXPECT_TRUE(fresh.init_campaign(&campaign));  // nothing stored: nothing to fit
    EXPECT_FALSE(fresh.progress());
}

TEST_F(CampaignPlayerTest, NoCampaignMakesNoProgress)
{
    // Created before the player so that it catches both lines, one for the absent sender and one
    // for the null campaign.
    testsupport::ProcessLog log;
    CampaignPlayer alone;
    alone.new_campaign(nullptr);
    EXPECT_FALSE(alone.progress());
    EXPECT_EQ(log.count("EXPECT: m_packets_sender"), 1u);
    EXPECT_EQ(log.count("EXPECT: campaign"), 1u);
}

TEST(LevelProgressRecord, AccumulatesTheLevelTimeFromItsStamp)
{
    LevelProgressRecord record;
    // Sets the stamp without adding level time, so the next call counts 5.0 - 2.0 = 3.0.
    record.set_time(2.0f);
    record.accumulate_time(5.0f);
    EXPECT_TRUE(record.played);
    EXPECT_EQ(record.level_time(), 3.0f);
    // Adds only the time since the previous stamp: 6.5 - 5.0 = 1.5, making 4.5.
    record.accumulate_time(6.5f);
    EXPECT_EQ(record.level_time(), 4.5f);
    EXPECT_EQ(record.time_stamp, 6.5f);
    record.reset();
    EXPECT_EQ(record, LevelProgressRecord());
}

TEST(ModeState, StreamFormWritesTheSecondCountFirst)
{
    // The counts all differ, so a swapped order would show: 2 goes out before 1, then 3, each in
    // four bytes. The two flags follow as single bytes, then the number of elements, 1, and the
    // element 7.
    const ModeState state{1, 2, 3, false, true, {7}};
    const std::string bytes = logic_test::hex_bytes_of(
        "00  02000000 01000000 03000000  00 01  01000000 07000000");
    EXPECT_EQ(logic_test::written(state), bytes);
    ModeState read;
    ASSERT_TRUE(logic_test::read_all(bytes, read));
    EXPECT_EQ(read, state);
}
