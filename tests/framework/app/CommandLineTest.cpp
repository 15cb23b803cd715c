/*
 * Checks the command line from raw text to effect. ParametersOf cuts off the program name, Split
 * turns the rest into name and value pairs, and HandleFrameworkOption applies one pair to a host,
 * here a fake that records what it was told. Options that number demo files work on real files in
 * a temporary folder, so the tests also look at what was deleted. Options that end the program run
 * in a child process through EXPECT_EXIT, which leaves the test process and its host unchanged.
 */
#include "framework/app/CommandLine.h"

#include "framework/app/CommandLineHost.h"
#include "framework/app/demo/FindDemoFileNumber.h"
#include "framework/app/util/PathUtils.h"
#include "framework/app/util/StringUtils.h"
#include "platform/files/Folders.h"
#include "platform/system/ProcessCommandLine.h"

#include "support/DebuggerBacktrace.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

namespace {

using Vorn::CommandLine;
using Calls = std::vector<std::pair<std::string, std::string>>;

// Gathers the callbacks in the order Split makes them, so a comparison covers the order and number
// of calls as well as their contents.
Calls split(std::string_view text)
{
    Calls calls;
    CommandLine::Split(text, [&](const std::string& name, const std::string& value) { calls.emplace_back(name, value); });
    return calls;
}

TEST(CommandLine, ParametersFollowTheProgramName)
{
    // No parameters is nullopt, not an empty string. A quoted program name ends at its closing
    // quote, so the blank in "Program Files" does not split it; if that quote never comes, the
    // whole line counts as the name and -play is lost.
    const struct
    {
        const char* line;
        std::optional<std::string> parameters;
    } cases[] = {
        {"game", std::nullopt},
        {"game -play", "-play"},
        {"\"C:\\Program Files\\game.exe\" -play -record", "-play -record"},
        {"\"C:\\Program Files\\game.exe\"", std::nullopt},
        {"\"unclosed -play", std::nullopt},
        // An unquoted program path with a blank: the rest of the path is a parameter.
        {"C:\\Program Files\\game.exe -play", "Files\\game.exe -play"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine::ParametersOf(c.line), c.parameters) << c.line;
}

TEST(CommandLine, SplitsNamesValuesAndQuotes)
{
    // Quotes are removed and only keep blanks from ending a parameter, so they may enclose the
    // value alone or the name and value together. Once a value has begun, a further '=' is
    // dropped: "-a=b=c" gives "bc". An empty quoted parameter and repeated blanks cause no call.
    const struct
    {
        const char* text;
        Calls calls;
    } cases[] = {
        {"-play", {{"-play", ""}}},
        {"-demofile=\"C:\\My Demos\\a.dmo\" -play", {{"-demofile", "C:\\My Demos\\a.dmo"}, {"-play", ""}}},
        {"\"-demofile=my file.dmo\"", {{"-demofile", "my file.dmo"}}},
        {"-recnum=3  -record", {{"-recnum", "3"}, {"-record", ""}}},
        {"-a=b=c", {{"-a", "bc"}}},
        {"\"\" -play", {{"-play", ""}}},
        // A parameter without a name keeps collecting: the rest becomes its value.
        {"=x -play", {}},
        {"= -play=1", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split(c.text), c.calls) << c.text;
}

TEST(CommandLine, ProcessArgumentsSurviveJoiningAndSplitting)
{
    // The program path and the demo file both contain a blank, so the joined line must quote them
    // or the split would break each in two.
    const std::vector<std::string> arguments = {"/opt/my game/game", "-demofile=/tmp/a b.dmo", "-play", "-changedir=x"};
    const auto parameters = CommandLine::ParametersOf(platform::join_command_line(arguments));
    ASSERT_TRUE(parameters);
    EXPECT_EQ(split(*parameters), (Calls{{"-demofile", "/tmp/a b.dmo"}, {"-play", ""}, {"-changedir", "x"}}));
    // This test program was started with its own path first.
    const std::string line = platform::process_command_line();
    const std::string program = Vorn::PathFileName(platform::program_path(), false);
    // The program name must end exactly at the first blank, or at the end of the line when there
    // is none. This holds only if the test program's own path contains no blank.
    EXPECT_EQ(line.find(' ') == std::string::npos ? line.size() : line.find(' '), line.find(program) + program.size()) << line;
}

// Places relative demo names in `demoFolder`.
class FakeHost : public Vorn::CommandLineHost
{
public:
    // Written to the error stream because EXPECT_EXIT matches its expected message against what
    // the child process prints there.
    void ErrorMessageBox(const std::wstring& text) override { std::cerr << Vorn::NarrowString(text) << std::endl; }
    // Handing back the default text keeps the messages fixed, so the tests can match them word for
    // word.
    std::wstring LookupText(const std::string&, const std::wstring& defaultText) const override { return defaultText; }
    void SetDemoMode(DemoMode newMode) override { mode = newMode == DemoMode::Play ? "play" : "record"; }
    void SetDemoFileName(const std::string& path) override { demoFile = path; }
    void SetDemoFastForward() override { fastForward = true; }
    std::string PlaceDemoFile(const std::string& name) const override
    {
        // rfind with position 0 is a "starts with" test. Names that begin with ".." or '/' are
        // already placed and stay as they are; others go into the demo folder.
        return name.rfind("..", 0) == 0 || name.rfind('/', 0) == 0 ? name : demoFolder + name;
    }
    // The numbered demo files are built from this name, so it must agree with the names that
    // make_demos writes.
    std::string GetDemoBaseName() const override { return "vornapp"; }
    void SetScreenSaverMode() override { screenSaver = true; }
    void SetProgramFolder(const std::string& folder) override { programFolder = folder; }

    std::string demoFolder;
    std::string mode;
    std::string demoFile;
    bool screenSaver = false;
    bool fastForward = false;
    std::string programFolder;
};

// Demo files go to a fresh folder.
class CommandOptionTest : public ::testing::Test
{
protected:
    // data("") yields the folder with a trailing slash, which PlaceDemoFile relies on when it
    // simply joins folder and name.
    void SetUp() override { m_host.demoFolder = data(""); }

    std::string data(const std::string& name) const { return m_data.path().string() + "/" + name; }
    void make_demos(std::initializer_list<int> numbers) const
    {
        for (int number : numbers)
            testsupport::write_file(m_data.path() / ("vornapp" + std::to_string(number) + ".dmo"), "demo");
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(m_data.path() / name); }

    testsupport::TempDir m_data;
    FakeHost m_host;
};

TEST_F(CommandOptionTest, EveryFrameworkSwitchActs)
{
    // With no numbered demo in the folder the newest number counts as 0, so -recnum records 0 + 1
    // = vornapp1.dmo while -playnum plays vornapp0.dmo. Both also set the mode, which -demofile
    // leaves alone.
    const struct
    {
        const char* name;
        std::string value;
        std::string mode, demoFile;
        bool screenSaver;
        std::string programFolder;
    } cases[] = {
        {"-play", "", "play", "", false, ""},
        {"-record", "x", "record", "", false, ""},
        {"-fastforward", "", "", "", false, ""},
        {"-demofile", "x.dmo", "", data("x.dmo"), false, ""},
        {"-demofile", "../x.dmo", "", "../x.dmo", false, ""},
        {"-recnum", "", "record", data("vornapp1.dmo"), false, ""},
        {"-playnum", "", "play", data("vornapp0.dmo"), false, ""},
        {"-screensaver", "", "", "", true, ""},
        {"-changedir", m_data.path().string(), "", "", false, m_data.path().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string("=") + c.value);
        // A new host for each case, so that a setting left by an earlier switch cannot make a
        // later one pass.
        FakeHost host;
        host.demoFolder = m_host.demoFolder;
        EXPECT_TRUE(CommandLine::HandleFrameworkOption(host, c.name, c.value));
        EXPECT_EQ(host.mode, c.mode);
        EXPECT_EQ(host.demoFile, c.demoFile);
        EXPECT_EQ(host.screenSaver, c.screenSaver);
        EXPECT_EQ(host.fastForward, c.name == std::string("-fastforward"));
        EXPECT_EQ(host.programFolder, c.programFolder);
    }
}

TEST_F(CommandOptionTest, RecnumKeepsTheNewestAndRecordsTheNextNumber)
{
    // With 4 to 7 present and a count of 3, the oldest, 4, is deleted and 5 stays; the new
    // recording takes 7 + 1 = 8. The option only names that file and does not create it, so the
    // second call arrives at 8 again.
    make_demos({4, 5, 6, 7});
    testsupport::write_file(m_data.path() / "vornapp3x.dmo", "not numbered");
    CommandLine::HandleFrameworkOption(m_host, "-recnum", "3");
    EXPECT_EQ(m_host.demoFile, data("vornapp8.dmo"));
    EXPECT_EQ(m_host.mode, "record");
    EXPECT_FALSE(exists("vornapp4.dmo"));
    EXPECT_TRUE(exists("vornapp5.dmo"));
    EXPECT_TRUE(exists("vornapp3x.dmo"));

    // Fewer files than the keep count: nothing is deleted. Not a number: the default, 5.
    CommandLine::HandleFrameworkOption(m_host, "-recnum", "many");
    EXPECT_TRUE(exists("vornapp5.dmo"));
    EXPECT_EQ(m_host.demoFile, data("vornapp8.dmo"));
}

TEST_F(CommandOptionTest, PlaynumCountsBackFromTheNewest)
{
    // The number is computed, not looked up among the files: "2" gives 9 - 1 = 8 although no
    // vornapp8.dmo exists. An empty value and "0" act like "1", the newest.
    make_demos({2, 9});
    const struct
    {
        const char* value;
        const char* file;
    } cases[] = {{"1", "vornapp9.dmo"}, {"2", "vornapp8.dmo"}, {"", "vornapp9.dmo"}, {"0", "vornapp9.dmo"}};
    for (const auto& c : cases) {
        CommandLine::HandleFrameworkOption(m_host, "-playnum", c.value);
        EXPECT_EQ(m_host.demoFile, data(c.file)) << c.value;
        EXPECT_EQ(m_host.mode, "play");
    }
    EXPECT_TRUE(exists("vornapp2.dmo"));
}

TEST(FindDemoFileNumber, IgnoresOtherNamesAndDeletesOnlyTheOldest)
{
    testsupport::TempDir folder;
    const std::string base = folder.file("vornapp");
    EXPECT_EQ(Vorn::FindDemoFileNumber(base, 1, true), 0);
    // Only 10 and 3 follow the pattern. The others differ in letter case or base name, have no
    // number, carry a sign, or have a number too large for an int.
    for (const char* name : {"vornapp10.dmo", "vornapp3.dmo", "VornApp7.dmo", "vornapp.dmo", "vornapp-1.dmo",
                             "vornapp99999999999.dmo", "other4.dmo"})
        testsupport::write_file(folder.path() / name, "");
    EXPECT_EQ(Vorn::FindDemoFileNumber(base, 99, true), 10);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "vornapp3.dmo"));
    EXPECT_EQ(Vorn::FindDemoFileNumber(base, 3, true), 10);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "vornapp3.dmo"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "VornApp7.dmo"));
}

TEST_F(CommandOptionTest, UnknownNamesEndTheProgramWithAnError)
{
    // "-Play" is refused because option names are matched with their letter case.
    for (const char* name : {"-Play", "-unknown"}) {
        EXPECT_EXIT(CommandLine::HandleFrameworkOption(m_host, name, ""),
                    ::testing::ExitedWithCode(CommandLine::kInvalidParameterExitCode),
                    std::string("Invalid command line parameter: ") + name);
    }
    // A working folder that is not there, or is a file, is refused the same way.
    testsupport::write_file(m_data.path() / "file", "");
    for (const std::string& folder : {data("missing"), data("file"), std::string()}) {
        // The expected message is a regular expression, hence the escaped brackets. An empty
        // folder name is refused too, not taken as the current folder.
        EXPECT_EXIT(CommandLine::HandleFrameworkOption(m_host, "-changedir", folder),
                    ::testing::ExitedWithCode(CommandLine::kInvalidParameterExitCode),
                    "Invalid command line parameter: -changedir=" + folder + " \\(no such folder\\)");
    }
}

// The crash leaves its report and, beside it, the dump named after the
// program, whose stack the system debugger reads from the faulting call.
TEST_F(CommandOptionTest, CrashSwitchHandsControlToTheCrashReporter)
{
    const std::string previous = platform::current_folder();
    // The child process inherits this folder and leaves its crash files there. The former folder
    // is restored straight afterwards, since the setting belongs to the whole process.
    ASSERT_TRUE(platform::set_current_folder(m_data.path().string()));
    // Any non-zero status will do, so it does not matter whether the child ends by a signal or
    // with an exit code.
    EXPECT_EXIT(CommandLine::HandleFrameworkOption(m_host, "-crash", ""), [](int status) { return status != 0; }, "");
    platform::set_current_folder(previous);
    EXPECT_EQ(testsupport::read_file(m_data.path() / "crash.txt").rfind("Exception: Access Violation (code 0xc0000005)", 0), 0u);

    const std::string program = platform::program_path();
    const std::filesystem::path dump = m_data.path() / (program.substr(program.rfind('/') + 1) + ".dmp");
    ASSERT_TRUE(std::filesystem::exists(dump));
    const std::string backtrace = testsupport::debugger_backtrace(program, dump.string());
    // The report and the dump have been checked by now; without a debugger only the look at the
    // stack is skipped.
    if (backtrace.empty())
        GTEST_SKIP() << "no debugger on PATH";
    // Frame 0 is the innermost call of a stack. Searching from there on passes over whatever the
    // debugger prints before it.
    const std::size_t fault = backtrace.find("\n#0 ");
    ASSERT_NE(fault, std::string::npos) << backtrace;
    EXPECT_NE(backtrace.find("platform::provoke_access_violation", fault), std::string::npos) << backtrace;
    EXPECT_NE(backtrace.find("Vorn::CommandLine::HandleFrameworkOption", fault), std::string::npos) << backtrace;
}

} // namespace
