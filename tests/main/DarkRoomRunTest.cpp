// The dark room end to end: from the main menu straight into the level as
// a developer starts one, the tutor's first lesson closed, the lamp lit by
// a click, the torch and objects of the task list taken (the keeper's
// question answered when she comes), the level left through its break menu;
// the recording played back by the executable to the same update, the same
// saved level (objects, score, time) and results, and the same frames: one
// in the level, its rain falling and the torch's light at the pointer, and
// the menu's after it.

#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/level/PersonRenderer.h"
#include "gui/level/SceneRenderers.h"
#include "gui/lib/Tooltip_Text_Button.h"
#include "gui/screens/MainMenuScreen.h"
#include "gui/screens/NewPlayerScreen.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/TasksList.h"
#include "logic/Shape.h"
#include "platform/window/KeyTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
using vantr::math::Point2;

namespace {

// The dark room: the second chapter's third level.
constexpr char kDarkRoom[] = "1;2";

// The level's object of that name; with no name, the first visible object
// the task list would take now (the keeper's list once she has asked). Null
// when there is none, or while the list is still to choose what it shows:
// the panel chooses as it draws, and the recording must not choose earlier.
std::shared_ptr<vantr::game::logic::MaterialObj> find_obj(const vantr::game::logic::Game& game,
                                                          const std::string& name)
{
    if (!name.empty())
        return game.find_material_obj_by_name(name);
    const std::shared_ptr<vantr::game::logic::TasksList>& list = game.tasks_list();
    if (!list || list->output_group_0_due())
        return nullptr;
    for (const auto& obj : game.objs())
        if (auto material = std::dynamic_pointer_cast<vantr::game::logic::MaterialObj>(obj))
            if (material->position().visible() && list->accepts(*material))
                return material;
    return nullptr;
}

// A point where the object is the first one a click finds, off the panel; (0, 0) when
// there is none (the object is gone or hidden).
Point2<int> point_on(vantr::game::GameApp& app, const std::string& name, std::set<std::string>& picked)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level)
        return {0, 0};
    const vantr::game::logic::Game& game = level->desktop().game();
    const std::shared_ptr<vantr::game::logic::MaterialObj> obj = find_obj(game, name);
    if (!obj || !obj->shape())
        return {0, 0};
    picked.insert(obj->name());
    // The panel takes the clicks on its own pixels.
    const gui::Interface& panel = *level->desktop().interface();
    const vantr::math::Box2<float> box = obj->shape()->bounds();
    for (int y = int(box.top); y < int(box.bottom); ++y)
        for (int x = int(box.left); x < int(box.right); ++x)
            if (x >= 0 && y >= 0 && x < 1024 && y < 768 && !panel.is_opaque_at({x, y}) &&
                game.objs_index().top_obj_at(game, {float(x), float(y)}).lock() == obj)
                return {x, y};
    return {0, 0};
}

// The button of the keeper's question while she asks it; null otherwise.
const vantr::lumora::Control* keepers_button(vantr::game::GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level)
        return nullptr;
    for (const auto& renderer : level->desktop().scene_renderers().list())
        if (const auto* person = dynamic_cast<const gui::PersonRenderer*>(renderer.get()))
            if (const auto* question =
                    dynamic_cast<const vantr::game::lib::Tooltip_Text_Button*>(person->tooltip().get()))
                return &question->button();
    return nullptr;
}

// `picked` gathers the objects clicked at.
InputScript& take(InputScript& script, const std::string& name, const std::shared_ptr<std::set<std::string>>& picked)
{
    // A find waits for the panel to show what the list asks for.
    return script
        .when("the level running",
              [name](vantr::game::GameApp& app) {
                  if (!level_running(app))
                      return false;
                  if (keepers_button(app))
                      return true;
                  const vantr::game::logic::Game& game = top_as<gui::GameScreen>(app)->desktop().game();
                  return !game.is_paused() &&
                         (!name.empty() || (game.tasks_list() && !game.tasks_list()->output_group_0_due()));
              },
              10)
        .click_on([name, picked](vantr::game::GameApp& app) {
            if (const vantr::lumora::Control* button = keepers_button(app))
                return button->absolute_position() +
                       Point2<int>(button->dimensions().width / 2, button->dimensions().height / 2);
            return point_on(app, name, *picked);
        });
}

// What the run found before it left the level.
struct Found
{
    bool lamp_lit = false;
    bool torch = false;
    int taken = 0;
};

// The files the game keeps for its player, by their path below the folder.
std::map<std::string, std::string> player_files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "saves"))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = testsupport::read_file(entry.path());
    return files;
}

// The automatic save of the dark room as the level was left; empty when
// there is none. Its folder is named after the player's own id.
std::string saved_level(const std::map<std::string, std::string>& files)
{
    for (const auto& [name, bytes] : files)
        if (fs::path(name).filename() == "level_1;2")
            return bytes;
    return {};
}

TEST(DarkRoomRuns, TheLampLitAndObjectsTakenPlayBackToTheSameScoreTimeAndFrame)
{
    start_afresh();
    // The tutor's first lesson comes once: no second one for a long time.
    const AppSettings developer = {{"debug/@cheating", "1"},
                                   {"debug/@start_level_id", kDarkRoom},
                                   {"tutor/@teach_time_interval_min", "1000"}};
    GameCopy copy;
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    copy.set_app_config(developer);
    const std::string demo = copy.file("dark_room.dmo");

    InputScript script;
    script.when("the first logo", some_screen, 20)
        .key(platform::VK_SPACE)
        .when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type("Ann")
        .key(platform::VK_RETURN);
    close_the_lesson(script, "the dark room's first lesson").when("the dark room", level_running);
    // The keeper comes in on her own time and her question holds the level:
    // a click due then answers her, and one more find makes up for it.
    auto picked = std::make_shared<std::set<std::string>>();
    for (const char* name : {"lamp", "torch", "", "", "", ""})
        take(script, name, picked);
    auto found = std::make_shared<Found>();
    // Long enough for drops to fall and splash.
    script.move(500, 400)
        .pause(60)
        .screenshot()
        .when("what the level shows",
              [found, picked](vantr::game::GameApp& app) {
                  vantr::game::logic::Game& game = top_as<gui::GameScreen>(app)->desktop().game();
                  const auto lamp = game.find_material_obj_by_name("lamp");
                  found->lamp_lit = lamp && lamp->light_on();
                  found->torch = game.inventory().contains("torch");
                  for (const std::string& name : *picked)
                      found->taken += name != "lamp" && !game.find_material_obj_by_name(name) ? 1 : 0;
                  return true;
              },
              0);
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>()).move(kRestX, kRestY).screenshot();
    leave(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(found->lamp_lit);
    EXPECT_TRUE(found->torch);
    EXPECT_GE(found->taken, 3) << "the torch and at least two finds: a click due as the keeper asks answers her";
    ASSERT_EQ(run.screenshots.size(), 3u) << "the level, the menu, the question";
    const std::map<std::string, std::string> recorded = player_files(player_folder());

    expect_same_playback_either_drawing(copy, run, demo);
    // The level as it was left (objects, score, time) and the results.
    const std::map<std::string, std::string> played = player_files(copy.user_data(player_folder_below_app_data()));
    EXPECT_EQ(saved_level(played), saved_level(recorded));
    EXPECT_FALSE(saved_level(recorded).empty());
    EXPECT_EQ(played.at("saves/results.bin"), recorded.at("saves/results.bin"));
}

} // namespace
