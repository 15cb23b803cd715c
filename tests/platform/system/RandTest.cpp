/*
 * Pins the generator's first values for two seeds, its output range, and resuming from a saved
 * state.
 */
#include "platform/system/Rand.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Rand, RepeatsTheRuntimeSequence)
{
    struct Case { unsigned seed; std::vector<int> first; };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {0, {38, 7719, 21238, 2437, 8855}},
    };
    for (const auto& c : cases) {
        platform::srand(c.seed);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(platform::rand(), c.first[i]) << "seed " << c.seed << " value " << i;
    }
}

TEST(Rand, StaysWithinFifteenBits)
{
    platform::srand(12345);
    for (int i = 0; i < 100000; ++i) {
        int value = platform::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, platform::kRandMax);
    }
}

TEST(Rand, StateTakesTheSequenceBackToItsPoint)
{
    platform::srand(7);
    // Taken before the draw: seeding with this state must repeat that draw. Read after it, the
    // state would lead to the following value instead.
    const unsigned state = platform::rand_state();
    const int next = platform::rand();
    EXPECT_NE(platform::rand_state(), state);
    platform::srand(state);
    EXPECT_EQ(platform::rand(), next);
}
