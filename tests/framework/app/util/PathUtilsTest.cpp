/*
 * Checks the path helpers first on plain strings, then on real files. The string tests mix '/' and
 * '\' because the helpers take both, and they pin down which one the result uses. The tests on
 * disk work inside a temporary folder: they build and delete a tree there and set a file's time to
 * a known second.
 */
#include "framework/app/util/PathUtils.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace Vorn;
namespace fs = std::filesystem;

TEST(PathUtilsTest, FileNameAndFolder)
{
    // The name begins after the last separator of either kind, and only the name's last dot starts
    // an extension: "c.tar.gz" becomes "c.tar", and the dot in the folder "a.b" does not count.
    EXPECT_EQ(PathFileName("a/b\\c.txt", true), "c");
    EXPECT_EQ(PathFileName("a/b\\c.txt", false), "c.txt");
    EXPECT_EQ(PathFileName("a.b/c", true), "c");
    EXPECT_EQ(PathFileName("c", true), "c");
    EXPECT_EQ(PathFileName("x/c.tar.gz", true), "c.tar");
    EXPECT_EQ(PathFileName("x/", false), "");

    EXPECT_EQ(PathFolder("c.txt", true), "");
    EXPECT_EQ(PathFolder("a\\b/c", true), "a\\b/");
    EXPECT_EQ(PathFolder("a\\b/c", false), "a\\b");
    EXPECT_EQ(PathFolder("a/b\\c", false), "a/b");
}

TEST(PathUtilsTest, TrailingSeparators)
{
    // One separator goes at most. An empty path stays empty when a slash is ensured, since a lone
    // slash would name the root.
    EXPECT_EQ(StripTrailingSlash("a\\\\"), "a\\");
    EXPECT_EQ(StripTrailingSlash("a/"), "a");
    EXPECT_EQ(StripTrailingSlash("a"), "a");
    EXPECT_EQ(StripTrailingSlash(""), "");
    EXPECT_EQ(EnsureTrailingSlash("", true), "");
    EXPECT_EQ(EnsureTrailingSlash("a/", true), "a/");
    EXPECT_EQ(EnsureTrailingSlash("a", true), "a\\");
    EXPECT_EQ(EnsureTrailingSlash("a", false), "a/");
}

TEST(PathUtilsTest, ResolvePath)
{
    const struct
    {
        const char* relative;
        const char* base;
        const char* resolved;
    } cases[] = {
        {"..\\x", "D:\\a\\", "D:\\x"},
        {"\\f\\g", "D:\\a\\", "D:\\f\\g"},
        {"b\\.\\c", "a", "a\\b\\c"},
        {"..\\..\\..\\x", "a\\b\\", "..\\x"},
        {"../img/x.png", "data/fonts", "data/img/x.png"},
        {"b/c", "a\\", "a\\b\\c"},                  // one backslash anywhere picks '\'
        {"x/./y\\z", "", "x\\.\\y\\z"},             // an empty base resolves nothing
        {"D:x/y", "C:\\a", "D:x/y"},                // a drive stays as it is
        {"..\\..\\x", "\\a\\", "\\x"},              // the root is as far as ".." goes
        {"..\\x", "..\\", "..\\..\\x"},
        {"/home/user/f", "/tmp", "/home/user/f"},
        {"a//b", "c", "/b"},                        // a doubled separator starts at the root
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(c.relative, c.base), c.resolved) << c.relative << " from " << c.base;
}

TEST(PathUtilsTest, ResolveFullPathStartsAtTheCurrentFolder)
{
    EXPECT_EQ(ResolveFullPath("x/../y"), CurrentFolder() + "/y");
}

TEST(PathUtilsTest, FolderTrees)
{
    testsupport::TempDir dir;
    const std::string root = dir.file("tree");
    // The same call twice: the second one meets folders that already exist.
    CreateFolderTree(root + "\\a/b\\c");
    CreateFolderTree(root + "\\a/b\\c");
    ASSERT_TRUE(fs::is_directory(dir.path() / "tree/a/b/c"));
    testsupport::write_file(dir.path() / "tree/a/f.txt", "x");
    testsupport::write_file(dir.path() / "tree/a/b/.hidden", "x");

    // A link inside the tree goes; what it points at stays.
    testsupport::TempDir outside;
    testsupport::write_file(outside.path() / "keep.txt", "x");
    fs::create_directory_symlink(outside.path(), dir.path() / "tree/a/link");

    EXPECT_TRUE(DeleteFolderTree(root));
    EXPECT_FALSE(fs::exists(dir.path() / "tree"));
    EXPECT_TRUE(fs::exists(outside.path() / "keep.txt"));

    // Nothing is left to delete, so the answer is false. "/" is the real root of the machine, so
    // the next line relies on the refusal coming before any deletion.
    EXPECT_FALSE(DeleteFolderTree(root));
    EXPECT_FALSE(DeleteFolderTree("/"));
}

TEST(PathUtilsTest, FileModifiedTime)
{
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "f.txt";
    testsupport::write_file(file, "x");
    const std::chrono::sys_seconds when{std::chrono::seconds{1'000'000'000}};
    // The file clock may count from another epoch, hence the conversion. FileModifiedTime answers
    // in seconds since 1970, and with 0 for a missing file.
    fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
    EXPECT_EQ(FileModifiedTime(file.string()), 1'000'000'000);
    EXPECT_EQ(FileModifiedTime(dir.file("missing.txt")), 0);
}

} // namespace
