// The dark room's rain as a player sees it, drawn in software and with 3D:
// it falls behind the room's window, and nowhere over its walls or floor;
// its splashes play their frames one ring at a time. Each drawing is
// recorded and played back by the executable.

#include "../../tools/databuilder/DemoLights.h"

#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/render/ObjDrawer.h"
#include "gui/render/ObjRenderer.h"
#include "gui/render/RainDrawer.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"
#include "vantr/Box2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace maintest;
namespace gui = vantr::game::gui;
using vantr::math::Box2;

namespace {

constexpr char kDarkRoom[] = "1;2";
constexpr int kShots = 4;
// Updates between two screenshots: the drops fall on meanwhile.
constexpr int kShotGap = 3;

// What the run saw of the room: where the scene shows (not under the
// panel), the boxes of what stands in the room (the pictures of the room
// and the night, and the rain, aside: the waterfall moves in its own), and
// the splashes that were on show.
struct RoomSeen
{
    std::vector<bool> scene; // by pixel, rows of 1024
    std::vector<Box2<int>> things;
    int splashes = 0;
    int splashes_in_frames = 0; // splashes that show one frame of their picture at a time
};

bool is_room(const std::string& name)
{
    return name == "dark_room_background" || name == "dark_room_night" || name == "rain";
}

const gui::RainDrawer* rain_of(gui::GameDesktop& desktop)
{
    const auto rain = desktop.game().find_material_obj_by_name("rain");
    auto renderer = rain ? std::dynamic_pointer_cast<gui::ObjRenderer>(desktop.renderer_of(rain.get())) : nullptr;
    return renderer ? renderer->drawer().rain_drawer().get() : nullptr;
}

// Notes the room once, and the splashes on show at every look.
InputScript::Condition looking_at(const std::shared_ptr<RoomSeen>& seen)
{
    return [seen](vantr::game::GameApp& app) {
        gui::GameScreen* level = top_as<gui::GameScreen>(app);
        if (!level || !level_running(app))
            return false;
        gui::GameDesktop& desktop = level->desktop();
        if (seen->scene.empty()) {
            const Box2<int> box = desktop.scene_box();
            seen->scene.assign(1024 * 768, false);
            for (int y = std::max(0, box.top); y < std::min(768, box.bottom); ++y)
                for (int x = std::max(0, box.left); x < std::min(1024, box.right); ++x)
                    seen->scene[std::size_t(y * 1024 + x)] = !desktop.interface()->is_opaque_at({x, y});
            for (const auto& obj : desktop.game().objs()) {
                const auto material = std::dynamic_pointer_cast<vantr::game::logic::MaterialObj>(obj);
                if (!material || is_room(material->name()) || !material->shape())
                    continue;
                const Box2<float> bounds = material->shape()->bounds();
                seen->things.push_back({int(bounds.left) - 1, int(bounds.top) - 1, int(bounds.right) + 2,
                                        int(bounds.bottom) + 2});
            }
        }
        if (const gui::RainDrawer* rain = rain_of(desktop))
            for (const auto& drop : rain->drops())
                if (drop->state == 1) {
                    ++seen->splashes;
                    seen->splashes_in_frames += drop->splash.frame_count() > 1 ? 1 : 0;
                }
        return true;
    };
}

// The room watched with the pointer at rest: a few frames, a few updates
// apart, once a splash has come; then back to the menu and out.
InputScript watching_the_rain(const std::shared_ptr<RoomSeen>& seen)
{
    InputScript script = first_player_named("Ann");
    into_the_running_level(script).move(kRestX, kRestY).when(
        "a splash on show",
        [seen, look = looking_at(seen)](vantr::game::GameApp& app) { return look(app) && seen->splashes > 0; }, 0);
    for (int shot = 0; shot < kShots; ++shot)
        script.screenshot().pause(kShotGap);
    leave_the_level(script).when("the main menu", top_is<gui::MainMenuScreen>(), 10);
    return leave(script);
}

bool in_window(int x, int y)
{
    return x >= kDarkRoomWindow.left && x < kDarkRoomWindow.right && y >= kDarkRoomWindow.top &&
           y < kDarkRoomWindow.bottom;
}

bool on_thing(const RoomSeen& seen, int x, int y)
{
    for (const Box2<int>& box : seen.things)
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            return true;
    return false;
}

// Pixels of the scene that changed from one frame to the next, in the
// window and outside it, where nothing of the room's own moves.
struct Changes
{
    int in_window = 0;
    int outside = 0;
    int first_x = -1, first_y = -1;
};

Changes changes(const RoomSeen& seen, const Screenshot& before, const Screenshot& after)
{
    Changes found;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (!seen.scene[std::size_t(y * 1024 + x)] || near_colour(before.rgb(x, y), after.rgb(x, y)))
                continue;
            if (in_window(x, y)) {
                ++found.in_window;
            } else if (!on_thing(seen, x, y)) {
                if (found.outside++ == 0)
                    found.first_x = x, found.first_y = y;
            }
        }
    return found;
}

void expect_rain_in_the_window(bool acceleration_3d)
{
    SCOPED_TRACE(acceleration_3d ? "with 3D" : "in software");
    start_afresh(acceleration_3d);
    const AppSettings developer = developer_start_at(kDarkRoom);
    GameCopy copy;
    developer_copy(copy, developer);
    const std::string demo = copy.file("dark_room_rain.dmo");
    const auto seen = std::make_shared<RoomSeen>();
    const RecordedRun run = RecordedRun::record(watching_the_rain(seen), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    // The frames of the room, then the main menu's question.
    ASSERT_EQ(run.screenshots.size(), std::size_t(kShots + 1));
    ASSERT_FALSE(seen->scene.empty());
    for (int shot = 1; shot < kShots; ++shot) {
        const Changes found = changes(*seen, Screenshot(run.screenshots[shot - 1]), Screenshot(run.screenshots[shot]));
        EXPECT_GT(found.in_window, 20) << "the rain falling behind the window, frame " << shot;
        EXPECT_EQ(found.outside, 0) << "rain over the room, frame " << shot << ", first at " << found.first_x << ";"
                                    << found.first_y;
    }
    EXPECT_GT(seen->splashes, 0);
    EXPECT_EQ(seen->splashes_in_frames, seen->splashes) << "splashes drawn as their whole strip";
    expect_clean_playback(copy, run, demo);
}

TEST(DarkRoomRainRuns, TheRainFallsBehindTheWindowOnlyInSoftwareAndWith3D)
{
    expect_rain_in_the_window(false);
    expect_rain_in_the_window(true);
}

} // namespace
