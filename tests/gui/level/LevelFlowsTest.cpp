// The hall played from the campaign map through the real level screens,
// with test renderers and the player files in the test's own folder: the
// map starts it behind the loading screen; focus loss pauses it and Space
// goes on; Escape and exit leave an automatic save, which Play and continue
// restore under the pause screen; with the developer keys 'X'
// fails the level and rolls the player's files back, and 'C' ends it
// through the table and the closing transition back on the map; bad clicks
// raise blots that the pointer wipes away.

#include "LevelSavesFixture.h"

#include "core/CampaignBase.h"
#include "core/CampaignProgressBase.h"
#include "core/GameScoreResult.h"
#include "core/Profile.h"
#include "core/LevelLocation.h"
#include "core/ResultEntry.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "gui/app/LevelActionScreens.h"
#include "gui/menus/LevelButton.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/TutorTooltip.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/LevelLoadingScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/MissionFailedScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "platform/window/KeyTable.h"
#include "platform/window/WindowMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vantr::game;
namespace fs = std::filesystem;

// The game's own level-action screens, keeping an eye on the level screen.
struct WatchedScreens : gui::LevelActionScreens
{
    std::shared_ptr<gui::BasicScreen> level(gui::ScreenSystem* system, const core::LevelLocation& location,
                                            LevelCallbacks callbacks) override
    {
        auto screen = LevelActionScreens::level(system, location, std::move(callbacks));
        game = std::dynamic_pointer_cast<gui::GameScreen>(screen);
        return screen;
    }

    std::weak_ptr<gui::GameScreen> game;
};

class LevelFlowsTest : public leveltest::LevelSavesFixture
{
protected:
    void SetUp() override
    {
        LevelSavesFixture::SetUp();
        // The intro played: the hall is the map's one open level.
        play_intro();
    }

    void TearDown() override
    {
        app.system->pop_all_screens();
        tick(3);
        map.reset();
        LevelSavesFixture::TearDown();
    }

    // The intro played by the logged-in player.
    void play_intro()
    {
        const vantr::InternedString intro = core::CampaignBase::level_id(0, 0);
        progress().enter_level(intro);
        for (std::size_t a = 0; a < session().campaign()->level(intro).actions.size(); ++a)
            progress().action_done(intro, static_cast<std::int32_t>(a));
    }

    void open_map()
    {
        map = std::make_shared<gui::CampaignScreen>(app.system.get(), false, &watched);
        app.system->push_screen(map.get());
        tick();
    }

    // Ticks until the level screen runs its level on top.
    gui::GameScreen* wait_for_level()
    {
        tick_until([&] { return level() && level()->desktop().is_enabled() && top<gui::GameScreen>(); });
        settle();
        return level();
    }

    // The level screen while it lives; null when there is none.
    gui::GameScreen* level() const { return watched.game.lock().get(); }

    void key(int virtual_key)
    {
        app.system->handle_message(platform::WM_KEYDOWN, virtual_key, 0);
        app.system->handle_message(platform::WM_KEYUP, virtual_key, 0);
        tick(3);
    }

    // The hall started from the map, run until it takes the player's keys.
    gui::GameScreen* start_hall_from_map()
    {
        open_map();
        if (map->level_buttons().size() != 1u)
            return nullptr;
        click(*map->level_buttons()[0]);
        return wait_for_level();
    }
    // Escape's menu and its exit: the level is saved and left.
    void leave_by_break_menu()
    {
        key(platform::VK_ESCAPE);
        settle();
        if (auto* menu = top<gui::GameBreakScreen>())
            click(menu->button(2));
        tick(5);
        app.system->pop_all_screens();
        tick(3);
    }
    // Play, the saved game continued, and play resumed.
    void continue_saved_game()
    {
        gui::MainMenuScreen* menu = controller->main_menu_screen();
        app.system->push_screen(menu);
        settle();
        click(menu->button(gui::MainMenuScreen::kPlay));
        settle();
        auto* question = top<gui::ContinueSavedGameScreen>();
        ASSERT_NE(question, nullptr);
        click(question->button(0));
        tick_until([&] { return top<gui::GamePauseScreen>() != nullptr; });
        settle();
        key(platform::VK_SPACE);
    }
    // Results by player name and score: a level's, best first; the hall's
    // of one player; the best results of one.
    using Rows = std::vector<std::pair<std::string, int>>;
    Rows level_rows(const vantr::InternedString& level_id) const
    {
        Rows rows;
        for (const auto& result : session().results_manager().level_results(level_id, 100))
            rows.emplace_back(result->player_name().c_str(), result->score());
        return rows;
    }
    Rows hall_results(const std::string& name) const
    {
        Rows rows;
        for (const auto& row : level_rows(hall().id))
            if (row.first == name)
                rows.push_back(row);
        return rows;
    }
    Rows best_rows(const std::string& name) const
    {
        Rows rows;
        for (const core::ResultEntry& row : session().best_results(100))
            if (row.name == name)
                rows.emplace_back(name, dynamic_cast<const core::GameScoreResult&>(*row.result).score());
        return rows;
    }

    std::string save_file() const { return native(session().autosave_path(hall().id)); }
    std::string player_files() const { return native(session().player_autosave_folder()); }

    WatchedScreens watched;
    std::shared_ptr<gui::CampaignScreen> map;
};

TEST_F(LevelFlowsTest, TheMapStartsTheHallWhichPausesOnFocusLossAndIsRestoredWhereItWasLeft)
{
    open_map();
    ASSERT_EQ(map->level_buttons().size(), 1u);
    click(*map->level_buttons()[0]);
    tick(3);
    EXPECT_NE(top<gui::LevelLoadingScreen>(), nullptr) << "the level is made behind the loading screen";
    gui::GameScreen* game = wait_for_level();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->desktop().level().name, "hall");

    app.system->set_inactive(true);
    tick(3);
    ASSERT_NE(top<gui::GamePauseScreen>(), nullptr);
    EXPECT_TRUE(game->desktop().is_paused());
    app.system->set_inactive(false);
    settle();
    EXPECT_NE(top<gui::GamePauseScreen>(), nullptr) << "the focus alone does not end the pause";
    key(platform::VK_SPACE);
    EXPECT_EQ(app.system->top_screen(), game);
    EXPECT_FALSE(game->desktop().is_paused());
    run_for(1.0f);
    const float played = game->desktop().play_time();

    key(platform::VK_ESCAPE);
    settle();
    auto* menu = top<gui::GameBreakScreen>();
    ASSERT_NE(menu, nullptr);
    click(menu->button(2));
    tick(5);
    EXPECT_EQ(level(), nullptr);
    ASSERT_TRUE(fs::exists(save_file())) << "Escape and exit leave the level saved";

    // Play, and continue the saved game.
    app.system->pop_all_screens();
    tick(3);
    gui::MainMenuScreen* menu_screen = controller->main_menu_screen();
    app.system->push_screen(menu_screen);
    settle();
    click(menu_screen->button(gui::MainMenuScreen::kPlay));
    settle();
    auto* question = top<gui::ContinueSavedGameScreen>();
    ASSERT_NE(question, nullptr);
    click(question->button(0));
    tick_until([&] { return top<gui::GamePauseScreen>() != nullptr; });
    ASSERT_NE(top<gui::GamePauseScreen>(), nullptr) << "a restored level waits for the player";
    EXPECT_FALSE(fs::exists(save_file()));
    settle();
    key(platform::VK_SPACE);
    game = top<gui::GameScreen>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->desktop().is_paused());
    EXPECT_NEAR(game->desktop().play_time(), played, 0.1f) << "where it was left, a few ticks on";
}

TEST_F(LevelFlowsTest, TheDevelopersFailRollsThePlayersFilesBackAndTheirCompleteEndsOnTheMap)
{
    menutest::DemoDataApp::configure("debug/@cheating", "true");
    fs::create_directories(player_files());
    testsupport::write_file(player_files() + "/level_0;2", "the study, left running");
    open_map();
    click(*map->level_buttons()[0]);
    gui::GameScreen* game = wait_for_level();
    ASSERT_NE(game, nullptr);
    const std::map<std::string, std::string> at_start = files_in(player_files(), true);
    const std::string restart = "restart_for_" + std::string(hall().id.c_str());
    std::map<std::string, std::string> without_snapshot;
    for (const auto& [name, bytes] : at_start)
        if (name.rfind(restart, 0) != 0)
            without_snapshot[name] = bytes;
    const int score_at_start = progress().score(0);

    progress().inc_score(50, 0);
    testsupport::write_file(player_files() + "/level_0;3", "written during the hall");
    key('X');
    tick(5);
    auto* failed = top<gui::MissionFailedScreen>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(progress().score(0), score_at_start);
    EXPECT_EQ(files_in(player_files(), true), without_snapshot) << "the snapshot put back and consumed";

    click(failed->restart_button());
    tick(5);
    EXPECT_EQ(level(), nullptr);
    app.system->pop_all_screens();
    tick(3);

    open_map();
    click(*map->level_buttons()[0]);
    game = wait_for_level();
    ASSERT_NE(game, nullptr);
    key('C');
    for (int i = 0; i < 100 && !top<gui::LevelCompleteScreen>(); ++i)
        tick();
    auto* table = top<gui::LevelCompleteScreen>();
    ASSERT_NE(table, nullptr);
    settle();
    click(table->continue_button());
    for (int i = 0; i < 100 && !top<gui::ScalingGameScreen>(); ++i)
        tick();
    auto* scaling = top<gui::ScalingGameScreen>();
    ASSERT_NE(scaling, nullptr) << "the closing transition";
    EXPECT_EQ(level(), nullptr);
    scaling->on_forward();
    tick(3);
    click_at(500, 300);
    for (int i = 0; i < 100 && app.system->top_screen() != map.get(); ++i)
        tick();
    EXPECT_EQ(app.system->top_screen(), map.get()) << "back on the map";
}

// The results file is every player's: Ann's failure puts back her own rows
// as they were when she started the hall, and none of Bob's, who played
// and completed it while her hall waited in its save.
TEST_F(LevelFlowsTest, AFailurePutsBackThePlayersOwnResultsAndKeepsThoseOfAnotherWhoPlayedSince)
{
    menutest::DemoDataApp::configure("debug/@cheating", "true");
    const std::shared_ptr<core::Profile> ann = session().profile();
    session().add_result(core::ResultEntry("Ann", std::make_shared<core::GameScoreResult>(200)));
    ASSERT_NE(start_hall_from_map(), nullptr);
    const Rows ann_best = best_rows("Ann");
    ASSERT_EQ(ann_best, (Rows{{"Ann", 200}}));
    leave_by_break_menu();
    ASSERT_TRUE(fs::exists(save_file())) << "Ann's hall waits in its save";

    auto bob = std::make_shared<core::Profile>("Bob");
    app.profile_list.add(bob);
    session().set_current_profile(bob);
    play_intro();
    ASSERT_NE(start_hall_from_map(), nullptr);
    key('C');
    for (int i = 0; i < 100 && !top<gui::LevelCompleteScreen>(); ++i)
        tick();
    ASSERT_NE(top<gui::LevelCompleteScreen>(), nullptr);
    const Rows bob_results = hall_results("Bob");
    ASSERT_EQ(bob_results.size(), 1u) << "Bob's play of the hall";
    // The campaign manager files a player's row when the campaign ends.
    session().add_result(core::ResultEntry("Bob", std::make_shared<core::GameScoreResult>(900)));
    app.system->pop_all_screens();
    tick(3);

    session().set_current_profile(ann);
    // A row of Ann's filed after her hall began goes with the failure.
    session().add_result(core::ResultEntry("Ann", std::make_shared<core::GameScoreResult>(700)));
    continue_saved_game();
    ASSERT_NE(top<gui::GameScreen>(), nullptr) << "Ann's hall continued";
    key('X');
    tick(5);
    ASSERT_NE(top<gui::MissionFailedScreen>(), nullptr);

    EXPECT_EQ(hall_results("Bob"), bob_results);
    EXPECT_EQ(best_rows("Bob"), (Rows{{"Bob", 900}}));
    EXPECT_EQ(best_rows("Ann"), ann_best);
    EXPECT_TRUE(hall_results("Ann").empty());
    // And so the file holds them for the next start.
    ASSERT_TRUE(session().results_manager().reload());
    EXPECT_EQ(hall_results("Bob"), bob_results);
    EXPECT_EQ(best_rows("Bob"), (Rows{{"Bob", 900}}));
    EXPECT_EQ(best_rows("Ann"), ann_best);
}

// A player named like the skin's first default row fails a level nobody
// had played: the ten default rows its table was filled with as it began
// stay, and so do those of a level whose table was filled while hers
// waited in its save, though one row of each bears her name.
TEST_F(LevelFlowsTest, APlayerNamedLikeADefaultRowLeavesTheDefaultRowsWhenHerLevelFails)
{
    menutest::DemoDataApp::configure("debug/@cheating", "true");
    auto edith = std::make_shared<core::Profile>("Edith");
    app.profile_list.add(edith);
    session().set_current_profile(edith);
    play_intro();
    ASSERT_NE(start_hall_from_map(), nullptr);
    const Rows hall_rows = level_rows(hall().id);
    ASSERT_EQ(hall_rows.size(), 10u);
    ASSERT_EQ(hall_results("Edith").size(), 1u) << "the first default row";
    leave_by_break_menu();

    const core::LevelLocation study(vantr::InternedString("0;2"), "study");
    open_level(study);
    const Rows study_rows = level_rows(study.id);
    ASSERT_EQ(study_rows.size(), 10u);
    screen.reset();
    app.system->pop_all_screens();
    tick(3);

    continue_saved_game();
    ASSERT_NE(top<gui::GameScreen>(), nullptr) << "Edith's hall continued";
    key('X');
    tick(5);
    ASSERT_NE(top<gui::MissionFailedScreen>(), nullptr);
    EXPECT_EQ(level_rows(hall().id), hall_rows);
    EXPECT_EQ(level_rows(study.id), study_rows);
    ASSERT_TRUE(session().results_manager().reload());
    EXPECT_EQ(level_rows(hall().id), hall_rows) << "as the file holds them";
    EXPECT_EQ(level_rows(study.id), study_rows);
}

TEST_F(LevelFlowsTest, BadClicksRaiseBlotsThatThePointerWipesAway)
{
    open_map();
    click(*map->level_buttons()[0]);
    gui::GameScreen* game = wait_for_level();
    ASSERT_NE(game, nullptr);
    gui::GameDesktop& desktop = game->desktop();
    // The top left corner holds no object of the hall. The tutor's lesson
    // on bad clicks comes before the foul and is closed with its OK.
    bool taught = false;
    for (int i = 0; i < 20 && !desktop.blot().shown(); ++i) {
        if (const auto* lesson = top<gui::EmptyScreen>()) {
            taught = true;
            for (const auto& tooltip : lesson->controls())
                dynamic_cast<gui::TutorTooltip&>(*tooltip).close();
        }
        click_at(10, 10);
        tick();
    }
    EXPECT_TRUE(taught);
    ASSERT_TRUE(desktop.blot().shown()) << "a full error meter starts the blot foul";
    EXPECT_FALSE(desktop.scene_accepts_clicks());

    const vantr::math::Box2<int> box = desktop.scene_box();
    for (int y = box.top; y <= box.bottom && desktop.blot().shown(); y += 24)
        for (int x = box.left; x <= box.right && desktop.blot().shown(); x += 24) {
            move_to((y / 24) % 2 ? box.right - (x - box.left) : x, y);
            tick();
        }
    EXPECT_FALSE(desktop.blot().shown()) << "wiped away";
    tick(2);
    EXPECT_TRUE(desktop.scene_accepts_clicks());
}

} // namespace
