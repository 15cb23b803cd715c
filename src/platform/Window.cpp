/*
 * Opens SDL windows and turns SDL's close and quit events into a flag the caller polls. Each
 * window holds one reference to the video subsystem and one entry in a mutex-guarded list until it
 * is destroyed; current() reads the newest entry. post_close() only queues an event, so
 * pump_events() has to run before close_requested() shows it.
 */
#include "platform/Window.h"

#include "platform/CodePage.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace {

// Open windows, oldest first. Message boxes ask for the newest from any thread.
struct OpenWindows
{
    std::mutex mutex;
    std::vector<Window*> windows;
};

OpenWindows& open_windows()
{
    static OpenWindows open;
    return open;
}

} // namespace

Window::Window(std::string_view title, int width, int height) : width_(width), height_(height)
{
    if (width <= 0 || height <= 0)
        throw std::runtime_error("Window size " + std::to_string(width) + " x " + std::to_string(height) +
                                 " is not valid");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    const std::string utf8_title = ansi_to_utf8(title);
    window_ = SDL_CreateWindow(utf8_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        // Copied first, since shutting the subsystem down may replace SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + error);
    }
    // Listed as the last step: a constructor that throws runs no destructor, so an earlier entry
    // would stay behind as a dangling pointer.
    auto& open = open_windows();
    std::lock_guard guard(open.mutex);
    open.windows.push_back(this);
}

Window::~Window()
{
    {
        // Leaves the list before the SDL window goes, so current() cannot return a window already
        // destroyed.
        auto& open = open_windows();
        std::lock_guard guard(open.mutex);
        open.windows.erase(std::remove(open.windows.begin(), open.windows.end(), this), open.windows.end());
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pump_events()
{
    const Uint32 id = SDL_GetWindowID(window_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A quit request concerns the whole program, while a close event counts only with this
        // window's id.
        if (event.type == SDL_QUIT)
            close_requested_ = true;
        else if (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
                 event.window.event == SDL_WINDOWEVENT_CLOSE)
            close_requested_ = true;
    }
}

void Window::post_close()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window_);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

Window* Window::current()
{
    auto& open = open_windows();
    std::lock_guard guard(open.mutex);
    return open.windows.empty() ? nullptr : open.windows.back();
}

} // namespace platform
