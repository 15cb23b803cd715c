/*
 * Turns raw window messages into calls on a widget manager and tells the caller whether the
 * message was used. Mouse messages are mapped to the manager's coordinates, routed as a move and
 * then, for buttons, as a press or release with a click code; wheel and keyboard messages go on
 * directly.
 */
#include "framework/app/widgets/WidgetInput.h"

#include "framework/app/widgets/WidgetManager.h"

namespace Vorn {

using namespace platform;

bool WidgetInput::Route(WidgetManager& manager, const WindowMessage& message)
{
    const uint32_t id = message.message;
    if (id >= WM_MOUSEMOVE && id <= WM_MBUTTONUP) {
        int x = low_word_signed(message.lparam);
        int y = high_word_signed(message.lparam);
        manager.MapMousePoint(x, y);
        // Button messages start as a move too, so a widget being dragged gets the final position
        // before its release.
        manager.HandleMouseMove(x, y);
        if (id == WM_LBUTTONDOWN || id == WM_LBUTTONDBLCLK || id == WM_RBUTTONDOWN || id == WM_RBUTTONDBLCLK ||
            id == WM_MBUTTONDOWN)
            manager.HandleMouseDown(x, y, ClickCount(id));
        else if (id == WM_LBUTTONUP || id == WM_RBUTTONUP || id == WM_MBUTTONUP)
            manager.HandleMouseUp(x, y, ClickCount(id));
        return true;
    }
    switch (id) {
    case WM_MOUSEWHEEL:
        // WHEEL_DELTA is 120, one notch, so a high word of -240 arrives as -2.
        manager.HandleMouseWheel(high_word_signed(static_cast<intptr_t>(message.wparam)) / WHEEL_DELTA);
        return true;
    case WM_KEYDOWN:
        manager.HandleKeyDown(static_cast<int>(message.wparam));
        return true;
    case WM_KEYUP:
        manager.HandleKeyUp(static_cast<int>(message.wparam));
        return true;
    case WM_CHAR:
        manager.HandleKeyChar(static_cast<char16_t>(message.wparam));
        return true;
    default:
        return false;
    }
}

int WidgetInput::ClickCount(uint32_t message)
{
    switch (message) {
    case WM_LBUTTONDBLCLK:
        return 2;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return -1;
    case WM_RBUTTONDBLCLK:
        return -2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return 3;
    default:
        return 1;
    }
}

} // namespace Vorn
