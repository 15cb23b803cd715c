#include "framework/app/CommandLine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A copy of the game in a folder of its own, with the demo data or without.
class GameCopy
{
public:
    explicit GameCopy(bool withData)
    {
        fs::copy_file(VANTREL_GAME, mFolder.path() / "game");
        if (withData)
            fs::copy_file(VANTREL_DEMO_PAK, mFolder.path() / "main.pak");
    }
    // Runs it with the environment settings and parameters given, its output
    // going to a file, until it ends by itself; the bound only ends a hang,
    // wide enough for a machine busy with other work. Each copy has a
    // runtime folder and user folders of its own, so that copies running
    // side by side do not count as second starts of one another.
    int Run(const std::string& environment, const std::string& parameters = "") const
    {
        return RunCommand(Started(environment) + " timeout -s KILL 600 " + Program(parameters));
    }
    // The same, and once its main loop runs (its loading thread has told
    // the time it took) it is asked to close, as a window manager would.
    int RunUntilClosed() const
    {
        const std::string output = "'" + Output() + "'";
        return RunCommand("{ " + Started("") + " " + Program("") + " & game=$!; for i in $(seq 6000); do " +
                          "grep -q 'Resource Loading Time' " + output + " && break; " +
                          "kill -0 $game 2>/dev/null || break; sleep 0.1; done; kill -TERM $game; wait $game; }");
    }
    std::string Output() const { return mFolder.file("output.txt"); }
    std::string File(const std::string& name) const { return mFolder.file(name); }

private:
    std::string Started(const std::string& environment) const
    {
        const std::string home = mFolder.path().string();
        return "XDG_RUNTIME_DIR='" + home + "' XDG_CONFIG_HOME='" + home + "/config' XDG_DATA_HOME='" + home +
               "/data' " + environment;
    }
    std::string Program(const std::string& parameters) const
    {
        return "'" + mFolder.file("game") + "' " + parameters + " > '" + Output() + "' 2>&1";
    }

    testsupport::TempDir mFolder;
};

} // namespace

TEST(GameStart, FatalStartErrorsShowWhyAndEndWithANonZeroExitCode)
{
    // The demo data's archive cut after its first kilobyte.
    const std::string damagedPak = testsupport::read_file(VANTREL_DEMO_PAK).substr(0, 1000);
    struct Case
    {
        const char* pak;        // "whole", "damaged" or "none"
        const char* properties; // loose data/properties.xml, or none
        const char* environment;
        std::vector<const char*> messages;
        const char* logged = nullptr; // a line of the game's log
    };
    const Case cases[] = {
        {"none", nullptr, "", {"Cannot open data/properties.xml", "The archive \"main.pak\" is not in "}},
        {"damaged",
         nullptr,
         "",
         {"Cannot open data/properties.xml\nCannot mount the archive \"main.pak\": ",
          // The recent log lines hold the archive's fault too.
          "Recent log entries (\"game.log\"):\n[Resources.PakInterface] error: Cannot mount the archive"}},
        {"none", "", "", {"data/properties.xml: the file holds no XML element"}},
        // No product name: a soft check, and the start goes on to the data.
        {"none",
         "<root><app ProductVersion=\"1\"/></root>",
         "",
         {"std::runtime_error: Resource group not found: Init"},
         "EXPECT: xml_reader.exists(xml_key)"},
        {"whole", nullptr, "SDL_VIDEODRIVER=none_such", {"Cannot start the video system"}},
        // A new user's first start on a machine without a display.
        {"whole",
         nullptr,
         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         {"No display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set",
          // The recent log lines of a first start, one to a line.
          "] Cannot load application configuration file\n", "\n[LumoraWrapper.PathManager] Process path: "}},
    };
    for (const Case& c : cases) {
        const GameCopy game(std::string(c.pak) == "whole");
        if (std::string(c.pak) == "damaged")
            testsupport::write_file(game.File("main.pak"), damagedPak);
        if (c.properties != nullptr)
            testsupport::write_file(game.File("data/properties.xml"), c.properties);
        // The program entry ends with -1, which the system reports as 255.
        EXPECT_EQ(game.Run(c.environment), 255) << c.messages.front();
        const std::string output = testsupport::read_file(game.Output());
        EXPECT_NE(output.find("Message box \"FATAL ERROR\""), std::string::npos)
            << "the framework's caption, not a class name: " << output;
        EXPECT_NE(output.find("std::runtime_error: "), std::string::npos) << "the failure's kind before its text";
        for (const char* message : c.messages)
            EXPECT_NE(output.find(message), std::string::npos) << message << "\n" << output;
        if (c.logged) {
            EXPECT_NE(testsupport::read_file(game.File("game.log")).find(c.logged), std::string::npos) << c.logged;
        }
    }
}

TEST(GameStart, TheGameRunsOnItsDataUntilItIsClosedAndEndsWithZero)
{
    const GameCopy game(true);
    EXPECT_EQ(game.RunUntilClosed(), 0) << testsupport::read_file(game.Output());
    // The run statistics are written after the loop ended.
    EXPECT_NE(testsupport::read_file(game.Output()).find("Update Count  = "), std::string::npos);
}

TEST(GameStart, EverySwitchTheHelpShowsIsReadAsShown)
{
    const GameCopy game(false);
    ASSERT_EQ(game.Run("", "--help"), 0);
    const std::string help = testsupport::read_file(game.Output());
    // Each "[...]" of the usage is one parameter; one shown with a value
    // must reach its switch with that value.
    std::vector<std::pair<std::string, std::string>> shown;
    for (size_t open = help.find('['); open != std::string::npos; open = help.find('[', open + 1)) {
        const std::string text = help.substr(open + 1, help.find(']', open) - open - 1);
        Vorn::CommandLine::Split(text, [&](const std::string& name, const std::string& value) {
            shown.emplace_back(name, value);
        });
        EXPECT_EQ(shown.size(), 1u) << "[" << text << "] is read as more than one parameter";
        const std::string& name = shown.front().first;
        const bool takesValue = name == "-demofile" || name == "-recnum" || name == "-playnum" || name == "-changedir";
        EXPECT_EQ(shown.front().second.empty(), !takesValue) << text;
        shown.clear();
    }
    EXPECT_NE(help.find("-changedir=FOLDER"), std::string::npos) << help;
}

TEST(GameStart, AWorkingFolderThatIsNotThereIsRefused)
{
    const GameCopy game(true);
    EXPECT_EQ(game.Run("", "-changedir=" + game.File("missing")), Vorn::CommandLine::kInvalidParameterExitCode);
    EXPECT_NE(testsupport::read_file(game.Output()).find("Invalid command line parameter: -changedir="), std::string::npos)
        << testsupport::read_file(game.Output());
}
