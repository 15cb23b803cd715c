/*
 * Checks the file layer against real files, with a new temporary folder for each test that touches
 * the disk. Paths handed to the layer come from dir.file(), often in another letter case or with
 * backslashes, while dir.path() gives the exact names on disk, so std::filesystem and read_file
 * judge the outcome independently. A refusal is a false return, in many cases with an errno that
 * must be compared before another call overwrites it. Writers are held open through FileHandle to
 * show what their lock stops, once from a second process too.
 */
#include "platform/files/FileSystem.h"

#include "support/FreshProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;
using testsupport::read_file;
using testsupport::TempDir;
using testsupport::write_file;

TEST(FileSystem, AttributesOfFilesAndFolders)
{
    TempDir dir;
    // write_file also makes the missing folder "Sub". The lookups below spell it "sub" and "SUB",
    // so they pass only if each component is matched ignoring case.
    write_file(dir.path() / "Sub" / "f.txt", "12345");
    write_file(dir.path() / ".hidden", "");
    EXPECT_EQ(file_attributes(dir.file("sub")), attribute::kDirectory);
    EXPECT_EQ(file_attributes(dir.file("SUB\\F.TXT")), attribute::kArchive);
    // An empty file counts as a plain file, and the leading dot alone adds the hidden bit.
    EXPECT_EQ(file_attributes(dir.file(".hidden")), attribute::kArchive | attribute::kHidden);
    EXPECT_EQ(file_attributes(dir.file("none")), attribute::kInvalid);

    // Only the read-only bit is passed, yet the archive bit is still reported afterwards: a caller
    // need not repeat it to keep it.
    ASSERT_TRUE(set_file_attributes(dir.file("sub/f.txt"), attribute::kReadOnly));
    EXPECT_EQ(file_attributes(dir.file("sub/f.txt")), attribute::kArchive | attribute::kReadOnly);
    EXPECT_FALSE(delete_file(dir.file("sub/f.txt"))) << "read-only files are kept";
    EXPECT_EQ(errno, EACCES);
    // Zero clears the read-only bit, and with it the reason the delete was refused.
    ASSERT_TRUE(set_file_attributes(dir.file("sub/f.txt"), 0));
    EXPECT_TRUE(delete_file(dir.file("sub/f.txt")));
    // The folder is empty by now, so it is refused for being a folder, not for having something in
    // it.
    EXPECT_FALSE(delete_file(dir.file("sub"))) << "folders are not files";
}

TEST(FileSystem, MoveFailsWhenTheTargetExists)
{
    TempDir dir;
    write_file(dir.path() / "a", "A");
    write_file(dir.path() / "B", "B");
    // The disk holds "B" and the call names "b". A case-sensitive rename would succeed here and
    // leave two files that the layer could not tell apart.
    EXPECT_FALSE(move_file(dir.file("a"), dir.file("b"))) << "the target exists ignoring case";
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file(dir.path() / "B"), "B");
    // The refused move must have left the source in place, since this one takes the same file,
    // found as "A".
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
    // EBUSY tells a file held by a writer from a taken target (EEXIST) or a missing source
    // (ENOENT).
    EXPECT_EQ(errno, EBUSY);
    EXPECT_FALSE(delete_file(dir.file("x.log")));
    writer.close();
    // The same move that failed above now works, so closing the handle is what releases the file.
    EXPECT_TRUE(move_file(dir.file("x.log"), dir.file("x.prev.log")));
}

// What one process writes, another may read, but neither open for writing
// nor rename, replace or delete, until the writer closes it.
TEST(FileSystem, AFileOpenForWritingIsSharedWithOtherProcessesForReadingOnly)
{
    TempDir dir;
    write_file(dir.path() / "x.log", "written");
    write_file(dir.path() / "other", "other");
    const std::string x = dir.file("x.log");
    const std::string other = dir.file("other");
    FileHandle writer;
    // Append mode keeps the seven bytes already there, which the other process reads back and the
    // writer later extends.
    ASSERT_TRUE(writer.open(x, open_mode::kOut | open_mode::kApp));

    // Each attempt must leave both files as they were, because the next ones use them again:
    // "other" is the source of two attempts and of the replacement at the end. The first one asks
    // for truncation, so a lock checked only after truncating would show as an empty file in the
    // read that follows.
    struct Refused { const char* what; std::function<bool()> tried; };
    const std::vector<Refused> refused = {
        {"open for writing", [&] { FileHandle second; return second.open(x, open_mode::kOut | open_mode::kTrunc); }},
        {"move", [&] { return move_file(x, dir.file("x.prev.log")); }},
        {"replace from", [&] { return replace_file(x, dir.file("x.prev.log")); }},
        {"replace over", [&] { return replace_file(other, x); }},
        {"copy over", [&] { return copy_file(other, x, false); }},
        {"write over", [&] { return write_file_atomic(x, "new"); }},
        {"delete", [&] { return delete_file(x); }},
    };
    const auto another_process = [&] {
        for (const Refused& each : refused) {
            // Cleared before each attempt, so that an EBUSY left by the one before cannot pass for
            // this one's result.
            errno = 0;
            EXPECT_FALSE(each.tried()) << each.what;
            EXPECT_EQ(errno, EBUSY) << each.what;
        }
        FileHandle reader;
        ASSERT_TRUE(reader.open(x, open_mode::kIn | open_mode::kBinary));
        // Larger than the file on purpose: the read succeeds although only 7 of the 16 bytes can
        // be filled, and done tells how many are valid.
        char bytes[16];
        size_t done = 0;
        EXPECT_TRUE(reader.read(bytes, sizeof bytes, done));
        EXPECT_EQ(std::string(bytes, done), "written");
    };
    // Forked here, the other process meets this one's open file.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The statement runs in a child process, so what it changes in memory is lost here. Its exit
    // code is what this process can check, besides the files on disk.
    EXPECT_EXIT(testsupport::run_and_exit(another_process), ::testing::ExitedWithCode(0), "");
    size_t done = 0;
    EXPECT_TRUE(writer.write(" on", 3, done)) << "the writer goes on";
    // The child's refused attempts neither moved the append position nor changed the content:
    // "written" plus " on".
    EXPECT_EQ(read_file(dir.path() / "x.log"), "written on");
    EXPECT_FALSE(fs::exists(dir.path() / "x.prev.log"));

    writer.close();
    // One of the refused operations is tried again after the close, to show that the lock was the
    // obstacle and not the paths or the second process.
    const auto another_process_after = [&] { EXPECT_TRUE(replace_file(other, x)); };
    EXPECT_EXIT(testsupport::run_and_exit(another_process_after), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file(dir.path() / "x.log"), "other");
}

// The writer itself may give its open file another name, which no one else may.
TEST(FileSystem, AnOpenFileIsRenamedByItsWriter)
{
    TempDir dir;
    write_file(dir.path() / "taken", "kept");
    FileHandle writer;
    ASSERT_TRUE(writer.open(dir.file("x.log"), open_mode::kOut));
    // Renaming an open file keeps the rule of move_file: an existing target is not overwritten,
    // and its content stays.
    EXPECT_FALSE(rename_open_file(writer.native(), dir.file("taken")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file(dir.path() / "taken"), "kept");
    ASSERT_TRUE(rename_open_file(writer.native(), dir.file("y.log")));
    size_t done = 0;
    // The handle follows the file, not the name, so bytes written after the rename land in y.log.
    EXPECT_TRUE(writer.write("on", 2, done));
    EXPECT_EQ(read_file(dir.path() / "y.log"), "on");
    EXPECT_FALSE(fs::exists(dir.path() / "x.log"));
    // The lock went along to the new name: even in the same process, an operation that goes by
    // path is refused.
    EXPECT_FALSE(replace_file(dir.file("y.log"), dir.file("z.log"))) << "by its name, it is busy";

    FileHandle reader;
    ASSERT_TRUE(reader.open(dir.file("taken"), open_mode::kIn));
    EXPECT_FALSE(rename_open_file(reader.native(), dir.file("z.log"))) << "a reader holds no writer's lock";
    // The handle is open and valid for reading. EBADF says that it is the wrong kind for a rename.
    EXPECT_EQ(errno, EBADF);
}

TEST(FileSystem, CopyAndReplace)
{
    TempDir dir;
    write_file(dir.path() / "from", "new");
    write_file(dir.path() / "to", "old");
    // The last argument set to true makes an existing target an error; with false, as below, it is
    // overwritten.
    EXPECT_FALSE(copy_file(dir.file("from"), dir.file("to"), true));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file(dir.path() / "to"), "old");
    EXPECT_TRUE(copy_file(dir.file("from"), dir.file("to"), false));
    EXPECT_EQ(read_file(dir.path() / "to"), "new");
    EXPECT_TRUE(copy_file(dir.file("FROM"), dir.file("fresh"), true));
    EXPECT_EQ(read_file(dir.path() / "fresh"), "new");
    // A folder is not copied, so "dircopy" must not appear in the count below.
    EXPECT_FALSE(copy_file(dir.path().string(), dir.file("dircopy"), true));

    write_file(dir.path() / "next", "next");
    // Unlike move_file, replace_file takes the place of an existing target. The source name is
    // gone afterwards.
    EXPECT_TRUE(replace_file(dir.file("next"), dir.file("to")));
    EXPECT_EQ(read_file(dir.path() / "to"), "next");
    EXPECT_FALSE(fs::exists(dir.path() / "next"));
    // The three are "from", "to" and "fresh".
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3)
        << "no temporary file is left behind";
}

TEST(FileSystem, AtomicWriteReplacesWholeOrNotAtAll)
{
    TempDir dir;
    write_file(dir.path() / "Save" / "slot.dat", "old");
    // The existing file is found ignoring case and keeps its spelling: the new content is read
    // back under "slot.dat".
    EXPECT_TRUE(write_file_atomic(dir.file("save\\SLOT.dat"), "new content"));
    EXPECT_EQ(read_file(dir.path() / "Save" / "slot.dat"), "new content");
    EXPECT_TRUE(write_file_atomic(dir.file("save/other.dat"), "fresh"));
    EXPECT_EQ(read_file(dir.path() / "Save" / "other.dat"), "fresh");
    // Two entries, slot.dat and other.dat: neither a temporary file nor a second file spelled
    // "SLOT.dat" was added.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Save"), fs::directory_iterator()), 2);

    // A folder in the way of the rename: the write fails, nothing is left.
    fs::create_directories(dir.path() / "Save" / "busy" / "inner");
    EXPECT_FALSE(write_file_atomic(dir.file("save/busy"), "x"));
    // Now slot.dat, other.dat and the folder "busy". A temporary file that outlived the failed
    // write would make it four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Save"), fs::directory_iterator()), 3);
    // A missing parent folder is an error; the write does not create it.
    EXPECT_FALSE(write_file_atomic(dir.file("nowhere/f"), "x"));
}

TEST(FileSystem, CreateAndRemoveFolders)
{
    TempDir dir;
    EXPECT_TRUE(create_directory(dir.file("New")));
    // "new" collides with "New" on disk, as it does for files.
    EXPECT_FALSE(create_directory(dir.file("new")));
    EXPECT_EQ(errno, EEXIST);
    write_file(dir.path() / "New" / "f", "");
    EXPECT_FALSE(remove_directory(dir.file("new")));
    EXPECT_EQ(errno, ENOTEMPTY);
    // Emptied through std::filesystem, so that the next call differs from the refused one only in
    // the folder's content and the letter case.
    fs::remove(dir.path() / "New" / "f");
    EXPECT_TRUE(remove_directory(dir.file("NEW")));
    EXPECT_FALSE(fs::exists(dir.path() / "New"));
}

TEST(FileSystem, WildcardsMatchIgnoringCase)
{
    // "*.*" and "a*.*" also match names without a dot, as Windows programs expect. Elsewhere a dot
    // is literal, the whole name must match, and "?" takes exactly one character: "level?.xml"
    // refuses "level10.xml". In "a*b*c" the matcher must let the first star stretch over "xx" and
    // the second over "yy".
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
    // c.txt is filtered out, while the folder sub.xml counts like a file. b.XML was made before
    // a.xml, so the order checked below is not that of creation.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.xml");
    EXPECT_EQ(entries[0].size, 1u);
    EXPECT_EQ(entries[1].name, "b.XML");
    EXPECT_EQ(entries[1].attributes, attribute::kArchive);
    EXPECT_EQ(entries[2].name, "sub.xml");
    EXPECT_EQ(entries[2].attributes, attribute::kDirectory);
    EXPECT_GT(entries[0].write_time, 0);

    ASSERT_TRUE(find_files(dir.file("Levels/*.*"), entries));
    // The list is replaced, not extended: ".", "..", a.xml, b.XML, c.txt and sub.xml make six,
    // where appending would give nine.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");

    EXPECT_FALSE(find_files(dir.file("Levels/*.png"), entries));
    // No match is a failure and also empties the six entries of the search before, so a caller
    // cannot take them for results.
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(find_files(dir.file("Missing/*.*"), entries));
}
