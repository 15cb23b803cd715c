// The creator through which the level logic reaches the level screen, run
// with a desktop that records what the logic tells it.

#include "gui/app/CreatorDesktop.h"
#include "gui/app/SimpleGameCreator.h"

#include "core/CampaignPlayer.h"
#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/SingleSession.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/Obj.h"
#include "support/TempDir.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vantr::game;

// Stands in for the level screen: the notifications are counted or stored, and the queries answer
// with fixed values that a test can recognise. The member order matters. The level path is made
// from folder, and m_session takes the address of profiles, so those public members have to be
// declared before the private session.
class FakeDesktop : public gui::CreatorDesktop
{
public:
    FakeDesktop() : m_session(&profiles, "")
    {
        vantr::lumora::app_config().load_values();
        // One window and plane over the screen and a set of play parameters
        // asking for nothing.
        testsupport::write_file(level + ".xml",
                                "<root><level prize=\"0\">"
                                "<play_params play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\">"
                                "<necessary_objects num=\"0\" output_group=\"0\"/></play_params>"
                                "<window0 position=\"0;0\" dimensions=\"1024;768\"/>"
                                "<plane0 dimensions=\"1024;768\"/>"
                                "<results-default result_default=\"0\" result_default_delta=\"0\"/>"
                                "</level></root>");
        // Logging in saves the list.
        profiles.load(folder.file("profiles.dat").c_str());
        // The list and the session share this one profile. Making it current is what gives
        // player() a campaign player to return.
        auto profile = std::make_shared<core::Profile>("Ann");
        profiles.add(profile);
        m_session.set_current_profile(profile);
    }

    logic::Game& game() override { return m_game; }
    core::SingleSession& session() override { return m_session; }
    std::string level_path() const override { return level; }
    void on_obj_added(std::weak_ptr<logic::Obj>) override { ++added; }
    // Only the address is kept. The test releases its object before it looks at this list, so the
    // entries may be counted but not dereferenced.
    void on_obj_changed(logic::Obj& obj) override { changed.push_back(&obj); }
    void on_obj_removed(std::weak_ptr<logic::Obj>) override { ++removed; }
    // Keeps the id and not the action, so the record does not prolong the action's life.
    void on_game_action(std::shared_ptr<logic::GameAction> action) override { actions.push_back(action->id); }
    vantr::math::Point2<float> cursor_position_f() const override { return {12.5f, 40.0f}; }
    std::shared_ptr<logic::Shape> obj_shape_function(logic::MaterialObj*) override { return {}; }
    logic::GameCreator::ImageParams image_params(const std::string&) override { return {64, 32, 0.5f, 1.0f}; }
    std::string load_presentation_data(const std::string& obj, const std::string&, const std::string&) override
    {
        // The three loaders build their answers from their arguments, each with its own mark. A
        // result such as "dyn:a.xml" therefore proves both which loader was reached and that the
        // file name arrived unchanged.
        return obj + "/presentation";
    }
    std::string load_dyn_obj_data(const std::string& file, const std::string&) override { return "dyn:" + file; }
    std::string load_static_obj_data(const std::string& file, const std::string&) override { return "static:" + file; }

    std::shared_ptr<core::CampaignPlayer> player() { return m_session.player(); }

    testsupport::TempDir folder;
    // A path without extension. The constructor adds ".xml" when it writes the file, while
    // level_path() hands out the bare path.
    const std::string level = folder.file("creator_test");
    core::Profiles profiles;
    int added = 0;
    int removed = 0;
    std::vector<logic::Obj*> changed;
    std::vector<int> actions;

private:
    core::SingleSession m_session;
    logic::Game m_game;
};

TEST(SimpleGameCreator, EveryCallbackReachesTheDesktopItServes)
{
    FakeDesktop desktop;
    gui::SimpleGameCreator creator(desktop);
    EXPECT_NE(creator.mission(), creator.mission()) << "a new mission at every call";
    EXPECT_EQ(creator.level_name(), desktop.level);
    EXPECT_EQ(creator.campaign_player(), desktop.player());

    // Each *_func() getter returns a callable, so the second pair of brackets makes the call that
    // must end in the desktop.
    creator.post_action_func()(std::make_shared<logic::GameAction>(12));
    EXPECT_EQ(desktop.actions, std::vector<int>{12});
    EXPECT_EQ(creator.cursor_position_func()(), (vantr::math::Point2<float>{12.5f, 40.0f}));
    EXPECT_EQ(creator.image_params_func()("box"), (logic::GameCreator::ImageParams{64, 32, 0.5f, 1.0f}));
    EXPECT_EQ(creator.presentation_func()("vase", "file", "key"), "vase/presentation");
    EXPECT_EQ(creator.dyn_obj_data_func()("a.xml", "k"), "dyn:a.xml");
    EXPECT_EQ(creator.static_obj_data_func()("b.xml", "k"), "static:b.xml");

    struct Thing : logic::Obj
    {
    };
    auto obj = std::make_shared<Thing>();
    creator.obj_added_func()(obj);
    // This callable takes a plain pointer, while the desktop expects a reference, so the object
    // must still be alive here. It is released only on the next line.
    creator.creator_func_3()(obj.get());
    obj.reset();
    creator.obj_removed_func()(std::weak_ptr<logic::Obj>()); // an object already gone: nothing breaks
    EXPECT_EQ(desktop.added, 1);
    EXPECT_EQ(desktop.changed.size(), 1u);
    EXPECT_EQ(desktop.removed, 1);
}

TEST(SimpleGameCreator, ANewLevelCarriesLivesAndPointsOnlyInCampaignPlayWithCarryingOn)
{
    struct Case
    {
        const char* what;
        int mode;
        bool carry;
        bool carried;
    };
    // Carrying needs both conditions. The last two rows each fail one of them: the second has the
    // mode without the flag, the third the flag without the mode.
    const Case cases[] = {
        {"campaign play carrying on", core::CampaignPlayer::kCampaignMode, true, true},
        {"campaign play without carrying", core::CampaignPlayer::kCampaignMode, false, false},
        {"single levels", core::CampaignPlayer::kSingleLevelMode, true, false},
    };
    for (const Case& c : cases) {
        // Every case gets its own desktop, so no game state, player or file of one case can reach
        // the next.
        FakeDesktop desktop;
        gui::SimpleGameCreator creator(desktop);
        const std::shared_ptr<core::CampaignPlayer> player = desktop.player();
        ASSERT_TRUE(player);
        player->set_game_mode(c.mode);
        player->set_carry_over(c.carry);
        // 7 lives and 1250 points differ from the 3 and 0 of a game that carries nothing, so
        // either outcome is recognisable.
        player->store_carried(7, 1250);
        // A reference into the player's own records, chosen by game mode. start_game() has to
        // reset this very element for the checks below to see it.
        core::LevelProgressRecord& record = player->level_records()[c.mode];
        // Values that a fresh record cannot have: the counter must return to 0, and -1 matches
        // neither possible starting score.
        record.counter = 9;
        record.points_at_start = -1;

        creator.start_game();
        const logic::Game& game = desktop.game();
        EXPECT_TRUE(game.started()) << c.what;
        EXPECT_EQ(game.lives(), c.carried ? 7 : 3) << c.what;
        EXPECT_EQ(game.points(), c.carried ? 1250 : 0) << c.what;
        EXPECT_EQ(record.counter, 0) << c.what << ": the record starts afresh";
        // The record remembers the score the level began with, 1250 when carried and 0 otherwise,
        // so points earned in the level can be told from those brought along.
        EXPECT_EQ(record.points_at_start, game.points()) << c.what;
        EXPECT_EQ(record.time_stamp, game.play_time()) << c.what;
    }
}

} // namespace
