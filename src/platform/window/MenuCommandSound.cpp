/*
 * Rings the X server's bell through the current window's display connection, and does nothing
 * without a window or once the display is lost.
 */
#include "platform/window/MenuCommandSound.h"

#include "platform/window/DisplayConnection.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

void play_menu_command_sound()
{
    Window* window = Window::current();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || DisplayConnection::lost() || !SDL_GetWindowWMInfo(window->sdl_window(), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    XBell(info.info.x11.display, 0);
    // Xlib buffers requests; flushing sends the bell now.
    XFlush(info.info.x11.display);
}

} // namespace platform
