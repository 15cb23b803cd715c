/*
 * Adds waits to an input script that act in a running hidden-object level until its state shows
 * the wanted result. The two clicking steps share a helper that asks a chooser for a point, while
 * the wiping step builds pointer sweeps of its own. The desktop is looked up afresh from the top
 * screen at each call, so no pointer to it outlives a screen change. Wiping belongs after a foul:
 * its condition is only that the scene accepts clicks.
 */
#include "TipAndFoulSteps.h"

#include "PlayerGestures.h"
#include "RunSteps.h"

#include "gui/level/FoulBlot.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/TasksList.h"

#include <algorithm>
#include <memory>

namespace gui = vantr::game::gui;
using vantr::math::Point2;

namespace maintest {

namespace {

gui::GameDesktop* running_desktop(vantr::game::GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    return level && level_running(app) ? &level->desktop() : nullptr;
}

// Clicks where `where` says (nowhere at (0, 0)) while the level runs,
// until `done` holds; the tutor's lessons are closed on the way.
InputScript::Condition clicks_until(InputScript::Condition done, InputScript::Where where)
{
    // The chooser runs only while there is a running desktop, which is why the choosers below
    // dereference running_desktop without a check.
    return send_gestures_until(
        [where](vantr::game::GameApp& app) {
            const Point2<int> at = running_desktop(app) ? where(app) : Point2<int>(0, 0);
            return at == Point2<int>(0, 0) ? Gesture{} : clicked_at(at);
        },
        std::move(done));
}

} // namespace

bool tip_used(vantr::game::GameApp& app)
{
    // Compared with zero, not with an earlier count: a tip used before already satisfies the wait.
    gui::GameDesktop* desktop = running_desktop(app);
    return desktop && desktop->game().tips_used() > 0;
}

bool blot_started(vantr::game::GameApp& app)
{
    gui::GameDesktop* desktop = running_desktop(app);
    return desktop && desktop->blot().starts() > 0;
}

InputScript& use_the_tip(InputScript& script)
{
    return script.when("the tip used", clicks_until(tip_used, [](vantr::game::GameApp& app) {
        gui::GameDesktop& desktop = *running_desktop(app);
        // Only a charge of exactly 1.0 gives a click; at 0.99 the point is (0, 0) and the wait
        // goes on.
        if (desktop.game().tip_charge() != 1.0f)
            return Point2<int>(0, 0);
        const vantr::math::Box2<int> button = desktop.interface()->tip_button_rect();
        return Point2<int>((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    }), 5);
}

InputScript& click_until_a_foul(InputScript& script)
{
    return script.when("a foul", clicks_until(blot_started, [](vantr::game::GameApp& app) {
        gui::GameDesktop& desktop = *running_desktop(app);
        if (!desktop.scene_accepts_clicks())
            return Point2<int>(0, 0);
        const vantr::game::logic::Game& game = desktop.game();
        const gui::Interface& panel = *desktop.interface();
        const vantr::math::Box2<int> scene = desktop.scene_box();
        for (int y = scene.top + 20; y < scene.bottom - 20; y += 16)
            for (int x = scene.left + 20; x < scene.right - 20; x += 16) {
                // Opaque panel pixels lie over the scene, so a click there would not test the
                // scene.
                if (panel.is_opaque_at({x, y}))
                    continue;
                // Bare scene, a missing task list or an object the list does not accept all
                // qualify; the first such point in row order is clicked.
                const auto found = game.objs_index().top_obj_at(game, {float(x), float(y)}).lock();
                if (!found || !game.tasks_list() || !game.tasks_list()->accepts(*found))
                    return Point2<int>(x, y);
            }
        return Point2<int>(0, 0);
    }), 5);
}

InputScript& wipe_the_blots(InputScript& script)
{
    // The pointer sweeps the scene row by row, a brush's half apart, back
    // and forth, until the scene takes clicks again.
    constexpr int kRow = 24;
    constexpr int kStride = 128;
    // Shared, so the row count carries on from one sweep to the next.
    auto row = std::make_shared<int>(0);
    const auto sweep = [row](vantr::game::GameApp& app) {
        gui::GameDesktop* desktop = running_desktop(app);
        if (!desktop)
            return Gesture{};
        const vantr::math::Box2<int> scene = desktop->scene_box();
        const int y = sweep_row_y(scene, *row, kRow);
        // Counted up only after the row's height is taken: row 0 goes right, row 1 left.
        const bool rightwards = (*row)++ % 2 == 0;
        Gesture moves;
        // The last point is clamped to the scene's edge: for a scene from 0 to 300, x runs 0, 128,
        // 256, 299.
        for (int x = scene.left;; x += kStride) {
            moves.push_back(pointer_at({std::min(x, scene.right - 1), y}, false));
            if (x >= scene.right - 1)
                break;
        }
        if (!rightwards)
            std::reverse(moves.begin(), moves.end());
        return moves;
    };
    const auto wiped = [](vantr::game::GameApp& app) {
        gui::GameDesktop* desktop = running_desktop(app);
        return desktop && desktop->scene_accepts_clicks();
    };
    return script.when("the blots wiped", send_gestures_until(sweep, wiped), 5);
}

} // namespace maintest
