#include "platform/window/SystemScreenSaver.h"

#include "platform/system/Clock.h"

#include "platform/window/DisplayConnection.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>
#include <string_view>

namespace platform {

struct SystemScreenSaver::Connection
{
    Display* display = nullptr;
    XScreenSaverInfo* info = nullptr;

    ~Connection()
    {
        if (info != nullptr)
            XFree(info);
        if (display != nullptr)
            XCloseDisplay(display);
    }

    // The extension's view of the screen saver; false without it.
    bool query()
    {
        return XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) != 0;
    }
};

SystemScreenSaver::SystemScreenSaver() = default;

SystemScreenSaver::~SystemScreenSaver() = default;

SystemScreenSaver::Connection* SystemScreenSaver::connection()
{
    if (m_tried)
        return m_connection.get();
    // Only the screen saver of the X display the windows are on counts; the
    // video system tells which one once it runs.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    m_tried = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11")
        return nullptr;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return nullptr;
    auto opened = std::make_unique<Connection>();
    opened->display = XOpenDisplay(name);
    if (opened->display == nullptr)
        return nullptr;
    int event_base = 0;
    int error_base = 0;
    if (!XScreenSaverQueryExtension(opened->display, &event_base, &error_base))
        return nullptr;
    opened->info = XScreenSaverAllocInfo();
    if (opened->info == nullptr)
        return nullptr;
    m_connection = std::move(opened);
    return m_connection.get();
}

bool SystemScreenSaver::read_settings(int& timeout_seconds, bool& active)
{
    Connection* open = connection();
    if (open == nullptr)
        return false;
    int timeout = 0;
    int interval = 0;
    int blanking = 0;
    int exposures = 0;
    XGetScreenSaver(open->display, &timeout, &interval, &blanking, &exposures);
    timeout_seconds = timeout;
    // A time-out of 0 switches the server's screen saver off.
    active = timeout > 0;
    return true;
}

bool SystemScreenSaver::running()
{
    Connection* open = connection();
    return open != nullptr && open->query() && open->info->state == ScreenSaverOn;
}

bool SystemScreenSaver::last_input_time(uint32_t& tick)
{
    Connection* open = connection();
    if (open == nullptr || !open->query())
        return false;
    tick = time_get_time() - static_cast<uint32_t>(open->info->idle);
    return true;
}

void SystemScreenSaver::allow(bool allowed)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (!allowed) {
        SDL_DisableScreenSaver();
        return;
    }
    SDL_EnableScreenSaver();
    // Where no desktop service takes the request, the video system holds
    // the X server's screen saver off through the extension's suspension,
    // and its switch back leaves that in place: it is let go here, on the
    // video system's own connection (a connection not suspended is left as
    // it is).
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Window* window = Window::current();
    if (window == nullptr || DisplayConnection::lost() || !SDL_GetWindowWMInfo(window->sdl_window(), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    int event_base = 0;
    int error_base = 0;
    if (!XScreenSaverQueryExtension(info.info.x11.display, &event_base, &error_base))
        return;
    XScreenSaverSuspend(info.info.x11.display, False);
    XFlush(info.info.x11.display);
}

} // namespace platform
