#pragma once

#include <string_view>

struct SDL_Window;

namespace platform {

// A titled top-level window of the display. Until the framework's window
// procedure takes over event handling, pumping only watches for a close
// request (the window's close button, or a quit request to the program).
// Windows are made, pumped and destroyed on the main thread.
class Window
{
public:
    // Opens a window of the given client size, centred; the title is
    // windows-1251 text. Throws std::runtime_error when no window can be made.
    Window(std::string_view title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Handles every pending event.
    void pump_events();
    bool close_requested() const { return close_requested_; }
    // Queues a close request for this window, as its close button does;
    // seen at the next pump.
    void post_close();

    // The most recently opened window still open, or null.
    static Window* current();
    SDL_Window* sdl_window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    int width_;
    int height_;
    bool close_requested_ = false;
};

} // namespace platform
