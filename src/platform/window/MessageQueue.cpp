/*
 * Feeds the program window messages from three sources: posted messages, SDL events and timers.
 * Queued messages go out first, in order; SDL is polled only when none wait, and timers are looked
 * at only when that yields nothing either. Translation tracks buttons, modifiers and minimised
 * windows itself, and collects its messages in a local list that is then appended to the queue.
 * One mutex guards the shared state, and it is released during translation, because window
 * procedures called there may post messages.
 */
#include "platform/window/MessageQueue.h"

#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/window/KeyTable.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

// A timer is identified by window and id together. The window pointer is not owned, so the timer
// has to go before the window does.
struct Timer
{
    Window* window;
    uintptr_t id;
    uint32_t period_ms;
    uint32_t last_ms;
};

// What the translation remembers between events: the events pushed in tests
// do not update the video system's own button and modifier state.
struct InputState
{
    uintptr_t buttons = 0; // MK_ bits
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    std::set<uint32_t> iconic; // the ids of the minimised windows
};

struct Queue
{
    std::mutex mutex;
    std::deque<WindowMessage> messages;
    std::vector<Timer> timers;
    std::map<std::string, uint32_t> registered;
    InputState input;
};

Queue& queue()
{
    static Queue instance;
    return instance;
}

// Events whose window can no longer be found are dropped here, so callers may pass a null window.
void push(std::vector<WindowMessage>& out, Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    if (window)
        out.push_back({window, message, wparam, lparam});
}

// The pointer arrives in the window's pixels and goes on in its client
// pixels, those of the frame shown under it.
void push_mouse(std::vector<WindowMessage>& out, Window* window, uint32_t message, uintptr_t wparam, int x, int y)
{
    if (!window)
        return;
    // Changes x and y in place.
    window->to_client(x, y);
    push(out, window, message, wparam, make_lparam(x, y));
}

uintptr_t mouse_key_bits(const InputState& input)
{
    return input.buttons | (input.shift ? MK_SHIFT : 0) | (input.ctrl ? MK_CONTROL : 0);
}

void translate_window_event(const SDL_WindowEvent& event, std::set<uint32_t>& iconic, std::vector<WindowMessage>& out)
{
    Window* window = Window::from_id(event.windowID);
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        push(out, window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_MOVED:
        push(out, window, WM_MOVE, 0, make_lparam(event.data1, event.data2));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        push(out, window, WM_SIZE, SIZE_RESTORED, make_lparam(event.data1, event.data2));
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Tested here, ahead of the push, because the window is asked and measured below.
        if (!window)
            break;
        // A window brought back from its icon asks first; refused, it goes
        // back to its icon.
        if (iconic.erase(event.windowID) != 0 && window->send({window, WM_QUERYOPEN, 0, 0}) == 0) {
            window->minimize();
            break;
        }
        push(out, window, WM_SIZE, SIZE_RESTORED, make_lparam(window->width(), window->height()));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // Remembered so that the later restore event is known to come from the icon.
        if (window)
            iconic.insert(event.windowID);
        push(out, window, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (window)
            push(out, window, WM_SIZE, SIZE_MAXIMIZED, make_lparam(window->width(), window->height()));
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        push(out, window, WM_ACTIVATEAPP, 1, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        push(out, window, WM_ACTIVATEAPP, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        push(out, window, WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        push(out, window, WM_MOUSELEAVE, 0, 0);
        break;
    default:
        break;
    }
}

// The control character a key types by itself, or 0.
int key_character(int key, const InputState& input)
{
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)
        return key;
    // Ctrl+C gives 'C' - 'A' + 1 = 3. Ctrl with Alt is left out, since layouts use that pair to
    // type ordinary characters, which arrive as text events.
    if (input.ctrl && !input.alt && key >= 'A' && key <= 'Z')
        return key - 'A' + 1;
    return 0;
}

void set_modifier(InputState& input, int key, bool down)
{
    if (key == VK_SHIFT)
        input.shift = down;
    else if (key == VK_CONTROL)
        input.ctrl = down;
    else if (key == VK_MENU)
        input.alt = down;
}

// Produces the key message and, for a press that types a control character, the character message
// right after it. A key without a code is ignored entirely.
void translate_key(const SDL_KeyboardEvent& event, InputState& input, std::vector<WindowMessage>& out)
{
    Window* window = Window::from_id(event.windowID);
    const int key = virtual_key(event.keysym.sym, event.keysym.scancode);
    if (key == 0)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    // A press counts with the modifiers it makes; a release with those it ends.
    if (down)
        set_modifier(input, key, true);
    // Alt is already set when it is pressed and still set when it is released, so both of its own
    // messages are system ones, unless Ctrl is held.
    const bool system = key == VK_F10 || (input.alt && !input.ctrl);
    // The low bits hold the repeat count, which is 1 even for an automatic repeat.
    uint32_t bits = 1;
    if (is_extended_key(event.keysym.scancode))
        bits |= KEY_EXTENDED_BIT;
    if (input.alt)
        bits |= KEY_ALT_CONTEXT_BIT;
    // The key was down before this event if it is being released or is repeating.
    if (!down || event.repeat)
        bits |= KEY_PREVIOUS_STATE_BIT;
    if (!down)
        bits |= KEY_TRANSITION_BIT;
    const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    push(out, window, message, static_cast<uintptr_t>(key), static_cast<intptr_t>(bits));
    if (down) {
        if (const int character = key_character(key, input))
            push(out, window, system ? WM_SYSCHAR : WM_CHAR, static_cast<uintptr_t>(character),
                 static_cast<intptr_t>(bits));
    } else {
        set_modifier(input, key, false);
    }
}

void translate_text(const SDL_TextInputEvent& event, const InputState& input, std::vector<WindowMessage>& out)
{
    Window* window = Window::from_id(event.windowID);
    const uint32_t message = input.alt && !input.ctrl ? WM_SYSCHAR : WM_CHAR;
    // A character beyond 16 bits becomes two messages, one for each half of its surrogate pair.
    for (char16_t unit : wide_to_utf16(utf8_to_wide(event.text)))
        push(out, window, message, unit, 1);
}

void translate_button(const SDL_MouseButtonEvent& event, InputState& input, std::vector<WindowMessage>& out)
{
    uintptr_t bit = 0;
    uint32_t down_message = 0;
    if (event.button == SDL_BUTTON_LEFT) {
        bit = MK_LBUTTON;
        down_message = WM_LBUTTONDOWN;
    } else if (event.button == SDL_BUTTON_RIGHT) {
        bit = MK_RBUTTON;
        down_message = WM_RBUTTONDOWN;
    } else if (event.button == SDL_BUTTON_MIDDLE) {
        bit = MK_MBUTTON;
        down_message = WM_MBUTTONDOWN;
    } else {
        // Other buttons produce no message and leave the button state alone.
        return;
    }
    uint32_t message = down_message + 1; // the release follows the press
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.buttons |= bit;
        // Every second click of a series is a double click, as on the classic system.
        message = event.clicks % 2 == 0 ? down_message + 2 : down_message;
    } else {
        input.buttons &= ~bit;
    }
    // The state was updated above, so a press reports its own button as held and a release does
    // not.
    push_mouse(out, Window::from_id(event.windowID), message, mouse_key_bits(input), event.x, event.y);
}

void translate_wheel(const SDL_MouseWheelEvent& event, const InputState& input, std::vector<WindowMessage>& out)
{
    Window* window = Window::from_id(event.windowID);
    // Purely horizontal scrolling has y of 0 and sends nothing.
    if (!window || event.y == 0)
        return;
    // SDL reverses the sign when the system scrolls in the flipped direction; this undoes it, and
    // two notches then give 2 * WHEEL_DELTA.
    const int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    int x = event.mouseX;
    int y = event.mouseY;
    window->to_client(x, y);
    int left = 0;
    int top = 0;
    window->position(left, top);
    // The wheel reports the cursor on the desktop, not in the window.
    push(out, window, WM_MOUSEWHEEL,
         make_wparam(static_cast<int>(mouse_key_bits(input)), notches * WHEEL_DELTA),
         make_lparam(left + x, top + y));
}

void translate(const SDL_Event& event, InputState& input, std::vector<WindowMessage>& out)
{
    switch (event.type) {
    case SDL_QUIT:
        // Only the system asks this (a terminate or interrupt signal, the
        // session ending): closing the last window does not, see
        // Window::open. The program ends in order, as at a session's end.
        push(out, Window::current(), WM_ENDSESSION, 1, 0);
        break;
    case SDL_WINDOWEVENT:
        translate_window_event(event.window, input.iconic, out);
        break;
    case SDL_DISPLAYEVENT:
        push(out, Window::current(), WM_DISPLAYCHANGE, 0, 0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translate_key(event.key, input, out);
        break;
    case SDL_TEXTINPUT:
        translate_text(event.text, input, out);
        break;
    case SDL_MOUSEMOTION:
        push_mouse(out, Window::from_id(event.motion.windowID), WM_MOUSEMOVE, mouse_key_bits(input), event.motion.x,
                   event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translate_button(event.button, input, out);
        break;
    case SDL_MOUSEWHEEL:
        translate_wheel(event.wheel, input, out);
        break;
    default:
        break;
    }
}

// Turns the video system's waiting events into messages. Runs without the
// queue lock, as finding a window takes the window list's lock.
std::vector<WindowMessage> translate_waiting_events(InputState& input)
{
    std::vector<WindowMessage> out;
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return out;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translate(event, input, out);
    return out;
}

} // namespace

// Takes the next message without waiting; false means that nothing is due and `message` is
// untouched.
bool peek_message(WindowMessage& message)
{
    Queue& q = queue();
    std::unique_lock lock(q.mutex);
    if (q.messages.empty()) {
        // Translation works on a copy of the input state because the lock is released meanwhile.
        // The copy is written back whole, so only one thread at a time may peek.
        InputState input = q.input;
        lock.unlock();
        std::vector<WindowMessage> translated = translate_waiting_events(input);
        lock.lock();
        q.input = input;
        // Appended at the end, behind anything posted while the lock was free.
        q.messages.insert(q.messages.end(), translated.begin(), translated.end());
    }
    if (q.messages.empty()) {
        const uint32_t now = time_get_time();
        // The first due timer in the list wins, one for each call.
        for (Timer& timer : q.timers) {
            if (elapsed_ms(timer.last_ms, now) >= timer.period_ms) {
                // Counting restarts from now, so missed periods do not pile up: a 10 ms timer
                // looked at after 35 ms fires once and is next due 10 ms later.
                timer.last_ms = now;
                message = {timer.window, WM_TIMER, timer.id, 0};
                return true;
            }
        }
        return false;
    }
    message = q.messages.front();
    q.messages.pop_front();
    return true;
}

// The mutex is not recursive, so this must not be called with the queue lock held.
void post_message(const WindowMessage& message)
{
    Queue& q = queue();
    std::lock_guard guard(q.mutex);
    q.messages.push_back(message);
}

void set_timer(Window& window, uintptr_t id, uint32_t period_ms)
{
    Queue& q = queue();
    std::lock_guard guard(q.mutex);
    const uint32_t now = time_get_time();
    for (Timer& timer : q.timers) {
        // Setting an existing timer again changes its period and restarts its count instead of
        // adding a second one.
        if (timer.window == &window && timer.id == id) {
            timer.period_ms = period_ms;
            timer.last_ms = now;
            return;
        }
    }
    q.timers.push_back({&window, id, period_ms, now});
}

// Timer messages are made at the moment of peeking and not stored, so none from this timer is left
// behind in the queue. An unknown id changes nothing.
void kill_timer(Window& window, uintptr_t id)
{
    Queue& q = queue();
    std::lock_guard guard(q.mutex);
    std::erase_if(q.timers, [&](const Timer& timer) { return timer.window == &window && timer.id == id; });
}

// Gives the same number for the same name, ignoring case: "Ping" and "PING" share one.
uint32_t register_window_message(std::string_view name)
{
    std::string key(name);
    // The parameter is unsigned because tolower is undefined for negative values, which plain char
    // can give for non-ASCII bytes.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    Queue& q = queue();
    std::lock_guard guard(q.mutex);
    if (const auto found = q.registered.find(key); found != q.registered.end())
        return found->second;
    // Entries are not removed, so the map's size is the next free number. Past 0xFFFF the answer
    // is 0 and the name is not stored.
    const uint32_t number = FIRST_REGISTERED_MESSAGE + static_cast<uint32_t>(q.registered.size());
    if (number > 0xFFFF)
        return 0;
    q.registered.emplace(std::move(key), number);
    return number;
}

intptr_t default_window_proc(const WindowMessage& message)
{
    // F4 arrives as a system key when Alt is held without Ctrl. The close request is posted, so
    // the window's own procedure gets to decide on it.
    if (message.message == WM_SYSKEYDOWN && message.wparam == static_cast<uintptr_t>(VK_F4))
        post_message({message.window, WM_CLOSE, 0, 0});
    // For WM_QUERYOPEN the 1 is consent: translating a restore event takes 0 as a refusal and
    // minimises the window again.
    return message.message == WM_SYSCOMMAND || message.message == WM_QUERYOPEN ? 1 : 0;
}

// Messages and timers hold plain window pointers, so this has to run before the window is
// destroyed, or a later peek would hand out a dangling one.
void discard_window_messages(const Window& window)
{
    Queue& q = queue();
    std::lock_guard guard(q.mutex);
    std::erase_if(q.messages, [&](const WindowMessage& message) { return message.window == &window; });
    std::erase_if(q.timers, [&](const Timer& timer) { return timer.window == &window; });
}

} // namespace platform
