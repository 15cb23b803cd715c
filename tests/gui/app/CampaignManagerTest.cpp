// The campaign manager on the demo campaign, with screen builders that
// record what they were asked to open and keep the screens' callbacks, so a
// test plays each screen's ending.

#include "GuiTestApp.h"
#include "RecordingScreens.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/GameScoreResult.h"
#include "core/LevelLocation.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "gui/app/CampaignManager.h"
#include "gui/app/LevelActionScreens.h"
#include "gui/app/SessionControllerBase.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/ScoreEvent.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vantr::game;
using vantr::InternedString;

using guitest::RecordingScreens;

// Changes one key of the process-wide application configuration. The load after the change lets
// whatever load_values() reads see the new value, so call this before building the manager that
// depends on it.
void configure(const std::string& key, const std::string& value)
{
    vantr::lumora::app_config().load_values();
    vantr::lumora::app_config().set_string(key, value);
    vantr::lumora::app_config().load_values();
}

// Runs the campaign manager on the real campaign files with an application, a session and a
// current profile named Ann. Each test builds its own manager, because some need configuration
// keys set before its constructor runs.
class CampaignManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        vantr::lumora::app_config().load_values();
        const std::filesystem::path levels = app.folder.path() / "data/logic/levels";
        std::filesystem::create_directories(levels);
        // The current folder is a temporary one, so the campaign is copied to the same relative
        // path below it. The screen names expected in the tests come from these files and change
        // with them.
        for (const char* file : {"campaign.xml", "dialogs.xml"})
            std::filesystem::copy_file(std::string(VANTREL_SOURCE_DIR) + "/data/logic/levels/" + file, levels / file);
        app.make_skins("", "<game score_initial=\"100\"><fouls type=\"score\" value=\"50\"/></game>");
        app.make_screen_system();
        app.profile_list.load(app.folder.file("profiles.dat").c_str());
        vantr::game::logic::GameAction skin_loaded(57);
        session().packets_sender().send(skin_loaded);
        auto profile = std::make_shared<core::Profile>("Ann");
        app.profile_list.add(profile);
        session().set_current_profile(profile);
    }
    void TearDown() override
    {
        // The configuration outlives the fixture. Resetting the keys here, which also happens
        // after a failed assertion, keeps one test's switches out of the next.
        configure("debug/@skip_dialogs", "false");
        configure("debug/@cheating", "false");
        configure("debug/@start_level_id", "");
    }

    core::SingleSession& session() { return *controller().session(); }
    gui::SessionControllerBase& controller() { return *app.system->session_controller(); }
    // Needs a player in the session, so it is used only after SetUp() has chosen the profile.
    core::CampaignProgressBase& progress() { return *session().player()->progress(); }
    // Both numbers count from 0, so level(1, 0) is the first level of the second chapter.
    InternedString level(int chapter, int number) { return core::CampaignBase::level_id(chapter, number); }

    guitest::GuiTestApp app;
    RecordingScreens screens;
};

TEST_F(CampaignManagerTest, ALevelsActionsRunInTurnAndTheOwnerHearsWhenTheyAreOver)
{
    CampaignManager manager(&controller(), &screens);
    int level_done = 0;
    manager.set_on_level_done([&] { ++level_done; });
    manager.start_level(level(0, 0));
    // Comparing the whole list also proves that no second screen was requested.
    EXPECT_EQ(screens.take(), std::vector<std::string>{"dialog"});
    int answers = 0;
    // The handler is set after the dialog was opened and still hears the answer, so the manager
    // must look it up when the answer arrives.
    manager.set_on_answer([&] { ++answers; });
    screens.answer("intro-1");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(session().player()->chosen_answers().count("intro-1"), 1u);

    // Each done() ends one action, and the next screen is requested before the call returns. This
    // level has three actions, so the third done() opens nothing and reports the level instead.
    screens.done();
    EXPECT_EQ(screens.take(), std::vector<std::string>{"scenario data\\Gui\\Scenario\\attic"});
    screens.done();
    EXPECT_EQ(screens.take(), std::vector<std::string>{"comics data\\Gui\\Comics\\intro"});
    screens.done();
    EXPECT_TRUE(screens.take().empty());
    EXPECT_EQ(level_done, 1) << "the hall is open now";

    manager.start_level(level(0, 1));
    EXPECT_EQ(screens.take(), std::vector<std::string>{"game hall"});
    screens.game.failed();
    EXPECT_EQ(progress().level_action_index(level(0, 1)), 0) << "a failure does not advance";
    screens.game.won();
    EXPECT_EQ(level_done, 1) << "the level-complete screens still show";
    screens.game.finished();
    // The last take() came before failed(), so the empty list covers failed(), won() and
    // finished() together.
    EXPECT_TRUE(screens.take().empty());
    EXPECT_EQ(level_done, 2) << "the study is open now";

    // The attic's pipes open its scene, which is followed by a dialogue over
    // the garden's scene.
    manager.start_level(level(1, 0));
    EXPECT_EQ(screens.take(), std::vector<std::string>{"minigame pipe"});
    screens.done();
    EXPECT_EQ(screens.take(), std::vector<std::string>{"game attic"});
    screens.game.won();
    screens.game.finished();
    EXPECT_EQ(screens.take(), (std::vector<std::string>{"background /dialogs/garden", "dialog"}));
}

TEST_F(CampaignManagerTest, LeavingTheSceneKeepsItsActionAndSkippedDialogsCompleteAtOnce)
{
    configure("debug/@skip_dialogs", "true");
    CampaignManager manager(&controller(), &screens);
    manager.start_level(level(0, 0));
    EXPECT_EQ(screens.take(), std::vector<std::string>{"scenario data\\Gui\\Scenario\\attic"})
        << "the dialogue completed and the scenario opened in the same call";

    // The first level's scenario is still open here, and that does not keep the next level from
    // starting.
    manager.start_level(level(0, 1));
    EXPECT_EQ(screens.take(), std::vector<std::string>{"game hall"});
    screens.game.to_campaign();
    // A null string and an empty one both count as no current level.
    EXPECT_FALSE(progress().level_id_curr().c_str() && *progress().level_id_curr().c_str()) << "the level is left";
    manager.start_level(level(0, 1));
    EXPECT_EQ(screens.take(), std::vector<std::string>{"game hall"}) << "the same action again";
}

TEST_F(CampaignManagerTest, FastForwardStopsAtItsLevelOrFailsAfterTheWholeCampaignWithItsResult)
{
    configure("debug/@cheating", "true");
    configure("debug/@start_level_id", core::CampaignBase::level_id(0, 2).c_str());
    {
        // The constructor itself does the fast-forward. The block ends this manager before the
        // second one is built on the same controller.
        CampaignManager manager(&controller(), &screens);
        const std::vector<InternedString> open = progress().available_levels();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open.front(), level(0, 2));
        EXPECT_TRUE(screens.take().empty()) << "nothing is shown on the way";
    }
    // The campaign never opens this level, so the search plays through to the end and the
    // constructor throws.
    configure("debug/@start_level_id", "9;9");
    const std::size_t results = session().best_results(100).size();
    try {
        CampaignManager manager(&controller(), &screens);
        // Reached only if the constructor returned. The try block is used so that the message can
        // be compared as well as the type.
        FAIL() << "a level never opened";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Could not start level = 9;9");
    }
    ASSERT_EQ(session().best_results(100).size(), results + 1) << "the campaign's end filed the player's score";
}

} // namespace

namespace {

TEST_F(CampaignManagerTest, TheCompleteCampaignsEntryHoldsWhatTheLastLevelsEndCredited)
{
    configure("debug/@cheating", "true");
    configure("debug/@start_level_id", core::CampaignBase::level_id(1, 3).c_str());
    // Brings the player to the last level without showing a screen, so the test has to play only
    // that one.
    CampaignManager manager(&controller(), &screens);
    // The manager has already done its fast-forward; from here on the level is played through its
    // callbacks.
    configure("debug/@cheating", "false");
    const std::size_t results = session().best_results(100).size();
    manager.start_level(level(1, 3));
    EXPECT_EQ(screens.take(), std::vector<std::string>{"game workshop"});
    screens.game.won();
    EXPECT_EQ(session().best_results(100).size(), results) << "the level's closing screens still show";
    // The credit falls between won() and finished(). An entry filed at won() would miss these
    // points, and the comparison with the progress below would fail.
    progress().inc_score(324, logic::level_prize); // the closing table's credit
    screens.game.finished();
    const std::vector<core::ResultEntry> rows = session().best_results(100);
    ASSERT_EQ(rows.size(), results + 1);
    int filed = -1;
    // Results of another kind, or a null one, give a null cast and are passed over. If no row of
    // Ann's matches, filed stays -1 and the last check fails.
    for (const core::ResultEntry& row : rows)
        if (const auto* score = dynamic_cast<const core::GameScoreResult*>(row.result.get()); score && row.name == "Ann")
            filed = score->score();
    EXPECT_EQ(filed, progress().score(2));
    // At least, not exactly, because levels passed on the way may have scored too.
    EXPECT_GE(filed, 324);
}

} // namespace
