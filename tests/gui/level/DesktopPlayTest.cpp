/*
 * Plays the demo hall through clicks, keys, game actions and ticks, and checks how the level
 * answers. The fixture puts in parts that count the renderers asked for, then waits until the
 * level is enabled, so the tests begin in running play. Listeners on the session's dispatcher
 * count numbered actions, and can also edit an action's data, which is how a listener gives its
 * answer to whoever sent it. Many results show only after one or more ticks, so the number of
 * ticks before a check matters. The last test needs no level and checks the prize draw alone.
 */
#include "LevelScreenFixture.h"

#include "core/CampaignBase.h"
#include "core/SingleSession.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/FairiesManager.h"
#include "gui/render/FairyRenderer.h"
#include "gui/level/GameActionAnswers.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/LevelPlay.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/MissionFailedScreen.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Bool.h"
#include "logic/GameActionData_OnClick.h"
#include "logic/GameActionData_TakeObjScorePrize.h"
#include "logic/GameActionRunMiniGame.h"
#include "logic/GameActionTakeObj.h"
#include "logic/GamePacketSender.h"
#include "logic/MaterialObj.h"
#include "logic/Mission.h"
#include "logic/Place.h"
#include "platform/window/WindowMessage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace leveltest {

using namespace vantr::game;
using logic::GameAction;

namespace {

// Hears the given actions on the session's dispatcher while it lives.
class Listener
{
public:
    using Handler = std::function<void(GameAction&)>;

    // Each subscription keeps its own copy of the handler and points back at this object through
    // the captured this, so a Listener must stay where it was built. The count goes up before the
    // handler runs.
    Listener(logic::GamePacketSender& sender, std::vector<int> ids, Handler handler = {}) : m_sender(sender)
    {
        for (int id : ids)
            m_connections.push_back(m_sender.subscribe(id, [this, handler](GameAction& action) {
                ++heard[action.id];
                if (handler)
                    handler(action);
            }));
    }
    // Without this the dispatcher would go on calling callbacks that point at a destroyed
    // Listener, for instance after each turn of a loop that makes one.
    ~Listener()
    {
        for (const auto& connection : m_connections)
            m_sender.unsubscribe(connection);
    }

    // Times heard, by action id. Reading an id that was never heard inserts a 0, so the checks can
    // index it freely.
    std::map<int, int> heard;

private:
    logic::GamePacketSender& m_sender;
    std::vector<logic::GamePacketSender::Connection> m_connections;
};

// Notes what the level asks for and answers null, so the level must also cope with getting no
// renderer. The purse amounts are kept in the order they were asked for.
class PurseParts : public TestParts
{
public:
    std::shared_ptr<gui::BasicGameRenderer> purse_renderer(gui::GameDesktop&, int amount) override
    {
        purses.push_back(amount);
        return nullptr;
    }
    std::shared_ptr<gui::BasicGameRenderer> open_obj_effect(gui::GameDesktop&, gui::ObjRenderer&,
                                                            std::function<void()>) override
    {
        ++opened;
        return nullptr;
    }
    std::shared_ptr<gui::FairyRenderer> fairy_renderer(gui::GameDesktop&) override
    {
        ++fairies;
        return nullptr;
    }
    std::vector<int> purses;
    int fairies = 0;
    int opened = 0;
};

} // namespace

class DesktopPlayTest : public LevelScreenFixture
{
protected:
    void SetUp() override
    {
        // The results the level end adds stay in the test's own folder.
        user_data_folder = user_folder.path().string() + "/";
        LevelScreenFixture::SetUp();
        parts.reset();
        auto purse_parts = std::make_unique<PurseParts>();
        // The pointer is taken before the move, because parts gives access only through its base
        // type afterwards. It stays valid only as long as parts keeps this object.
        purse = purse_parts.get();
        parts = std::move(purse_parts);
        progress().enter_level(hall().id);
        start_hall();
        tick_until([this] { return desktop().is_enabled(); });
        ASSERT_TRUE(desktop().is_enabled());
        tick();  // the loading screen's pop is done
    }

    logic::GamePacketSender& sender() { return session().packets_sender(); }

    // Goes in through the application's message handling, so a key takes the road of a real window
    // message instead of being set on the level directly.
    void key(unsigned message, int virtual_key)
    {
        app.system->handle_message(message, std::uintptr_t(virtual_key), 0);
    }

    testsupport::TempDir user_folder;
    PurseParts* purse = nullptr;
};

// A click is judged by the logic (a take is tried, or a bad click counted)
// only when nothing on its way holds it.
TEST_F(DesktopPlayTest, ClickRoadReachesTheLogicOnlyWhenNothingHoldsIt)
{
    // Published expects action 24 to be heard once; judged expects one of 8 and 23. Only a paused
    // level keeps even 24 from being sent. In the other held cases 24 goes out and the click stops
    // after it.
    struct Case
    {
        const char* name;
        std::function<void()> set_up;
        std::function<void()> undo;
        int x, y;
        bool published;
        bool judged;
    };
    bool claim = false;
    // Subscribed for the whole table but acts only while claim is set, so a single case sees its
    // click claimed through the action's own data.
    Listener claimer(sender(), {24}, [&](GameAction& action) {
        if (claim)
            action.data<logic::GameActionData_OnClick>()->unclaimed = false;
    });
    CursorManager& cursors = app.system->cursor_manager();
    gui::GameDesktop& level = desktop();
    const Case cases[] = {
        {"plain", [] {}, [] {}, 500, 300, true, true},
        {"paused", [&] { level.pause(); }, [&] { level.resume(); }, 500, 300, false, false},
        {"foul on the scene", [&] { level.set_scene_accepts_clicks(false); },
         [&] { level.set_scene_accepts_clicks(true); }, 500, 300, true, false},
        {"opaque panel", [] {}, [] {}, 500, 700, true, false},
        {"claimed by the fairy", [&] { claim = true; }, [&] { claim = false; }, 500, 300, true, false},
        {"hidden cursor", [&] { cursors.hide_os_cursor(); }, [&] { cursors.show_os_cursor(); }, 500, 300, true,
         false},
    };
    for (const Case& c : cases) {
        // A new listener for each case starts its counts at zero. The state is undone right after
        // the click, so one case cannot hold the clicks of the next.
        Listener road(sender(), {8, 23, 24});
        c.set_up();
        click_at(c.x, c.y);
        c.undo();
        EXPECT_EQ(road.heard[24], c.published ? 1 : 0) << c.name;
        // The sum must be exactly 1, so a click that counted both as a take and as a bad click
        // would fail too.
        EXPECT_EQ(road.heard[8] + road.heard[23], c.judged ? 1 : 0) << c.name;
    }
}

TEST_F(DesktopPlayTest, KeysOfTheLevel)
{
    gui::SceneScroll& scroll = desktop().play().scroll();
    // 37 and 39 are the left and right arrow keys. Both are held at once to show that releasing
    // one leaves the other held.
    key(platform::WM_KEYDOWN, 37);
    key(platform::WM_KEYDOWN, 39);
    EXPECT_TRUE(scroll.left_key());
    EXPECT_TRUE(scroll.right_key());
    key(platform::WM_KEYUP, 37);
    EXPECT_FALSE(scroll.left_key());
    EXPECT_TRUE(scroll.right_key());
    // A paused level forgets its held keys.
    desktop().pause();
    // The tick runs while the level is still paused; resuming first would not show that the pause
    // clears the keys.
    tick();
    EXPECT_FALSE(scroll.right_key());
    // Running again, so the pause found at the end can only come from Escape, key 27.
    desktop().resume();

    key(platform::WM_KEYDOWN, 27);
    tick();
    EXPECT_NE(top<gui::GameBreakScreen>(), nullptr);
    EXPECT_TRUE(desktop().is_paused());
}

TEST_F(DesktopPlayTest, CompletionWaitsForEffectsThenShowsTheTable)
{
    bool hold = true;
    // Action 27 asks whether the level may end. A listener that sets the value to false puts the
    // end off, and the question comes again at the next update.
    Listener offers(sender(), {27}, [&](GameAction& action) {
        if (hold)
            action.data<logic::GameActionData_Bool>()->value = false;
    });
    int told = 0;
    desktop().set_on_level_complete([&] { ++told; });
    // Read before the mission completes, so that whatever the level end credits shows up in the
    // difference.
    const int score_before = progress().score(0);
    desktop().game().mission()->complete();
    tick();
    tick();
    // Two ticks bring two questions but only one call of the completion callback: putting off the
    // table must not repeat the callback.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(offers.heard[27], 2);
    EXPECT_EQ(top<gui::LevelCompleteScreen>(), nullptr);

    hold = false;
    tick();
    tick();
    auto* table = top<gui::LevelCompleteScreen>();
    ASSERT_NE(table, nullptr);
    const int prize = desktop().game().level_marking().prize();
    ASSERT_FALSE(table->rows().empty());
    EXPECT_EQ(table->rows().front().amount, prize);
    // The prize is only the first row. The score must grow by the sum of all rows, so nothing is
    // shown without being credited or credited without being shown.
    int credited = 0;
    for (const auto& row : table->rows())
        credited += row.amount;
    EXPECT_EQ(progress().score(0), score_before + credited);
    tick();
    EXPECT_EQ(offers.heard[27], 3);  // handled once
    EXPECT_EQ(told, 1);
}

TEST_F(DesktopPlayTest, FailureWaitsUntilNoFoulBlocksTheScene)
{
    desktop().set_scene_accepts_clicks(false);
    desktop().game().mission()->fail();
    // The failure is not dropped while the scene refuses clicks: it stays unhandled through these
    // ticks and is taken up once the scene accepts them again.
    tick(3);
    EXPECT_FALSE(desktop().play().level_end().failure_handled());
    EXPECT_EQ(top<gui::MissionFailedScreen>(), nullptr);
    desktop().set_scene_accepts_clicks(true);
    tick(2);
    EXPECT_TRUE(desktop().play().level_end().failure_handled());
    EXPECT_NE(top<gui::MissionFailedScreen>(), nullptr);
    EXPECT_TRUE(desktop().is_paused());
}

// The take's coin prize goes to a purse on the scene when there is one,
// else a new purse counts it.
TEST_F(DesktopPlayTest, TakePrizeGoesToThePurseOnScreenOrANewOne)
{
    std::shared_ptr<logic::MaterialObj> obj;
    // The made renderers are held weakly, so dead ones are skipped. A failed cast leaves obj null
    // and the search goes on; if nothing fits, the assertion below stops the test.
    for (const auto& made : parts->made)
        if (auto renderer = made.lock())
            if ((obj = std::dynamic_pointer_cast<logic::MaterialObj>(renderer->object.lock())))
                break;
    ASSERT_TRUE(obj);
    const auto& groups = session().campaign()->score_groups();
    const int group = obj->obj_creation_data().number;
    // The cast also catches a negative group: -1 becomes a huge unsigned number and fails the
    // comparison before it is used as an index.
    ASSERT_LT(std::size_t(group), groups.size());

    bool purse_on_screen = false;
    std::vector<int> prizes;
    Listener coins(sender(), {10}, [&](GameAction& action) {
        auto prize = action.data<logic::GameActionData_TakeObjScorePrize>();
        prizes.push_back(prize->prize);
        // Clearing the flag is the answer of a purse already on the scene, and tells the level not
        // to ask for a new one.
        if (purse_on_screen)
            prize->flag = false;
    });
    const auto take = [&] {
        auto data = std::make_shared<logic::GameActionTakeObj>();
        data->obj = obj.get();
        desktop().on_game_action(std::make_shared<GameAction>(9, data));
    };
    take();
    purse_on_screen = true;
    take();
    ASSERT_EQ(prizes.size(), 2u);
    // The upper bound is excluded, so this holds only for a group whose bounds differ: a {10, 10}
    // group pays 10 and would fail the second check.
    for (int prize : prizes) {
        EXPECT_GE(prize, groups[std::size_t(group)].x);
        EXPECT_LT(prize, groups[std::size_t(group)].y);
    }
    // Only the first take asked for a purse, and with the same amount that was announced.
    EXPECT_EQ(purse->purses, std::vector<int>{prizes.front()});
}

TEST_F(DesktopPlayTest, ADynamicObjectsMiniGameRunsOverThePausedLevelAndTellsItsOutcome)
{
    std::vector<bool> outcomes;
    auto run = std::make_shared<logic::GameActionRunMiniGame>();
    run->type = "pipe";
    run->id = "pipe_1";
    // The callback writes into a local list, so a second report of the outcome would show as an
    // extra entry.
    run->on_complete = [&](bool won) { outcomes.push_back(won); };
    desktop().on_game_action(std::make_shared<GameAction>(7, run));
    tick();
    auto* host = top<gui::MiniGameScreen>();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(desktop().game().is_paused());

    const auto& close = host->close_button();
    // Aims at the middle of the button, wherever the screen has placed it.
    click_at(close.absolute_position().x + close.dimensions().width / 2,
             close.absolute_position().y + close.dimensions().height / 2);
    tick();
    tick();
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "closed, not won";
    EXPECT_EQ(top<gui::MiniGameScreen>(), nullptr);
    EXPECT_FALSE(desktop().game().is_paused()) << "the level goes on once the host is gone";
}

TEST_F(DesktopPlayTest, FairiesComeOnlyWhileTheTipRecharges)
{
    gui::FairiesManager& fairies = desktop().play().fairies();
    logic::Game& game = desktop().game();
    ASSERT_TRUE(fairies.enabled());
    ASSERT_EQ(game.tip_charge(), 1.0f);
    tick(3);
    // With the tip fully charged no arrival is planned, however many updates pass.
    EXPECT_EQ(fairies.next_time(), gui::FairiesManager::kUnset);

    game.use_tip();
    tick();
    const float used_at = desktop().play_time();
    const float due = fairies.next_time();
    // The time is read after the update that planned the arrival, so the wait of 10 to 15 seconds
    // may have been counted from slightly earlier. The lower bound allows 0.04 for that.
    EXPECT_GE(due, used_at + 10.0f - 0.04f);
    EXPECT_LE(due, used_at + 15.0f);
    Listener appeared(sender(), {25});
    // The limit on ticks makes the test fail instead of hanging if play time stops moving.
    for (int i = 0; i < 5000 && desktop().play_time() < due; ++i)
        tick();
    EXPECT_EQ(purse->fairies, 1);
    EXPECT_EQ(appeared.heard[25], 1);
    // Once the fairy has come the plan is cleared, so the same due time cannot bring a second one.
    EXPECT_EQ(fairies.next_time(), gui::FairiesManager::kUnset);
}

// Objects on the screen are highlighted where they are: no scroll.
TEST_F(DesktopPlayTest, TipHighlightsTheObjectsRenderers)
{
    std::shared_ptr<TestRenderer> renderer;
    std::shared_ptr<logic::MaterialObj> obj;
    // Renderer and object are assigned in the same pass and the loop stops at the first match, so
    // the tips are counted on the renderer of the very object passed below.
    for (const auto& made : parts->made)
        if ((renderer = made.lock()))
            if ((obj = std::dynamic_pointer_cast<logic::MaterialObj>(renderer->object.lock())))
                break;
    ASSERT_TRUE(obj);
    desktop().show_tip({obj});
    EXPECT_EQ(renderer->tips_shown, 1);
    EXPECT_FALSE(desktop().play().scroll().auto_running());
    // An empty list is accepted and highlights nothing: the count stays at 1.
    desktop().show_tip({});
    EXPECT_EQ(renderer->tips_shown, 1);
}

// With the developer switch every press opens every placed object that
// has a renderer, even a press the scene refuses.
TEST_F(DesktopPlayTest, DeveloperSwitchOpensEveryPlacedObjectOnAPress)
{
    int placed = 0;
    logic::Game& game = desktop().game();
    // The expected number is worked out from the level's places. Those whose object is missing or
    // has no renderer are left out, as the press has nothing to open there.
    for (const logic::Place& place : game.level_marking().places())
        if (auto obj = game.find_material_obj_by_name(place.obj_name()); obj && desktop().renderer_of(obj.get()))
            ++placed;
    ASSERT_GT(placed, 0);
    // First with the switch off: an ordinary press opens nothing, so every opening counted later
    // comes from the second click.
    click_at(500, 300);
    EXPECT_EQ(purse->opened, 0);
    menutest::DemoDataApp::configure("debug/@play_open_obj", "true");
    desktop().set_scene_accepts_clicks(false);
    click_at(500, 300);
    // The switch is set through the class and not this fixture, so it is turned off before the
    // check.
    menutest::DemoDataApp::configure("debug/@play_open_obj", "false");
    EXPECT_EQ(purse->opened, placed);
}

TEST(GameActionAnswersTest, PrizeOfAScoreGroup)
{
    using vantr::game::gui::GameActionAnswers;
    const std::vector<vantr::math::Point2<int>> groups{{10, 10}, {10, 11}, {0, 0}, {5, 3}};
    struct Case
    {
        int index;
        int prize;
    };
    // Equal bounds pay the lower one, {10, 11} can only pay 10, and the reversed {5, 3} pays 5.
    // Index 4, just past the end, and -1 pay 0. Each is drawn 20 times because a single draw could
    // be right by luck.
    for (const Case& c : {Case{0, 10}, Case{1, 10}, Case{2, 0}, Case{3, 5}, Case{4, 0}, Case{-1, 0}})
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(GameActionAnswers::prize(groups, c.index), c.prize) << c.index;
    const std::vector<vantr::math::Point2<int>> wide{{10, 20}};
    bool low = false;
    // Shows that the lower bound can really be drawn. If the ten values are equally likely, 200
    // draws miss 10 with a chance of 0.9 to the power 200, less than one in a billion.
    for (int draw = 0; draw < 200; ++draw) {
        const int prize = GameActionAnswers::prize(wide, 0);
        EXPECT_GE(prize, 10);
        EXPECT_LT(prize, 20);
        low = low || prize == 10;
    }
    EXPECT_TRUE(low);
}

} // namespace leveltest
