/*
 * Checks which path open_with_fallback ends up using: each test lays out files in temporary
 * folders, opens through it and then looks at what is on disk. When writing, the file already
 * there is moved to a .prev name first. A file held by another writer sends the output to a
 * numbered name, and a folder that cannot be used sends it to the program's folder. Reading does
 * neither.
 */
#include "vantr/OpenWithFallback.h"

#include "vantr/File.h"

#include "support/ProcessLog.h"

#include "platform/files/FileHandle.h"
#include "platform/files/Folders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::TempDir;
using testsupport::write_file;
using vantr::AbstractFile;
using vantr::File;
using vantr::open_with_fallback;

namespace {

// Writing with truncation is the mode under which the tests below see a previous version kept and
// other names tried.
constexpr int kLogMode = AbstractFile::kOut | AbstractFile::kTrunc;

} // namespace

TEST(OpenWithFallback, KeepsOnePreviousVersion)
{
    TempDir dir;
    write_file(dir.path() / "x.log", "last run");
    write_file(dir.path() / "x.prev.log", "older run");
    File file;
    ASSERT_TRUE(open_with_fallback(file, dir.file("x.log").c_str(), kLogMode));
    // A refused second call must not rename again: x.prev.log would then hold the new, still empty
    // file instead of "last run".
    EXPECT_FALSE(open_with_fallback(file, dir.file("x.log").c_str(), kLogMode)) << "already open";
    EXPECT_EQ(file.write("new", 3), 3u);
    file.close();
    EXPECT_EQ(read_file(dir.path() / "x.log"), "new");
    EXPECT_EQ(read_file(dir.path() / "x.prev.log"), "last run");
}

TEST(OpenWithFallback, ReadsOnlyInTheFilesOwnFolder)
{
    TempDir dir;
    write_file(dir.path() / "rules.log.ini", "r");
    File file;
    // The name differs in case from the file on disk, so on a case-sensitive file system the
    // look-up has to ignore case.
    ASSERT_TRUE(open_with_fallback(file, dir.file("RULES.log.ini").c_str(), AbstractFile::kIn));
    EXPECT_TRUE(fs::exists(dir.path() / "rules.log.ini")) << "reading keeps no previous version";
    EXPECT_FALSE(fs::exists(dir.path() / "rules.log.prev.ini"));
    file.close();
    EXPECT_FALSE(open_with_fallback(file, dir.file("missing.ini").c_str(), AbstractFile::kIn));
    EXPECT_FALSE(fs::exists(dir.path() / "missing_1.ini"));
}

TEST(OpenWithFallback, BusyFileGoesToTheFirstFreeNumberedName)
{
    TempDir dir;
    write_file(dir.path() / "x.log", "busy");
    write_file(dir.path() / "x.prev.log", "the busy one's run before");
    // With x_1 to x_9 taken, the next digit after 9 is a, which gives x_a.log.
    for (char digit = '1'; digit <= '9'; ++digit)
        write_file(dir.path() / (std::string("x_") + digit + ".log"), "unrelated");
    platform::FileHandle other_writer;
    // This handle stays open until the test ends; that is what makes x.log busy.
    ASSERT_TRUE(other_writer.open(dir.file("x.log"), platform::open_mode::kOut));

    testsupport::ProcessLog log;
    File file;
    ASSERT_TRUE(open_with_fallback(file, dir.file("x.log").c_str(), kLogMode));
    EXPECT_EQ(file.write("n", 1), 1u);
    file.close();
    EXPECT_EQ(read_file(dir.path() / "x_a.log"), "n") << "base-36 counter, existing names skipped";
    EXPECT_EQ(read_file(dir.path() / "x.log"), "busy");
    EXPECT_EQ(read_file(dir.path() / "x.prev.log"), "the busy one's run before") << "a busy file is not renamed";
    for (char digit = '1'; digit <= '9'; ++digit)
        EXPECT_EQ(read_file(dir.path() / (std::string("x_") + digit + ".log")), "unrelated");
    EXPECT_NE(log.added().find("[vantr.io] error: '" + dir.file("x.log") + "' open failed: "),
              std::string::npos);
}

TEST(OpenWithFallback, UnusableFolderFallsBackToTheProgramFolder)
{
    TempDir dir;
    // A plain file used as a folder in a path can neither hold x.log nor be created as a folder.
    write_file(dir.path() / "blocker", "a file, not a folder");
    // The program's folder as the base library sees it: one of the test's
    // own, not the build's, which every copy of this program shares.
    const TempDir program;
    platform::set_module_path(program.file("test_vantr"));
    File file;
    const bool opened = open_with_fallback(file, dir.file("blocker/x.log").c_str(), kLogMode);
    // Called before the assertion, because a failed ASSERT leaves the test at once and the
    // process-wide path would still name this test's temporary folder.
    platform::set_module_path("");
    ASSERT_TRUE(opened);
    file.close();
    EXPECT_TRUE(fs::exists(program.path() / "x.log"));
}
