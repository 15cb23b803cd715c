/*
 * Checks that the common data folder is stored ending in a separator and that equal seeds give the
 * random generator equal first outputs.
 */
#include "framework/app/util/MersenneTwister.h"
#include "framework/app/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

TEST(SystemInfoTest, CommonDataFolderEndsInASeparator)
{
    const struct
    {
        const char* given;
        // Either kind of slash counts as a separator, and an empty folder stays empty instead of
        // becoming the root.
        const char* stored;
    } cases[] = {{"C:\\data", "C:\\data\\"}, {"/data/", "/data/"}, {"d\\", "d\\"}, {"", ""}};
    for (const auto& c : cases) {
        SetCommonDataFolder(c.given);
        EXPECT_EQ(CommonDataFolder(), c.stored) << c.given;
    }
}

TEST(SystemInfoTest, MersenneTwisterFollowsThePublishedGenerator)
{
    // The first output of the reference generator seeded with 5489.
    EXPECT_EQ(MersenneTwister(5489).Next(), 3499211612u);
    MersenneTwister byDefault;
    MersenneTwister zero(0);
    const uint32_t first = byDefault.Next();
    EXPECT_EQ(zero.Next(), first);
    // Seeding through the free function reaches the shared instance.
    SeedRandom(0);
    EXPECT_EQ(MersenneTwister::Instance().Next(), first);
}

} // namespace
