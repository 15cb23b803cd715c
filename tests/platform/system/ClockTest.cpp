/*
 * Checks the millisecond clock, the performance counter and sleep, mostly under a FakeClock, which
 * takes over the time source while it is in scope. The fake counts microseconds, and the
 * millisecond readings are cut down from that count. The last test runs on the real clock, so it
 * needs every fake to be gone.
 */
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace platform;

TEST(Clock, DifferencesSurviveTheWrap)
{
    struct Case { uint32_t earlier, later, elapsed; };
    // The gap is taken modulo 2^32, so it holds across the wrap: 0x10 - 0xFFFFFFF0 = 0x20. Equal
    // times are before each other in neither direction.
    const Case cases[] = {
        {100, 250, 150},
        {0xFFFFFFF0u, 0x10, 0x20},
        {0xFFFFFFFFu, 0, 1},
        {5, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elapsed_ms(c.earlier, c.later), c.elapsed);
        EXPECT_EQ(time_before(c.earlier, c.later), c.elapsed != 0);
        EXPECT_FALSE(time_before(c.later, c.earlier));
    }
}

TEST(Clock, FakeDrivesEveryReadingAndSleep)
{
    FakeClock fake(1500); // 1.5 ms
    EXPECT_EQ(time_get_time(), 1u);
    EXPECT_EQ(performance_frequency(), 1000000u);
    EXPECT_EQ(performance_counter(), 1500u);

    fake.advance_ms(10);
    EXPECT_EQ(time_get_time(), 11u);
    // The fraction is kept between steps: 11500 us plus 600 is 12100, which reads as 12 ms.
    fake.advance_us(600);
    EXPECT_EQ(time_get_time(), 12u);
    EXPECT_EQ(performance_counter(), 12100u);

    sleep_ms(250); // returns at once, time moves on
    EXPECT_EQ(time_get_time(), 262u);
    EXPECT_EQ(fake.now_us(), 262100u);
}

TEST(Clock, FakeMillisecondsWrapAt32Bits)
{
    FakeClock fake;
    // Reads as 2^32 - 5 = 0xFFFFFFFB ms; 12 ms later the count has passed zero and stands at 7.
    fake.set_us((uint64_t{1} << 32) * 1000 - 5000); // 5 ms before the wrap
    const uint32_t before = time_get_time();
    EXPECT_EQ(before, 0xFFFFFFFBu);
    fake.advance_ms(12);
    EXPECT_EQ(time_get_time(), 7u);
    EXPECT_EQ(elapsed_ms(before, time_get_time()), 12u);
}

TEST(Clock, NestedFakesRestoreTheOuterOne)
{
    EXPECT_EQ(FakeClock::current(), nullptr);
    {
        FakeClock outer(1000000);
        {
            FakeClock inner(5000);
            EXPECT_EQ(time_get_time(), 5u);
        }
        EXPECT_EQ(FakeClock::current(), &outer);
        EXPECT_EQ(time_get_time(), 1000u);
    }
    EXPECT_EQ(FakeClock::current(), nullptr);
}

TEST(Clock, RealClockAdvancesAcrossASleep)
{
    const uint32_t start_ms = time_get_time();
    const uint64_t start_ticks = performance_counter();
    sleep_ms(20);
    EXPECT_GE(elapsed_ms(start_ms, time_get_time()), 19u); // ms truncation may lose one
    // A fiftieth of the frequency is 20 ms of ticks.
    EXPECT_GE(performance_counter() - start_ticks, performance_frequency() / 50);
}
