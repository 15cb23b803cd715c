// The level's automatic save and restart snapshot on the demo hall, in the
// test program's own user folder: a level left running comes back under the
// pause screen once; a damaged or foreign save, or a failing disk, costs
// nothing that was saved before; a failure and the panel's restart put the
// player, the results and the player's saves back to the level's start.

#include "LevelSavesFixture.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/LevelLocation.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/DesktopAutosave.h"
#include "gui/level/DesktopRestart.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/menus/DamagedFileScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "logic/Game.h"
#include "logic/Mission.h"
#include "platform/files/FileFaults.h"
#include "platform/window/WindowMessage.h"
#include "menus/DemoDataApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace vantr::game;
namespace fs = std::filesystem;

class DesktopSavesTest : public leveltest::LevelSavesFixture
{
protected:
    std::string save_file() const { return native(session().autosave_path(hall().id)); }
    std::string player_folder() const { return native(session().player_autosave_folder()); }
    std::string restart_folder() const { return native(session().restart_folder(hall().id)); }
    int level_score() const { return progress().score(0); }

    // Escape's menu, then its exit, as the player leaves a level.
    void leave_by_break_menu()
    {
        screen->show_break_menu();
        settle();
        auto* menu = top<gui::GameBreakScreen>();
        ASSERT_NE(menu, nullptr);
        click(menu->button(2));
        tick(3);
        screen.reset();
        tick(3);
    }
};

TEST_F(DesktopSavesTest, ALevelLeftRunningComesBackOnceUnderThePauseScreen)
{
    open_hall();
    run_for(2.0f);
    const float played = desktop().play_time();
    const std::size_t objects = desktop().game().objs().size();
    const std::string darkening = parts->lighting->darkening;
    ASSERT_GT(played, 1.0f);
    ASSERT_TRUE(fs::exists(restart_folder() + "/player_data.dat")) << "a fresh start keeps its snapshot";
    leave_by_break_menu();
    ASSERT_TRUE(fs::exists(save_file()));
    EXPECT_EQ(files_in(player_folder()).size(), 1u) << "no temporary file beside the save";

    fs::remove(restart_folder() + "/player_data.dat");
    open_hall();
    ASSERT_NE(top<gui::GamePauseScreen>(), nullptr) << "play goes on only when the player is ready";
    EXPECT_TRUE(desktop().is_paused());
    EXPECT_FLOAT_EQ(desktop().play_time(), played);
    EXPECT_EQ(desktop().game().objs().size(), objects);
    EXPECT_EQ(desktop().level().name, "hall");
    EXPECT_EQ(parts->lighting->darkening, darkening);
    EXPECT_FALSE(fs::exists(save_file())) << "a save is consumed by its level's start";
    EXPECT_FALSE(fs::exists(restart_folder() + "/player_data.dat")) << "a restored level takes no new snapshot";

    settle();
    click_at(500, 300);
    tick(3);
    EXPECT_EQ(app.system->top_screen(), screen.get());
    EXPECT_FALSE(desktop().is_paused());
}

TEST_F(DesktopSavesTest, OnlyARunningLevelIsSavedWhenLeftButTheDeveloperKeySavesAnyLevel)
{
    struct Case
    {
        const char* name;
        void (*end)(logic::Mission&);
    };
    const Case cases[] = {
        {"complete", [](logic::Mission& mission) { mission.complete(); }},
        {"failed", [](logic::Mission& mission) { mission.fail(); }},
    };
    open_hall();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop().prepare_game();
        settle_level();
        c.end(*desktop().game().mission());
        desktop().autosave_if_running();
        EXPECT_FALSE(fs::exists(save_file()));
        gui::DesktopAutosave(desktop()).write();
        EXPECT_TRUE(fs::exists(save_file()));
        fs::remove(save_file());
    }
    desktop().leave_level();
    desktop().autosave_if_running();
    EXPECT_FALSE(fs::exists(save_file())) << "a level left is no longer prepared";
}

TEST_F(DesktopSavesTest, ADamagedOrForeignSaveIsKeptAsideAndTheLevelStartsAnew)
{
    open_hall();
    desktop().autosave_if_running();
    const std::string whole = testsupport::read_file(save_file());
    const std::string darkening = parts->lighting->darkening;
    screen.reset();
    app.system->pop_all_screens();
    tick(3);
    std::string foreign = whole;
    foreign.replace(foreign.find("0;1"), 3, "0;2");
    for (const std::string& bytes : {whole.substr(0, whole.size() - 16), foreign}) {
        testsupport::write_file(save_file(), bytes);
        fs::remove_all(restart_folder());
        open_hall();
        // Not the pause screen (nothing was restored): the notice that the
        // save was damaged, the level held until it is closed.
        auto* notice = top<gui::DamagedFileScreen>();
        ASSERT_NE(notice, nullptr);
        EXPECT_NE(notice->text_spot().text().find(L"The saved game of the hall was damaged"), std::wstring::npos);
        EXPECT_TRUE(desktop().is_paused());
        click(notice->ok_button());
        tick(3);
        ASSERT_EQ(app.system->top_screen(), screen.get());
        EXPECT_FALSE(desktop().is_paused());
        EXPECT_FALSE(fs::exists(save_file()));
        EXPECT_EQ(testsupport::read_file(save_file() + ".damaged"), bytes);
        EXPECT_TRUE(fs::exists(restart_folder() + "/player_data.dat")) << "a fresh start";
        EXPECT_FALSE(desktop().game().objs().empty());
        EXPECT_EQ(desktop().level().name, "hall");
        EXPECT_EQ(parts->lighting->darkening, darkening);
        screen.reset();
        app.system->pop_all_screens();
        tick(3);
    }
}

// Level ids holding capitals: the save and the snapshot of "Hall" written
// before such ids were encoded, named by the id as it stands ("level_Hall"),
// are Hall's, and Hall continues from them; the level "hall", whose save
// the file layer would find by that name, starts afresh, with no notice,
// and later continues its own save.
TEST_F(DesktopSavesTest, AnEarlierSaveOfALevelIdWithCapitalsContinuesItsLevelAndNoOther)
{
    const core::LevelLocation capital(vantr::InternedString("Hall"), "hall");
    const core::LevelLocation small(vantr::InternedString("hall"), "hall");
    const std::string own = player_folder();
    open_level(capital);
    run_for(2.0f);
    const float capital_played = desktop().play_time();
    leave_by_break_menu();
    fs::rename(own + "/level_%48all", own + "/level_Hall");
    fs::rename(own + "/restart_for_%48all", own + "/restart_for_Hall");

    open_level(small);
    EXPECT_EQ(top<gui::DamagedFileScreen>(), nullptr) << "Hall's save is not hall's";
    EXPECT_EQ(top<gui::GamePauseScreen>(), nullptr) << "nothing restored";
    EXPECT_LT(desktop().play_time(), 0.5f);
    run_for(1.0f);
    const float small_played = desktop().play_time();
    leave_by_break_menu();

    for (const auto& [level, played] : {std::pair{capital, capital_played}, {small, small_played}}) {
        SCOPED_TRACE(level.id.c_str());
        open_level(level);
        ASSERT_NE(top<gui::GamePauseScreen>(), nullptr) << "restored";
        EXPECT_FLOAT_EQ(desktop().play_time(), played);
        screen.reset();
        app.system->pop_all_screens();
        tick(3);
    }
    EXPECT_TRUE(fs::exists(native(session().restart_folder(capital.id)) + "/player_data.dat")) << "Hall's snapshot";
    EXPECT_FALSE(fs::exists(own + "/restart_for_Hall"));
}

// The level record a save repeats is no path to follow: a save edited to
// name the garden's folder and name under the hall's id restores the hall,
// and the restarts after it read the hall.
TEST_F(DesktopSavesTest, ASaveNamingAnotherLevelsFilesRestoresTheLevelAskedFor)
{
    open_hall();
    screen.reset();
    app.system->pop_all_screens();
    tick(3);
    const std::string whole = testsupport::read_file(save_file());
    const auto counted = [](const std::string& text) {
        const char length[4] = {char(text.size()), 0, 0, 0};
        return std::string(length, 4) + text;
    };
    std::string edited = whole;
    const std::string folder = counted(hall().folder) + counted("hall");
    ASSERT_NE(edited.find(folder), std::string::npos);
    const std::string garden = "data/logic/levels/garden";
    edited.replace(edited.find(folder), folder.size(), counted(garden) + counted("garden"));
    testsupport::write_file(save_file(), edited);

    open_hall();
    ASSERT_NE(top<gui::GamePauseScreen>(), nullptr) << "restored";
    EXPECT_EQ(desktop().level().folder, hall().folder);
    EXPECT_EQ(desktop().level().name, "hall");
    settle();
    click_at(500, 300);
    tick(3);
    desktop().restart_level();
    settle_level();
    EXPECT_EQ(desktop().level().folder, hall().folder);
    EXPECT_EQ(desktop().game().level_marking().file_name(), hall().folder) << "the restart reads the hall";
}

// The developer's F3 goes back to the level's save as often as it is
// pressed: only a start uses the save up.
TEST_F(DesktopSavesTest, TheDevelopersRestoreKeyLeavesTheSaveForTheNextPress)
{
    menutest::DemoDataApp::configure("debug/@cheating", "true");
    open_hall();
    gui::DesktopAutosave(desktop()).write();
    const float saved_at = desktop().play_time();
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        run_for(1.0f);
        ASSERT_GT(desktop().play_time(), saved_at + 0.5f);
        app.system->handle_message(platform::WM_KEYDOWN, 114, 0); // F3
        app.system->handle_message(platform::WM_KEYUP, 114, 0);
        tick(3);
        EXPECT_FLOAT_EQ(desktop().play_time(), saved_at) << "back where the save was taken";
        EXPECT_TRUE(fs::exists(save_file()));
        ASSERT_NE(top<gui::GamePauseScreen>(), nullptr);
        settle();
        click_at(500, 300);
        tick(3);
    }
    menutest::DemoDataApp::configure("debug/@cheating", "false");
}

TEST_F(DesktopSavesTest, ASaveThatCannotBeWrittenKeepsTheOldOne)
{
    open_hall();
    desktop().autosave_if_running();
    const std::string old = testsupport::read_file(save_file());
    run_for(1.0f);
    {
        platform::FileFaults disk(0);
        desktop().autosave_if_running();
        ASSERT_TRUE(disk.triggered());
    }
    EXPECT_EQ(testsupport::read_file(save_file()), old);
    EXPECT_EQ(files_in(player_folder()).size(), 1u) << "no temporary file is left";
}

TEST_F(DesktopSavesTest, AFailureRollsThePlayerTheResultsAndThePlayersSavesBackButKeepsAnotherLevelsSave)
{
    fs::create_directories(player_folder());
    testsupport::write_file(player_folder() + "/level_0;2", "the study, left running");
    open_hall();
    const std::map<std::string, std::string> saves_at_start = files_in(player_folder());
    // The results as the snapshot took them, with the level's default rows.
    const std::string results_path = native(session().results_manager().path());
    ASSERT_FALSE(testsupport::read_file(restart_folder() + "/" + fs::path(results_path).filename().string()).empty());
    const std::size_t default_rows = session().results_manager().level_results(hall().id, 20).size();
    ASSERT_GT(default_rows, 0u);
    const int score_at_start = level_score();

    progress().inc_score(70, 0);
    session().results_manager().add_level_result(
        std::make_shared<core::ScoreLevelResult>("Ann", hall().id.c_str(), 999));
    testsupport::write_file(player_folder() + "/level_0;3", "written during the hall");
    desktop().game().mission()->fail();
    for (int i = 0; i < 30 && fs::exists(restart_folder()); ++i)
        tick();

    EXPECT_FALSE(fs::exists(restart_folder())) << "a roll-back consumes its snapshot";
    EXPECT_EQ(desktop().game().campaign_data(), static_cast<logic::CampaignProgressData*>(&progress()))
        << "the level on screen scores into the progress put back";
    EXPECT_EQ(level_score(), score_at_start);
    // The player's own rows as the snapshot took them: none; the default
    // rows are nobody's and stay.
    const auto rows = session().results_manager().level_results(hall().id, 20);
    EXPECT_EQ(rows.size(), default_rows);
    for (const auto& row : rows)
        EXPECT_STRNE(row->player_name().c_str(), "Ann");
    EXPECT_EQ(files_in(player_folder()), saves_at_start);
    EXPECT_EQ(testsupport::read_file(player_folder() + "/level_0;2"), "the study, left running");
}

TEST_F(DesktopSavesTest, TwoRestartsInARowEachGoBackToTheLevelsStart)
{
    open_hall();
    const int score_at_start = level_score();
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        progress().inc_score(40, 0);
        gui::DesktopRestart(desktop()).restart_level();
        settle_level();
        EXPECT_EQ(level_score(), score_at_start);
        EXPECT_TRUE(fs::exists(restart_folder() + "/player_data.dat")) << "the fresh start took a new snapshot";
        EXPECT_TRUE(desktop().is_prepared());
        EXPECT_FALSE(desktop().game().objs().empty());
    }
}

} // namespace
