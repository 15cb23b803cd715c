// The folder of a player's picture: named only inside the user data, moved
// from the name it had before capitals were encoded (settled beside the
// encoded one where both are), and never another player's, though the file
// layer finds a missing name under any letter case and a folder may fail to
// move.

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

// Bob's folder named as before ("Bob") beside his encoded one ("%42ob") is
// settled at the first look, once: merged into it when nothing there would
// be overwritten, else kept under a name of its own that no player's name
// gives. Then bob, whom the file layer would have found "Bob" for, has his
// own folder; removing Bob removes both of his, and nobody else's.
TEST_F(ProfileFileName, AnOlderFolderBesideTheNewerOneIsSettledOnce)
{
    const struct
    {
        const char* what;
        const char* newer_file;  // what "%42ob" holds already
        const char* kept;        // where Bob's older picture goes
        const char* logged;
    } cases[] = {
        {"both with a picture", "image.png", "%42ob%older", "' holds what '"},
        {"the newer without one", "notes.txt", "%42ob", "' was merged into '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(painter());
        testsupport::write_file(painter() / "Bob" / "image.png", "older");
        testsupport::write_file(painter() / "%42ob" / c.newer_file, "newer");
        testsupport::write_file(painter() / "%41nn" / "image.png", "Ann's");
        const testsupport::ProcessLog log;
        EXPECT_EQ(folder("bob"), user_data + "Painter/bob");
        EXPECT_EQ(folder("Bob"), user_data + "Painter/%42ob");
        EXPECT_EQ(folder("bob"), user_data + "Painter/bob");
        EXPECT_EQ(log.count("the older picture folder '" + user_data + "Painter/Bob" + c.logged), 1u) << log.added();
        EXPECT_EQ(log.count("could not be moved"), 0u) << log.added();
        EXPECT_FALSE(fs::exists(painter() / "Bob"));
        EXPECT_EQ(testsupport::read_file(painter() / c.kept / "image.png"), "older");
        EXPECT_EQ(testsupport::read_file(painter() / "%42ob" / c.newer_file), "newer");

        remove_player_pictures(user_data, "bob");
        EXPECT_TRUE(fs::exists(painter() / c.kept / "image.png"));
        remove_player_pictures(user_data, "Bob");
        EXPECT_FALSE(fs::exists(painter() / "%42ob"));
        EXPECT_FALSE(fs::exists(painter() / c.kept));
        EXPECT_EQ(testsupport::read_file(painter() / "%41nn" / "image.png"), "Ann's");
    }
}

} // namespace
