#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the command through the system's command processor; the paths in it
// are the test's own temporary ones. Gives the exit code, -1 when the
// program did not exit by itself.
int RunCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    if (status == -1 || (status & 0x7F) != 0)
        return -1;
    return (status >> 8) & 0xFF;
}

// A copy of the game in a folder of its own, with or without the demo data.
class GameCopy
{
public:
    explicit GameCopy(bool withData)
    {
        fs::copy_file(VANTREL_GAME, mFolder.path() / "game");
        if (withData)
            fs::copy_file(VANTREL_DEMO_PAK, mFolder.path() / "main.pak");
    }
    // Runs it with the environment settings given, its output going to a
    // file; `timeout` seconds later it is asked to close as a window manager
    // would. Each copy has a runtime folder of its own, so that copies
    // running side by side do not count as second starts of one another.
    int Run(const std::string& environment, int timeout = 20) const
    {
        return RunCommand("XDG_RUNTIME_DIR='" + mFolder.path().string() + "' " + environment + " timeout --preserve-status -s TERM " + std::to_string(timeout) + " '" +
                          (mFolder.path() / "game").string() + "' > '" + Output() + "' 2>&1");
    }
    std::string Output() const { return mFolder.file("output.txt"); }

private:
    testsupport::TempDir mFolder;
};

} // namespace

TEST(GameStart, FatalStartErrorsShowWhyAndEndWithANonZeroExitCode)
{
    struct Case
    {
        bool withData;
        const char* environment;
        const char* message;
    };
    for (const Case& c : {Case{false, "", "Cannot open data/properties.xml"},
                          Case{true, "SDL_VIDEODRIVER=none_such", "Cannot start the video system"}}) {
        const GameCopy game(c.withData);
        // The program entry ends with -1, which the system reports as 255.
        EXPECT_EQ(game.Run(c.environment), 255) << c.message;
        EXPECT_NE(testsupport::read_file(game.Output()).find(c.message), std::string::npos)
            << testsupport::read_file(game.Output());
    }
}

TEST(GameStart, TheGameRunsOnItsDataUntilItIsClosedAndEndsWithZero)
{
    const GameCopy game(true);
    EXPECT_EQ(game.Run("", 2), 0) << testsupport::read_file(game.Output());
    // The run statistics are written after the loop ended.
    EXPECT_NE(testsupport::read_file(game.Output()).find("Update Count  = "), std::string::npos);
}
