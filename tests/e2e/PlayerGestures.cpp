/*
 * Turns planned pointer gestures into window messages, posted one per call of a waiting condition.
 * The small builders make the messages of a click, a press or a drag, and the condition queues
 * them, fills in the window and asks for the next gesture only when the queue is empty. Tutor
 * lessons are closed between gestures, so plans need not deal with them.
 */
#include "PlayerGestures.h"

#include "gui/level/TutorTooltip.h"
#include "platform/window/MessageQueue.h"
#include "lumora/gui/ImageCheckButton.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

namespace maintest {

using vantr::math::Point2;

namespace {

// Updates a lesson stands before its OK button takes a click.
constexpr int kLessonIn = 20;
// Updates after a gesture before the next: the lesson a game's event calls
// comes within them.
constexpr int kQuiet = 4;
// Messages spent resting on one spot before a press or a release.
constexpr int kHoldStill = 4;

} // namespace

InputScript::Condition send_gestures_until(GesturePlan plan, InputScript::Condition done)
{
    struct State
    {
        std::deque<platform::WindowMessage> pending;
        int lesson_shown = 0; // updates
        int quiet = 0;        // updates since the last message, no lesson shown
    };
    // Held by shared pointer so that copies of the returned condition go on with the same queue
    // and counters.
    auto state = std::make_shared<State>();
    return [plan, done, state](vantr::game::GameApp& app) {
        // Both the end and the next gesture are considered only with the queue empty, so a gesture
        // once begun is sent to its last message, and a button pressed in it is not left down
        // halfway.
        if (state->pending.empty()) {
            if (done(app))
                return true;
            const vantr::game::gui::TutorTooltip* lesson = shown_lesson(app);
            state->lesson_shown = lesson ? state->lesson_shown + 1 : 0;
            // Counts calls without a message or a lesson. After the last message sets it to 0, the
            // next calls make it 1, 2, 3 and 4, and the fourth asks the plan.
            state->quiet = lesson ? 0 : state->quiet + 1;
            // The tutor's lesson over the game first, closed with OK once it
            // has come in; a gesture only once no lesson follows the last.
            Gesture gesture;
            if (lesson && state->lesson_shown >= kLessonIn)
                gesture = clicked_at(middle(lesson->ok_button()));
            else if (!lesson && state->quiet >= kQuiet)
                gesture = plan(app);
            state->pending.assign(gesture.begin(), gesture.end());
            // An empty gesture from the plan means "nothing yet": the condition stays unmet and
            // the plan is asked again at the next call.
            if (state->pending.empty())
                return false;
        }
        platform::WindowMessage message = state->pending.front();
        state->pending.pop_front();
        // The builders leave the window null, so it has to be set here before posting.
        message.window = app.mMainWindow.get();
        platform::post_message(message);
        state->quiet = 0;
        return false;
    };
}

InputScript::Condition closing_lessons_until(InputScript::Condition done)
{
    // The empty plan sends nothing of its own, which leaves only the clicks on lessons while
    // waiting.
    return send_gestures_until([](vantr::game::GameApp&) { return Gesture{}; }, std::move(done));
}

InputScript::Condition send_gesture(GesturePlan plan)
{
    // Shared by the plan and the end check. It turns true when the plan first gives a gesture, but
    // is looked at only after the queue has drained, so the condition is met one call after the
    // last message. It stays true, so each condition serves for one gesture.
    auto sent = std::make_shared<bool>(false);
    return send_gestures_until(
        [plan, sent](vantr::game::GameApp& app) {
            Gesture gesture = plan(app);
            *sent = !gesture.empty();
            return gesture;
        },
        [sent](vantr::game::GameApp&) { return *sent; });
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

// Adds only the points strictly between the ends; the caller supplies both ends. From (0, 0) to
// (100, 0) with step 24 the length makes 5 parts, giving x 20, 40, 60 and 80. Equal ends add
// nothing, and the step must be above zero.
void pointer_path(Gesture& gesture, Point2<int> from, Point2<int> to, int step)
{
    const double length = std::hypot(double(to.x - from.x), double(to.y - from.y));
    const int steps = std::max(1, int(std::ceil(length / step)));
    for (int s = 1; s < steps; ++s)
        gesture.push_back(pointer_at({int(std::lround(from.x + (to.x - from.x) * double(s) / steps)),
                                      int(std::lround(from.y + (to.y - from.y) * double(s) / steps))},
                                     true));
}

Gesture clicked_at(Point2<int> at)
{
    return {pointer_at(at, false), button_down(at), button_up(at)};
}

// Leaves the button down: whoever uses it must send the release, as a carry does at its end.
Gesture pressed_at(Point2<int> at)
{
    // Over the place a few updates before the press, as before a release:
    // the game reads the pointer as it updates, not with each message.
    Gesture gesture(kHoldStill, pointer_at(at, false));
    gesture.push_back(button_down(at));
    return gesture;
}

// Rests at the target with the button held before letting go, so that the game has updates in
// which to read the final position. A straight carry of 100 pixels with step 24 takes 14 messages:
// 5 to press, 4 on the way, 4 at rest and the release.
Gesture carried(Point2<int> from, Point2<int> to, int step)
{
    Gesture gesture = pressed_at(from);
    pointer_path(gesture, from, to, step);
    for (int update = 0; update < kHoldStill; ++update)
        gesture.push_back(pointer_at(to, true));
    gesture.push_back(button_up(to));
    return gesture;
}

bool on_host_button(vantr::game::GameApp& app, Point2<int> at)
{
    const vantr::game::gui::MiniGameScreen* host = top_as<vantr::game::gui::MiniGameScreen>(app);
    if (!host)
        return false;
    // The casts give the braced list a single element type, which the loop needs for buttons of
    // different classes.
    for (const vantr::lumora::Control* button : {static_cast<const vantr::lumora::Control*>(&host->close_button()),
                                                 static_cast<const vantr::lumora::Control*>(&host->test_button()),
                                                 static_cast<const vantr::lumora::Control*>(&host->test_check_button())}) {
        const Point2<int> corner = button->absolute_position();
        // Hidden buttons do not count, and the right and bottom edges lie outside: a button at x
        // 10 and 50 wide covers 10 to 59.
        if (button->is_visible() && at.x >= corner.x && at.y >= corner.y &&
            at.x < corner.x + button->dimensions().width && at.y < corner.y + button->dimensions().height)
            return true;
    }
    return false;
}

} // namespace maintest
