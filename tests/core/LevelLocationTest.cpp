// A level's record: its folder follows from its name under the levels
// folder, and the folder alone tells two records apart.

#include "core/LevelLocation.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

namespace {

using vantr::InternedString;
using vantr::game::core::LevelLocation;

TEST(LevelLocation, TheFolderIsTheLevelsFolderAndTheNameAndAloneDecidesEquality)
{
    vantr::lumora::app_config().load_values();  // the levels folder's default
    const LevelLocation hall(InternedString("0;0"), "hall");
    EXPECT_EQ(hall.id, InternedString("0;0"));
    EXPECT_EQ(hall.name, "hall");
    EXPECT_EQ(hall.folder, "data/logic/levels/hall");

    const LevelLocation by_name = LevelLocation::from_name("hall");
    EXPECT_EQ(by_name.id, InternedString());
    EXPECT_EQ(by_name.folder, hall.folder);
    EXPECT_TRUE(by_name == hall);
    EXPECT_FALSE(by_name != hall);
    EXPECT_TRUE(LevelLocation::from_name("attic") != hall);
    EXPECT_TRUE(LevelLocation(InternedString("0;0"), "attic") != hall);
}

} // namespace
