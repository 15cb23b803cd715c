// The hall end to end, recorded through the real input path and played
// back by the executable. The first visit comes from a first start to the
// map, which starts the hall behind the loading screen as a developer asks:
// the panel shows its task list, clock and score; the tip is taught after
// ten seconds of play with the veil cut around the tip button; focus loss
// pauses the level until Space; a task element clicked with cheating takes
// its object and the list closes up; bad clicks bring their lesson before
// the blot foul, whose blot the pointer wipes; Escape and exit save the
// level. The next start continues the saved hall under the pause screen,
// where the learned lessons stay away; the developer's X fails the level
// and puts the player's files back as they were when the hall began; the
// hall started again from the map and completed with C ends in the table,
// the closing transition and the map.

#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "LevelFinds.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/GameScoreResult.h"
#include "core/Profiles.h"
#include "core/ResultEntry.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/menus/LevelButton.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/level/TutorTooltip.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/LevelLoadingScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/MissionFailedScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "logic/Game.h"
#include "logic/TasksList.h"
#include "platform/system/CodePage.h"
#include "platform/window/KeyTable.h"
#include "support/TempDir.h"
#include "lumora/gui/Skin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
using vantr::math::Box2;
using vantr::math::Point2;

namespace {

// The hall: the first chapter's second level.
constexpr char kHall[] = "0;1";
// A corner of the scene that holds no object of the hall.
constexpr int kEmptyX = 10;
constexpr int kEmptyY = 10;
// The panel's clock and score colour, from the demo skin.
constexpr std::uint32_t kPanelText = 0xFAEBBE;
// Over nothing on the map: the transition's clicks leave no button under the pointer.
constexpr int kAsideX = 60;
constexpr int kAsideY = 400;
// A blot pixel counts until its alpha falls below this (the demo skin's).
constexpr int kBlotVisibleAlpha = 100;

gui::GameDesktop* desktop(vantr::game::GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    return level ? &level->desktop() : nullptr;
}

InputScript& bad_clicks(InputScript& script, int count)
{
    for (int i = 0; i < count; ++i)
        script.click(kEmptyX, kEmptyY);
    return script;
}

bool blot_shown(vantr::game::GameApp& app)
{
    gui::GameDesktop* shown = desktop(app);
    return shown && shown->blot().shown();
}

// A pixel of the blot still to wipe, on the screen; the rest point once
// none is left.
Point2<int> blot_pixel(vantr::game::GameApp& app)
{
    gui::GameDesktop* shown = desktop(app);
    if (!shown || !shown->blot().shown() || !shown->blot().image())
        return {kRestX, kRestY};
    auto& layer = const_cast<Vorn::MemoryImage&>(*shown->blot().image());
    const Box2<int> box = shown->scene_box();
    for (int y = 0; y < layer.GetHeight(); ++y)
        for (int x = 0; x < layer.GetWidth(); ++x)
            if (int(layer.GetBits()[y * layer.GetWidth() + x] >> 24) >= kBlotVisibleAlpha)
                return {box.left + x, box.top + y};
    return {kRestX, kRestY};
}

// The pointer goes from blot pixel to blot pixel, wiping on its way.
InputScript& wipe_the_blot(InputScript& script)
{
    for (int i = 0; i < 40; ++i)
        script.move_on(blot_pixel);
    return script.when("the blot wiped", [](vantr::game::GameApp& app) { return !blot_shown(app); }, 10);
}

// Whether the task list's entries look the same in the two screenshots.
bool same_list(const Screenshot& a, const Screenshot& b)
{
    for (int y = 690; y < 760; ++y)
        for (int x = 262; x < 762; ++x)
            if (a.rgb(x, y) != b.rgb(x, y))
                return false;
    return true;
}

// A lesson of the tutor on top, of the text under `key`.
InputScript::Condition lesson_of(const char* key)
{
    return [key](vantr::game::GameApp& app) {
        const gui::TutorTooltip* lesson = shown_lesson(app);
        return lesson && lesson->text() == vantr::lumora::skin()->text(key);
    };
}

int veil_alpha(vantr::game::GameApp& app, const Point2<int>& at)
{
    auto& veil = const_cast<Vorn::MemoryImage&>(top_as<gui::EmptyScreen>(app)->veil());
    return int(veil.GetBits()[at.y * veil.GetWidth() + at.x] >> 24);
}

// The summed channels of every 8th pixel of the scene's upper part, where
// no lesson of the run shows its tooltip.
long scene_brightness(const Screenshot& shot)
{
    long sum = 0;
    for (int y = 0; y < 450; y += 8)
        for (int x = 0; x < 1024; x += 8) {
            const std::uint32_t rgb = shot.rgb(x, y);
            sum += long(rgb >> 16 & 0xFF) + long(rgb >> 8 & 0xFF) + long(rgb & 0xFF);
        }
    return sum;
}

// The player's campaign score in the running level.
int score(vantr::game::GameApp& app)
{
    const vantr::game::core::CampaignPlayer* player = desktop(app)->player();
    return player && player->progress() ? player->progress()->score(0) : -1;
}

// A player's rows of a results file's bytes, read with the game's reader:
// the best results' scores, then those of the hall's results.
std::vector<int> rows_of(const std::string& results_file, const std::string& name)
{
    testsupport::TempDir folder;
    testsupport::write_file(folder.path() / "saves" / "results.bin", results_file);
    vantr::game::core::Profiles profiles;
    vantr::game::core::SingleSession session(&profiles, folder.path().string() + "/");
    std::vector<int> scores;
    for (const vantr::game::core::ResultEntry& row : session.best_results(10))
        if (const auto* score = dynamic_cast<const vantr::game::core::GameScoreResult*>(row.result.get());
            score && row.name == name)
            scores.push_back(score->score());
    for (const auto& result : session.results_manager().level_results(vantr::InternedString(std::string(kHall)), 100))
        if (name == result->player_name().c_str())
            scores.push_back(result->score());
    return scores;
}

// The player's files taken into the copy, with the settings; the run
// recorded on them into the copy's demo of that name.
RecordedRun record_on(GameCopy& copy, const char* demo, InputScript script, const AppSettings& settings)
{
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    copy.set_app_config(settings);
    return RecordedRun::record(std::move(script), copy.file(demo), settings);
}

// What the first visit found on its way.
struct FirstVisit
{
    bool loading_before_level = false;                  // the loading screen on top before the level's
    std::map<std::string, std::string> files_at_start; // the player's files as the hall began
    int score_at_start = -1;
    int elements = 0;                                   // the task list's elements at the start
    Point2<int> tip_button;                             // the tip button's centre
    int veil_on_button = 255;                           // the tip lesson's veil there
    int veil_on_scene = 0;
    float tip_at = 0; // the play time the tip lesson came at
    bool paused_after_focus = false;
    bool first_task_done = false;
    int elements_after_take = 0;
    float error_at_lesson = 0;
    bool blot_before_lesson = true;
    bool tasks_list_learned = false;
    bool bad_clicks_learned = false;
};

InputScript first_visit_script(const std::shared_ptr<FirstVisit>& found)
{
    InputScript script;
    // The headless window starts without the focus: the player gives it.
    // The new player's greeting opens the map, which starts the hall.
    script.when("the first logo", some_screen, 20)
        .focus(true)
        .key(platform::VK_SPACE)
        .when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type("Ann")
        .key(platform::VK_RETURN)
        .when("the hall begun",
              [found](vantr::game::GameApp& app) {
                  found->loading_before_level |= top_as<gui::LevelLoadingScreen>(app) != nullptr;
                  if (!desktop(app))
                      return false;
                  found->files_at_start = player_files(player_folder());
                  found->score_at_start = score(app);
                  return true;
              },
              0)
        // The candle in view is taught at once, the task list and the
        // matches next.
        .when("the candle's lesson", lesson_of("menu/tutor/candle"));
    close_the_lesson(script, "the lesson shown").when("the task list's lesson", lesson_of("menu/tutor/search_by_title"));
    close_the_lesson(script, "the lesson shown").when("the match's lesson", lesson_of("menu/tutor/match"));
    close_the_lesson(script, "the lesson shown")
        .when("the hall", level_running)
        .when("the panel",
              [found](vantr::game::GameApp& app) {
                  const gui::Interface& panel = *desktop(app)->interface();
                  found->elements = panel.task_elements_count();
                  const Box2<int> button = panel.tip_button_rect();
                  found->tip_button = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .screenshot()
        // The tip, taught after ten seconds of play.
        .when("the tip lesson",
              [found](vantr::game::GameApp& app) {
                  if (!lesson_of("menu/tutor/tip")(app))
                      return false;
                  found->veil_on_button = veil_alpha(app, found->tip_button);
                  found->veil_on_scene = veil_alpha(app, {700, 200});
                  return true;
              },
              30)
        .screenshot();
    // OK resumes.
    close_the_lesson(script, "the lesson shown")
        .when("the hall after the tip",
              [found](vantr::game::GameApp& app) {
                  if (!level_running(app))
                      return false;
                  found->tip_at = desktop(app)->game().play_time();
                  return true;
              },
              10)
        // Focus loss: the pause screen stays when the focus comes back,
        // until Space.
        .focus(false)
        .when("the pause", top_is<gui::GamePauseScreen>(), 10)
        .focus(true)
        .pause(20)
        .when("still paused",
              [found](vantr::game::GameApp& app) {
                  found->paused_after_focus = top_as<gui::GamePauseScreen>(app) != nullptr;
                  return true;
              },
              0)
        .key(platform::VK_SPACE)
        .when("the hall again", level_running, 10)
        // With cheating, the list's first element takes its object; the
        // element is wiped and the rest close up, the next entry comes in.
        .click_on([](vantr::game::GameApp& app) {
            const Box2<int> box = desktop(app)->interface()->tasks_box_rect();
            return Point2<int>(box.left + 20, box.top + 8);
        })
        .when("the object taken",
              [found](vantr::game::GameApp& app) {
                  const auto& list = desktop(app)->game().tasks_list();
                  found->first_task_done = list && list->done_count() == 1;
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .pause(150)
        .when("the list closed up",
              [found](vantr::game::GameApp& app) {
                  found->elements_after_take = desktop(app)->interface()->task_elements_count();
                  return true;
              },
              0)
        .screenshot();
    // Three bad clicks: the third is held back for the lesson.
    bad_clicks(script, 3).when("the bad clicks' lesson", lesson_of("menu/tutor/bad_clicks"), 10);
    close_the_lesson(script, "the lesson shown")
        .when("the hall after the lesson",
              [found](vantr::game::GameApp& app) {
                  if (!level_running(app))
                      return false;
                  found->error_at_lesson = desktop(app)->game().error_meter().error();
                  found->blot_before_lesson = blot_shown(app);
                  return true;
              },
              10);
    bad_clicks(script, 3).when("the blot", blot_shown, 10).move(kRestX, kRestY).screenshot();
    wipe_the_blot(script).when("what the player learned",
                               [found](vantr::game::GameApp& app) {
                                   const vantr::game::core::CampaignPlayer* player = desktop(app)->player();
                                   found->tasks_list_learned = player && player->lesson_learned(1);
                                   found->bad_clicks_learned = player && player->lesson_learned(0);
                                   return true;
                               },
                               0);
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    return leave(script);
}

// The map's button of the hall, once it has faded in; null before.
const gui::LevelButton* hall_button(vantr::game::GameApp& app)
{
    const gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
    if (map)
        for (const auto& button : map->level_buttons())
            if (button->id() == "level_hall" && button->alpha() == 255.0f)
                return button.get();
    return nullptr;
}

// What the next start found.
struct NextStart
{
    bool restored_under_pause = false;
    float played_at_restore = -1;
    int score_at_restore = -1;
    // The player's state, put back in place by a failure.
    const vantr::game::core::CampaignPlayer* player = nullptr;
    int score_after_fail = -1;
    std::vector<std::wstring> lessons; // the lessons taught before the failure
    std::wstring candle_text;
    bool blot = false;
    std::map<std::string, std::string> files_after_fail;
    bool failed = false;
    bool complete_table = false;
    bool scaling = false;
    bool map = false;
};

// Notes the texts of the lessons on top as they come.
void note_lesson(vantr::game::GameApp& app, std::vector<std::wstring>& lessons)
{
    if (const gui::TutorTooltip* lesson = shown_lesson(app))
        if (lessons.empty() || lessons.back() != lesson->text())
            lessons.push_back(lesson->text());
}

// From the first logo through the main menu to the saved game continued.
InputScript continue_from_the_menu()
{
    InputScript script;
    script.when("the first logo", some_screen, 20)
        .focus(true)
        .key(platform::VK_SPACE)
        .when("the menu", top_is<gui::MainMenuScreen>())
        .click(kMenuX, kPlayY)
        .when("the saved game's question", top_is<gui::ContinueSavedGameScreen>())
        .click_on([](vantr::game::GameApp& app) {
            gui::ContinueSavedGameScreen* question = top_as<gui::ContinueSavedGameScreen>(app);
            return question ? middle(question->button(0)) : Point2<int>(0, 0);
        });
    return script;
}

InputScript next_start_script(const std::shared_ptr<NextStart>& found)
{
    InputScript script = continue_from_the_menu();
    script.when("the restored hall's pause",
              [found](vantr::game::GameApp& app) {
                  found->restored_under_pause = top_as<gui::GamePauseScreen>(app) != nullptr;
                  return found->restored_under_pause;
              })
        .key(platform::VK_SPACE)
        .when("the first lesson",
              [found](vantr::game::GameApp& app) {
                  found->candle_text = vantr::lumora::skin()->text("menu/tutor/candle");
                  note_lesson(app, found->lessons);
                  return shown_lesson(app) != nullptr;
              },
              10);
    close_the_lesson(script, "the lesson shown")
        .when("the restored hall",
              [found](vantr::game::GameApp& app) {
                  if (!level_running(app))
                      return false;
                  found->played_at_restore = desktop(app)->game().play_time();
                  found->score_at_restore = score(app);
                  found->player = desktop(app)->player();
                  return true;
              },
              5);
    bad_clicks(script, 6)
        .when("the blot",
              [found](vantr::game::GameApp& app) {
                  note_lesson(app, found->lessons);
                  found->blot = blot_shown(app);
                  return found->blot;
              },
              10)
        // The failure waits until the scene takes clicks again.
        .key('X');
    wipe_the_blot(script)
        .when("the failed mission",
              [found](vantr::game::GameApp& app) {
                  found->failed = top_as<gui::MissionFailedScreen>(app) != nullptr;
                  if (found->failed) {
                      found->files_after_fail = player_files(player_folder());
                      found->score_after_fail = found->player->progress()->score(0);
                  }
                  return found->failed;
              })
        .move(kRestX, kRestY)
        .screenshot()
        .click_on([](vantr::game::GameApp& app) {
            gui::MissionFailedScreen* failed = top_as<gui::MissionFailedScreen>(app);
            return failed ? middle(failed->restart_button()) : Point2<int>(0, 0);
        });
    // Back on the map, the hall starts afresh.
    script.when("the hall's button on the map", [](vantr::game::GameApp& app) { return hall_button(app) != nullptr; }, 5)
        .click_on([](vantr::game::GameApp& app) {
            const gui::LevelButton* button = hall_button(app);
            return button ? middle(*button) : Point2<int>(0, 0);
        });
    close_the_lesson(script, "the restarted hall's first lesson")
        .when("the restarted hall", level_running, 5)
        .key('C')
        .when("the level complete table",
              [found](vantr::game::GameApp& app) {
                  found->complete_table = top_as<gui::LevelCompleteScreen>(app) != nullptr;
                  return found->complete_table;
              })
        .move(kRestX, kRestY)
        .screenshot()
        .click_on([](vantr::game::GameApp& app) {
            gui::LevelCompleteScreen* table = top_as<gui::LevelCompleteScreen>(app);
            return table ? middle(table->continue_button()) : Point2<int>(0, 0);
        })
        .when("the closing transition",
              [found](vantr::game::GameApp& app) {
                  found->scaling = top_as<gui::ScalingGameScreen>(app) != nullptr;
                  return found->scaling;
              },
              10);
    // A click steps the transition on: the panel's slide, the scaling, the texts.
    through_the_closing_transition(script, kAsideX, kAsideY);
    script
        .when("the map",
              [found](vantr::game::GameApp& app) {
                  found->map = top_as<gui::CampaignScreen>(app) != nullptr;
                  return found->map;
              })
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>());
    return leave(script);
}


TEST(HallRuns, TheFirstVisitTeachesAndIsSavedAndTheNextStartContinuesItFailsAndCompletesIt)
{
    start_afresh();
    // Lessons follow each other a second apart, and one closed is not
    // brought back within the run: each comes once, in a known order.
    const AppSettings developer = {{"debug/@cheating", "1"},
                                   {"debug/@start_level_id", kHall},
                                   {"tutor/@teach_time_interval_min", "1"},
                                   {"tutor/@remind_interval", "1000"}};
    GameCopy copy;
    auto first = std::make_shared<FirstVisit>();
    const RecordedRun run = record_on(copy, "hall.dmo", first_visit_script(first), developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(first->loading_before_level);
    EXPECT_GT(first->elements, 1);
    EXPECT_NEAR(first->tip_at, 10.0f, 0.5f) << "the tip taught after ten seconds of play";
    EXPECT_LT(first->veil_on_button, 128) << "the veil cut where the tip button is";
    EXPECT_EQ(first->veil_on_scene, 128) << "half dark over the scene";
    EXPECT_TRUE(first->paused_after_focus) << "the focus alone does not end the pause";
    EXPECT_TRUE(first->first_task_done);
    EXPECT_EQ(first->elements_after_take, first->elements) << "the next entry takes the freed place";
    EXPECT_GE(first->error_at_lesson, 3.0f);
    EXPECT_FALSE(first->blot_before_lesson) << "the lesson comes before the foul";
    EXPECT_TRUE(first->tasks_list_learned) << "by the object taken";
    EXPECT_TRUE(first->bad_clicks_learned);
    ASSERT_EQ(run.screenshots.size(), 5u) << "the panel, the tip lesson, the list closed up, the blot, the question";

    const Screenshot panel(run.screenshots[0]);
    EXPECT_TRUE(shows_colour(panel, 940, 684, 1024, 716, kPanelText)) << "the clock";
    EXPECT_TRUE(shows_colour(panel, 940, 726, 1024, 758, kPanelText)) << "the score";
    EXPECT_TRUE(shows_colour(panel, 262, 672, 762, 700, kPanelText)) << "the task list's title";
    EXPECT_LT(scene_brightness(Screenshot(run.screenshots[1])), scene_brightness(panel) * 3 / 4)
        << "the veil over the scene";
    EXPECT_FALSE(same_list(panel, Screenshot(run.screenshots[2]))) << "the taken object's entry wiped";

    const std::map<std::string, std::string> recorded = player_files(player_folder());
    ASSERT_FALSE(saved_level(recorded, kHall).empty()) << "Escape and exit saved the hall";
    expect_clean_playback(copy, run, copy.file("hall.dmo"));
    const std::map<std::string, std::string> played = player_files(copy.user_data(player_folder_below_app_data()));
    EXPECT_TRUE(saved_level(played, kHall) == saved_level(recorded, kHall));

    // The next start, on the files the first visit left, the tutor as it
    // comes.
    GameCopy next;
    auto second = std::make_shared<NextStart>();
    const RecordedRun again = record_on(next, "hall_again.dmo", next_start_script(second), {{"debug/@cheating", "1"}});
    ASSERT_TRUE(again.script_done) << again.failure << "; exit code " << again.exit_code;
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_TRUE(second->restored_under_pause);
    EXPECT_GT(second->played_at_restore, first->tip_at) << "the hall where it was left";
    // The task list's lesson comes first of all when it is due: the candle's
    // alone shows that it is learned, and the blot comes without the bad
    // clicks' lesson.
    ASSERT_EQ(second->lessons.size(), 1u);
    EXPECT_EQ(second->lessons[0], second->candle_text);
    EXPECT_TRUE(second->blot);
    EXPECT_TRUE(second->failed);
    // The failure puts back the player's score, the results and the player
    // folder as the hall began: the save continued is gone, the snapshot
    // used up.
    EXPECT_GT(second->score_at_restore, first->score_at_start) << "the object taken scored";
    EXPECT_EQ(second->score_after_fail, first->score_at_start);
    // The results file is every player's: Ann's own rows go back as they
    // were, and the hall's default rows, nobody's, stay.
    const std::string snapshot = "restart_for_" + std::string(kHall);
    bool snapshot_results = false;
    for (const auto& [name, bytes] : first->files_at_start) {
        if (fs::path(name).filename() == "results.bin" && name.find(snapshot) != std::string::npos) {
            snapshot_results = true;
            EXPECT_EQ(rows_of(second->files_after_fail["saves/results.bin"], "Ann"), rows_of(bytes, "Ann"));
        }
    }
    EXPECT_TRUE(snapshot_results);
    for (const auto& [name, bytes] : second->files_after_fail)
        EXPECT_EQ(name.find("autosave"), std::string::npos) << name;
    EXPECT_TRUE(second->complete_table);
    EXPECT_TRUE(second->scaling);
    EXPECT_TRUE(second->map);
    ASSERT_EQ(again.screenshots.size(), 4u) << "the failure, the table, the map, the question";
    expect_clean_playback(next, again, next.file("hall_again.dmo"));
}

// The lessons a visit of the hall showed, in order, by the key of their
// text, and what the player's campaign state held of the lessons as the
// visit ended.
struct LessonsSeen
{
    std::vector<std::string> shown;
    std::map<int, std::pair<bool, int>> records; // learned and times shown, by lesson id
};

// The key of the lesson's text among the hall's lessons; the text itself
// for another.
std::string lesson_key(const gui::TutorTooltip& lesson)
{
    for (const char* key : {"menu/tutor/candle", "menu/tutor/match", "menu/tutor/search_by_title",
                            "menu/tutor/candlestick", "menu/tutor/tip", "menu/tutor/dyn_obj"})
        if (lesson.text() == vantr::lumora::skin()->text(key))
            return key;
    return platform::wide_to_utf8(lesson.text());
}

// The lessons on top noted and closed, `count` of them.
InputScript& note_and_close_lessons(InputScript& script, const std::shared_ptr<LessonsSeen>& seen, int count)
{
    auto last = std::make_shared<const gui::TutorTooltip*>(nullptr);
    for (int i = 0; i < count; ++i) {
        // A lesson closed stays on top for a few updates yet.
        script.when("a lesson",
                    [seen, last](vantr::game::GameApp& app) {
                        const gui::TutorTooltip* lesson = shown_lesson(app);
                        if (!lesson || lesson == *last)
                            return false;
                        *last = lesson;
                        seen->shown.push_back(lesson_key(*lesson));
                        return true;
                    },
                    10);
        close_the_lesson(script, "the lesson shown");
    }
    return script.when("the hall", level_running, 5);
}

// Leaves the hall, noting the lessons' records first, and the game.
InputScript& note_records_and_leave(InputScript& script, const std::shared_ptr<LessonsSeen>& seen)
{
    script.when("the lessons' records",
                [seen](vantr::game::GameApp& app) {
                    const vantr::game::core::CampaignPlayer* player = desktop(app)->player();
                    for (const int id : {1, 14, 15, 16})
                        seen->records[id] = {player->lesson_learned(std::size_t(id)),
                                             player->lesson_shown_count(std::size_t(id))};
                    return true;
                },
                0);
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    return leave(script);
}

// The saved hall continued from the main menu, past its pause screen.
InputScript resumed_hall()
{
    InputScript script = continue_from_the_menu();
    script.when("the restored hall's pause", top_is<gui::GamePauseScreen>())
        .key(platform::VK_SPACE);
    return script;
}

// The tutor over a first visit and two resumes of the hall. A lesson the
// player has learned never comes back; the candle's lesson is learned by
// taking the torch it points at, so until then it comes back with each
// resume; every showing is counted in the player's campaign state.
TEST(HallRuns, OverTwoResumesOnlyUnlearnedLessonsComeBackAndEveryShowingIsCounted)
{
    start_afresh();
    // One lesson a second, none twice in a visit; the tip and the door
    // come far later, out of this run's way. The first visit goes straight
    // into the hall, the resumes through the main menu.
    const AppSettings settings = {{"debug/@cheating", "1"},
                                  {"tutor/@teach_time_interval_min", "1"},
                                  {"tutor/@remind_interval", "1000"},
                                  {"tutor_lesson_tip/@time_to_teach", "1000"},
                                  {"tutor_lesson_dyn_obj/@time_to_teach", "1000"}};
    AppSettings into_the_hall = settings;
    into_the_hall.emplace_back("debug/@start_level_id", kHall);

    // The first visit: the candle, the task list and the match are taught;
    // an object taken with cheating from the list learns the task list's.
    auto first = std::make_shared<LessonsSeen>();
    InputScript visit = first_player_named("Ann");
    note_and_close_lessons(visit, first, 3).click_on([](vantr::game::GameApp& app) {
        const Box2<int> box = desktop(app)->interface()->tasks_box_rect();
        return Point2<int>(box.left + 20, box.top + 8);
    });
    note_records_and_leave(visit, first);
    GameCopy first_copy;
    const RecordedRun first_run = record_on(first_copy, "first.dmo", std::move(visit), into_the_hall);
    ASSERT_TRUE(first_run.script_done) << first_run.failure;
    EXPECT_EQ(first->shown,
              (std::vector<std::string>{"menu/tutor/candle", "menu/tutor/search_by_title", "menu/tutor/match"}));
    EXPECT_EQ(first->records[1], std::make_pair(true, 1)) << "the task list's lesson";
    EXPECT_EQ(first->records[15], std::make_pair(false, 1)) << "the candle's lesson";
    expect_clean_playback(first_copy, first_run, first_copy.file("first.dmo"));

    // Two resumes: the candle's and the match's lessons again, the task
    // list's no more; the second takes the torch, which both point at.
    std::vector<std::shared_ptr<LessonsSeen>> resumes;
    for (const bool take_the_torch : {false, true}) {
        auto seen = std::make_shared<LessonsSeen>();
        InputScript script = resumed_hall();
        note_and_close_lessons(script, seen, 2);
        if (take_the_torch) {
            auto picked = std::make_shared<std::set<std::string>>();
            script.click_on([picked](vantr::game::GameApp& app) { return point_on(app, "torch", *picked); })
                .when("the torch taken",
                      [](vantr::game::GameApp& app) {
                          return !desktop(app)->game().find_material_obj_by_name("torch");
                      },
                      10);
        }
        note_records_and_leave(script, seen);
        GameCopy copy;
        const std::string demo = take_the_torch ? "resume2.dmo" : "resume1.dmo";
        const RecordedRun run = record_on(copy, demo.c_str(), std::move(script), settings);
        ASSERT_TRUE(run.script_done) << run.failure;
        expect_clean_playback(copy, run, copy.file(demo));
        resumes.push_back(seen);
    }
    for (const auto& seen : resumes)
        EXPECT_EQ(seen->shown, (std::vector<std::string>{"menu/tutor/candle", "menu/tutor/match"}))
            << "the task list's lesson stays learned";
    EXPECT_EQ(resumes[0]->records[15], std::make_pair(false, 2)) << "the candle's, shown again";
    EXPECT_EQ(resumes[1]->records[15], std::make_pair(true, 3)) << "the candle's, learned by the torch";
    EXPECT_EQ(resumes[1]->records[16], std::make_pair(true, 3)) << "the match's";
    EXPECT_EQ(resumes[1]->records[1], std::make_pair(true, 1)) << "the task list's";
}

} // namespace
