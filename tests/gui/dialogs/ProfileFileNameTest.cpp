// The folder of a player's picture, named only inside the user data.

#include "gui/app/ProfileFileName.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using vantr::game::gui::player_picture_folder;

namespace {

namespace fs = std::filesystem;

class ProfileFileName : public ::testing::Test
{
protected:
    std::string folder(const std::string& name) { return player_picture_folder(user_data, name); }
    fs::path painter() const { return dir.path() / "Painter"; }

    testsupport::TempDir dir;
    std::string user_data = dir.path().string() + "/";
};

TEST_F(ProfileFileName, ThePictureFolderIsNamedOnlyInsideTheUserData)
{
    EXPECT_EQ(player_picture_folder("/home/u/data/", "anna"), "/home/u/data/Painter/anna");
    EXPECT_EQ(player_picture_folder("/home/u/data/", ".."), "/home/u/data/Painter/%2E%2E");
    EXPECT_EQ(player_picture_folder("/home/u/data/", ""), "") << "never the Painter folder itself";
    EXPECT_EQ(player_picture_folder("", "Anna"), "") << "no user-data folder, no path";
}

} // namespace
