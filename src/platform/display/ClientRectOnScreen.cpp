/*
 * Combines window position and SDL size; a width of 640 at x = 100 gives 100 to 740.
 */
#include "platform/display/ClientRectOnScreen.h"

#include "platform/window/Window.h"

#include <SDL.h>

namespace platform {

SurfaceRect client_rect_on_screen(const Window& window)
{
    int x = 0, y = 0, width = 0, height = 0;
    window.position(x, y);
    SDL_GetWindowSize(window.sdl_window(), &width, &height);
    return {x, y, x + width, y + height};
}

} // namespace platform
