// Screen-saver mode of VornAppBase.

#include "framework/app/VornAppBase.h"

#include "platform/system/Clock.h"
#include "platform/window/Window.h"

namespace Vorn {

bool VornAppBase::FilterScreenSaverMessage(const platform::WindowMessage& message, intptr_t& result)
{
    if (!mScreenSaverMode)
        return false;
    ScreenSaverFilter::Context context;
    context.mForMainWindow = !mMainWindow || message.window == mMainWindow.get();
    context.mNow = platform::time_get_time();
    context.mLastMonitorPower = mLastMonitorPowerTime;
    context.mMonitorPowerSeen = mMonitorPowerSeen;
    if (mMainWindow)
        mMainWindow->cursor_position(context.mCursorX, context.mCursorY);
    result = 0;
    return mScreenSaverFilter.Filter(message, context);
}

} // namespace Vorn
