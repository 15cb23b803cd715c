// The folder of a player's picture: named only inside the user data, moved
// from the name it had before capitals were encoded, and never another
// player's, though the file layer finds a missing name under any letter
// case and a folder may fail to move.

#include "gui/app/ProfileFileName.h"

#include "platform/files/FileFaults.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using vantr::game::gui::player_picture_folder;
using vantr::game::gui::remove_player_pictures;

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

// Bob's folder named as before stays his while it cannot be moved; bob,
// whose name the file layer would find it by, gets no folder meanwhile.
TEST_F(ProfileFileName, AFolderThatCannotBeMovedIsLoggedAndStaysItsPlayers)
{
    testsupport::write_file(painter() / "Bob" / "image.png", "Bob's picture");
    const std::string from = user_data + "Painter/Bob";
    const std::string to = user_data + "Painter/%42ob";
    {
        const testsupport::ProcessLog log;
        const platform::FileFaults faults(0);
        EXPECT_EQ(folder("Bob"), from);
        EXPECT_TRUE(faults.triggered());
        EXPECT_EQ(log.count("the picture folder '" + from + "' could not be moved to '" + to + "'"), 1u)
            << log.added();
    }
    {
        const testsupport::ProcessLog log;
        const platform::FileFaults faults(0);
        EXPECT_EQ(folder("bob"), "");
        EXPECT_EQ(log.count("'" + user_data + "Painter/bob', would be found as '" + from + "'"), 1u) << log.added();
    }
    EXPECT_EQ(folder("bob"), user_data + "Painter/bob") << "moved now";
    EXPECT_EQ(testsupport::read_file(painter() / "%42ob" / "image.png"), "Bob's picture");
    EXPECT_EQ(folder("Bob"), to);
}

// An older folder of Bob's left beside his newer one cannot be moved onto
// it: bob neither reads nor removes it, and removing Bob removes both.
TEST_F(ProfileFileName, AnOlderFolderBesideTheNewerOneIsNeitherReadNorRemovedByAnother)
{
    testsupport::write_file(painter() / "Bob" / "image.png", "older");
    testsupport::write_file(painter() / "%42ob" / "image.png", "newer");
    testsupport::write_file(painter() / "%41nn" / "image.png", "Ann's");
    EXPECT_EQ(folder("Bob"), user_data + "Painter/%42ob");
    EXPECT_EQ(folder("bob"), "");
    remove_player_pictures(user_data, "bob");
    EXPECT_EQ(testsupport::read_file(painter() / "Bob" / "image.png"), "older");
    EXPECT_EQ(testsupport::read_file(painter() / "%42ob" / "image.png"), "newer");

    remove_player_pictures(user_data, "Bob");
    EXPECT_FALSE(fs::exists(painter() / "Bob"));
    EXPECT_FALSE(fs::exists(painter() / "%42ob"));
    EXPECT_EQ(testsupport::read_file(painter() / "%41nn" / "image.png"), "Ann's");
    EXPECT_EQ(folder("bob"), user_data + "Painter/bob");
}

} // namespace
