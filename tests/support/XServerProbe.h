#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct _XDisplay;

namespace testsupport {

// A test's own connection to the X server its child runs on ($DISPLAY): it
// sets and reads the server's screen saver, reads back what a window shows
// and sends input as a player's devices do (through the test extension).
class XServerProbe
{
public:
    // Throws std::runtime_error when the server cannot be reached or lacks
    // an extension the probe needs.
    XServerProbe();
    ~XServerProbe();
    XServerProbe(const XServerProbe&) = delete;
    XServerProbe& operator=(const XServerProbe&) = delete;

    // The screen saver starts after `seconds` without input, as `xset s`
    // sets it.
    void set_screen_saver_timeout(int seconds);
    bool screen_saver_on();
    // Milliseconds since the last input, as the server counts them.
    unsigned long idle_ms();

    // What the window shows on the screen, as 0xRRGGBB rows.
    struct Capture
    {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };
    Capture capture(SDL_Window* window);
    // Where the window's client area lies on the screen and how large it is,
    // as the server has it.
    void origin(SDL_Window* window, int& x, int& y);
    void size(SDL_Window* window, int& width, int& height);

    // A window of any program on the server (the X handle), by its title: 0
    // when none such is shown. Its place and what it shows, as above; an
    // empty capture once it is gone.
    using WindowId = unsigned long;
    WindowId shown_window(const std::string& title);
    Capture capture(WindowId window);
    void origin(WindowId window, int& x, int& y);

    // The pointer moved to the screen point, and the left button clicked there.
    void move_pointer(int x, int y);
    void click(int x, int y);
    // The keys of the plain text's letters pressed and released in turn.
    void type(const std::string& text);
    // The key of that name ("space", "Return") pressed and released.
    void press(const std::string& key);
    // The keys pressed in turn and released the other way round.
    void press_together(const std::vector<std::string>& keys);

    // Whether the pointer's shape on show is wholly transparent, as while a
    // program draws a pointer of its own.
    bool pointer_blank();

    // Whether the server rang its bell since the probe was made, or since
    // the last time this said so.
    bool bell_rang();

private:
    WindowId shown_window_below(WindowId top, const std::string& title);

    _XDisplay* m_display;
    int m_keyboard_events = 0; // the keyboard extension's first event number
};

} // namespace testsupport
