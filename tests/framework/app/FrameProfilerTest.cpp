/*
 * Takes the profiler through one run on a fake clock, which makes the durations exact, and
 * compares the printed report. A second, empty run shows that starting again discards the earlier
 * totals.
 */
#include "framework/app/FrameProfiler.h"

#include "platform/system/FakeClock.h"

#include <gtest/gtest.h>

TEST(FrameProfiler, FoldsNestedMarksIntoTotalsPerScope)
{
    platform::FakeClock clock(1'000'000);
    Vorn::FrameProfiler profiler;
    profiler.Mark("Ignored", true); // no run yet
    profiler.Start();
    EXPECT_TRUE(profiler.IsProfiling());
    profiler.Mark("Draw", true);
    clock.advance_ms(4);
    profiler.Mark("Draw", true); // a nested call counts, the outer span times it
    clock.advance_ms(2);
    profiler.Mark("Draw", false);
    clock.advance_ms(1);
    profiler.Mark("Draw", false);
    profiler.Mark("Update", false); // an end without a begin
    profiler.Mark("Update", true);
    clock.advance_ms(1);
    profiler.Mark("Update", false);
    profiler.Mark("Update", true);
    clock.advance_ms(2);
    profiler.Mark("Update", false);
    clock.advance_ms(10);
    profiler.Stop();

    EXPECT_FALSE(profiler.IsProfiling());
    // The steps add up to 4+2+1+1+2+10 = 20, the last 10 lying outside both scopes. Draw's outer
    // span is 4+2+1 = 7, which is 35 percent, and its average is 7 over 2 calls.
    EXPECT_DOUBLE_EQ(profiler.TotalTime(), 20.0);
    ASSERT_EQ(profiler.Entries().size(), 2u);
    EXPECT_EQ(profiler.Results(), "Total Time: 20.00\n"
                                  "Draw (2 calls, %35.00 time): 7.00 (3.50 avg, 7.00 longest)\n"
                                  "Update (2 calls, %15.00 time): 3.00 (1.50 avg, 2.00 longest)\n");

    profiler.Start();
    profiler.Stop();
    EXPECT_EQ(profiler.Results(), "Total Time: 0.00\n") << "a new run starts empty";
}
