/*
 * Checks that detection on x86-64 finds the timestamp counter and measures its rate, and that a
 * fake clock takes over both the counter and the rate.
 */
#include "platform/system/ProcessorInfo.h"

#include "platform/system/FakeClock.h"
#include "platform/system/Thread.h"

#include <gtest/gtest.h>

using platform::ProcessorInfo;

#if defined(__x86_64__)
TEST(ProcessorInfo, FindsTheTimestampCounterAndMeasuresItsFrequency)
{
    // Read before detect(), so that the comparison below would show a priority left changed by the
    // measurement.
    const platform::ProcessPriority before = platform::current_process_priority();
    const ProcessorInfo info = ProcessorInfo::detect();
    EXPECT_EQ(info.flags, ProcessorInfo::kFloatingPoint | ProcessorInfo::kTimestampCounter);
    EXPECT_NE(info.timestamp_frequency, ProcessorInfo::kUnmeasuredFrequency) << "measured, not assumed";
    EXPECT_GT(info.timestamp_frequency, 1'000'000u);
    EXPECT_EQ(platform::current_process_priority(), before) << "the priority comes back";

    const uint64_t first = ProcessorInfo::timestamp_counter();
    EXPECT_GT(ProcessorInfo::timestamp_counter(), first);
    EXPECT_EQ(ProcessorInfo::timestamp_ticks_per_second(), ProcessorInfo::current().timestamp_frequency);
}
#endif

TEST(ProcessorInfo, TheTimestampCounterFollowsAFakeClock)
{
    platform::FakeClock clock(5'000);
    EXPECT_EQ(ProcessorInfo::timestamp_counter(), 5'000u);
    // The counter moves in microseconds here: 5,000 + 2 ms × 1,000 = 7,000, in step with 1,000,000
    // ticks per second.
    clock.advance_ms(2);
    EXPECT_EQ(ProcessorInfo::timestamp_counter(), 7'000u);
    EXPECT_EQ(ProcessorInfo::timestamp_ticks_per_second(), 1'000'000u);
}
