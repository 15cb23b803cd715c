#include "PlayerGestures.h"

#include "platform/window/MessageQueue.h"
#include "vantr/lumora/gui/ImageCheckButton.h"
#include "vantr/lumora/gui/ImageTextPushButton.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

namespace maintest {

using vantr::math::Point2;

InputScript::Condition send_gesture(GesturePlan plan)
{
    struct State
    {
        bool planned = false;
        std::deque<platform::WindowMessage> pending;
    };
    auto state = std::make_shared<State>();
    return [plan, state](vantr::game::GameApp& app) {
        if (!state->planned) {
            const Gesture gesture = plan(app);
            if (gesture.empty())
                return false;
            state->pending.assign(gesture.begin(), gesture.end());
            state->planned = true;
        }
        if (state->pending.empty())
            return true;
        platform::WindowMessage message = state->pending.front();
        state->pending.pop_front();
        message.window = app.mMainWindow.get();
        platform::post_message(message);
        return false;
    };
}

platform::WindowMessage pointer_at(Point2<int> at, bool held)
{
    return {nullptr, platform::WM_MOUSEMOVE, held ? platform::MK_LBUTTON : uintptr_t{0}, platform::make_lparam(at.x, at.y)};
}

platform::WindowMessage button_down(Point2<int> at)
{
    return {nullptr, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::make_lparam(at.x, at.y)};
}

platform::WindowMessage button_up(Point2<int> at)
{
    return {nullptr, platform::WM_LBUTTONUP, 0, platform::make_lparam(at.x, at.y)};
}

void pointer_path(Gesture& gesture, Point2<int> from, Point2<int> to, int step)
{
    const double length = std::hypot(double(to.x - from.x), double(to.y - from.y));
    const int steps = std::max(1, int(std::ceil(length / step)));
    for (int s = 1; s < steps; ++s)
        gesture.push_back(pointer_at({int(std::lround(from.x + (to.x - from.x) * double(s) / steps)),
                                      int(std::lround(from.y + (to.y - from.y) * double(s) / steps))},
                                     true));
}

Gesture carried(Point2<int> from, Point2<int> to, int step)
{
    Gesture gesture{pointer_at(from, false), button_down(from)};
    pointer_path(gesture, from, to, step);
    gesture.push_back(pointer_at(to, true));
    gesture.push_back(button_up(to));
    return gesture;
}

bool on_host_button(vantr::game::GameApp& app, Point2<int> at)
{
    const vantr::game::gui::MiniGameScreen* host = top_as<vantr::game::gui::MiniGameScreen>(app);
    if (!host)
        return false;
    for (const vantr::lumora::Control* button : {static_cast<const vantr::lumora::Control*>(&host->close_button()),
                                                 static_cast<const vantr::lumora::Control*>(&host->test_button()),
                                                 static_cast<const vantr::lumora::Control*>(&host->test_check_button())}) {
        const Point2<int> corner = button->absolute_position();
        if (button->is_visible() && at.x >= corner.x && at.y >= corner.y &&
            at.x < corner.x + button->dimensions().width && at.y < corner.y + button->dimensions().height)
            return true;
    }
    return false;
}

} // namespace maintest
