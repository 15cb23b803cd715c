/*
 * Runs the timer on a fake clock, so elapsed time is exact: 2,500 us reads as 2.5 ms while
 * running, and 1,250 us more before Stop holds it at 3.75.
 */
#include "framework/app/PreciseTimer.h"

#include "platform/system/FakeClock.h"

#include <gtest/gtest.h>

TEST(PreciseTimer, MeasuresMillisecondsBetweenStartAndStop)
{
    platform::FakeClock clock(1'000'000);
    Vorn::PreciseTimer timer;
    timer.Stop(); // not running: nothing
    EXPECT_EQ(timer.GetDuration(), 0.0);

    timer.Start();
    clock.advance_us(2'500);
    EXPECT_DOUBLE_EQ(timer.GetDuration(), 2.5) << "read while running";
    EXPECT_TRUE(timer.IsRunning());
    clock.advance_us(1'250);
    timer.Stop();
    clock.advance_ms(100);
    EXPECT_DOUBLE_EQ(timer.GetDuration(), 3.75) << "fixed by the stop";
    EXPECT_FALSE(timer.IsRunning());
}
