/*
 * Checks which addresses are handed to the system's opener and how a program is started with its
 * arguments. The fixture swaps the spawner for one that records the call, so open_url can be
 * tested without starting a browser. The SpawnProcess tests do start a real script, which writes
 * down its arguments for await_file to pick up.
 */
#include "platform/system/OpenUrl.h"
#include "platform/system/SpawnProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records what would have been started instead of starting it.
class OpenUrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The spawner holds this, so TearDown has to remove it before the fixture is destroyed.
        // Its return value is m_answer, which lets a test play a failed start.
        platform::set_url_spawner([this](const std::string& program, const std::vector<std::string>& arguments) {
            m_program = program;
            m_arguments = arguments;
            ++m_spawns;
            return m_answer;
        });
    }
    void TearDown() override { platform::set_url_spawner({}); }

    std::string m_program;
    std::vector<std::string> m_arguments;
    int m_spawns = 0;
    bool m_answer = true;
};

TEST_F(OpenUrlTest, OnlyWebAddressesReachTheOpener)
{
    struct Case
    {
        const char* url;
        bool accepted;
    };
    // The scheme must be http or https, in either letter case, with a host after it. Blanks,
    // control characters, quotes, backquotes, braces, pipes, angle brackets, carets and
    // backslashes are refused, while $, parentheses, semicolons, ampersands and apostrophes pass.
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/path?q=1&r=2#frag", true},
        {"HTTPS://Example.com", true},
        {"http://a/$(touch%20x);id&y='z'", true},  // harmless without a shell
        {"http://a/`id`", false},
        {"http://a/${IFS}", false},
        {"http://a/x|y", false},
        {"http://a/\"x\"", false},
        {"http://a/<x>", false},
        {"http://a\\b", false},
        {"http://a/^", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"example.com", false},
        {"", false},
        {"http://example.com/ --arg", false},
        {"http://example.com/\nsecond", false},
        {"http://example.com/\x7f", false},
        {" http://example.com/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // One fixture serves the whole table, so the count starts again for each case. A refused
        // address must also leave it at 0, not just return false.
        m_spawns = 0;
        EXPECT_EQ(platform::is_web_url(c.url), c.accepted);
        EXPECT_EQ(platform::open_url(c.url), c.accepted);
        EXPECT_EQ(m_spawns, c.accepted ? 1 : 0);
    }
}

TEST_F(OpenUrlTest, TheAddressIsTheOnlyArgumentInUtf8)
{
    // The address comes in the single-byte code page and goes out as UTF-8: the six letters become
    // twelve bytes, 0xCF turning into D0 9F.
    ASSERT_TRUE(platform::open_url("http://example.com/\xcf\xf0\xe8\xe2\xe5\xf2"));
    EXPECT_EQ(m_program, "xdg-open");
    ASSERT_EQ(m_arguments.size(), 1u);
    EXPECT_EQ(m_arguments[0], "http://example.com/\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
}

TEST_F(OpenUrlTest, AnOpenerThatDoesNotStartIsAFailure)
{
    // The address is good and the spawner is called once, so the failure can only come from its
    // answer.
    m_answer = false;
    EXPECT_FALSE(platform::open_url("http://example.com/"));
    EXPECT_EQ(m_spawns, 1);
}

// Waits for a file the started program writes; empty after two minutes, a
// bound wide enough for a machine busy with other work.
std::string await_file(const std::filesystem::path& path)
{
    // 12000 tries with 10 ms between them make up the two minutes.
    for (int i = 0; i < 12000; ++i) {
        std::string text = testsupport::read_file(path);
        // The script writes the line end last, so text without one is not yet taken as finished.
        if (!text.empty() && text.back() == '\n')
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(SpawnProcessTest, ArgumentsArriveAsTheyAreWithoutAShell)
{
    testsupport::TempDir dir;
    const std::filesystem::path script = dir.path() / "record-args";
    const std::filesystem::path out = dir.path() / "args.txt";
    const std::filesystem::path marker = dir.path() / "marker";
    // Brackets around each argument show where one ends and the next begins. The script writes to
    // a .tmp file and renames it when done, so the awaited file is complete as soon as it appears.
    testsupport::write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" + out.string() +
                                        ".tmp\"\necho >> \"" + out.string() + ".tmp\"\nmv \"" + out.string() +
                                        ".tmp\" \"" + out.string() + "\"\n");
    // The script is started as a program, which needs the execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    const std::string hostile = "http://a/$(touch " + marker.string() + ");`touch " + marker.string() + "`";
    ASSERT_TRUE(platform::spawn_detached(script.string(), {hostile, "two words"}));
    EXPECT_EQ(await_file(out), "[" + hostile + "][two words]\n");
    // A shell expanding the argument would have run touch and made this file. The check waits for
    // the output first, because the script runs detached and might not have started yet.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(SpawnProcessTest, AMissingProgramIsAFailure)
{
    testsupport::TempDir dir;
    // Tries a full path and then a bare name. The failure has to reach the caller even though the
    // program would have run detached.
    EXPECT_FALSE(platform::spawn_detached(dir.file("no-such-program"), {}));
    EXPECT_FALSE(platform::spawn_detached("vantrel-no-such-program-anywhere", {"x"}));
}

} // namespace
