// Game ticks over a millisecond clock: whole ticks only, at most five at once.

#include "lumora/FixedTicks.h"

#include <gtest/gtest.h>

using vantr::lumora::FixedTicks;

TEST(FixedTicks, TheTickIsTheSettingsWholeMillisecondsPlusOne)
{
    EXPECT_EQ(FixedTicks::tick_ms_for(0.032f), 33u);
    EXPECT_EQ(FixedTicks::tick_ms_for(0.01f), 11u);
}

TEST(FixedTicks, TimeIsTakenOverOnlyOnceATickIsDue)
{
    struct Pass
    {
        std::uint64_t now;
        unsigned ticks;
        std::uint64_t left;
    };
    const Pass passes[] = {
        {20, 0, 0},  // not due: the 20 ms stay with the clock
        {40, 1, 7},  // 40 ms taken over, one tick, 7 left
        {65, 0, 7},  // 7 + 25 is not a tick yet
        {66, 1, 0},
        {1066, 5, 0}, // a second without ticks: five ticks' worth, the rest dropped
        {1099, 1, 0},
    };
    FixedTicks ticks;
    ticks.set_tick_ms(33);
    for (const Pass& pass : passes) {
        EXPECT_EQ(ticks.take(pass.now), pass.ticks) << "at " << pass.now;
        EXPECT_EQ(ticks.accumulated_ms(), pass.left) << "at " << pass.now;
    }
}
