/*
 * Checks that a file name is split from its path at either kind of slash, and that "x;y" skin
 * attributes are read as integer or float points.
 */
#include "core/Utils.h"
#include "logic/CommonSkinFixture.h"

#include <gtest/gtest.h>

using namespace vantr::game::core;

TEST(Utils, PathFileNameTakesThePartAfterTheLastSeparator)
{
    // Whichever kind of separator comes last decides, so mixed paths count too; a path ending in
    // one has an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"saves\\results.bin", "results.bin"}, {"a/b\\c/d.e", "d.e"}, {"a\\b/c", "c"},
        {"plain.txt", "plain.txt"},            {"folder/", ""},       {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(path_file_name(path), name) << path;
}

TEST(Utils, CommonSkinVectors)
{
    const logic_test::CommonSkin skin("<panel at=\"3;4\" size=\"1.5;-2.25\" none=\"\"/>");
    EXPECT_EQ(read_common_skin_vector2i("menu/panel", "at"), (vantr::math::Point2<int>{3, 4}));
    EXPECT_EQ(read_common_skin_vector2f("menu/panel", "size"), (vantr::math::Point2<float>{1.5f, -2.25f}));
    EXPECT_EQ(read_common_skin_vector2i("menu/panel", "none"), (vantr::math::Point2<int>{0, 0}));
    EXPECT_EQ(read_common_skin_vector2f("menu/panel", "none"), (vantr::math::Point2<float>{0.0f, 0.0f}));
}
