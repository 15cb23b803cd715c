/*
 * Passes window messages to the screen saver's filter and checks two separate outcomes: whether
 * Filter consumed the message, and whether it asked for a close through mPostClose. The context
 * given with each message supplies the time, the monitor power state and whether the main window
 * is meant, and tests change it before sending.
 */
#include "framework/app/ScreenSaverFilter.h"

#include <gtest/gtest.h>


using namespace platform;
using Vorn::ScreenSaverFilter;

namespace {

class ScreenSaverFilterTest : public ::testing::Test
{
protected:
    ScreenSaverFilterTest()
    {
        filter.mPostClose = [this](Window*) { ++closes; };
        // Each fixture's filter has seen its creation message before the test body runs; the table
        // test's own filters start without one.
        filter.Filter({nullptr, ScreenSaverFilter::WM_CREATE, 0, 0}, context);
    }

    bool Send(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0)
    {
        return filter.Filter({nullptr, message, wparam, lparam}, context);
    }

    ScreenSaverFilter filter;
    ScreenSaverFilter::Context context;
    int closes = 0;
};

} // namespace

TEST_F(ScreenSaverFilterTest, ThreeSmallMovesAreForgivenTheFourthCloses)
{
    // Positions 1, 2 and 3 make the count 3, as the repeated 1 adds nothing. Position 4 is then
    // the move that closes.
    EXPECT_TRUE(Send(WM_MOUSEMOVE, 0, make_lparam(1, 0)));
    EXPECT_TRUE(Send(WM_MOUSEMOVE, 0, make_lparam(1, 0))) << "the same position is not counted";
    EXPECT_TRUE(Send(WM_MOUSEMOVE, 0, make_lparam(2, 0)));
    EXPECT_TRUE(Send(WM_MOUSEMOVE, 0, make_lparam(3, 0)));
    EXPECT_EQ(filter.MouseMoveCount(), 3);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(Send(WM_MOUSEMOVE, 0, make_lparam(4, 0))) << "the closing message is handled normally";
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Send(WM_KEYDOWN, 'A')) << "once closing, everything passes";
    EXPECT_EQ(closes, 1);
}

TEST_F(ScreenSaverFilterTest, InputAndDeactivationCloseSwitchingAwayIsSwallowed)
{
    struct Case
    {
        uint32_t message;
        uintptr_t wparam;
        bool consumed;
        bool closes;
    };
    // The row with 3 added to SC_PREVWINDOW shows that the low four bits of a system command are
    // ignored: Windows uses them itself.
    const Case cases[] = {
        {WM_KEYDOWN, 'A', false, true},
        {WM_SYSKEYDOWN, 0x12, false, true},
        {WM_LBUTTONDOWN, 0, false, true},
        {WM_RBUTTONDOWN, 0, false, true},
        {WM_MBUTTONDOWN, 0, false, true},
        {WM_CLOSE, 0, false, true},
        {WM_ACTIVATEAPP, 0, false, true},
        {ScreenSaverFilter::WM_ACTIVATE, 0, false, true},
        {ScreenSaverFilter::WM_NCACTIVATE, 0, false, true},
        {WM_ACTIVATEAPP, 1, false, false},
        {WM_KEYUP, 'A', false, false},
        {platform::WM_SYSCOMMAND, platform::SC_SCREENSAVE, true, false},
        {platform::WM_SYSCOMMAND, ScreenSaverFilter::SC_CLOSE, true, false},
        {platform::WM_SYSCOMMAND, ScreenSaverFilter::SC_NEXTWINDOW, true, false},
        {platform::WM_SYSCOMMAND, ScreenSaverFilter::SC_PREVWINDOW + 3, true, false},
        {platform::WM_SYSCOMMAND, platform::SC_MONITORPOWER, false, false},
    };
    for (const Case& c : cases) {
        // Both filters report into this one counter, so it starts from zero for each row.
        closes = 0;
        ScreenSaverFilter fresh;
        fresh.mPostClose = [this](Window*) { ++closes; };
        EXPECT_EQ(fresh.Filter({nullptr, c.message, c.wparam, 0}, context), c.consumed) << std::hex << c.message;
        // A row that should close expects exactly one call, so a second request fails it too.
        EXPECT_EQ(closes == 1, c.closes) << std::hex << c.message;
    }
}

TEST_F(ScreenSaverFilterTest, MonitorPowerStirsNothingForASecondButKeysStillClose)
{
    context.mMonitorPowerSeen = true;
    context.mLastMonitorPower = 5000;
    // Only 500 ms after the monitor power message, five moves of 10 pixels and a deactivation are
    // all ignored.
    context.mNow = 5500;
    for (int x = 1; x <= 5; ++x)
        Send(WM_MOUSEMOVE, 0, make_lparam(x * 10, 0));
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(closes, 0);
    Send(WM_KEYDOWN, 'A');
    EXPECT_EQ(closes, 1);
}

TEST_F(ScreenSaverFilterTest, OtherWindowsDoNotClose)
{
    context.mForMainWindow = false;
    Send(WM_KEYDOWN, 'A');
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(filter.IsClosing());
}
