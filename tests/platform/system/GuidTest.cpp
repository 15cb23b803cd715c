/*
 * Checks that GUIDs do not draw on the seeded random generator and that scoped sources replace
 * them, innermost first.
 */
#include "platform/system/Guid.h"
#include "platform/system/Rand.h"

#include <gtest/gtest.h>

TEST(Guid, ComesFromTheSystemAndLeavesTheGeneratorAlone)
{
    platform::srand(1);
    const platform::Guid a = platform::create_guid();
    const platform::Guid b = platform::create_guid();
    EXPECT_NE(a, b);
    // Version 4 and the variant bits of a random GUID. The version sits in byte 7, not 6, because
    // the third field is stored low byte first.
    EXPECT_EQ(a[7] & 0xF0, 0x40);
    EXPECT_EQ(a[8] & 0xC0, 0x80);
    EXPECT_EQ(platform::rand(), 41);  // the first value of seed 1: nothing drew from it
}

TEST(Guid, InjectedSourcesNest)
{
    const platform::Guid one{1};
    const platform::Guid two{2};
    {
        platform::GuidSource outer([&] { return one; });
        {
            platform::GuidSource inner([&] { return two; });
            EXPECT_EQ(platform::create_guid(), two);
        }
        EXPECT_EQ(platform::create_guid(), one);
    }
    EXPECT_NE(platform::create_guid(), one);
}
