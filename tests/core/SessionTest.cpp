/*
 * Runs a SingleSession over a profiles list and a temporary user folder, and checks what it
 * announces, builds and removes. The fixture records actions 40 and 41, which the session sends at
 * a log-in and a log-out. It sends action 57 itself, on which the session builds its campaign and
 * fits the players of the listed profiles to it. The tests then compare the recorded ids, the log
 * and the files on disk with what each step should have caused. The last test does without the
 * fixture and gives the session no user folder.
 */
#include "SessionKit.h"

#include "core/CampaignGraph.h"
#include "core/CampaignProgressBase.h"
#include "core/CampaignRandomLevel.h"
#include "core/Foul.h"
#include "core/FoulCursorHideParams.h"
#include "core/GameScoreResult.h"
#include "core/Profiles.h"
#include "core/ResultsManager.h"
#include "core/SingleSession.h"
#include "logic/CommonSkinFixture.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "support/ProcessLog.h"
#include "vantr/Failure.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vantr::game::core;
using vantr::InternedString;
using vantr::game::logic::GameAction;

namespace {

// Each test gets a new fixture, so player ids start again from 1 and no files or recorded actions
// carry over from another test.
class SessionTest : public ::testing::Test
{
protected:
    SessionTest()
    {
        // The new folder holds no profiles file yet, so the list stays empty, but it now has a
        // file to save to; a list that was never loaded throws on save.
        profiles.load(profiles_path.c_str());
        // Both ids go into one list, so a test sees their order as well as their number.
        for (const int id : {40, 41})
            session->packets_sender().subscribe(id, [this](GameAction& action) { sent.push_back(action.id); });
    }

    // Until this is sent, campaign() is null. Tests that need campaign progress call it before
    // logging anybody in.
    void skins_loaded()
    {
        GameAction loaded(57);
        session->packets_sender().send(loaded);
    }

    // Empties the record as it returns it, so each expectation covers only the actions sent since
    // the previous call.
    std::vector<int> take_sent() { return std::exchange(sent, {}); }

    // A player started in `campaign`, with a file in its autosave folder.
    std::shared_ptr<CampaignPlayer> started_player(const CampaignBase& campaign)
    {
        auto player = std::make_shared<CampaignPlayer>();
        player->new_campaign(&campaign);
        // The file makes it visible later whether the session kept this player's autosave folder
        // or removed it.
        testsupport::write_file(autosave_root() + "/" + player->id() + "/level_0;0", "save");
        return player;
    }

    // Used for access to the disk. The session's own path strings contain a backslash after
    // "saves", so text comparisons need a different root.
    std::string autosave_root() const { return folder.path + "saves/autosave"; }

    const core_test::DemoLevels levels;
    core_test::NumberedGuids guids;
    logic_test::CommonSkin skin{R"(<game score_initial="100"><fouls type="cursor_hide" value="2.5"/></game>)"};
    core_test::UserFolder folder;
    std::string profiles_path = folder.path + "saves\\profiles.dat";
    // Declared before the session, which holds its address, so the list is still alive while the
    // session is destroyed.
    Profiles profiles;
    // Held by pointer so that a test can end the session early and then look at the players that
    // remain.
    std::unique_ptr<SingleSession> session = std::make_unique<SingleSession>(&profiles, folder.path);
    std::vector<int> sent;
};

} // namespace

TEST_F(SessionTest, LoggingInAndOutAnnouncesEachSwitchOnce)
{
    // The campaign has to exist first: Ann has no player, and the one made for her at log-in is
    // expected to have progress in it.
    skins_loaded();
    const auto ann = std::make_shared<Profile>("Ann");
    const auto ben = core_test::profile_with_player("Ben");
    profiles.add(ann);
    profiles.add(ben);
    const std::string written = folder.path + "saves/profiles.dat";

    session->set_current_profile(ann);
    EXPECT_EQ(take_sent(), (std::vector<int>{40}));
    ASSERT_TRUE(ann->property<CampaignPlayer>());  // a first campaign state, written at once
    EXPECT_TRUE(ann->property<CampaignPlayer>()->progress());
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(session->last_logged_profile(), "Ann");
    EXPECT_EQ(session->player(), ann->property<CampaignPlayer>());

    // With the file gone, finding it again after the steps would prove a further write.
    std::filesystem::remove(written);
    // Each step gives the profile to set, the actions expected and who is logged in afterwards.
    // Changing from Ann to Ben gives 41 and then 40, while setting the current profile again, or
    // nobody twice, sends nothing.
    const struct
    {
        std::shared_ptr<Profile> profile;
        std::vector<int> sent;
        std::shared_ptr<Profile> logged;
    } steps[] = {{ann, {}, ann}, {ben, {41, 40}, ben}, {nullptr, {41}, nullptr}, {nullptr, {}, nullptr}};
    for (const auto& step : steps) {
        session->set_current_profile(step.profile);
        EXPECT_EQ(take_sent(), step.sent) << (step.profile ? step.profile->name() : "nobody");
        EXPECT_EQ(session->profile(), step.logged);
        EXPECT_EQ(session->logged_in(), step.logged != nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(written)) << "Ben had a campaign state: nothing to write";
    // Logging out does not clear this name; it changes only when somebody logs in.
    EXPECT_EQ(session->last_logged_profile(), "Ben");

    session->set_current_profile(ann);
    take_sent();
    // The second call finds nobody logged in, so the two calls together send a single 41.
    session->reset_current_profile();
    session->reset_current_profile();
    EXPECT_EQ(take_sent(), (std::vector<int>{41}));
    EXPECT_FALSE(session->logged_in());
    EXPECT_EQ(session->last_logged_profile(), "Ann");
}

TEST_F(SessionTest, FoulsSettingIsReadAtEveryLogIn)
{
    const auto ann = core_test::profile_with_player("Ann");
    // The fixture's skin already asks for cursor_hide, yet the foul is empty: the setting is not
    // read when the session is built.
    EXPECT_EQ(session->foul().type, foul_empty);
    // An unknown type, such as the capitalised "Blot", and a missing element both give the empty
    // foul and one log line. Only cursor_hide has a parameter record, so the value of the blot and
    // score cases leaves none.
    const struct
    {
        const char* fouls;
        int type;
        float cursor_hide;  // -1: no parameter record
        std::size_t logged;
    } cases[] = {
        {R"(<fouls type="cursor_hide" value="2.5"/>)", foul_cursor_hide, 2.5f, 0},
        {R"(<fouls type="blot" value="2.5"/>)", foul_blot, -1, 0},
        {R"(<fouls type="score" value="50"/>)", foul_score, -1, 0},
        {R"(<fouls type="Blot"/>)", foul_empty, -1, 1},
        {"", foul_empty, -1, 1},
    };
    for (const auto& c : cases) {
        const logic_test::CommonSkin fouls(std::string("<game score_initial=\"100\">") + c.fouls + "</game>");
        // A new log for each case keeps the count to 0 or 1 instead of adding up over the loop.
        testsupport::ProcessLog log;
        session->set_current_profile(ann);  // the same profile again still reloads
        EXPECT_EQ(session->foul().type, c.type) << c.fouls;
        EXPECT_EQ(log.count("Wrong fouls_type: "), c.logged) << c.fouls;
        // The cast also gives null for a record of another type, so the branch that expects no
        // record tests the uncast pointer.
        const auto* params = dynamic_cast<FoulCursorHideParams*>(session->foul().foul_params());
        if (c.cursor_hide < 0) {
            EXPECT_FALSE(session->foul().foul_params()) << c.fouls;
        } else {
            ASSERT_TRUE(params) << c.fouls;
            EXPECT_EQ(params->value, c.cursor_hide);
        }
    }
    // Five log-ins of the same profile reload the setting five times but announce only the first.
    EXPECT_EQ(take_sent(), (std::vector<int>{40}));
}

TEST_F(SessionTest, SkinsLoadedBuildTheCampaignOnceAndFitEveryPlayer)
{
    testsupport::ProcessLog log;
    EXPECT_EQ(session->campaign(), nullptr);
    EXPECT_EQ(log.count("EXPECT: m_campaign"), 1u);

    // Two campaigns of different kinds: the session builds a graph, so Ann's progress can be
    // carried over and Ben's cannot.
    const CampaignGraph graph{core_test::demo_campaign_xml()};
    const CampaignRandomLevel random{core_test::random_campaign_xml()};
    const auto fits = started_player(graph);
    const auto other_kind = started_player(random);
    const auto unstarted = std::make_shared<CampaignPlayer>();
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the other entries convert to it.
    for (const auto& [name, player] : {std::pair{"Ann", fits}, {"Ben", other_kind}, {"Cal", unstarted}})
        profiles.add(core_test::profile_with_player(name, player));
    profiles.add(std::make_shared<Profile>("Dan"));
    // Kept to show that Ben's progress is replaced and not merely bound to the new campaign.
    const auto ben_progress = other_kind->progress();

    skins_loaded();
    CampaignBase* campaign = session->campaign();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->type(), campaign_graph);
    EXPECT_EQ(fits->campaign(), campaign);
    EXPECT_TRUE(std::filesystem::exists(autosave_root() + "/" + fits->id() + "/level_0;0"));
    // Ben starts anew, so saves from his old campaign must go with it, while Ann's folder is left
    // as it was.
    EXPECT_FALSE(std::filesystem::exists(autosave_root() + "/" + other_kind->id()));
    EXPECT_NE(other_kind->progress(), ben_progress);
    EXPECT_TRUE(other_kind->progress()->fits_campaign());
    ASSERT_TRUE(unstarted->progress());
    EXPECT_TRUE(unstarted->progress()->fits_campaign());
    // Fitting does not create players: Dan has none until he logs in.
    EXPECT_FALSE(profiles.find("Dan")->has_property<CampaignPlayer>());
    EXPECT_EQ(log.count("EXPECT: Unsuccess player->init_campaign. Shall be new campaign"), 1u);

    skins_loaded();  // announced again: the campaign and the players stay
    EXPECT_EQ(session->campaign(), campaign);
    EXPECT_EQ(fits->campaign(), campaign);

    session.reset();  // the players outlive the session, its pointers do not
    EXPECT_EQ(fits->campaign(), nullptr);
    EXPECT_EQ(fits->progress()->campaign(), nullptr);  // logged: unbound
    EXPECT_EQ(unstarted->campaign(), nullptr);
}

TEST_F(SessionTest, AutosavePathsNameOnlyTheLoggedInPlayersFolder)
{
    skins_loaded();
    const auto player = std::make_shared<CampaignPlayer>();
    const auto ann = core_test::profile_with_player("Ann", player);
    profiles.add(ann);
    const InternedString level("0;3");
    {
        // Each of the five calls logs one failed expectation, and the paths come back empty, so no
        // file is named while nobody is logged in.
        testsupport::ProcessLog log;
        EXPECT_EQ(session->player_autosave_folder(), "");
        EXPECT_EQ(session->autosave_path(level), "");
        EXPECT_EQ(session->restart_folder(level), "");
        EXPECT_FALSE(session->autosave_exists(level));
        session->remove_player_autosaves();
        EXPECT_EQ(log.count("EXPECT: player"), 5u);
    }
    session->set_current_profile(ann);
    const std::string id = player->id();
    const std::string root = folder.path + "saves\\autosave";
    EXPECT_EQ(session->autosave_path(level), root + "/" + id + "/level_0;3");
    EXPECT_EQ(session->restart_folder(level), root + "/" + id + "/restart_for_0;3");
    // Single-level mode adds "S" to the folder name, which keeps its saves apart from the
    // campaign's. The mode is set back below because the later paths expect the plain id.
    player->set_game_mode(CampaignPlayer::kSingleLevelMode);
    EXPECT_EQ(session->player_autosave_folder(), root + "/" + id + "S");
    player->set_game_mode(CampaignPlayer::kCampaignMode);

    // Ids name their folders as they stand: only characters that could
    // separate, climb or name a device are refused.
    for (const std::string safe : {"l_3", "cellar-2", "0;", "-1;3"})
        EXPECT_EQ(session->autosave_path(InternedString(safe)), root + "/" + id + "/level_" + safe) << safe;
    for (const char* wrong : {"..", "/x", "0;3/../../x", "a\\b", "0:3", "l.3", "0;3 ", ""})
        EXPECT_EQ(session->autosave_path(InternedString(std::string(wrong))), "") << wrong;
    EXPECT_EQ(session->autosave_path(InternedString()), "");

    testsupport::write_file(autosave_root() + "/" + id + "/level_0;3", "save");
    // A file of the same name under another id shows that removal stays within the logged-in
    // player's folder.
    testsupport::write_file(autosave_root() + "/other/level_0;3", "another player's");
    EXPECT_TRUE(session->autosave_exists(level));
    session->remove_autosave(InternedString(std::string("0;4")));  // none: nothing happens
    session->remove_autosave(level);
    EXPECT_FALSE(session->autosave_exists(level));
    // Not a level save, so its removal shows that the whole player folder is deleted.
    testsupport::write_file(autosave_root() + "/" + id + "/restart_for_0;3/player_data.dat", "snapshot");
    session->remove_player_autosaves();
    EXPECT_FALSE(std::filesystem::exists(autosave_root() + "/" + id));
    EXPECT_TRUE(std::filesystem::exists(autosave_root() + "/other/level_0;3"));
}

TEST(SessionWithoutUserFolder, TouchesNoFile)
{
    core_test::NumberedGuids guids;
    const logic_test::CommonSkin skin{R"(<game score_initial="100"/>)"};
    Profiles profiles;
    SingleSession session(&profiles, "");
    // Ann already has a player, so logging her in does not need to write the profiles list, which
    // has no file here.
    const auto ann = core_test::profile_with_player("Ann");
    session.set_current_profile(ann);
    EXPECT_EQ(session.autosave_root(), "");
    EXPECT_EQ(session.player_autosave_folder(), "");
    EXPECT_EQ(session.autosave_path(InternedString(std::string("0;0"))), "");
    EXPECT_EQ(session.results_manager().path(), "");

    // Nor the working folder: results and an unloaded profiles list have no
    // file to write, and a file there is left alone.
    testsupport::TempDir working;
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it must be set back before the temporary
    // folder is deleted and other tests run. The checks up to that point are EXPECT ones, which do
    // not leave the test early on failure.
    std::filesystem::current_path(working.path());
    testsupport::write_file(".tmp", "someone's");
    session.add_result(vantr::game::core::ResultEntry("Ann", std::make_shared<GameScoreResult>(5)));
    EXPECT_FALSE(session.clear_results());
    EXPECT_THROW(profiles.save(), vantr::io::Failure);
    const std::string kept = testsupport::read_file(".tmp");
    // Counts the directory entries: 1 means that the file placed above is still the only one.
    const auto files = std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
    std::filesystem::current_path(before);
    EXPECT_EQ(kept, "someone's");
    EXPECT_EQ(files, 1);
}
