#pragma once

#include "platform/window/WindowMessage.h"

#include <cstdint>

namespace Vorn {

class WidgetManager;

// Hands the input of a window's messages straight to a widget manager, for
// the small windows that run a message loop of their own (the demo controls,
// the crash report's windows) instead of the application's input queue.
class WidgetInput
{
public:
    // Mouse moves, presses and releases (mapped into the manager's space),
    // wheel turns, keys and typed characters; false for any other message.
    static bool Route(WidgetManager& manager, const platform::WindowMessage& message);
    // The manager's click code of a button message: the click count for the
    // left button, negative for the right one, 3 for the middle one.
    static int ClickCount(uint32_t message);
};

} // namespace Vorn
