/*
 * Exercises the file class on real files: open modes, text translation, seeking, borrowed handles
 * and the operations that need no open file. The old content is prepared with the test helpers,
 * and the file is closed before the bytes are compared. Refused calls report failure through their
 * return value, so the tests go on using the same object afterwards. Open failures also reach the
 * process log and leave their system text in the object.
 */
#include "vantr/File.h"

#include "support/ProcessLog.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

using testsupport::read_file;
using testsupport::TempDir;
using testsupport::write_file;
using vantr::AbstractFile;
using vantr::File;

namespace {

constexpr int kIn = AbstractFile::kIn;
constexpr int kOut = AbstractFile::kOut;
constexpr int kTrunc = AbstractFile::kTrunc;
constexpr int kApp = AbstractFile::kApp;
constexpr int kAte = AbstractFile::kAte;
constexpr int kBinary = AbstractFile::kBinary;

// Reads until a call yields nothing. A small chunk forces the translation to work across several
// reads.
std::string read_all(File& file, std::size_t chunk = 64)
{
    std::string out, buffer(chunk, '\0');
    while (std::size_t got = file.read(buffer.data(), chunk))
        out.append(buffer, 0, got);
    return out;
}

} // namespace

TEST(File, OpenModesDecideWhatHappensToTheOldBytes)
{
    struct Case { int mode; bool opens; const char* after; };
    // Plain kOut overwrites in place, so XYZ replaces 012 and the seven other digits stay. kTrunc
    // empties the file first, and kApp or kAte starts at its end. The last three combinations are
    // refused and must leave the old bytes alone.
    const Case cases[] = {
        {kOut, true, "XYZ3456789"},
        {kIn | kOut, true, "XYZ3456789"},
        {kOut | kTrunc, true, "XYZ"},
        {kIn | kOut | kTrunc | kBinary, true, "XYZ"},
        {kOut | kApp, true, "0123456789XYZ"},
        {kOut | kAte, true, "0123456789XYZ"},
        {kIn | kApp, false, "0123456789"},
        {kTrunc, false, "0123456789"},
        {0, false, "0123456789"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        write_file(dir.path() / "f", "0123456789");
        {
            // The inner scope closes the file before its bytes are compared.
            File file;
            ASSERT_EQ(file.open(dir.file("f").c_str(), c.mode), c.opens) << c.mode;
            // A refused open leaves the mode at 0, not at the value that was asked for.
            EXPECT_EQ(file.mode(), c.opens ? c.mode : 0);
            if (c.opens) {
                EXPECT_EQ(file.write("XYZ", 3), 3u);
            }
        }
        EXPECT_EQ(read_file(dir.path() / "f"), c.after) << "mode " << c.mode;
    }
}

TEST(File, OpenFailuresAreLoggedByKind)
{
    TempDir dir;
    testsupport::ProcessLog log;
    File file;
    EXPECT_FALSE(file.open(dir.file("missing.txt").c_str(), kIn));
    EXPECT_FALSE(file.is_open());
    // A missing file opened for reading is logged as a warning, but a failed open for writing as
    // an error. Opening a file does not make the folders it needs.
    EXPECT_FALSE(file.open(dir.file("no/such/folder.txt").c_str(), kOut));
    EXPECT_TRUE(file.open(dir.file("made.txt").c_str(), kOut)) << "out creates the file";
    EXPECT_FALSE(file.open(dir.file("made.txt").c_str(), kOut)) << "already open";
    const std::string text = log.added();
    EXPECT_NE(text.find("[vantr.io] warning: '" + dir.file("missing.txt") +
                        "' open failed: No such file or directory\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[vantr.io] error: '" + dir.file("no/such/folder.txt") + "' open failed: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[vantr.io] '" + dir.file("made.txt") + "' file opened.\n"), std::string::npos)
        << text;
    char error[256];
    // The last refusal, of a file already open, involved no system error, so the text is still
    // that of the missing folder.
    file.error_info().format(error, sizeof error);
    EXPECT_STREQ(error, "No such file or directory") << "the last failure's system text";
}

TEST(File, TextReadsTranslateAndBinaryReadsDoNot)
{
    TempDir dir;
    // The literal is split after \x1A because a hex escape takes in all the hex digits that
    // follow, and d and e are such digits.
    write_file(dir.path() / "t", "a\r\nb\rc\x1A" "de");
    File text;
    ASSERT_TRUE(text.open(dir.file("t").c_str(), kIn));
    // Only the pair of carriage return and line feed becomes one line feed; the lone carriage
    // return stays. The 0x1A byte ends the text, so "de" is not read.
    EXPECT_EQ(read_all(text, 3), "a\nb\rc");
    const std::string_view lines = "a\nb";
    EXPECT_EQ(text.text_length(lines.data(), lines.data() + lines.size()), 4) << "a line feed is two bytes in the file";
    File binary;
    ASSERT_TRUE(binary.open(dir.file("t").c_str(), kIn | kBinary));
    EXPECT_EQ(read_all(binary), "a\r\nb\rc\x1A" "de");
    EXPECT_EQ(binary.text_length(lines.data(), lines.data() + lines.size()), 3);
}

TEST(File, SeekRefusesPositionsOutsideTheFile)
{
    TempDir dir;
    write_file(dir.path() / "f", "abc");
    File file;
    ASSERT_TRUE(file.open(dir.file("f").c_str(), kIn | kBinary));
    EXPECT_EQ(file.size(), 3);
    EXPECT_EQ(file.seek(1, 0), 1);
    // The second argument counts from the start for 0, the current position for 1 and the end for
    // 2. Here 3 - 5 is before the start and is refused; -3 from the end gives 0 and is accepted.
    EXPECT_EQ(file.seek(-5, 2), -1);
    EXPECT_EQ(file.seek(-1, 0), -1);
    // An origin that is none of the three is refused as well.
    EXPECT_EQ(file.seek(0, 7), -1);
    EXPECT_EQ(file.seek(0, 1), 1) << "refused seeks leave the position";
    EXPECT_EQ(file.seek(-3, 2), 0);
    EXPECT_EQ(file.seek(10, 0), 10) << "past the end is allowed";
}

TEST(File, CloseAndAttach)
{
    TempDir dir;
    write_file(dir.path() / "f", "xy");
    File owner;
    EXPECT_FALSE(owner.close()) << "not open";
    ASSERT_TRUE(owner.open(dir.file("f").c_str(), kIn | kBinary));
    {
        File guest;
        EXPECT_FALSE(guest.attach(File::kInvalidHandle, kIn));
        // An attached file borrows the handle: destroying the guest leaves it open for the owner,
        // which can still read from the start as the guest read nothing.
        ASSERT_TRUE(guest.attach(owner.handle(), kIn | kBinary));
        EXPECT_TRUE(guest.is_open());
        // A file that already has a handle does not take another, even the same one.
        EXPECT_FALSE(guest.attach(owner.handle(), kIn));
    }
    EXPECT_EQ(read_all(owner), "xy") << "the guest did not close the handle";
    EXPECT_TRUE(owner.close());
    EXPECT_FALSE(owner.is_open());
}

TEST(File, FreeOperations)
{
    TempDir dir;
    write_file(dir.path() / "Data" / "a.txt", "A");
    EXPECT_TRUE(File::exists(dir.file("data")));
    EXPECT_TRUE(File::exists(dir.file("DATA\\A.TXT")));
    EXPECT_FALSE(File::exists(dir.file("none")));
    EXPECT_FALSE(File::exists(nullptr));

    // The missing folders of the target are made on the way. The last argument says whether an
    // existing target may be overwritten.
    EXPECT_TRUE(File::copy(dir.file("data/a.txt"), dir.file("copies/deep/a.txt"), false));
    EXPECT_EQ(read_file(dir.path() / "copies" / "deep" / "a.txt"), "A");
    write_file(dir.path() / "b.txt", "B");
    EXPECT_FALSE(File::copy(dir.file("b.txt"), dir.file("copies/deep/a.txt"), false));
    EXPECT_TRUE(File::copy(dir.file("b.txt"), dir.file("copies/deep/a.txt"), true));
    EXPECT_EQ(read_file(dir.path() / "copies" / "deep" / "a.txt"), "B");

    // The target exists as a.txt; a name that differs only in case still counts as taken.
    EXPECT_FALSE(File::move(dir.file("b.txt"), dir.file("data/A.txt"))) << "the target exists";
    EXPECT_TRUE(File::move(dir.file("b.txt"), dir.file("moved/b.txt")));
    EXPECT_EQ(read_file(dir.path() / "moved" / "b.txt"), "B");

    write_file(dir.path() / "new.tmp", "new");
    // Unlike move, replace accepts an existing target. The source name is gone afterwards, and the
    // new bytes are under the name already on disk.
    EXPECT_TRUE(File::replace(dir.file("new.tmp"), dir.file("data/a.txt")));
    EXPECT_EQ(read_file(dir.path() / "Data" / "a.txt"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "new.tmp"));

    EXPECT_TRUE(File::remove(dir.file("data/a.txt")));
    EXPECT_FALSE(File::remove(dir.file("data/a.txt")));
}
