// The hall's screens that the campaign's runs pass by, recorded through the
// real input path and played back by the executable. The first start goes
// straight into the hall as a developer asks: the panel's clock reads the
// time the campaign counts for the level and stands still under the pause;
// the panel's restart, asked twice and confirmed, starts the level's
// ambience anew each time, never on top of the last; a tip used and one
// bought at once; the level left, saved. The save is marked with a life
// lost, as the level logic keeps it: the next start continues it under the
// lose-life notice, completes it, looks at the level's records and zooms
// the hall's picture in the gallery.

#include "GameCopy.h"
#include "InputScript.h"
#include "PlayerGestures.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "TipAndFoulSteps.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "framework/runtime/VornApp.h"
#include "framework/sound/DSoundManager.h"
#include "gui/menus/ResultColumns.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/level/LevelSoundsPlayer.h"
#include "gui/level/PanelClock.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ConfirmLevelRestartScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/GalleryScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/LevelRecordsScreen.h"
#include "gui/menus/LoseLifeScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "gui/menus/TipBuyScreen.h"
#include "logic/Game.h"
#include "platform/window/KeyTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
using vantr::game::GameApp;
using vantr::math::Box2;
using vantr::math::Point2;

namespace {

constexpr char kHall[] = "0;1";
// Over nothing on the map: the transition's clicks leave no button under the pointer.
constexpr int kAsideX = 60;
constexpr int kAsideY = 400;

gui::GameDesktop* desktop(GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    return level ? &level->desktop() : nullptr;
}

// The seconds the campaign counts for the running level.
float level_time(gui::GameDesktop& shown)
{
    const vantr::game::core::CampaignPlayer* player = shown.player();
    const auto& progress = player->progress();
    return progress->level_record(progress->level_id_curr()).time;
}

// The whole seconds of a clock's text "hh:mm:ss".
int clock_seconds(const std::wstring& text)
{
    int hours = 0, minutes = 0, seconds = 0;
    if (std::swscanf(text.c_str(), L"%d:%d:%d", &hours, &minutes, &seconds) != 3)
        return -1;
    return hours * 3600 + minutes * 60 + seconds;
}

// What a listener hears of the hall's looped hum.
int hums_playing(GameApp& app)
{
    Vorn::DSoundManager& sounds = *static_cast<Vorn::VornApp&>(app).mSoundManager;
    std::string name = "data//sound//game//amb//hall_hum";
    std::replace(name.begin(), name.end(), '/', '\\');
    return sounds.CountPlayingInstances(sounds.LoadSound(name));
}

Point2<int> centre(const Box2<int>& box)
{
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// A confirmation or notice button of the dialog on top, once it is settled.
template <class Dialog>
InputScript& answer(InputScript& script, const std::string& what,
                    std::function<const vantr::lumora::Control*(Dialog&)> button, int settle = 10)
{
    return script.when(what, settled<Dialog>(), settle).click_on(middle_of<Dialog>(std::move(button)));
}

// The level running again, the tutor's lessons closed on the way.
InputScript& back_in_the_level(InputScript& script, const std::string& what)
{
    return script.pause(5).when(what, closing_lessons_until(level_running), 10);
}

struct FirstVisit
{
    gui::GameDesktop* hall = nullptr; // the hall's desktop, also under the dialogs
    float played = 0;                // the level's time after some play
    std::wstring clock;              // the clock then
    float paused_at = -1;            // the level's time when the pause came
    std::wstring clock_paused;       // the clock then
    float after_pause = -1;          // the level's time a while later, still paused
    std::wstring clock_after_pause;  // the clock then
    int hums_at_start = -1;          // the hum's instances playing as the hall began
    int hums_after_restarts = -1;    // and after two restarts
    std::size_t entries_after_restarts = 0;
    int tip_price = -1;
    int score_before_buying = -1;
    int score_after_buying = -1;
    float charge_after_buying = -1;
};

InputScript first_visit_script(const std::shared_ptr<FirstVisit>& found)
{
    InputScript script = first_player_named("Ann");
    // The headless window starts without the focus: the player gives it.
    script.focus(true);
    back_in_the_level(script, "the hall")
        .when("the hum",
              [found](GameApp& app) {
                  found->hums_at_start = hums_playing(app);
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .when("the clock after some play", closing_lessons_until([found](GameApp& app) {
                  gui::GameDesktop* shown = desktop(app);
                  if (!shown || !level_running(app) || level_time(*shown) < 4.0f)
                      return false;
                  found->hall = shown;
                  found->played = level_time(*shown);
                  found->clock = shown->interface()->clock_text();
                  return true;
              }),
              0)
        // The focus lost: the pause holds the level and its clock.
        .focus(false)
        .when("the pause",
              [found](GameApp& app) {
                  if (!top_as<gui::GamePauseScreen>(app))
                      return false;
                  found->paused_at = level_time(*found->hall);
                  found->clock_paused = found->hall->interface()->clock_text();
                  return true;
              },
              10)
        .pause(200)
        .when("still paused",
              [found](GameApp& app) {
                  found->after_pause = level_time(*found->hall);
                  found->clock_after_pause = found->hall->interface()->clock_text();
                  return top_as<gui::GamePauseScreen>(app) != nullptr;
              },
              0)
        .focus(true)
        .key(platform::VK_SPACE);
    back_in_the_level(script, "the hall after the pause");
    // The panel's restart, asked and confirmed twice.
    for (int restart = 0; restart < 2; ++restart) {
        script.click_on([](GameApp& app) {
            gui::GameDesktop* shown = desktop(app);
            return shown ? centre(shown->interface()->restart_button_rect()) : Point2<int>(0, 0);
        });
        answer<gui::ConfirmLevelRestartScreen>(script, "the restart's question",
                                               [](gui::ConfirmLevelRestartScreen& question) {
                                                   return &question.ok_button();
                                               });
        back_in_the_level(script, "the restarted hall");
    }
    script.when("the ambience after the restarts",
                [found](GameApp& app) {
                    found->hums_after_restarts = hums_playing(app);
                    found->entries_after_restarts = desktop(app)->level_sounds_player().entries().size();
                    return true;
                },
                0);
    // A tip used, then one bought while the charge fills again.
    use_the_tip(script)
        .click_on([](GameApp& app) {
            gui::GameDesktop* shown = desktop(app);
            return shown ? centre(shown->interface()->tip_button_rect()) : Point2<int>(0, 0);
        })
        .when("the tip's price", settled<gui::TipBuyScreen>(), 10)
        .when("the score before buying",
              [found](GameApp&) {
                  found->tip_price = found->hall->game().tip_cost();
                  found->score_before_buying = found->hall->player()->progress()->score(0);
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .screenshot()
        .click_on(middle_of<gui::TipBuyScreen>([](gui::TipBuyScreen& dialog) { return &dialog.ok_button(); }));
    back_in_the_level(script, "the tip bought")
        .when("the tip's charge",
              [found](GameApp& app) {
                  gui::GameDesktop* shown = desktop(app);
                  found->score_after_buying = shown->player()->progress()->score(0);
                  found->charge_after_buying = shown->game().tip_charge();
                  return true;
              },
              0);
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    return leave(script);
}

struct NextStart
{
    bool notice_under_pause = false;
    bool notice = false;
    bool records = false;
    std::size_t record_cells = 0;
    bool zoomed_out = false;
    bool back_in_box = false;
};

InputScript next_start_script(const std::shared_ptr<NextStart>& found)
{
    InputScript script = returning_player();
    script.click(kMenuX, kPlayY);
    answer<gui::ContinueSavedGameScreen>(script, "the saved game's question",
                                         [](gui::ContinueSavedGameScreen& question) { return &question.button(0); })
        .when("the restored hall's pause", top_is<gui::GamePauseScreen>())
        .key(platform::VK_SPACE)
        .when("the notice, once the pause is gone",
              [found](GameApp& app) {
                  found->notice_under_pause = top_as<gui::LoseLifeScreen>(app) != nullptr;
                  return !top_as<gui::GamePauseScreen>(app);
              },
              0);
    answer<gui::LoseLifeScreen>(script, "the lose-life notice",
                                [found](gui::LoseLifeScreen& notice) {
                                    found->notice = true;
                                    return &notice.continue_button();
                                });
    back_in_the_level(script, "the continued hall").key('C');
    answer<gui::LevelCompleteScreen>(script, "the level complete table",
                                     [](gui::LevelCompleteScreen& table) { return &table.records_button(); })
        .when("the level's records",
              [found](GameApp& app) {
                  const gui::LevelRecordsScreen* records = top_as<gui::LevelRecordsScreen>(app);
                  if (!records || !records->control().is_visible())
                      return false;
                  found->records = true;
                  found->record_cells = records->table().cells().size();
                  return true;
              },
              10)
        .move(kRestX, kRestY)
        .screenshot()
        .click_on(middle_of<gui::LevelRecordsScreen>([](gui::LevelRecordsScreen& records) { return &records.ok_button(); }));
    answer<gui::LevelCompleteScreen>(script, "the table again",
                                     [](gui::LevelCompleteScreen& table) { return &table.continue_button(); })
        .when("the closing transition", top_is<gui::ScalingGameScreen>(), 10);
    through_the_closing_transition(script, kAsideX, kAsideY);
    script.when("the map", top_is<gui::CampaignScreen>())
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>(), 10)
        .click_on(middle_of<gui::MainMenuScreen>(
            [](gui::MainMenuScreen& menu) { return &menu.button(gui::MainMenuScreen::kGallery); }))
        .when("the gallery", settled<gui::GalleryScreen>(), 20)
        // The hall's picture clicked out of its box to the whole screen.
        .click_on([](GameApp& app) {
            const gui::GalleryScreen* gallery = top_as<gui::GalleryScreen>(app);
            return gallery ? centre(gallery->picture_box()) : Point2<int>(0, 0);
        })
        .when("the picture on the screen",
              [found](GameApp& app) {
                  const gui::GalleryScreen* gallery = top_as<gui::GalleryScreen>(app);
                  found->zoomed_out = gallery && gallery->picture_state() == gui::GalleryScreen::kOnScreen;
                  return found->zoomed_out;
              },
              10)
        .move(kRestX, kRestY)
        .screenshot()
        .click(kAsideX, kAsideY)
        .when("the picture back in its box",
              [found](GameApp& app) {
                  const gui::GalleryScreen* gallery = top_as<gui::GalleryScreen>(app);
                  found->back_in_box = gallery && gallery->picture_state() == gui::GalleryScreen::kInBox;
                  return found->back_in_box;
              },
              10)
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>(), 10);
    return leave(script);
}

// The level logic keeps a life lost in the level's save and tells it when
// the level is continued; nothing in the game sets it, so the test does,
// on the byte after the save's level record, its version, start flag,
// play time and reserve.
std::string with_life_lost(std::string save)
{
    const auto counted = [](const std::string& text) {
        const char length[4] = {char(text.size()), 0, 0, 0};
        return std::string(length, 4) + text;
    };
    const std::string location = counted("data/logic/levels/hall") + counted("hall");
    const std::size_t at = save.find(location);
    if (at == std::string::npos)
        return {};
    save[at + location.size() + 1 + 1 + 4 + 4] = 1;
    return save;
}

TEST(LevelScreensRuns, TheClockAmbienceRestartsTipPurchaseLostLifeRecordsAndGalleryZoomPlayBack)
{
    start_afresh();
    // The level's score, which a bought tip costs, starts out ample.
    AppSettings developer = developer_start_at(kHall);
    developer.push_back({"debug/@score_initial_infinity", "1"});
    GameCopy copy;
    developer_copy(copy, developer);
    auto first = std::make_shared<FirstVisit>();
    const RecordedRun run = RecordedRun::record(first_visit_script(first), copy.file("hall_screens.dmo"), developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);

    EXPECT_GE(first->played, 4.0f) << "some play";
    EXPECT_NEAR(float(clock_seconds(first->clock)), first->played, 1.0f) << "the clock reads the level's time";
    EXPECT_FLOAT_EQ(first->after_pause, first->paused_at) << "no time counted under the pause";
    EXPECT_EQ(first->clock_after_pause, first->clock_paused) << "the clock stands still";
    EXPECT_GE(clock_seconds(first->clock_paused), clock_seconds(first->clock));

    EXPECT_EQ(first->hums_at_start, 1);
    EXPECT_EQ(first->hums_after_restarts, 1) << "the restarts' hums not on top of each other";
    EXPECT_EQ(first->entries_after_restarts, 2u) << "the hum and the clock's tick, once each";

    EXPECT_GT(first->tip_price, 0);
    EXPECT_EQ(first->score_after_buying, first->score_before_buying - first->tip_price);
    EXPECT_FLOAT_EQ(first->charge_after_buying, 1.0f) << "the tip ready at once";
    ASSERT_EQ(run.screenshots.size(), 2u) << "the tip's price, the question";
    expect_clean_playback(copy, run, copy.file("hall_screens.dmo"));

    const std::map<std::string, std::string> recorded = player_files(player_folder());
    const std::string saved = saved_level(recorded, kHall);
    ASSERT_FALSE(saved.empty()) << "the hall left running is saved";
    const std::string marked = with_life_lost(saved);
    ASSERT_FALSE(marked.empty());
    for (const auto& [name, bytes] : recorded)
        if (fs::path(name).filename() == std::string("level_") + kHall)
            testsupport::write_file(player_folder() / name, marked);

    GameCopy next;
    const AppSettings cheating = {{"debug/@cheating", "1"}};
    developer_copy(next, cheating);
    auto second = std::make_shared<NextStart>();
    const RecordedRun again = RecordedRun::record(next_start_script(second), next.file("hall_again.dmo"), cheating);
    ASSERT_TRUE(again.script_done) << again.failure << "; exit code " << again.exit_code;
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_TRUE(second->notice_under_pause) << "the notice waits under the pause";
    EXPECT_TRUE(second->notice);
    EXPECT_TRUE(second->records);
    EXPECT_EQ(second->record_cells, 20u) << "ten rows of name and score";
    EXPECT_TRUE(second->zoomed_out);
    EXPECT_TRUE(second->back_in_box);
    ASSERT_EQ(again.screenshots.size(), 3u) << "the records, the zoomed picture, the question";
    expect_clean_playback(next, again, next.file("hall_again.dmo"));
}

} // namespace
