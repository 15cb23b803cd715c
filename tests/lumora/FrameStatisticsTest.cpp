/*
 * Checks a pausable timer and a frame counter under clocks that move only when a test moves them,
 * so the figures are exact. Objects built without a source read the FakeClock, in microseconds;
 * MillisecondSource is handed to the counter instead and counts milliseconds. A frame is played by
 * advancing the clock, calling update() to take in its length and then restart_frame() to begin
 * the next.
 */
#include "lumora/FrameStatistics.h"
#include "lumora/HighResTimer.h"

#include "platform/system/FakeClock.h"

#include <gtest/gtest.h>

using namespace vantr::lumora;

namespace {

// A machine without a performance counter: milliseconds at 1000 a second.
class MillisecondSource : public TickSource
{
public:
    std::uint64_t ticks() const override { return now; }
    std::uint64_t frequency() const override { return 1000; }
    std::uint64_t now = 5;
};

} // namespace

TEST(HighResTimerTest, ReadsPausesResumesAndRestarts)
{
    platform::FakeClock clock(1'000'000);
    HighResTimer timer;
    EXPECT_EQ(timer.frequency(), 1'000'000u);
    clock.advance_us(2'500);
    EXPECT_EQ(timer.elapsed_ticks(), 2'500u);
    // Whole milliseconds only: 2,500 ticks at a million a second are 2.5 ms, read as 2.
    EXPECT_EQ(timer.elapsed_ms(), 2u);
    timer.pause();
    clock.advance_ms(100);
    EXPECT_TRUE(timer.is_paused());
    EXPECT_EQ(timer.elapsed_ms(), 2u);
    timer.resume();
    clock.advance_ms(1);
    // The 100 ms spent paused are left out: 2,500 ticks before the pause and 1,000 after it make
    // 3,500.
    EXPECT_EQ(timer.elapsed_ticks(), 3'500u);
    timer.set_elapsed_ms(40);
    EXPECT_EQ(timer.elapsed_ms(), 40u);
    timer.restart();
    EXPECT_EQ(timer.elapsed_ticks(), 0u);
}

TEST(FrameStatisticsTest, ThirtyTicksOfTwentyMillisecondsGiveFiftyFramesPerSecond)
{
    platform::FakeClock clock;
    FrameStatistics statistics;
    for (int tick = 1; tick <= 30; ++tick)
    {
        clock.advance_ms(20);
        statistics.update();
        statistics.restart_frame();
        // A rate appears only once more than half a second has gone by. After 25 ticks exactly 500
        // ms have passed and fps() is still 0; at tick 26 it is 26 frames in 520 ms, which is 50.
        if (tick < 26)
        {
            EXPECT_EQ(statistics.fps(), 0.0f) << "tick " << tick;
        }
        else if (tick == 26)
        {
            EXPECT_EQ(statistics.fps(), 50.0f);
        }
    }
    EXPECT_EQ(statistics.min_frame_ticks(), 20'000u);
    EXPECT_EQ(statistics.max_frame_ticks(), 20'000u);
}

TEST(FrameStatisticsTest, MillisecondSourceAndMinMaxWindow)
{
    MillisecondSource source;
    FrameStatistics statistics(source);
    const int frames[] = {10, 30, 20};
    for (int ms : frames)
    {
        source.now += ms;
        statistics.update();
        statistics.restart_frame();
    }
    EXPECT_EQ(statistics.min_frame_ticks(), 10u);
    EXPECT_EQ(statistics.max_frame_ticks(), 30u);
    source.now += 1'990;  // the min/max window (2000 ms) is over: a new one starts
    statistics.update();
    EXPECT_EQ(statistics.min_frame_ticks(), 1'990u);
    EXPECT_EQ(statistics.max_frame_ticks(), 1'990u);
    // No rate was worked out during the first 60 ms, so all four frames count: 10 + 30 + 20 +
    // 1,990 = 2,050 ms.
    EXPECT_FLOAT_EQ(statistics.fps(), 4 * 1000.0f / 2'050);
}
