/*
 * Gives each message one of three outcomes: swallowed, passed on, or passed on after asking the
 * window to close. Filter chooses by the kind of message and leaves the decision to close to
 * CloseCheck. Once that has set m_closing, every message passes, so the WM_CLOSE it caused reaches
 * normal handling.
 */
#include "framework/app/ScreenSaverFilter.h"

#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"

namespace Vorn {

using namespace platform;

bool ScreenSaverFilter::Filter(const WindowMessage& message, const Context& context)
{
    if (m_closing)
        return false;
    switch (message.message) {
    case WM_SYSCOMMAND: {
        // The system uses the low four bits itself: 0xF063 must still compare as SC_CLOSE, 0xF060.
        const uintptr_t command = message.wparam & 0xFFF0;
        return command == SC_SCREENSAVE || command == SC_CLOSE || command == SC_NEXTWINDOW ||
               command == SC_PREVWINDOW;
    }
    case WM_MOUSEMOVE: {
        const int x = low_word_signed(message.lparam);
        const int y = high_word_signed(message.lparam);
        if (x != m_lastX || y != m_lastY) {
            m_lastX = x;
            m_lastY = y;
            ++m_mouseMoves;
        }
        // The fourth change of position is the first to reach CloseCheck.
        if (m_mouseMoves <= kForgivenMoves)
            return true;
        return CloseCheck(message, context);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CLOSE:
        return CloseCheck(message, context);
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        // A wparam of 0 reports the loss of activation.
        return message.wparam != 0 ? false : CloseCheck(message, context);
    case WM_CREATE:
        // The cursor's place at the first creation is the reference, so a resting mouse does not
        // count as moved.
        if (!m_initialised) {
            m_initialised = true;
            m_lastX = context.mCursorX;
            m_lastY = context.mCursorY;
        }
        return false;
    default:
        return false;
    }
}

bool ScreenSaverFilter::CloseCheck(const WindowMessage& message, const Context& context)
{
    if (!context.mForMainWindow)
        return false;
    // Switching the monitor off or on stirs the mouse and the activation.
    const bool stirredByMonitor = message.message == WM_ACTIVATEAPP || message.message == WM_ACTIVATE ||
                                  message.message == WM_CLOSE || message.message == WM_MOUSEMOVE ||
                                  message.message == WM_NCACTIVATE;
    // With a power command at tick 5000, a move at 5999 is passed over and one at 6000 closes.
    // Clicks and keys close regardless.
    if (stirredByMonitor && context.mMonitorPowerSeen &&
        elapsed_ms(context.mLastMonitorPower, context.mNow) < kMonitorPowerGraceMs)
        return false;
    // Set before asking, so that a WM_CLOSE delivered at once passes Filter.
    m_closing = true;
    if (mPostClose)
        mPostClose(message.window);
    else
        post_message({message.window, WM_CLOSE, 0, 0});
    return false;
}

} // namespace Vorn
