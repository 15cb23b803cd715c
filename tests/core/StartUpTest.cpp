/*
 * Plays two starts of the application on one user folder, with the demo data's skins, levels and
 * quests. AppRun loads and ends the session's parts in a fixed order, and DemoSkins supplies the
 * process-wide skins they read. The first run creates two players and gives one of them some
 * progress; the second has to find both again, bound to its own newly built campaign.
 */
#include "SessionKit.h"

#include "core/CampaignBase.h"
#include "core/CampaignProgressBase.h"
#include "core/Foul.h"
#include "core/GameScoreResult.h"
#include "core/Profiles.h"
#include "core/QuestMap.h"
#include "core/QuestTexts.h"
#include "core/ResultsManager.h"
#include "core/SingleSession.h"
#include "core/StatsFile.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/ScoreEvent.h"
#include "support/ProcessLog.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <gtest/gtest.h>

using namespace vantr::game::core;
using vantr::InternedString;

namespace {

std::string data_file(const std::string& name)
{
    return std::string(VANTREL_SOURCE_DIR) + "/data/" + name;
}

// The demo data's skins, as the application loads them before it
// announces action 57.
class DemoSkins
{
public:
    // The file names and the language are set first, because the two create calls at the end work
    // from them.
    DemoSkins()
    {
        vantr::lumora::set_skin_file(data_file("skin_en.xml"));
        vantr::lumora::set_text_file(data_file("en.xml"));
        vantr::lumora::set_language("en");
        vantr::lumora::set_common_skin_file(data_file("common_skin.xml"));
        vantr::lumora::create_skin(nullptr);
        vantr::lumora::create_common_skin(nullptr);
    }
    // The skins are shared by the whole process. The common skin is created again after its file
    // name is changed, so later tests do not go on with the demo settings.
    ~DemoSkins()
    {
        vantr::lumora::destroy_skin();
        vantr::lumora::set_skin_file("");
        vantr::lumora::set_text_file("");
        vantr::lumora::set_common_skin_file("");
        vantr::lumora::create_common_skin(nullptr);
    }
    // A copy would run the destructor a second time on the same shared skins.
    DemoSkins(const DemoSkins&) = delete;
    DemoSkins& operator=(const DemoSkins&) = delete;
};

// One run of the application, from its construction to its destruction,
// in the order it builds and ends the session's parts.
class AppRun
{
public:
    // The order matters: the profiles must be loaded before action 57, since that is when their
    // players are fitted to the campaign, and the quests before the texts that are filled into
    // them.
    explicit AppRun(const std::string& user_folder) : m_folder(user_folder)
    {
        profiles->load((user_folder + "saves\\profiles.dat").c_str());
        session = std::make_unique<SingleSession>(profiles.get(), user_folder);
        StatsFile::load(*session);
        vantr::game::logic::GameAction loaded(57);
        session->packets_sender().send(loaded);
        quests.load(vantr::lumora::app_config().get_string("levels/@dir", "") + "/dialogs.xml");
        texts_loaded = vantr::lumora::quests::load_quest_texts(data_file("en.xml"), "menu/dialogs", quests);
        // One row is enough to tell that results exist. The defaults are added only to an empty
        // table, so the second run still has ten rows, not twenty.
        if (session->best_results(1).empty())
            session->add_default_results();
    }
    // Saving the stats needs a live session, and the session holds a plain pointer to the
    // profiles, so it must end before they do.
    ~AppRun()
    {
        StatsFile::save(*session);
        session.reset();
        profiles.reset();
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    std::string m_folder;
    std::unique_ptr<Profiles> profiles = std::make_unique<Profiles>();
    std::unique_ptr<SingleSession> session;
    vantr::lumora::quests::QuestMap quests;
    bool texts_loaded = false;
};

} // namespace

TEST(StartUp, TwoPlayersPlayTheDemoCampaignAndFindItAgainAtTheNextStart)
{
    // These objects outlive both runs. The id counter therefore goes on in the second run, and a
    // player made anew there would not get an old id.
    const core_test::DemoLevels levels;
    core_test::NumberedGuids guids;
    const DemoSkins skins;
    core_test::UserFolder folder;
    const InternedString hall = CampaignBase::level_id(0, 0);
    std::string ann_id;
    std::string ben_id;
    {
        AppRun first(folder.path);
        ASSERT_TRUE(first.session->campaign());
        EXPECT_EQ(first.session->campaign()->level_ids().size(), 7u);
        ASSERT_TRUE(first.quests.quest("q"));
        EXPECT_TRUE(first.texts_loaded);
        const auto rows = first.session->best_results(10);
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows.front().name, "Edith");
        // The cast is unchecked and relies on the default rows holding score results.
        EXPECT_EQ(static_cast<const GameScoreResult&>(*rows.back().result).score(), 500);

        for (const char* name : {"Ann", "Ben"})
            first.profiles->add(std::make_shared<Profile>(name));
        // The profile was added without a player; logging in creates one with fresh progress, in
        // which only the first level is open.
        first.session->set_current_profile(first.profiles->find("Ann"));
        const auto ann = first.session->player();
        ASSERT_TRUE(ann);
        ann_id = ann->id();
        EXPECT_EQ(ann->progress()->available_levels(), (std::vector<InternedString>{hall}));
        // Ann's progress to be found again: 70 points, and action 0 of the level done, which moves
        // its action index to 1.
        ann->progress()->enter_level(hall);
        ann->progress()->inc_score(70, vantr::game::logic::level_prize);
        ann->progress()->action_done(hall, 0);
        // Ben gets a player of his own and plays nothing, so his score of 0 later shows that the
        // two are stored apart.
        first.session->set_current_profile(first.profiles->find("Ben"));
        ben_id = first.session->player()->id();
        EXPECT_EQ(first.session->foul().type, foul_blot);
    }
    {
        // Opened before the run starts, so that it catches messages logged while the players are
        // fitted.
        testsupport::ProcessLog log;
        AppRun second(folder.path);
        ASSERT_EQ(second.profiles->size(), 2u);
        const auto ann = second.profiles->find("Ann")->property<CampaignPlayer>();
        const auto ben = second.profiles->find("Ben")->property<CampaignPlayer>();
        ASSERT_TRUE(ann && ben);
        EXPECT_EQ(log.count("Unsuccess player->init_campaign"), 0u);
        // The campaign of the first run is gone, so the restored player must point to the one this
        // session built.
        EXPECT_EQ(ann->campaign(), second.session->campaign());
        EXPECT_EQ(ann->id(), ann_id);
        EXPECT_EQ(ben->id(), ben_id);
        EXPECT_EQ(ann->progress()->level_action_index(hall), 1);
        EXPECT_EQ(ann->progress()->score(2), 70);
        EXPECT_EQ(ben->progress()->score(2), 0);
        EXPECT_EQ(second.session->last_logged_profile(), "Ben");
        EXPECT_EQ(second.session->best_results(10).size(), 10u);  // the defaults are not added twice
    }
}
