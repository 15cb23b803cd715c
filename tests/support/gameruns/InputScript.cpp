/*
 * Plays a list of steps into the game's window, driven by one call of step for each update. The
 * building methods append steps and return the script for chaining; step waits for a step's
 * condition, posts its messages and lets its settle count run down before the next. Sights and
 * answers run beside the list once their steps are reached: sights are looked for on each call,
 * answers are clicked only while a wait is unmet. A wait that runs out sets m_failure and makes
 * step return false.
 */
#include "InputScript.h"

#include "gui/app/ScreenSystem.h"
#include "main/GameApp.h"
#include "platform/system/CodePage.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "screens/Screen.h"

#include <iterator>
#include <typeinfo>

namespace maintest {

namespace {

// Updates between the messages of one gesture: a game tick (33 ms) or more,
// so that each reaches the screens on a tick of its own.
constexpr int kGestureGap = 5;
constexpr int kF11 = platform::VK_F1 + 10;

std::string top_screen_name(vantr::game::GameApp& app)
{
    const vantr::game::gui::ScreenSystem* system = app.game_screen_system();
    // The typeid of the object itself, not of the pointer, names the screen's actual class.
    const vantr::screens::Screen* top = system ? system->top_screen() : nullptr;
    return top ? typeid(*top).name() : "nothing";
}

} // namespace

using namespace platform;

InputScript& InputScript::when(const std::string& what, Condition ready, int settle)
{
    // The settle count starts only once the condition holds.
    m_steps.push_back({.what = what, .ready = std::move(ready), .settle = settle});
    return *this;
}

InputScript& InputScript::pause(int updates)
{
    m_steps.push_back({.what = "pause", .settle = updates});
    return *this;
}

InputScript& InputScript::post(std::vector<WindowMessage> messages, int gap, const Where& where)
{
    // A step for each message gives each its own gap, and `where` is asked again each time, so a
    // click follows a moving control. A click of three messages takes 15 updates.
    for (const WindowMessage& message : messages)
        m_steps.push_back({.what = "input", .messages = {message}, .settle = gap, .where = where});
    return *this;
}

InputScript& InputScript::move(int x, int y)
{
    return post({{nullptr, WM_MOUSEMOVE, 0, make_lparam(x, y)}}, kGestureGap);
}

InputScript& InputScript::move_on(Where where)
{
    // The position 0 is filled in from `where` as the message is posted.
    return post({{nullptr, WM_MOUSEMOVE, 0, 0}}, kGestureGap, where);
}

InputScript& InputScript::click(int x, int y)
{
    return post({{nullptr, WM_MOUSEMOVE, 0, make_lparam(x, y)},
                 {nullptr, WM_LBUTTONDOWN, MK_LBUTTON, make_lparam(x, y)},
                 {nullptr, WM_LBUTTONUP, 0, make_lparam(x, y)}},
                kGestureGap);
}

InputScript& InputScript::click_on(Where where)
{
    return post({{nullptr, WM_MOUSEMOVE, 0, 0}, {nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0}, {nullptr, WM_LBUTTONUP, 0, 0}},
                kGestureGap, where);
}

InputScript& InputScript::right_click(int x, int y)
{
    return post({{nullptr, WM_RBUTTONDOWN, MK_RBUTTON, make_lparam(x, y)},
                 {nullptr, WM_RBUTTONUP, 0, make_lparam(x, y)}},
                kGestureGap);
}

InputScript& InputScript::drag(int x, int y, int to_x)
{
    // A drag from 100 to 200 stops at 150 on the way, with the button marked as held in both
    // moves.
    return post({{nullptr, WM_MOUSEMOVE, 0, make_lparam(x, y)},
                 {nullptr, WM_LBUTTONDOWN, MK_LBUTTON, make_lparam(x, y)},
                 {nullptr, WM_MOUSEMOVE, MK_LBUTTON, make_lparam((x + to_x) / 2, y)},
                 {nullptr, WM_MOUSEMOVE, MK_LBUTTON, make_lparam(to_x, y)},
                 {nullptr, WM_LBUTTONUP, 0, make_lparam(to_x, y)}},
                kGestureGap);
}

InputScript& InputScript::key(int virtual_key)
{
    const auto code = static_cast<uintptr_t>(virtual_key);
    return post({{nullptr, WM_KEYDOWN, code, 1}, {nullptr, WM_KEYUP, code, 1}}, kGestureGap);
}

InputScript& InputScript::press(int virtual_key)
{
    // No release follows, and with a gap of 0 the next step begins within the same update.
    return post({{nullptr, WM_KEYDOWN, static_cast<uintptr_t>(virtual_key), 1}}, 0);
}

InputScript& InputScript::type(const std::string& text)
{
    // As typed text arrives from the system: a UTF-16 unit a message.
    std::vector<WindowMessage> characters;
    // A character beyond U+FFFF arrives as two messages, its surrogate pair.
    for (const char16_t unit : wide_to_utf16(utf8_to_wide(text)))
        characters.push_back({nullptr, WM_CHAR, unit, 1});
    return post(characters, 2);
}

InputScript& InputScript::screenshot()
{
    return key(kF11);
}

InputScript& InputScript::screenshot_on_sight(const std::string& what, Condition seen)
{
    m_steps.push_back({.what = what, .sight = std::move(seen)});
    return *this;
}

InputScript& InputScript::focus(bool focused)
{
    return post({{nullptr, WM_ACTIVATEAPP, focused ? 1u : 0u, 0}}, kGestureGap);
}

InputScript& InputScript::answer_while_waiting(Where answer, int coming_in)
{
    m_steps.push_back(
        {.what = "answers while waiting", .answers = true, .answer = std::move(answer), .coming_in = coming_in});
    return *this;
}

InputScript& InputScript::close()
{
    // The last step: the run may end with it.
    return post({{nullptr, WM_CLOSE, 0, 0}}, 0);
}

std::string InputScript::next_step() const
{
    // Once the list is through, a sight still not seen is what the script waits for.
    if (m_next < m_steps.size())
        return "step " + std::to_string(m_next) + ", " + m_steps[m_next].what;
    return m_sights.empty() ? "none" : "the sight of " + m_sights.front().what;
}

void InputScript::look_out(vantr::game::GameApp& app)
{
    // erase gives the next sight, so the iterator is advanced only past those kept. Each sight
    // takes one shot.
    for (auto sight = m_sights.begin(); sight != m_sights.end();) {
        if (!sight->seen(app)) {
            ++sight;
            continue;
        }
        // Both at once: the shot is taken as the press is handled, before
        // the next update.
        for (const unsigned kind : {WM_KEYDOWN, WM_KEYUP})
            post_message({app.mMainWindow.get(), kind, static_cast<uintptr_t>(kF11), 1});
        sight = m_sights.erase(sight);
    }
}

void InputScript::answer(vantr::game::GameApp& app)
{
    if (!m_answer)
        return;
    // No click is under way: the target must show on m_coming_in calls in a row, and one miss
    // starts the count again. With 3, the move goes out on the third.
    if (m_answer_sent == 0) {
        const vantr::math::Point2<int> at = m_answer(app);
        m_answer_seen = at.x < 0 || at.y < 0 ? 0 : m_answer_seen + 1;
        if (m_answer_seen < m_coming_in)
            return;
    } else if (--m_answer_gap > 0) {
        return;
    }
    static constexpr unsigned kClick[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
    // Asked anew for each message. If the target is gone, the message is dropped but the click
    // still counts on to its end, so it cannot stay half done.
    const vantr::math::Point2<int> at = m_answer(app);
    if (at.x >= 0 && at.y >= 0)
        post_message({app.mMainWindow.get(), kClick[m_answer_sent], m_answer_sent == 1 ? MK_LBUTTON : 0u,
                      make_lparam(at.x, at.y)});
    m_answer_gap = kGestureGap;
    // After the release the target must show for the full count again before another click.
    if (++m_answer_sent == static_cast<int>(std::size(kClick))) {
        m_answer_sent = 0;
        m_answer_seen = 0;
    }
}

bool InputScript::step(vantr::game::GameApp& app)
{
    // Ahead of the list, so that sights are looked for during waits and after the last step too.
    look_out(app);
    while (m_next < m_steps.size()) {
        const Step& current = m_steps[m_next];
        // Sights and answers are only registered and take no update of their own.
        if (current.sight) {
            m_sights.push_back({current.what, current.sight});
            ++m_next;
            continue;
        }
        if (current.answers) {
            // A later answer replaces the earlier one, along with any click it had under way.
            m_answer = current.answer;
            m_coming_in = current.coming_in;
            m_answer_seen = 0;
            m_answer_sent = 0;
            ++m_next;
            continue;
        }
        // Below 0 the step has not begun; from 0 up its messages are posted and it is settling.
        if (m_settle_left < 0) {
            // An answer's click under way is finished before the wait looks again.
            if (current.ready && (m_answer_sent > 0 || !current.ready(app))) {
                answer(app);
                if (++m_waited < kMaxWait)
                    return true;
                m_failure = "waited " + std::to_string(kMaxWait) + " updates for: " + current.what + "; on top: " +
                            top_screen_name(app);
                return false;
            }
            m_waited = 0;
            // Sightings do not carry over to the next wait.
            m_answer_seen = 0;
            for (WindowMessage message : current.messages) {
                message.window = app.mMainWindow.get();
                if (current.where) {
                    const vantr::math::Point2<int> at = current.where(app);
                    // A negative position means no target: the message is dropped, yet the step
                    // settles and the script goes on.
                    if (at.x < 0 || at.y < 0)
                        continue;
                    message.lparam = make_lparam(at.x, at.y);
                }
                post_message(message);
            }
            m_settle_left = current.settle;
        }
        // A settle of 5 returns on this call and the next four; the sixth begins the next step.
        if (m_settle_left > 0) {
            --m_settle_left;
            return true;
        }
        m_settle_left = -1;
        ++m_next;
    }
    // A finished script also returns true, so only false tells of a failure.
    return true;
}

} // namespace maintest
