#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// Never destroyed: the display may fail while the process's globals go.
struct Watch
{
    std::mutex mutex;
    std::string fault;
    std::atomic<bool> lost{false};
};

Watch& watch_state()
{
    static auto* state = new Watch;
    return *state;
}

int on_broken_connection(Display* display)
{
    DisplayConnection::fail(std::string("the connection to the display \"") + DisplayString(display) + "\" broke");
    return 0;
}

// Returning lets the call that noticed the break return; Xlib sends nothing
// more on that connection.
void on_broken_connection_exit(Display*, void*) {}

int on_refused_request(Display* display, XErrorEvent* event)
{
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    DisplayConnection::fail("the display refused a request (" + std::string(text) + ", request code " +
                            std::to_string(event->request_code) + ")");
    return 0;
}

} // namespace

void DisplayConnection::watch(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XSetIOErrorHandler(on_broken_connection);
    XSetIOErrorExitHandler(info.info.x11.display, on_broken_connection_exit, nullptr);
    XSetErrorHandler(on_refused_request);
}

bool DisplayConnection::lost() { return watch_state().lost; }

std::string DisplayConnection::fault()
{
    Watch& state = watch_state();
    std::lock_guard guard(state.mutex);
    return state.fault;
}

void DisplayConnection::fail(const std::string& fault)
{
    Watch& state = watch_state();
    {
        std::lock_guard guard(state.mutex);
        if (!state.fault.empty())
            return;
        state.fault = fault;
    }
    state.lost = true;
    // A reference never given back: the video system then never closes the
    // connection, which would mean talking to the failed display again.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    std::fprintf(stderr, "The display failed: %s. The program ends.\n", fault.c_str());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace platform
