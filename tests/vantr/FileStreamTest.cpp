/*
 * Saves objects to files and reads them back through the file streams and the archive stream, and
 * checks the text of the failures they raise. By default a failed stream throws Failure; passing 0
 * as the last argument of open leaves the error in the stream's state instead. Archive cases first
 * register a format handler and index entries with the process-wide manager, and a later open
 * looks its path up there. The fixture clears that manager after each test so that nothing
 * registered reaches the next one.
 */
#include "StreamTestObjects.h"

#include "platform/files/FileHandle.h"
#include "vantr/ArcFormatsManager.h"
#include "vantr/Failure.h"
#include "vantr/IArcStream.h"
#include "vantr/IFStream.h"
#include "vantr/OFStream.h"
#include "vantr/StreamError.h"
#include "vantr/StreamHandles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using streams_test::Note;
using vantr::io::ArcFormatsManager;
using vantr::io::Stream;

namespace {

namespace mode = platform::open_mode;

// The stream is closed before its state is checked, so a failure while the last bytes go out is
// noticed as well. ASSERT_TRUE returns from the function it stands in, which therefore has to
// return void; a caller goes on regardless.
void write_note_file(const std::string& path, const std::string& text)
{
    vantr::io::OFStream out(path, mode::kOut | mode::kTrunc);
    const Note note(text);
    vantr::io::write_object(out, &note);
    out.close();
    ASSERT_TRUE(out);
}

// The caller owns the object read. An object of another type gives null, which the tests check
// before using the note.
std::unique_ptr<Note> read_note(vantr::io::IStream& in)
{
    return std::unique_ptr<Note>(dynamic_cast<Note*>(in.read_object()));
}

// Lets a test compare the message of an expected failure. Exceptions of other types pass through
// and fail the test.
std::string failure_text(const std::function<void()>& action)
{
    try {
        action();
    } catch (const vantr::io::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

class FileStreams : public testing::Test
{
protected:
    // The handler added by a test captures that test's local archive by reference, so it must not
    // stay registered once the test body has ended.
    void TearDown() override { ArcFormatsManager::instance().clear(); }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(FileStreams, HandlesWrittenToAFileReadBack)
{
    const std::string path = dir.file("notes.sav");
    {
        vantr::io::OFStream out(path, mode::kOut | mode::kTrunc);
        vantr::RefsPtr<Note> note(new Note("saved"));
        vantr::io::write_handle(out, note);
        // The same handle goes out a second time, so that reading can show that both handles come
        // back sharing their refs().
        vantr::io::write_handle(out, note);
        out.close();
        ASSERT_TRUE(out);
    }
    // The first 21 bytes are the 17 of the header followed by a four-byte number.
    EXPECT_EQ(testsupport::read_file(path).substr(0, 21), std::string(Stream::kHeader) + streams_test::u32(2));

    vantr::io::IFStream in(path, mode::kIn);
    vantr::RefsPtr<Note> first, second;
    vantr::io::read_handle(in, first);
    vantr::io::read_handle(in, second);
    ASSERT_TRUE(in && first);
    EXPECT_EQ(first->text, "saved");
    EXPECT_EQ(first.refs(), second.refs());
}

TEST_F(FileStreams, ReopeningForgetsTheIdentitiesOfTheFirstFile)
{
    write_note_file(dir.file("a.sav"), "a");
    write_note_file(dir.file("b.sav"), "b");
    vantr::io::IFStream in(dir.file("a.sav"), mode::kIn);
    const auto a = read_note(in);
    // The stream is opened on the second file without being closed or replaced. Were the objects
    // of the first file still remembered, the note in b.sav could be taken for the one already
    // read. The first note is kept alive, so the two addresses cannot be equal by chance.
    in.open(dir.file("b.sav"), mode::kIn);
    const auto b = read_note(in);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(b->text, "b");
}

TEST_F(FileStreams, PlainOutKeepsALongerFilesTailAndTruncReplacesIt)
{
    const std::string path = dir.file("old.sav");
    // Writing puts out 17 + 4 + 4 = 25 bytes. Without kTrunc they cover the start of the 100 old
    // ones and the size stays 100; with it the file is 25 bytes long.
    for (const int extra : {0, mode::kTrunc}) {
        SCOPED_TRACE(extra);
        testsupport::write_file(path, std::string(100, 'z'));
        vantr::io::OFStream out(path, mode::kOut | extra);
        out.write_pod4(std::int32_t{1});
        out.close();
        const std::string bytes = testsupport::read_file(path);
        EXPECT_EQ(bytes.substr(0, Stream::kHeader.size()), Stream::kHeader);
        EXPECT_EQ(bytes.size(), extra ? 25u : 100u);
    }
}

TEST_F(FileStreams, OpenForWritingMakesTheFoldersFirst)
{
    const std::string path = dir.file("profiles/player 1/progress.sav");
    // Opened only through the helper, which has to make both missing folder levels before the file
    // can be created.
    vantr::io::OFStream out;
    vantr::io::open_for_writing(out, path, mode::kOut | mode::kTrunc);
    EXPECT_TRUE(out.is_open());
    out.close();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(FileStreams, MissingFileFailsNamingIt)
{
    const std::string path = dir.file("missing.sav");
    vantr::io::IFStream in;
    const std::string text = failure_text([&] { in.open(path, mode::kIn); });
    EXPECT_NE(text.find(path), std::string::npos) << text;

    vantr::io::IFStream quiet;
    // With no state set to throw, the failed open is seen only in rdstate(), as failbit alone.
    quiet.open(path, mode::kIn, 0);
    EXPECT_EQ(quiet.rdstate(), Stream::failbit);
}

// A read the system refuses says why, in the file's own words; the end of
// the data stays a plain "i/o error".
TEST_F(FileStreams, AReadTheSystemRefusesFailsWithTheFilesReason)
{
    // The process's memory file refuses reads of unmapped addresses, such
    // as those at its start.
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem";
    vantr::io::IFStream memory;
    const std::string refused = failure_text([&] {
        memory.open("/proc/self/mem", mode::kIn);
        read_note(memory);
    });
    EXPECT_EQ(refused, "Input/output error ('/proc/self/mem')");

    const std::string path = dir.file("empty.sav");
    testsupport::write_file(path, "");
    vantr::io::IFStream cut(path, mode::kIn);
    // Opening an empty file succeeds; it is the read that fails, and having no system error to
    // report it gives the general text and the path.
    EXPECT_EQ(failure_text([&] { read_note(cut); }), "i/o error ('" + path + "')");
}

TEST_F(FileStreams, StreamErrorsGiveTheirCodesTextThenTheBuffers)
{
    std::stringbuf memory;
    // A stream over memory has no file behind it, so the text ends after the code's own words.
    const vantr::io::IStream plain(&memory);
    // Code 0 gives no text at all, and 6, past the last described code, gives just the leading
    // space.
    const std::pair<int, const char*> codes[] = {
        {0, ""},
        {1, " reading rw1 header failed"},
        {2, " g1rw streams packed with dkpack are not supported"},
        {3, " Encrypted g1rw streams are not supported"},
        {4, " Unknown g1rw stream packer type"},
        {5, " z_uncompress() failed while opening g1rw stream"},
        {6, " "},
    };
    char text[256];
    for (const auto& [code, expected] : codes) {
        Stream::Error(code, plain).format(text, sizeof text);
        EXPECT_STREQ(text, expected) << code;
    }
    Stream::Error(4, plain, "level.dat").format(text, sizeof text);
    EXPECT_STREQ(text, " Unknown g1rw stream packer type ('level.dat')");

    // A file stream's buffer adds its file's last failure.
    vantr::io::IFStream missing;
    missing.open(dir.file("missing.sav"), mode::kIn, 0);
    Stream::Error(1, missing).format(text, sizeof text);
    // The system's reason is joined straight on to the code's text, without a space between them.
    EXPECT_STREQ(text, " reading rw1 header failedNo such file or directory");
}

TEST_F(FileStreams, FullDiskFailsTheSave)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // The device accepts the open and refuses the data, so the error may appear only when close
    // writes out what was buffered. Both calls are inside the action for that reason.
    const std::string text = failure_text([] {
        vantr::io::OFStream out("/dev/full", mode::kOut);
        out.write_pod4(std::int32_t{1});
        out.close();
    });
    EXPECT_NE(text.find("/dev/full"), std::string::npos) << text;
}

TEST_F(FileStreams, ArchiveStreamWithoutIndexReadsPlainFiles)
{
    write_note_file(dir.file("profiles.dat"), "plain");
    vantr::io::IArcStream in;
    in.open(dir.file("profiles.dat"), mode::kIn);
    const auto note = read_note(in);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "plain");

    const std::string missing = dir.file("gone.dat");
    // The same stream object is opened again, so a successful first file must not hide the failure
    // of the second.
    const std::string text = failure_text([&] { in.open(missing, mode::kIn); });
    EXPECT_NE(text.find(missing), std::string::npos) << text;
}

TEST_F(FileStreams, ArchiveMembersOpenThroughTheirFormatHandler)
{
    std::stringbuf member;
    {
        vantr::io::OStream out(&member);
        // This stream sits on a bare memory buffer and its header is written by hand, so the
        // member holds the same kind of data as a saved file.
        out.write_header();
        const Note note("packed");
        vantr::io::write_object(out, &note);
    }
    // Stands for the archive's contents, keyed by the number that an index entry carries in its
    // first field.
    std::map<std::uint32_t, std::string> archive = {{40, member.str()}};
    auto& manager = ArcFormatsManager::instance();
    // Handles format 7, the number the entries below carry. It returns the member's whole content,
    // or nothing when the archive has no data at that place.
    manager.add_format(7, [&](const ArcFormatsManager::Entry& entry) -> std::optional<std::string> {
        const auto found = archive.find(entry.first);
        return found == archive.end() ? std::nullopt : std::optional(found->second);
    });
    manager.add_entry("Data\\Profiles.DAT", {ArcFormatsManager::kArchiveMember, "main.pak", 7, 40, 0});
    // Listed in the index, but the archive has nothing at 41, so the handler comes back
    // empty-handed.
    manager.add_entry("data/lost.dat", {ArcFormatsManager::kArchiveMember, "main.pak", 7, 41, 0});

    vantr::io::IArcStream in;
    // Both this path and the one registered above reduce to data/profiles.dat, which is why the
    // member is found in spite of case, slashes and the detour through sub.
    in.open("DATA//sub/../profiles.dat", mode::kIn);
    const auto note = read_note(in);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "packed");

    // One path is listed without data and the other is not listed; either way the failure must
    // name the path as the caller gave it.
    for (const char* path : {"data/lost.dat", "data/unlisted.dat"}) {
        const std::string text = failure_text([&] { in.open(path, mode::kIn); });
        EXPECT_NE(text.find(path), std::string::npos) << text;
    }
}

TEST(ArcIndexKey, NormalisesPaths)
{
    // A ".." removes the name before it, but is kept when there is none: in a/../../b the first
    // cancels a and the second stays, giving ../b. A drive name is not cancelled. A closing slash
    // is dropped except for the root, and a path with nothing left becomes a dot.
    const std::pair<const char*, const char*> cases[] = {
        {"Data\\Sound\\Take.OGG", "data/sound/take.ogg"},
        {"data//sound//game//take_obj", "data/sound/game/take_obj"},
        {"a/b/../c", "a/c"},
        {"a/../../b", "../b"},
        {"../../x", "../../x"},
        {"C:\\..\\x", "c:/../x"},
        {"/a/", "/a"},
        {"/", "/"},
        {"a/..", "."},
        {"", "."},
    };
    for (const auto& [path, key] : cases)
        EXPECT_EQ(ArcFormatsManager::index_key(path), key) << path;
}
