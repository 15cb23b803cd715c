// Screen-saver mode of VornAppBase, and the pause while the system's own
// screen saver is due.

#include "framework/app/VornAppBase.h"

#include "framework/app/widgets/WidgetManager.h"
#include "platform/system/Clock.h"
#include "platform/window/ScreenSaver.h"
#include "platform/window/Window.h"

#include <algorithm>

namespace Vorn {

// WindowProc asks this first. When it returns true, result is the answer and the message goes no
// further.
bool VornAppBase::FilterScreenSaverMessage(const platform::WindowMessage& message, intptr_t& result)
{
    if (!mScreenSaverMode)
        return false;
    ScreenSaverFilter::Context context;
    // Until the main window exists, messages count as meant for it.
    context.mForMainWindow = !mMainWindow || message.window == mMainWindow.get();
    context.mNow = platform::time_get_time();
    context.mLastMonitorPower = mLastMonitorPowerTime;
    context.mMonitorPowerSeen = mMonitorPowerSeen;
    if (mMainWindow)
        mMainWindow->cursor_position(context.mCursorX, context.mCursorY);
    result = 0;
    return mScreenSaverFilter.Filter(message, context);
}

void VornAppBase::AskScreenSaverPermission()
{
    if (!mMainWindow)
        return;
    const platform::WindowMessage question{mMainWindow.get(), platform::WM_SYSCOMMAND, platform::SC_SCREENSAVE, 0};
    // The window procedure is asked as if the system wanted to start its screen saver. WindowProc
    // answers SC_SCREENSAVE with 0 while the game loads or fills the screen, and a 0 withholds the
    // permission.
    platform::ScreenSaver::current().allow(DispatchWindowMessage(question) != 0);
}

void VornAppBase::CheckScreenSaver(uint32_t now)
{
    // Only a window holds the screen saver off; full screen plays on.
    if (mScreenSaverMode || !mIsPhysWindowed)
        return;
    platform::ScreenSaver& system = platform::ScreenSaver::current();
    if (platform::elapsed_ms(mLastScreenSaverRead, now) > 10000) {
        mLastScreenSaverRead = now;
        int timeoutSeconds = 0;
        bool active = false;
        if (!system.read_settings(timeoutSeconds, active))
            active = false;
        // Two seconds ahead of the system, but at least one: a timeout of 60 seconds gives 58000
        // ms, one of 2 gives 1000.
        mScreenSaverTimeout = static_cast<uint32_t>(std::max(timeoutSeconds - 2, 1)) * 1000;
        mScreenSaverActive = active;
        // Cleared here because the return below comes before the test that would end the pause.
        if (!active)
            mPausedByScreenSaver = false;
    }
    uint32_t lastInput = 0;
    // An input time later than now is taken as now; the unsigned difference below would otherwise
    // become a huge idle time.
    if (system.last_input_time(lastInput))
        mLastInputTime = platform::time_before(now, lastInput) ? now : lastInput;
    if (!mScreenSaverActive)
        return;
    const uint32_t idle = platform::elapsed_ms(mLastInputTime, now);
    // The pause ends when the screen saver has stopped and input is recent again. An idle time
    // equal to the timeout changes nothing in either direction.
    if (mPausedByScreenSaver) {
        if (!system.running() && idle < mScreenSaverTimeout) {
            mPausedByScreenSaver = false;
            mWidgetManager->MarkTreeDirty();
        }
    } else if (idle > mScreenSaverTimeout) {
        mPausedByScreenSaver = true;
    }
}

} // namespace Vorn
