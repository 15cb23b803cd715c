#pragma once

#include "platform/display/DisplayResults.h"

#include <cstdint>

namespace platform {

class Window;

// Keeps blits onto the primary surface inside a window's client area, and
// names the window that the primary surface is shown in.
class DisplayClipper
{
public:
    // Flags must be 0. A null window unbinds.
    ResultCode set_window(uint32_t flags, Window* window);
    Window* window() const { return window_; }

private:
    Window* window_ = nullptr;
};

} // namespace platform
