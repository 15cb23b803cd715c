#pragma once

#include "platform/window/WindowMessage.h"

#include <cstdint>
#include <functional>

namespace Vorn {

// The message filter of screen-saver mode, run ahead of the window
// procedure: the first real mouse movement, click, key, close or loss of
// activation ends the program (by posting WM_CLOSE), and the system
// commands that would switch away are swallowed. Three small mouse
// movements are forgiven. This platform asks no screen-saver password.
class ScreenSaverFilter
{
public:
    // What the filter needs to know beside the message.
    struct Context
    {
        bool mForMainWindow = true;     // false: another window's message
        uint32_t mNow = 0;              // tick count
        uint32_t mLastMonitorPower = 0; // tick count of the last monitor-power command
        bool mMonitorPowerSeen = false;
        int mCursorX = 0; // at window creation
        int mCursorY = 0;
    };

    static constexpr uint32_t WM_CREATE = 0x0001;
    static constexpr uint32_t WM_ACTIVATE = 0x0006;
    static constexpr uint32_t WM_NCACTIVATE = 0x0086;
    static constexpr uintptr_t SC_NEXTWINDOW = 0xF040;
    static constexpr uintptr_t SC_PREVWINDOW = 0xF050;
    static constexpr uintptr_t SC_CLOSE = 0xF060;
    static constexpr int kForgivenMoves = 3;
    static constexpr uint32_t kMonitorPowerGraceMs = 1000;

    // Asks the window to close; the default posts it WM_CLOSE.
    std::function<void(platform::Window*)> mPostClose;

    // True when the message is consumed (the window procedure answers 0);
    // false when normal handling goes on, also for the message that closes.
    bool Filter(const platform::WindowMessage& message, const Context& context);

    bool IsClosing() const { return m_closing; }
    int MouseMoveCount() const { return m_mouseMoves; }

private:
    bool CloseCheck(const platform::WindowMessage& message, const Context& context);

    bool m_closing = false;
    bool m_initialised = false;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_mouseMoves = 0;
};

} // namespace Vorn
