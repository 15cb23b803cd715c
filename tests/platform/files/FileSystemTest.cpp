#include "platform/files/FileSystem.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;
using testsupport::read_file;
using testsupport::TempDir;
using testsupport::write_file;

TEST(FileSystem, AttributesOfFilesAndFolders)
{
    TempDir dir;
    write_file(dir.path() / "Sub" / "f.txt", "12345");
    write_file(dir.path() / ".hidden", "");
    EXPECT_EQ(file_attributes(dir.file("sub")), attribute::kDirectory);
    EXPECT_EQ(file_attributes(dir.file("SUB\\F.TXT")), attribute::kArchive);
    EXPECT_EQ(file_attributes(dir.file(".hidden")), attribute::kArchive | attribute::kHidden);
    EXPECT_EQ(file_attributes(dir.file("none")), attribute::kInvalid);

    ASSERT_TRUE(set_file_attributes(dir.file("sub/f.txt"), attribute::kReadOnly));
    EXPECT_EQ(file_attributes(dir.file("sub/f.txt")), attribute::kArchive | attribute::kReadOnly);
    EXPECT_FALSE(delete_file(dir.file("sub/f.txt"))) << "read-only files are kept";
    EXPECT_EQ(errno, EACCES);
    ASSERT_TRUE(set_file_attributes(dir.file("sub/f.txt"), 0));
    EXPECT_TRUE(delete_file(dir.file("sub/f.txt")));
    EXPECT_FALSE(delete_file(dir.file("sub"))) << "folders are not files";
}

TEST(FileSystem, MoveFailsWhenTheTargetExists)
{
    TempDir dir;
    write_file(dir.path() / "a", "A");
    write_file(dir.path() / "B", "B");
    EXPECT_FALSE(move_file(dir.file("a"), dir.file("b"))) << "the target exists ignoring case";
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file(dir.path() / "B"), "B");
    EXPECT_TRUE(move_file(dir.file("A"), dir.file("c")));
    EXPECT_FALSE(fs::exists(dir.path() / "a"));
    EXPECT_EQ(read_file(dir.path() / "c"), "A");
    EXPECT_FALSE(move_file(dir.file("a"), dir.file("d"))) << "the source is gone";
    EXPECT_EQ(errno, ENOENT);
}

TEST(FileSystem, FileOpenForWritingCannotBeMovedOrDeleted)
{
    TempDir dir;
    write_file(dir.path() / "x.log", "old");
    FileHandle writer;
    ASSERT_TRUE(writer.open(dir.file("x.log"), open_mode::kOut));
    EXPECT_FALSE(move_file(dir.file("x.log"), dir.file("x.prev.log")));
    EXPECT_EQ(errno, EBUSY);
    EXPECT_FALSE(delete_file(dir.file("x.log")));
    writer.close();
    EXPECT_TRUE(move_file(dir.file("x.log"), dir.file("x.prev.log")));
}

TEST(FileSystem, CopyAndReplace)
{
    TempDir dir;
    write_file(dir.path() / "from", "new");
    write_file(dir.path() / "to", "old");
    EXPECT_FALSE(copy_file(dir.file("from"), dir.file("to"), true));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file(dir.path() / "to"), "old");
    EXPECT_TRUE(copy_file(dir.file("from"), dir.file("to"), false));
    EXPECT_EQ(read_file(dir.path() / "to"), "new");
    EXPECT_TRUE(copy_file(dir.file("FROM"), dir.file("fresh"), true));
    EXPECT_EQ(read_file(dir.path() / "fresh"), "new");
    EXPECT_FALSE(copy_file(dir.path().string(), dir.file("dircopy"), true));

    write_file(dir.path() / "next", "next");
    EXPECT_TRUE(replace_file(dir.file("next"), dir.file("to")));
    EXPECT_EQ(read_file(dir.path() / "to"), "next");
    EXPECT_FALSE(fs::exists(dir.path() / "next"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3)
        << "no temporary file is left behind";
}

TEST(FileSystem, AtomicWriteReplacesWholeOrNotAtAll)
{
    TempDir dir;
    write_file(dir.path() / "Save" / "slot.dat", "old");
    EXPECT_TRUE(write_file_atomic(dir.file("save\\SLOT.dat"), "new content"));
    EXPECT_EQ(read_file(dir.path() / "Save" / "slot.dat"), "new content");
    EXPECT_TRUE(write_file_atomic(dir.file("save/other.dat"), "fresh"));
    EXPECT_EQ(read_file(dir.path() / "Save" / "other.dat"), "fresh");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Save"), fs::directory_iterator()), 2);

    // A folder in the way of the rename: the write fails, nothing is left.
    fs::create_directories(dir.path() / "Save" / "busy" / "inner");
    EXPECT_FALSE(write_file_atomic(dir.file("save/busy"), "x"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Save"), fs::directory_iterator()), 3);
    EXPECT_FALSE(write_file_atomic(dir.file("nowhere/f"), "x"));
}

TEST(FileSystem, CreateAndRemoveFolders)
{
    TempDir dir;
    EXPECT_TRUE(create_directory(dir.file("New")));
    EXPECT_FALSE(create_directory(dir.file("new")));
    EXPECT_EQ(errno, EEXIST);
    write_file(dir.path() / "New" / "f", "");
    EXPECT_FALSE(remove_directory(dir.file("new")));
    EXPECT_EQ(errno, ENOTEMPTY);
    fs::remove(dir.path() / "New" / "f");
    EXPECT_TRUE(remove_directory(dir.file("NEW")));
    EXPECT_FALSE(fs::exists(dir.path() / "New"));
}

TEST(FileSystem, WildcardsMatchIgnoringCase)
{
    struct Case { const char* pattern; const char* name; bool match; };
    const Case cases[] = {
        {"*", "anything", true},
        {"*.*", "noextension", true},
        {"*.*", "a.b.c", true},
        {"*.XML", "level1.xml", true},
        {"*.xml", "level1.xmlx", false},
        {"level?.xml", "Level2.xml", true},
        {"level?.xml", "level10.xml", false},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"a*.*", "abc", true},
        {"?", "", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(FileSystem, FindFilesListsMatchesInNameOrder)
{
    TempDir dir;
    write_file(dir.path() / "Levels" / "b.XML", "12");
    write_file(dir.path() / "Levels" / "a.xml", "1");
    write_file(dir.path() / "Levels" / "c.txt", "");
    fs::create_directories(dir.path() / "Levels" / "sub.xml");

    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(find_files(dir.file("levels\\*.xml"), entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.xml");
    EXPECT_EQ(entries[0].size, 1u);
    EXPECT_EQ(entries[1].name, "b.XML");
    EXPECT_EQ(entries[1].attributes, attribute::kArchive);
    EXPECT_EQ(entries[2].name, "sub.xml");
    EXPECT_EQ(entries[2].attributes, attribute::kDirectory);
    EXPECT_GT(entries[0].write_time, 0);

    ASSERT_TRUE(find_files(dir.file("Levels/*.*"), entries));
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");

    EXPECT_FALSE(find_files(dir.file("Levels/*.png"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(find_files(dir.file("Missing/*.*"), entries));
}
