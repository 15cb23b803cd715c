/*
 * Exercises FileHandle on real files in temporary folders: open modes, sharing, text translation,
 * seeking and borrowed descriptors. Most tests write a file with known bytes, act on it through
 * one or more handles, then compare the bytes on disk or those read back. Handles are often kept
 * in an inner scope so that they are closed before the file is checked.
 */
#include "platform/files/FileHandle.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace platform::open_mode;
using platform::FileHandle;
using testsupport::read_file;
using testsupport::TempDir;
using testsupport::write_file;

namespace {

// Reads until a call gives no bytes or fails; the two look alike in the result. Only done bytes
// are appended, as text mode can return fewer than were asked for.
std::string read_all(FileHandle& file, size_t chunk = 64)
{
    std::string out;
    std::string buffer(chunk, '\0');
    size_t done = 0;
    while (file.read(buffer.data(), chunk, done) && done > 0)
        out.append(buffer, 0, done);
    return out;
}

// ASSERT leaves only this helper, so a failed write is recorded but the calling test goes on.
void write(FileHandle& file, const std::string& bytes)
{
    size_t done = 0;
    ASSERT_TRUE(file.write(bytes.data(), bytes.size(), done));
    ASSERT_EQ(done, bytes.size());
}

} // namespace

TEST(FileHandle, OpenModesKeepOrEmptyTheOldBytes)
{
    // Writing three bytes over ten shows which rule applied: the start overwritten, the file
    // emptied first, or the bytes added at the end.
    struct Case { int mode; const char* after; };
    const Case cases[] = {
        {kOut, "XYZ3456789"},
        {kOut | kBinary, "XYZ3456789"},
        {kIn | kOut, "XYZ3456789"},
        {kOut | kTrunc, "XYZ"},
        {kIn | kOut | kTrunc, "XYZ"},
        {kOut | kApp, "0123456789XYZ"},
        {kOut | kAte, "0123456789XYZ"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        write_file(dir.path() / "f", "0123456789");
        {
            FileHandle file;
            ASSERT_TRUE(file.open(dir.file("f"), c.mode)) << c.mode;
            write(file, "XYZ");
        }
        EXPECT_EQ(read_file(dir.path() / "f"), c.after) << "mode " << c.mode;
    }
}

TEST(FileHandle, RefusesUnsupportedModesAndMissingInput)
{
    TempDir dir;
    // The file does not exist, yet the error is EINVAL and not ENOENT, so a bad mode is reported
    // ahead of a missing file.
    for (int mode : {0, kApp, kTrunc, kIn | kTrunc, kIn | kApp, kIn | kOut | kApp, kOut | kApp | kTrunc}) {
        FileHandle file;
        EXPECT_FALSE(file.open(dir.file("f"), mode)) << mode;
        EXPECT_EQ(errno, EINVAL);
    }
    FileHandle file;
    EXPECT_FALSE(file.open(dir.file("missing"), kIn));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(file.open(dir.path().string(), kIn)) << "a folder is not a file";
    // The same handle opens after two failed tries, so a failure must leave it closed and usable.
    EXPECT_TRUE(file.open(dir.file("missing"), kOut)) << "out creates the file";
    EXPECT_FALSE(file.open(dir.file("other"), kOut)) << "already open";
}

TEST(FileHandle, AppWritesAtTheEndEvenAfterASeek)
{
    TempDir dir;
    write_file(dir.path() / "f", "abc");
    {
        FileHandle file;
        ASSERT_TRUE(file.open(dir.file("f"), kOut | kApp));
        // The seek itself succeeds and reports 0, but the write still lands after "abc".
        EXPECT_EQ(file.seek(0, 0), 0);
        write(file, "d");
    }
    EXPECT_EQ(read_file(dir.path() / "f"), "abcd");
}

TEST(FileHandle, OneWriterAtATime)
{
    TempDir dir;
    write_file(dir.path() / "f", "keep");
    FileHandle writer;
    ASSERT_TRUE(writer.open(dir.file("f"), kOut));
    FileHandle second;
    // The truncating mode matters here: the refusal has to come before the file is emptied.
    EXPECT_FALSE(second.open(dir.file("f"), kOut | kTrunc));
    EXPECT_EQ(errno, EBUSY);
    EXPECT_EQ(read_file(dir.path() / "f"), "keep") << "a busy file is not emptied";
    FileHandle reader;
    EXPECT_TRUE(reader.open(dir.file("f"), kIn)) << "readers share with the writer";
    writer.close();
    // Succeeds with the reader still open, as only another writer stands in the way.
    EXPECT_TRUE(second.open(dir.file("f"), kOut));
}

TEST(FileHandle, TextModeTranslatesLineEndsAndStopsAtCtrlZ)
{
    // The chunk size is part of each case, because a CR at the end of one read can be judged only
    // by the byte after it. With chunk 3, "ab\r\ncd" is split between CR and LF.
    struct Case { std::string bytes; size_t chunk; std::string text; };
    const Case cases[] = {
        {"a\r\nb\rc", 64, "a\nb\rc"},
        // The chunk ends in CR while the file goes on with LF: one LF.
        {"ab\r\ncd", 3, "ab\ncd"},
        {"ab\rcd", 3, "ab\rcd"},
        {"ab\r", 3, "ab\r"},
        {"ab\x1A" "cd", 64, "ab"},
        {"ab\x1A" "cd", 1, "ab"},
        {"\r\n\r\n", 1, "\n\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        write_file(dir.path() / "f", c.bytes);
        FileHandle text;
        ASSERT_TRUE(text.open(dir.file("f"), kIn));
        EXPECT_EQ(read_all(text, c.chunk), c.text) << "chunk " << c.chunk;
        // The same bytes in binary mode must come back unchanged, CR and Ctrl-Z included.
        FileHandle binary;
        ASSERT_TRUE(binary.open(dir.file("f"), kIn | kBinary));
        EXPECT_EQ(read_all(binary, c.chunk), c.bytes);
    }
}

TEST(FileHandle, CtrlZLeavesThePositionOnItSoLaterReadsGiveNothing)
{
    TempDir dir;
    write_file(dir.path() / "f", "ab\x1A" "cd");
    FileHandle file;
    ASSERT_TRUE(file.open(dir.file("f"), kIn));
    char buffer[16];
    size_t done = 0;
    ASSERT_TRUE(file.read(buffer, sizeof buffer, done));
    EXPECT_EQ(done, 2u);
    // A seek of 0 from the current place reports the position: 2, the offset of the Ctrl-Z itself,
    // though the buffer had room for all five bytes.
    EXPECT_EQ(file.seek(0, 1), 2);
    ASSERT_TRUE(file.read(buffer, sizeof buffer, done));
    EXPECT_EQ(done, 0u);
}

TEST(FileHandle, SeekSizeAndSetEnd)
{
    TempDir dir;
    write_file(dir.path() / "f", "0123456789");
    FileHandle file;
    ASSERT_TRUE(file.open(dir.file("f"), kIn | kOut | kBinary));
    EXPECT_EQ(file.size(), 10);
    // The second argument is the origin: 0 the start, 1 the current position, 2 the end. So 10 - 3
    // is 7, and one more is 8.
    EXPECT_EQ(file.seek(-3, 2), 7);
    EXPECT_EQ(file.seek(1, 1), 8);
    // A target before the start and an unknown origin both give -1.
    EXPECT_EQ(file.seek(-1, 0), -1);
    EXPECT_EQ(file.seek(0, 3), -1);
    EXPECT_EQ(file.seek(4, 0), 4);
    // Cuts the file at the current position, which the seek above set to 4.
    EXPECT_TRUE(file.set_end());
    EXPECT_EQ(file.size(), 4);
    EXPECT_TRUE(file.flush());
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.close());
    EXPECT_EQ(read_file(dir.path() / "f"), "0123");
}

TEST(FileHandle, AttachedDescriptorIsNotClosed)
{
    TempDir dir;
    write_file(dir.path() / "f", "xy");
    FileHandle owner;
    ASSERT_TRUE(owner.open(dir.file("f"), kIn | kBinary));
    {
        FileHandle guest;
        EXPECT_FALSE(guest.attach(FileHandle::kInvalid, kIn));
        ASSERT_TRUE(guest.attach(owner.native(), kIn | kBinary));
        // Closing the guest reports success but must leave the descriptor open, since the owner
        // still reads through it below.
        EXPECT_TRUE(guest.close());
    }
    EXPECT_EQ(read_all(owner), "xy");
}
