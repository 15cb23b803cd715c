/*
 * Tests how SDL events, signals, timers and posted messages come out of peek_message() as
 * Windows-style messages. Tests push hand-made SDL events addressed to the fixture's hidden
 * window, then call Drain() and compare the messages in order. The translation remembers held
 * modifiers and buttons between events, so the steps within a test depend on each other, and
 * TearDown releases whatever may still be held. Timers run on the platform clock, which a
 * FakeClock replaces so that no test has to wait.
 */
#include "platform/window/MessageQueue.h"

#include "platform/system/Clock.h"
#include "platform/window/KeyTable.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A hidden framework window, with every message already waiting thrown away.
class MessageQueueTest : public ::testing::Test
{
protected:
    // Creating the window may itself queue messages; they are drained so that each test counts
    // only its own.
    void SetUp() override
    {
        window = std::make_unique<Window>(L"Messages", 320, 240, Window::Placement{10, 20, false, false});
        Drain();
    }
    void TearDown() override
    {
        // The timer test destroys the window itself, and without a window there is no id to
        // address the releases to.
        if (!window)
            return;
        // The translation remembers held modifiers and buttons across events.
        for (SDL_Keycode key : {SDLK_LCTRL, SDLK_LALT, SDLK_LSHIFT})
            Key(SDL_KEYUP, key, SDL_GetScancodeFromKey(key));
        for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE})
            Button(SDL_MOUSEBUTTONUP, button, 1, 0, 0);
        // The releases only reach the translation when the queue is read, so this must come before
        // the window goes.
        Drain();
        window.reset();
    }

    // Reads until the queue is empty and returns the messages in order. Timer ticks are left out,
    // as they depend on time and would upset the counts; the timer test calls peek_message()
    // directly instead.
    static std::vector<WindowMessage> Drain()
    {
        std::vector<WindowMessage> messages;
        WindowMessage message;
        while (peek_message(message))
            if (message.message != WM_TIMER)
                messages.push_back(message);
        return messages;
    }

    // Key symbol and scancode are separate, so a test can pair a character with a position it does
    // not have on a Latin layout.
    void Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, bool repeat = false)
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window->id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        // A fatal assertion returns from the function it is in, so it is allowed only in void
        // functions and ends just this helper, not the test.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void Press(SDL_Keycode key) { Key(SDL_KEYDOWN, key, SDL_GetScancodeFromKey(key)); }
    void Release(SDL_Keycode key) { Key(SDL_KEYUP, key, SDL_GetScancodeFromKey(key)); }

    // `clicks` is SDL's running count of quick clicks, which the translation uses to tell a double
    // click from a plain press.
    void Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window->id();
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    std::unique_ptr<Window> window;
};

} // namespace

TEST_F(MessageQueueTest, MouseButtonsArriveAsClickMessagesWithPackedPosition)
{
    struct Case
    {
        Uint32 type;
        Uint8 button;
        Uint8 clicks;
        uint32_t message;
        uintptr_t held; // MK_ bits after the event
    };
    // The rows form one sequence, because held buttons carry over. The left button pressed in the
    // third row is still down in the fourth, so the right press reports both. Click counts
    // alternate: 1 and 3 are plain presses, 2 and 4 are double clicks.
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, WM_LBUTTONDOWN, MK_LBUTTON},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, WM_LBUTTONUP, 0},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, WM_LBUTTONDBLCLK, MK_LBUTTON},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, WM_LBUTTONUP, MK_RBUTTON},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 4, WM_RBUTTONDBLCLK, MK_RBUTTON},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, WM_RBUTTONUP, 0},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, WM_MBUTTONDOWN, MK_MBUTTON},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, WM_MBUTTONDBLCLK, MK_MBUTTON},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 2, WM_MBUTTONUP, 0},
    };
    for (const Case& c : cases) {
        Button(c.type, c.button, c.clicks, 300, -7);
        const auto messages = Drain();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].window, window.get());
        EXPECT_EQ(messages[0].message, c.message) << int(c.button) << " clicks " << int(c.clicks);
        EXPECT_EQ(messages[0].wparam, c.held);
        // The position is packed into two 16-bit halves. Read unsigned, -7 would come back as
        // 65529.
        EXPECT_EQ(low_word_signed(messages[0].lparam), 300);
        EXPECT_EQ(high_word_signed(messages[0].lparam), -7) << "a position left of or above the window stays negative";
    }
    // Side buttons have no messages of their own.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1, 1);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(MessageQueueTest, MotionAndWheel)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window->id();
    event.motion.x = 12;
    event.motion.y = 34;
    SDL_PushEvent(&event);
    // Gives a key message of its own, the second of the three, and makes the wheel message below
    // carry MK_SHIFT.
    Press(SDLK_LSHIFT);
    // Cleared because SDL_Event is a union, and the motion fields would otherwise show through in
    // the wheel event.
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window->id();
    event.wheel.y = -2;
    event.wheel.mouseX = 5;
    event.wheel.mouseY = 6;
    SDL_PushEvent(&event);

    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(messages[0].lparam, make_lparam(12, 34));
    EXPECT_EQ(messages[2].message, WM_MOUSEWHEEL);
    // Each wheel step counts 120, so -2 steps give -240 in the high word; the low word holds the
    // modifiers.
    EXPECT_EQ(high_word_signed(static_cast<intptr_t>(messages[2].wparam)), -240);
    EXPECT_EQ(messages[2].wparam & 0xFFFF, MK_SHIFT);
    int x = 0;
    int y = 0;
    window->position(x, y);
    // The event gave 5, 6 inside the window, so the window's desktop position is added. Mouse
    // motion above stayed relative to the window.
    EXPECT_EQ(messages[2].lparam, make_lparam(x + 5, y + 6)) << "the wheel reports desktop coordinates";
}

TEST_F(MessageQueueTest, KeysCarryVirtualCodesFlagsAndTypedCharacters)
{
    Press(SDLK_a);
    Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true);
    Release(SDLK_a);
    auto messages = Drain();
    // Three key messages and no WM_CHAR: a letter's character comes from SDL's text event, which
    // is not pushed here.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, WM_KEYDOWN);
    // The virtual code of a letter is its capital, although SDL names the key with the small one.
    EXPECT_EQ(messages[0].wparam, uintptr_t{'A'});
    // The low bits hold the repeat count, which is 1, and no flag is set because the key was up
    // before.
    EXPECT_EQ(static_cast<uint32_t>(messages[0].lparam), 1u);
    EXPECT_EQ(static_cast<uint32_t>(messages[1].lparam), 1u | KEY_PREVIOUS_STATE_BIT) << "auto-repeat";
    EXPECT_EQ(messages[2].message, WM_KEYUP);
    EXPECT_EQ(static_cast<uint32_t>(messages[2].lparam), 1u | KEY_PREVIOUS_STATE_BIT | KEY_TRANSITION_BIT);

    // A key whose layout character is not Latin is named by its position.
    Key(SDL_KEYDOWN, 0x0444, SDL_SCANCODE_A);
    messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].wparam, uintptr_t{'A'});
    Key(SDL_KEYUP, 0x0444, SDL_SCANCODE_A);
    Drain();

    // Keys that type by themselves give their character after the key.
    Press(SDLK_BACKSPACE);
    Press(SDLK_LEFT);
    messages = Drain();
    // Backspace gives a key message and a character; the arrow gives only a key message.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].message, WM_CHAR);
    EXPECT_EQ(messages[1].wparam, uintptr_t{8});
    EXPECT_EQ(messages[2].wparam, uintptr_t{VK_LEFT});
    EXPECT_TRUE(static_cast<uint32_t>(messages[2].lparam) & KEY_EXTENDED_BIT);

    // Typed text: one character message per UTF-16 unit.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window->id();
    SDL_strlcpy(text.text.text, "\xD0\x96\xF0\x9F\x98\x80", sizeof text.text.text); // U+0416, U+1F600
    SDL_PushEvent(&text);
    messages = Drain();
    ASSERT_EQ(messages.size(), 3u);
    // U+0416 fits in one unit. U+1F600 needs two: less 0x10000 it is 0xF600, whose upper ten bits
    // 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(messages[0].wparam, 0x0416u);
    EXPECT_EQ(messages[1].wparam, 0xD83Du);
    EXPECT_EQ(messages[2].wparam, 0xDE00u);
}

TEST_F(MessageQueueTest, AltMakesSystemKeysUnlessCtrlIsHeldToo)
{
    Press(SDLK_LALT);
    Press(SDLK_RETURN);
    Release(SDLK_RETURN);
    Release(SDLK_LALT);
    auto messages = Drain();
    // Four key events but five messages, because Enter also types its character, here as
    // WM_SYSCHAR.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(messages[0].wparam, uintptr_t{VK_MENU});
    EXPECT_EQ(messages[1].message, WM_SYSKEYDOWN);
    EXPECT_EQ(messages[1].wparam, uintptr_t{VK_RETURN});
    EXPECT_TRUE(static_cast<uint32_t>(messages[1].lparam) & KEY_ALT_CONTEXT_BIT);
    EXPECT_EQ(messages[2].message, WM_SYSCHAR);
    EXPECT_EQ(messages[2].wparam, uintptr_t{'\r'});
    EXPECT_EQ(messages[3].message, WM_SYSKEYUP);
    EXPECT_EQ(messages[4].message, WM_SYSKEYUP);

    Press(SDLK_LCTRL);
    Press(SDLK_LALT);
    Press(SDLK_d);
    messages = Drain();
    // No character message follows, so Ctrl+Alt+D types nothing.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].message, WM_KEYDOWN) << "Ctrl+Alt+key is a plain key";
    EXPECT_EQ(messages[2].wparam, uintptr_t{'D'});
    // Only Alt is released; Ctrl stays down for the Ctrl+C check that follows.
    Release(SDLK_LALT);
    Drain();

    Press(SDLK_c);
    messages = Drain();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].message, WM_CHAR);
    EXPECT_EQ(messages[1].wparam, uintptr_t{3}) << "Ctrl+C types character 3";
}

TEST_F(MessageQueueTest, WindowEventsAndForeignWindows)
{
    // One event is changed and pushed again, which works because SDL copies it into the queue.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window->id();
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    // Close and leave are sent once more for an id no window has. Six events go in and only the
    // first four may produce messages.
    event.window.windowID = window->id() + 1000; // nobody's
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&event);

    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].message, WM_SIZE);
    EXPECT_EQ(messages[0].wparam, SIZE_MINIMIZED);
    EXPECT_EQ(messages[1].message, WM_ACTIVATEAPP);
    // 1 means that the application became active.
    EXPECT_EQ(messages[1].wparam, 1u);
    EXPECT_EQ(messages[2].window, window.get());
    EXPECT_EQ(messages[2].message, WM_MOUSELEAVE);
    EXPECT_EQ(messages[2].wparam, 0u);
    EXPECT_EQ(messages[2].lparam, 0);
    EXPECT_EQ(messages[3].message, WM_CLOSE);
}

// A terminate or interrupt signal ends the session in order.
TEST_F(MessageQueueTest, TerminateAndInterruptSignalsEndTheSession)
{
    // By default either signal would end the test process, so getting past raise() already shows
    // that it is handled. The handler has run by the time raise() returns, so the message must be
    // there on the next read.
    for (int signal : {SIGTERM, SIGINT}) {
        ASSERT_EQ(std::raise(signal), 0);
        const auto messages = Drain();
        ASSERT_EQ(messages.size(), 1u) << signal;
        EXPECT_EQ(messages[0].window, window.get());
        EXPECT_EQ(messages[0].message, WM_ENDSESSION);
        EXPECT_EQ(messages[0].wparam, 1u);
    }
}

TEST_F(MessageQueueTest, TimersTickOnTheClockAndDieWithTheirWindow)
{
    // Created before the timer is set, so that the timer's first due time is counted on this
    // clock.
    FakeClock clock(1'000'000);
    set_timer(*window, 100, 10);
    WindowMessage message;
    EXPECT_FALSE(peek_message(message));
    // One millisecond short of the 10 ms period, so nothing is due until the next step.
    clock.advance_ms(9);
    EXPECT_FALSE(peek_message(message));
    clock.advance_ms(1);
    ASSERT_TRUE(peek_message(message));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wparam, 100u);
    EXPECT_EQ(message.window, window.get());
    // Enough for three periods of 10 ms, but a program that falls behind gets a single tick.
    clock.advance_ms(35);
    EXPECT_TRUE(peek_message(message)) << "late ticks coalesce into one";
    EXPECT_FALSE(peek_message(message));

    kill_timer(*window, 100);
    clock.advance_ms(50);
    EXPECT_FALSE(peek_message(message));

    // Leaves both a running timer and a posted message behind, and destroying the window must
    // remove them both. Otherwise a later read would hand out a pointer to a window that no longer
    // exists.
    set_timer(*window, 7, 1);
    post_message({window.get(), WM_CLOSE, 0, 0});
    window.reset();
    clock.advance_ms(5);
    EXPECT_FALSE(peek_message(message)) << "nothing is left for a window that closed";
}

TEST_F(MessageQueueTest, RegisteredMessagesAndDefaultHandling)
{
    // Equal names give the same number whatever their letter case, so separate callers can agree
    // on a message by name alone.
    const uint32_t notify = register_window_message("NotifyGame");
    EXPECT_GE(notify, FIRST_REGISTERED_MESSAGE);
    EXPECT_EQ(register_window_message("notifygame"), notify);
    EXPECT_NE(register_window_message("NotifyOther"), notify);

    // F1 with Alt has no default action, which shows that the WM_CLOSE below comes from F4 and not
    // from system keys in general.
    default_window_proc({window.get(), WM_SYSKEYDOWN, VK_F1, 0});
    EXPECT_TRUE(Drain().empty());
    default_window_proc({window.get(), WM_SYSKEYDOWN, VK_F4, 0});
    // The default handling does not destroy the window; it queues WM_CLOSE and leaves the decision
    // to whoever reads it.
    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_CLOSE) << "Alt+F4 closes";
}
