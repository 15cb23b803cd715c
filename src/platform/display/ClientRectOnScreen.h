#pragma once

#include "platform/display/SurfaceRect.h"

namespace platform {

class Window;

// Where the window's client area lies on the desktop, in desktop pixels:
// what blits to the primary surface add to their window coordinates.
SurfaceRect client_rect_on_screen(const Window& window);

} // namespace platform
