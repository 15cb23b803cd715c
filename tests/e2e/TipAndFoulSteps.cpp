#include "TipAndFoulSteps.h"

#include "RunSteps.h"

#include "gui/level/FoulBlot.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/level/TutorTooltip.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/TasksList.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace gui = vantr::game::gui;
using vantr::math::Point2;

namespace maintest {

namespace {

// Updates between two gestures: the click before has had its answer.
constexpr int kBetween = 20;
// Updates between the messages of one gesture.
constexpr int kGap = 5;

gui::GameDesktop* running_desktop(vantr::game::GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    return level && level_running(app) ? &level->desktop() : nullptr;
}

// Messages posted one by one: a gesture's `kGap` updates apart, and
// `kBetween` updates after its last.
struct Pending
{
    std::deque<platform::WindowMessage> messages;
    int wait = 0;

    // Posts the next message once it is due; whether a gesture is under way.
    bool post_due(vantr::game::GameApp& app)
    {
        if (--wait > 0)
            return true;
        if (messages.empty())
            return false;
        platform::WindowMessage message = messages.front();
        messages.pop_front();
        message.window = app.mMainWindow.get();
        platform::post_message(message);
        wait = messages.empty() ? kBetween : kGap;
        return true;
    }

    void click(const Point2<int>& at)
    {
        using namespace platform;
        const intptr_t lparam = make_lparam(at.x, at.y);
        messages = {{nullptr, WM_MOUSEMOVE, 0, lparam},
                    {nullptr, WM_LBUTTONDOWN, MK_LBUTTON, lparam},
                    {nullptr, WM_LBUTTONUP, 0, lparam}};
        wait = 1;
    }
};

// Clicks where `where` says (nowhere at (0, 0)), a lesson's OK first,
// until `done` holds.
InputScript::Condition clicks_until(InputScript::Condition done, InputScript::Where where)
{
    auto pending = std::make_shared<Pending>();
    return [done, where, pending](vantr::game::GameApp& app) {
        if (pending->post_due(app))
            return false;
        if (done(app))
            return true;
        Point2<int> at(0, 0);
        if (const gui::TutorTooltip* lesson = shown_lesson(app))
            at = middle(lesson->ok_button());
        else if (running_desktop(app))
            at = where(app);
        if (at != Point2<int>(0, 0))
            pending->click(at);
        return false;
    };
}

} // namespace

bool tip_used(vantr::game::GameApp& app)
{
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
                if (panel.is_opaque_at({x, y}))
                    continue;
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
    // and forth, until the scene takes clicks again; a lesson that comes up
    // on the way is closed with its OK.
    constexpr int kRow = 24;
    constexpr int kStride = 128;
    struct State
    {
        Pending lesson;
        int next = 0;
    };
    auto state = std::make_shared<State>();
    return script.when("the blots wiped", [state](vantr::game::GameApp& app) {
        if (state->lesson.post_due(app))
            return false;
        if (const gui::TutorTooltip* lesson = shown_lesson(app)) {
            state->lesson.click(middle(lesson->ok_button()));
            return false;
        }
        gui::GameDesktop* desktop = running_desktop(app);
        if (!desktop)
            return false;
        if (desktop->scene_accepts_clicks())
            return true;
        if (state->next++ % 3 != 0)
            return false;
        const vantr::math::Box2<int> scene = desktop->scene_box();
        const int across = (scene.right - scene.left) / kStride + 1;
        const int rows = (scene.bottom - scene.top) / kRow + 1;
        const int step = (state->next / 3) % (across * rows);
        const int row = step / across;
        const int column = row % 2 == 0 ? step % across : across - 1 - step % across;
        const Point2<int> at(std::min(scene.left + column * kStride, scene.right - 1), scene.top + row * kRow);
        platform::post_message({app.mMainWindow.get(), platform::WM_MOUSEMOVE, 0, platform::make_lparam(at.x, at.y)});
        return false;
    }, 5);
}

} // namespace maintest
