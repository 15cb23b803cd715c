/*
 * Checks making folders, removing folder trees and listing folders by pattern, against a real
 * temporary tree. Paths may mix slashes and backslashes, and existing names are matched ignoring
 * case, so the tests often spell a name differently from the disk. The standard filesystem library
 * then looks at the result independently, using the exact spelling.
 */
#include "vantr/FileFolders.h"
#include "vantr/FileFinder.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempDir;
using testsupport::write_file;
using vantr::FileFinder;

TEST(FileFolders, CreateFileFoldersMakesTheFolderPart)
{
    TempDir dir;
    // Only the part before the last separator is made, and the doubled slash adds no level; a.dat
    // itself must not appear.
    EXPECT_TRUE(vantr::create_file_folders(dir.file("save\\profiles//a.dat")));
    EXPECT_TRUE(fs::is_directory(dir.path() / "save" / "profiles"));
    EXPECT_FALSE(fs::exists(dir.path() / "save" / "profiles" / "a.dat"));
    // The trailing slash makes "more" a folder too. It must land inside the existing
    // save/profiles, not in a second tree named SAVE.
    EXPECT_TRUE(vantr::create_file_folders(dir.file("SAVE/Profiles/more/")))
        << "existing folders are found ignoring case";
    EXPECT_TRUE(fs::is_directory(dir.path() / "save" / "profiles" / "more"));
    // A name without a folder part, or no name at all, leaves nothing to make and counts as
    // success.
    EXPECT_TRUE(vantr::create_file_folders("bare-name.dat"));
    EXPECT_TRUE(vantr::create_file_folders(static_cast<const char*>(nullptr)));

    write_file(dir.path() / "file", "");
    EXPECT_FALSE(vantr::create_file_folders(dir.file("file/below/x"))) << "a file is in the way";

    // Relative paths start in the current folder.
    const std::string before = platform::current_folder();
    ASSERT_TRUE(platform::set_current_folder(dir.path().string()));
    EXPECT_TRUE(vantr::create_file_folders("rel/./sub/x.dat"));
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked and before later tests run.
    ASSERT_TRUE(platform::set_current_folder(before));
    EXPECT_TRUE(fs::is_directory(dir.path() / "rel" / "sub"));
}

TEST(FileFolders, RemoveFolderRemovesTheTreeButNotLinkedFolders)
{
    TempDir dir;
    write_file(dir.path() / "tree" / "a" / "b" / "deep.txt", "x");
    write_file(dir.path() / "tree" / "locked.txt", "x");
    write_file(dir.path() / "outside" / "keep.txt", "keep");
    ASSERT_TRUE(platform::set_file_attributes(dir.file("tree/locked.txt"), platform::attribute::kReadOnly));
    // The link itself has to go with the tree, but its target must not be entered: keep.txt is
    // read afterwards to prove it.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "tree" / "link");

    EXPECT_TRUE(vantr::remove_folder(dir.file("tree/")));
    EXPECT_FALSE(fs::exists(dir.path() / "tree"));
    EXPECT_EQ(testsupport::read_file(dir.path() / "outside" / "keep.txt"), "keep");

    EXPECT_FALSE(vantr::remove_folder(""));
    EXPECT_FALSE(vantr::remove_folder("/"));
    EXPECT_FALSE(vantr::remove_folder(dir.file("missing")));
}

TEST(FileFinder, YieldsWhatTheFilterAsksFor)
{
    TempDir dir;
    write_file(dir.path() / "Levels" / "one.XML", "");
    write_file(dir.path() / "Levels" / "two.xml", "");
    write_file(dir.path() / "Levels" / "notes.txt", "");
    fs::create_directories(dir.path() / "Levels" / "sub");
    // The folder on disk is "Levels". The pattern *.* also matches names without a dot, such as
    // "sub".
    const std::string pattern = dir.file("levels") + "/*.*";

    // Names are compared as a vector, so the order in which the finder yields them is checked too.
    struct Case { int filter; std::vector<std::string> names; };
    const Case cases[] = {
        {FileFinder::kFiles, {"notes.txt", "one.XML", "two.xml"}},
        {FileFinder::kFolders, {".", "..", "sub"}},
        {FileFinder::kFiles | FileFinder::kFolders, {".", "..", "notes.txt", "one.XML", "sub", "two.xml"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& entry : FileFinder(pattern, c.filter))
            names.push_back(entry.name);
        EXPECT_EQ(names, c.names) << "filter " << c.filter;
    }

    FileFinder xml(dir.file("levels/*.xml"), FileFinder::kFiles);
    auto it = xml.begin();
    ASSERT_NE(it, xml.end());
    // The folder part keeps the spelling of the pattern, while the name is spelled as on disk.
    EXPECT_EQ(it->path(), dir.file("levels") + "/one.XML");
    EXPECT_EQ(it->flags, FileFinder::Entry::kArchive);
    // Two files match, so the second step reaches the end; a further step must stay there.
    ++it;
    ++it;
    EXPECT_EQ(it, xml.end());
    ++it;
    EXPECT_EQ(it, xml.end()) << "an exhausted iterator stays exhausted";

    FileFinder none(dir.file("levels/*.png"), FileFinder::kFiles);
    EXPECT_EQ(none.begin(), none.end());

    FileFinder::Entry entry;
    entry.name = "n";
    EXPECT_EQ(entry.path(), "n");
    // No second separator is put in when the folder already ends in one.
    entry.folder = "d\\";
    EXPECT_EQ(entry.path(), "d\\n");
}
