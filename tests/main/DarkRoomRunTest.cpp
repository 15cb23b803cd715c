// The dark room end to end: from the main menu straight into the level as
// a developer starts one, the tutor's first lesson closed, the lamp lit by
// a click, the torch taken, the tip used and the fairy that comes while it
// recharges caught, bad clicks until a ghost is let loose and the ghost
// clicked away (the panel's clock counting the ghost's extra time up),
// objects of the task list taken (the keeper's question answered when she
// comes; a find out of the bonus task's turn asked about and kept), the
// level left through its break menu; the
// recording played back by the executable to the same update, the same
// saved level (objects, score, time) and results, and the same frames: one
// in the level, its rain falling and the torch's light at the pointer, and
// the menu's after it.

#include "GameCopy.h"
#include "InputScript.h"
#include "LevelFinds.h"
#include "RecordedRun.h"
#include "RunSteps.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "gui/render/FairyRenderer.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/render/GhostRenderer.h"
#include "gui/level/Ghost.h"
#include "gui/level/Interface.h"
#include "gui/render/PersonRenderer.h"
#include "gui/render/PurseRenderer.h"
#include "gui/render/SceneRenderers.h"
#include "gui/level/TutorTooltip.h"
#include "gui/render/Tooltip_Text_Button.h"
#include "gui/menus/ConfirmTakeObjScreen.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/TasksList.h"
#include "logic/Shape.h"
#include "platform/window/KeyTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
using vantr::game::GameApp;
using vantr::math::Point2;

namespace {

// The dark room: the second chapter's third level.
constexpr char kDarkRoom[] = "1;2";
// A click left out: nothing to do at this try.
constexpr Point2<int> kNowhere{-1, -1};

// What the run saw of the level as it went.
struct Seen
{
    bool fairy_caught = false;
    bool ghost_loose = false;
    bool ghost_gone = false;
    // A purse of coins from a find's prize.
    bool coins = false;
    bool lamp_lit = false;
    bool torch = false;
    int taken = 0;
    // The objects clicked at.
    std::set<std::string> picked;
    // The panel's clock against the time the campaign counts for the level,
    // which grows faster while a ghost is loose: the most it fell behind,
    // and its whole seconds and the level's play time at the first and the
    // last look that found it behind by more than a second.
    float clock_lag_max = 0;
    int behind_from = -1, behind_to = -1;
    float played_from = 0, played_to = 0;
    float clock_lag_last = -1;
    // A find of the list clicked out of the bonus task's turn: asked about,
    // and kept by the answer No.
    std::string out_of_turn;
    bool asked = false;
    bool kept_out_of_turn = false;
};

// Notes how far the panel's clock is behind the level's time.
void note_clock(GameApp& app, Seen& seen)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level || !level->desktop().player())
        return;
    gui::GameDesktop& desktop = level->desktop();
    const auto& progress = desktop.player()->progress();
    const float counted = progress->level_record(progress->level_id_curr()).time;
    int hours = 0, minutes = 0, seconds = 0;
    if (std::swscanf(desktop.interface()->clock_text().c_str(), L"%d:%d:%d", &hours, &minutes, &seconds) != 3)
        return;
    const int shown = hours * 3600 + minutes * 60 + seconds;
    const float lag = counted - float(shown);
    seen.clock_lag_max = std::max(seen.clock_lag_max, lag);
    seen.clock_lag_last = lag;
    if (lag > 1.0f) {
        if (seen.behind_from < 0) {
            seen.behind_from = shown;
            seen.played_from = desktop.game().play_time();
        }
        seen.behind_to = shown;
        seen.played_to = desktop.game().play_time();
    }
}

// The level's desktop while the level runs on top and is not paused; null otherwise.
gui::GameDesktop* playing(GameApp& app)
{
    if (!level_running(app))
        return nullptr;
    gui::GameDesktop& desktop = top_as<gui::GameScreen>(app)->desktop();
    return desktop.game().is_paused() ? nullptr : &desktop;
}

// The first renderer of that kind on the running level's scene; null when none.
template <class Renderer>
const Renderer* on_scene(GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level)
        return nullptr;
    for (const auto& renderer : level->desktop().scene_renderers().list())
        if (const auto* found = dynamic_cast<const Renderer*>(renderer.get()))
            return found;
    return nullptr;
}

// The button of the keeper's question while she asks it; null otherwise.
const vantr::lumora::Control* keepers_button(GameApp& app)
{
    const auto* person = on_scene<gui::PersonRenderer>(app);
    const auto* question =
        person ? dynamic_cast<const vantr::game::lib::Tooltip_Text_Button*>(person->tooltip().get()) : nullptr;
    return question ? &question->button() : nullptr;
}

// What holds the level until a player answers it: a lesson of the tutor or
// the keeper's question; kNowhere when nothing does.
Point2<int> answer(GameApp& app)
{
    if (const vantr::lumora::Control* ok = open_lesson_button(app))
        return middle(*ok);
    if (const vantr::lumora::Control* button = keepers_button(app))
        return middle(*button);
    return kNowhere;
}

// What a player keeps at until it is done: each try answers what holds the
// level first, else clicks the target once it is ready; a try after the
// goal is reached clicks nothing. The run fails, naming the goal, when the
// tries end before it.
struct Goal
{
    std::string what;
    std::function<bool(GameApp&)> done;
    std::function<bool(GameApp&, gui::GameDesktop&)> ready;
    std::function<Point2<int>(GameApp&, gui::GameDesktop&)> target;
};

InputScript& pursue(InputScript& script, const Goal& goal, int tries)
{
    // One click asks for its point three times: the move chooses what to
    // click, the press finds it again, the release stays at the press.
    struct Gesture
    {
        int calls = 0;
        bool answering = false;
        bool idle = false;
        Point2<int> pressed = kNowhere;
    };
    auto gesture = std::make_shared<Gesture>();
    const auto ready = [goal](GameApp& app) {
        gui::GameDesktop* desktop = playing(app);
        return desktop && goal.ready(app, *desktop);
    };
    // A lesson or a question takes clicks only once it has come in.
    auto held = std::make_shared<int>(0);
    const auto due = [goal, ready, held](GameApp& app) {
        if (goal.done(app))
            return true;
        if (answer(app) != kNowhere)
            return ++*held >= kLessonComingIn;
        *held = 0;
        return ready(app);
    };
    const auto point = [goal, gesture](GameApp& app) {
        if (gesture->answering)
            return answer(app);
        gui::GameDesktop* desktop = playing(app);
        return desktop ? goal.target(app, *desktop) : kNowhere;
    };
    for (int i = 0; i < tries; ++i)
        script.when(goal.what, due, 0)
            .click_on([goal, ready, point, gesture](GameApp& app) {
                switch (gesture->calls++ % 3) {
                case 0:
                    gesture->answering = answer(app) != kNowhere;
                    gesture->idle = !gesture->answering && (goal.done(app) || !ready(app));
                    return gesture->idle ? kNowhere : point(app);
                case 1:
                    gesture->pressed = gesture->idle ? kNowhere : point(app);
                    return gesture->pressed;
                default:
                    return gesture->pressed;
                }
            });
    return script.when(goal.what, goal.done, 0);
}

// The first point, row by row, of the box where the scene takes the click
// and `wanted` accepts the object found first there (null: none); kNowhere
// when there is none.
Point2<int> scene_point(gui::GameDesktop& desktop, const vantr::math::Box2<float>& box, int step,
                        const std::function<bool(const vantr::game::logic::MaterialObj*)>& wanted)
{
    const vantr::game::logic::Game& game = desktop.game();
    const gui::Interface& panel = *desktop.interface();
    for (int y = std::max(int(box.top), 0); y < std::min(int(box.bottom), 768); y += step)
        for (int x = std::max(int(box.left), 0); x < std::min(int(box.right), 1024); x += step)
            if (!panel.is_opaque_at({x, y}) && wanted(game.objs_index().top_obj_at(game, {float(x), float(y)}).lock().get()))
                return {x, y};
    return kNowhere;
}

// A point where the object is the first one a click finds, off the panel.
Point2<int> point_on(gui::GameDesktop& desktop, const std::string& name, Seen& seen)
{
    const std::shared_ptr<vantr::game::logic::MaterialObj> obj = find_obj(desktop.game(), name);
    if (!obj || !obj->shape())
        return kNowhere;
    seen.picked.insert(obj->name());
    return scene_point(desktop, obj->shape()->bounds(), 1,
                       [&obj](const vantr::game::logic::MaterialObj* found) { return found == obj.get(); });
}

bool always(GameApp&, gui::GameDesktop&)
{
    return true;
}

// The object taken: the lamp lit, the torch carried, a find of the list gone.
Goal take(const std::string& what, const std::string& name, std::function<bool(GameApp&)> done,
          const std::shared_ptr<Seen>& seen)
{
    // A find waits for the panel to show what the list asks for.
    const bool find = name.empty();
    return {what, std::move(done),
            [find](GameApp&, gui::GameDesktop& desktop) {
                const auto& list = desktop.game().tasks_list();
                return !find || (list && !list->output_group_0_due());
            },
            [name, seen](GameApp&, gui::GameDesktop& desktop) { return point_on(desktop, name, *seen); }};
}

// The fairy comes while the tip recharges: the tip used, the fairy caught
// well inside the scene, far from the tip button it then flies to.
Goal use_the_tip()
{
    return {"the tip used",
            [](GameApp& app) {
                gui::GameDesktop* desktop = playing(app);
                return desktop && desktop->game().tip_charge() < 1.0f;
            },
            [](GameApp&, gui::GameDesktop& desktop) { return desktop.game().tip_charge() == 1.0f; },
            [](GameApp&, gui::GameDesktop& desktop) {
                const vantr::math::Box2<int> button = desktop.interface()->tip_button_rect();
                return Point2<int>((button.left + button.right) / 2, (button.top + button.bottom) / 2);
            }};
}

Goal catch_the_fairy(const std::shared_ptr<Seen>& seen)
{
    const auto caught = [seen](GameApp& app) {
        const auto* fairy = on_scene<gui::FairyRenderer>(app);
        seen->fairy_caught = seen->fairy_caught || (fairy && fairy->caught());
        return seen->fairy_caught;
    };
    return {"the fairy caught", caught,
            [](GameApp& app, gui::GameDesktop& desktop) {
                const auto* fairy = on_scene<gui::FairyRenderer>(app);
                if (!fairy || fairy->caught())
                    return false;
                const Point2<float> at = fairy->position();
                const vantr::math::Box2<int> scene = desktop.scene_box();
                const vantr::math::Box2<int> tip = desktop.interface()->tip_button_rect();
                const float to_tip = std::hypot(at.x - float(tip.left + tip.right) / 2, at.y - float(tip.top + tip.bottom) / 2);
                return at.x > float(scene.left + 40) && at.x < float(scene.right - 40) && at.y > float(scene.top + 40) &&
                       at.y < float(scene.bottom - 40) && to_tip > 200.0f;
            },
            [caught](GameApp& app, gui::GameDesktop&) {
                caught(app);
                const auto* fairy = on_scene<gui::FairyRenderer>(app);
                return fairy ? Point2<int>(int(fairy->position().x), int(fairy->position().y)) : kNowhere;
            }};
}

// Clicks on the bare room until the error meter lets a ghost loose (the
// tutor's lesson on bad clicks comes first and holds them back).
Goal click_badly(const std::shared_ptr<Seen>& seen)
{
    return {"a ghost let loose",
            [seen](GameApp& app) {
                note_clock(app, *seen);
                seen->ghost_loose = seen->ghost_loose || on_scene<gui::GhostRenderer>(app);
                return seen->ghost_loose;
            },
            [](GameApp&, gui::GameDesktop& desktop) { return desktop.scene_accepts_clicks(); },
            [](GameApp&, gui::GameDesktop& desktop) {
                const vantr::math::Box2<int> scene = desktop.scene_box();
                return scene_point(desktop,
                                   {float(scene.left) + 20, float(scene.top) + 20, float(scene.right) - 20,
                                    float(scene.bottom) - 20},
                                   16, [](const vantr::game::logic::MaterialObj* found) {
                                       return !found || found->name() == "dark_room_background";
                                   });
            }};
}

// Clicks the ghost away, each at its middle, opaque far around it.
Goal drive_the_ghost_away(const std::shared_ptr<Seen>& seen)
{
    return {"the ghost driven away",
            [seen](GameApp& app) {
                note_clock(app, *seen);
                gui::GameDesktop* desktop = playing(app);
                seen->ghost_gone = seen->ghost_gone || (seen->ghost_loose && desktop &&
                                                        !on_scene<gui::GhostRenderer>(app) &&
                                                        desktop->scene_accepts_clicks());
                return seen->ghost_gone;
            },
            [](GameApp& app, gui::GameDesktop&) {
                const auto* ghost = on_scene<gui::GhostRenderer>(app);
                return ghost && ghost->takes_clicks();
            },
            [](GameApp& app, gui::GameDesktop&) {
                const auto* ghost = on_scene<gui::GhostRenderer>(app);
                if (!ghost)
                    return kNowhere;
                const Point2<float> at = ghost->ghost()->position();
                return Point2<int>(int(at.x), int(at.y));
            }};
}

// While the bonus task is on, clicks a find of the list that is not the
// task's, until the game asks whether to take it.
Goal out_of_turn(const std::shared_ptr<Seen>& seen)
{
    return {"a find out of turn asked about",
            [seen](GameApp& app) {
                seen->asked = seen->asked || top_as<gui::ConfirmTakeObjScreen>(app) != nullptr;
                return seen->asked;
            },
            [](GameApp&, gui::GameDesktop& desktop) {
                const auto& list = desktop.game().tasks_list();
                return list && !list->output_group_0_due() && !list->output_group_1_cur().empty();
            },
            [seen](GameApp&, gui::GameDesktop& desktop) {
                const vantr::game::logic::Game& game = desktop.game();
                const auto& list = *game.tasks_list();
                for (const auto& obj : game.objs()) {
                    auto material = std::dynamic_pointer_cast<vantr::game::logic::MaterialObj>(obj);
                    if (!material || !material->position().visible() || !material->shape() ||
                        !list.accepts(*material) || takes_in_turn(list, *material))
                        continue;
                    const Point2<int> at = scene_point(desktop, material->shape()->bounds(), 1,
                                                       [&material](const vantr::game::logic::MaterialObj* found) {
                                                           return found == material.get();
                                                       });
                    if (at != kNowhere) {
                        seen->out_of_turn = material->name();
                        return at;
                    }
                }
                return kNowhere;
            }};
}

TEST(DarkRoomRuns, TheLampLitTheFairyCaughtAndAGhostDrivenAwayPlayBackToTheSameScoreTimeAndFrame)
{
    start_afresh();
    // The tutor teaches every few seconds at most, so that its lesson on
    // bad clicks comes before the ghost (the lessons are answered as they come).
    // A loose ghost counts twenty more seconds of play a second, faster
    // than the panel's clock may follow.
    const AppSettings developer = {{"debug/@cheating", "1"},
                                   {"debug/@start_level_id", kDarkRoom},
                                   {"tutor/@teach_time_interval_min", "4"},
                                   {"game/@ghost_time_k", "21"}};
    GameCopy copy;
    developer_copy(copy, developer);
    const std::string demo = copy.file("dark_room.dmo");

    InputScript script = first_player_named("Ann");
    close_the_lesson(script, "the dark room's first lesson").when("the dark room", level_running);
    // What holds the level may come in at any update, also while a step
    // waits for something else (a goal's last try clicked nothing, say):
    // the waits answer it too.
    script.answer_while_waiting(answer, kLessonComingIn);

    auto seen = std::make_shared<Seen>();
    const auto lamp_lit = [seen](GameApp& app) {
        gui::GameDesktop* desktop = playing(app);
        const auto lamp = desktop ? desktop->game().find_material_obj_by_name("lamp") : nullptr;
        seen->lamp_lit = seen->lamp_lit || (lamp && lamp->light_on());
        return seen->lamp_lit;
    };
    const auto torch_carried = [seen](GameApp& app) {
        gui::GameDesktop* desktop = playing(app);
        seen->torch = seen->torch || (desktop && !desktop->game().find_material_obj_by_name("torch") &&
                                      desktop->game().inventory().contains("torch"));
        return seen->torch;
    };
    pursue(script, take("the lamp lit", "lamp", lamp_lit, seen), 4);
    pursue(script, take("the torch carried", "torch", torch_carried, seen), 4);
    pursue(script, use_the_tip(), 4);
    pursue(script, catch_the_fairy(seen), 4);
    script.when("the fairy at the tip button", [](GameApp& app) { return !on_scene<gui::FairyRenderer>(app); }, 0);
    pursue(script, click_badly(seen), 12);
    pursue(script, drive_the_ghost_away(seen), 16);
    // The keeper comes once two finds are made: her question holds the level.
    const auto taken_at_least = [seen](int count) {
        return [seen, count](GameApp& app) {
            note_clock(app, *seen);
            gui::GameDesktop* desktop = playing(app);
            if (!desktop)
                return false;
            seen->coins = seen->coins || on_scene<gui::PurseRenderer>(app);
            seen->taken = 0;
            for (const std::string& name : seen->picked)
                seen->taken += name != "lamp" && name != "torch" && !desktop->game().find_material_obj_by_name(name);
            return seen->taken >= count;
        };
    };
    pursue(script, take("the first find", "", taken_at_least(1), seen), 6);
    // The bonus task is on after the first find: a find of the list out of
    // its turn is asked about first, and answered No it stays where it is.
    pursue(script, out_of_turn(seen), 6);
    script.when("the question settled", settled<gui::ConfirmTakeObjScreen>(), 10)
        .click_on([](GameApp& app) {
            const gui::ConfirmTakeObjScreen* question = top_as<gui::ConfirmTakeObjScreen>(app);
            return question && question->cancel_button() ? middle(*question->cancel_button()) : kNowhere;
        });
    // A lesson of the tutor may come in as the question goes: it is closed.
    const Goal after_the_question = {"the level after the question",
                                     [seen](GameApp& app) {
                                         gui::GameDesktop* desktop = playing(app);
                                         if (!desktop)
                                             return false;
                                         seen->kept_out_of_turn =
                                             desktop->game().find_material_obj_by_name(seen->out_of_turn) != nullptr;
                                         return true;
                                     },
                                     always, [](GameApp&, gui::GameDesktop&) { return kNowhere; }};
    pursue(script, after_the_question, 2);
    pursue(script, take("three finds", "", taken_at_least(3), seen), 14);
    // Long enough for drops to fall and splash.
    script.move(500, 400).pause(60).screenshot();
    const Goal settled = {"the level clear of lessons", [](GameApp& app) { return playing(app) != nullptr; }, always,
                          [](GameApp&, gui::GameDesktop&) { return kNowhere; }};
    pursue(script, settled, 2);
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>()).move(kRestX, kRestY).screenshot();
    leave(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(seen->lamp_lit);
    EXPECT_TRUE(seen->torch);
    EXPECT_TRUE(seen->fairy_caught);
    EXPECT_TRUE(seen->ghost_loose);
    EXPECT_TRUE(seen->ghost_gone);
    EXPECT_TRUE(seen->coins);
    EXPECT_GE(seen->taken, 3);
    EXPECT_TRUE(seen->asked) << "the take out of turn asked about";
    EXPECT_TRUE(seen->kept_out_of_turn) << seen->out_of_turn << " stays after No";
    // The ghost's time is no jump shown at once: the clock counts it up at
    // "game_interface/@clock_speed_max" (5) seconds a second of play, and
    // gains on the level's time once the ghost is gone.
    EXPECT_GT(seen->clock_lag_max, 3.0f) << "the clock behind while the ghost's time grows";
    ASSERT_GT(seen->played_to - seen->played_from, 1.0f);
    const float rate = float(seen->behind_to - seen->behind_from) / (seen->played_to - seen->played_from);
    EXPECT_NEAR(rate, 5.0f, 0.8f) << "seconds counted up a second";
    EXPECT_LT(seen->clock_lag_last, seen->clock_lag_max - 1.0f) << "catching up";
    ASSERT_EQ(run.screenshots.size(), 3u) << "the level, the menu, the question";
    const std::map<std::string, std::string> recorded = player_files(player_folder());

    expect_clean_playback(copy, run, demo);
    // The level as it was left (objects, score, time) and the results.
    const std::map<std::string, std::string> played = player_files(copy.user_data(player_folder_below_app_data()));
    EXPECT_EQ(saved_level(played, kDarkRoom), saved_level(recorded, kDarkRoom));
    EXPECT_FALSE(saved_level(recorded, kDarkRoom).empty());
    EXPECT_EQ(played.at("saves/results.bin"), recorded.at("saves/results.bin"));
}

} // namespace
