/*
 * Tests reading files through the archive layer: archives are mounted into a PakInterface, and the
 * free Pak functions reach it through the hook that a live interface publishes. RawArchive builds
 * archive bytes record by record, so a test controls the exact layout, broken ones included; the
 * bytes are written scrambled into a temporary folder and mounted from there. Reads look in the
 * mounted archives first and fall back to loose files. Later tests cover find patterns, length
 * limits, and the XML and stream readers, which get at the archive through installed openers.
 */
#include "framework/resources/PakInterface.h"

#include "PakTestArchive.h"
#include "framework/app/util/DataFile.h"
#include "framework/app/xml/XMLParser.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakFile.h"
#include "framework/resources/PakFileLayer.h"
#include "framework/resources/PakFindData.h"
#include "framework/resources/PakFormat.h"
#include "framework/resources/PakHook.h"
#include "framework/resources/PakWriter.h"
#include "platform/files/Folders.h"

#include "vantr/ArcFormatsManager.h"

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace Vorn;
using paktest::RawArchive;
using testsupport::read_file;
using testsupport::write_file;

namespace {

// Every test runs in its own folder with its own published interface.
class PakInterfaceTest : public ::testing::Test
{
protected:
    // The fixture's own interface must be the published one, since the free functions do not take
    // an interface. An interface still alive from elsewhere would hold the hook and fail the test
    // here.
    void SetUp() override { ASSERT_EQ(FindPakHook(), &pak); }

    // Writes by full path but mounts by bare name, so it relies on the temporary folder being the
    // current one. A test can call it again with another name to stack archives.
    void Mount(const RawArchive& archive, const std::string& name = "main.pak")
    {
        write_file(folder.dir().file(name), archive.Scrambled());
        ASSERT_TRUE(pak.MountArchive(name)) << pak.MountError();
    }

    // The whole content of `path` through the file layer, or "<none>".
    static std::string ReadAll(const std::string& path, const char* mode = "rb")
    {
        PakFile* file = PakOpen(path, mode);
        if (file == nullptr)
            return "<none>";
        std::string bytes;
        // Smaller than the usual content, so that a read takes several calls and the position has
        // to carry over between them. With elements of one byte the result of PakRead is a byte
        // count, and 0 ends the loop.
        char chunk[7];
        while (size_t got = PakRead(chunk, 1, sizeof chunk, file))
            bytes.append(chunk, got);
        EXPECT_NE(PakAtEnd(file), 0);
        EXPECT_EQ(PakClose(file), 0);
        return bytes;
    }

    // Declared before the interface, so it is destroyed after it: the folder outlives the archives
    // mounted from it.
    paktest::InTempFolder folder;
    PakInterface pak;
};

// The archive comes from PakWriter here, not from RawArchive, so writing and reading are checked
// against each other.
TEST_F(PakInterfaceTest, PackedFolderReadsBackUnderAnySpellingOfItsPaths)
{
    std::string binary;
    // 7 shares no factor with 256, so the first 256 bytes already take every byte value, carriage
    // returns and zeros included.
    for (int i = 0; i < 600; ++i)
        binary += static_cast<char>(i * 7);
    const std::string text = "<menu>\r\n  <item/>\r\n</menu>";
    write_file(folder.dir().file("src/Images/Fox.PNG"), binary);
    write_file(folder.dir().file("src/xml/Menu.xml"), text);
    write_file(folder.dir().file("src/xml/deeper/empty.bin"), "");
    PakWriter writer;
    EXPECT_EQ(writer.AddFolder("src", "data"), 3u);
    writer.Save("main.pak");
    // The loose copies are gone: everything below comes out of the archive.
    std::filesystem::remove_all(folder.dir().path() / "src");
    // Mounted by its full path, with the system's own separators.
    ASSERT_TRUE(pak.MountArchive(folder.dir().file("main.pak"))) << pak.MountError();

    // The spellings vary case, separator, doubled separators, a parent step and the current folder
    // as prefix; each must lead to the same entry.
    for (const std::string& path : {std::string("data/Images/Fox.PNG"), std::string("DATA\\IMAGES\\FOX.PNG"),
                                    std::string("data//images\\\\fox.png"), std::string("data/xml/../Images/fox.png"),
                                    platform::current_folder() + "/data/images/fox.png"}) {
        SCOPED_TRACE(path);
        PakFile* file = PakOpen(path, "rb");
        ASSERT_NE(file, nullptr);
        // Seeking to the end and asking for the position gives the entry's size, 600.
        EXPECT_EQ(PakSeek(file, 0, 2), 0);
        EXPECT_EQ(PakTell(file), 600);
        EXPECT_EQ(PakSeek(file, 0, 0), 0);
        std::string back(600, '\0');
        EXPECT_EQ(PakRead(back.data(), 1, back.size(), file), 600u);
        EXPECT_EQ(back, binary);
        PakClose(file);
    }

    EXPECT_EQ(ReadAll("data/xml/menu.xml"), text);  // Read copies every byte
    PakFile* file = PakOpen("Data/XML/Menu.xml", "rt");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> lines;
    char line[64];
    while (PakGetLine(line, sizeof line, file) != nullptr)
        lines.emplace_back(line);
    // Line reads drop the carriage returns that ReadAll kept, keep the newline, and still return
    // the last line, which has none.
    EXPECT_EQ(lines, (std::vector<std::string>{"<menu>\n", "  <item/>\n", "</menu>"}));
    PakClose(file);

    // An empty entry opens like any other and is at its end before the first read; a null file
    // would mean that it was not found.
    file = PakOpen("data/xml/deeper/EMPTY.BIN", "r");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(PakAtEnd(file), 0);
    EXPECT_EQ(PakGetChar(file), -1);
    PakClose(file);
}

// a.txt exists both packed and loose with different contents, so the text read back tells which
// source served it; b.txt is loose only.
TEST_F(PakInterfaceTest, LooseFilesServeWhatTheArchiveLacksAndEveryWriteMode)
{
    write_file(folder.dir().file("data/a.txt"), "loose a");
    write_file(folder.dir().file("data/b.txt"), "loose b");
    Mount(RawArchive().Header(kPakMagic, 0).Record("data\\A.txt", 6).End().Data("packed"));

    EXPECT_EQ(ReadAll("data/a.txt"), "packed");
    EXPECT_EQ(ReadAll("data/b.txt"), "loose b");
    EXPECT_EQ(ReadAll("data/missing.txt"), "<none>");
    // Only "r", "rb" and "rt" look in the archive.
    EXPECT_EQ(ReadAll("data/a.txt", "RB"), "packed");
    // A mode that could write goes past the archive to the loose file, even though the path is
    // packed.
    EXPECT_EQ(ReadAll("data/a.txt", "r+b"), "loose a");
    PakFile* file = PakOpen("data/a.txt", "wb");
    ASSERT_NE(file, nullptr);
    PakClose(file);
    // Opening with "wb" emptied the loose file on disk; the packed entry keeps its bytes and still
    // wins for reading.
    EXPECT_EQ(read_file(folder.dir().file("data/a.txt")), "");
    EXPECT_EQ(ReadAll("data/a.txt"), "packed");

    // Whole-file readers learn whether a path is packed.
    EXPECT_EQ(PakReadPacked("DATA/A.TXT"), std::optional<std::string>("packed"));
    // A loose file and a missing one give the same empty result, so a caller has to try the disk
    // itself to tell them apart.
    EXPECT_EQ(PakReadPacked("data/b.txt"), std::nullopt);
    EXPECT_EQ(PakReadPacked("data/missing.txt"), std::nullopt);
}

// One broken archive. The label also becomes the archive's file name and the trace text, and the
// reason is a piece of text that the mount error must contain.
struct Damage
{
    const char* what;
    RawArchive archive;
    const char* reason;
};

TEST_F(PakInterfaceTest, DamagedArchivesAreRefusedByNameAndLooseFilesUsed)
{
    // The size cases differ by one byte around four bytes of data: sizes 1 + 4 need five, sizes 1
    // + 2 use only three, and both are refused. In the last case 0xFFFFFFFF + 2 would wrap to 1 in
    // 32 bits and seem to fit into the two bytes present, so the sum has to be made in a wider
    // type.
    const Damage cases[] = {
        {"short header", RawArchive().Data("\xC0\x4A"), "too short"},
        {"wrong magic", RawArchive().Header(0x12345678, 0).Record("a.txt", 1).End().Data("P"), "wrong magic"},
        {"version 1", RawArchive().Header(kPakMagic, 1).Record("a.txt", 1).End().Data("P"), "version 1"},
        {"record cut in its name", RawArchive().Header(kPakMagic, 0).Record("a.txt", 1).Data(std::string("\0\x40zz", 4)),
         "record 2 is cut off"},
        {"no end marker", RawArchive().Header(kPakMagic, 0).Record("a.txt", 0), "without its end marker"},
        {"entry beyond the end", RawArchive().Header(kPakMagic, 0).Record("z.txt", 1).Record("a.txt", 4).End().Data("ZPPP"),
         "entry \"a.txt\" ends at byte"},
        {"entries short of the end", RawArchive().Header(kPakMagic, 0).Record("z.txt", 1).Record("a.txt", 2).End().Data("ZPPP"),
         "entries end at byte"},
        {"size overflowing the offsets",
         RawArchive().Header(kPakMagic, 0).Record("z.txt", 0xFFFFFFFFu).Record("a.txt", 2).End().Data("PP"), "beyond the end"},
    };
    write_file(folder.dir().file("a.txt"), "loose");
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.what) + ".pak";
        write_file(folder.dir().file(name), c.archive.Scrambled());
        EXPECT_FALSE(pak.MountArchive(name));
        EXPECT_NE(pak.MountError().find("\"" + name + "\""), std::string::npos) << pak.MountError();
        EXPECT_NE(pak.MountError().find(c.reason), std::string::npos) << pak.MountError();
        EXPECT_EQ(ReadAll("a.txt"), "loose");
        EXPECT_EQ(ReadAll("z.txt"), "<none>");
    }
    // Nothing is said of an archive that is simply not there.
    EXPECT_FALSE(pak.MountArchive("absent.pak"));
    // The last case above left an error text, so the failed mount of an absent file must also have
    // cleared it.
    EXPECT_EQ(pak.MountError(), "");
}

// Refusal covers the records only: the archive's own path stays a key, and reading through it
// gives the unscrambled bytes, while the file on disk holds the scrambled ones.
TEST_F(PakInterfaceTest, RefusedArchiveStillReadsAsItsOwnUnscrambledEntry)
{
    const RawArchive archive = RawArchive().Header(kPakMagic, 1).End();
    write_file(folder.dir().file("old.pak"), archive.Scrambled());
    EXPECT_FALSE(pak.MountArchive("old.pak"));
    EXPECT_EQ(ReadAll("OLD.PAK"), archive.Plain());
}

TEST_F(PakInterfaceTest, LaterRecordsAndLaterArchivesWin)
{
    // Both records of "a.txt" take their place in the data.
    Mount(RawArchive()
              .Header(kPakMagic, 0)
              .Record("A.TXT", 3)
              .Record("a.txt", 2)
              .Record("b.txt", 1)
              .End()
              .Data("111223"));
    // A.TXT takes bytes 0 to 2, a.txt bytes 3 and 4, b.txt byte 5. If the replaced record did not
    // count towards the offsets, b.txt would start too early and not read "3".
    EXPECT_EQ(ReadAll("a.txt"), "22");
    EXPECT_EQ(ReadAll("b.txt"), "3");

    Mount(RawArchive().Header(kPakMagic, 0).Record("B.TXT", 3).End().Data("new"), "second.pak");
    EXPECT_EQ(ReadAll("b.txt"), "new");
    // The second archive replaces only the keys it holds; the entries of the first remain
    // readable.
    EXPECT_EQ(ReadAll("a.txt"), "22");
}

// The cases run in order on one file, because seeks from origin 1 start where the case before
// stopped: -3 from the end gives 7, then -2 gives 5, then +100 is cut to 10. An origin of 9 leaves
// the position at 10.
TEST_F(PakInterfaceTest, SeeksClampIntoTheEntry)
{
    Mount(RawArchive().Header(kPakMagic, 0).Record("ten.bin", 10).End().Data("0123456789"));
    PakFile* file = PakOpen("ten.bin", "rb");
    ASSERT_NE(file, nullptr);
    struct Case
    {
        int64_t offset;
        int origin;
        int expected;
    } const cases[] = {
        {4, 0, 4}, {-5, 0, 0}, {25, 0, 10}, {0, 2, 10}, {-3, 2, 7}, {-2, 1, 5}, {100, 1, 10}, {3, 9, 10},
    };
    for (const Case& c : cases) {
        // The result is 0 even when the target was clamped, so only PakTell shows where the file
        // really stands.
        EXPECT_EQ(PakSeek(file, c.offset, c.origin), 0);
        EXPECT_EQ(PakTell(file), c.expected) << c.offset << " from " << c.origin;
    }

    PakSeek(file, 8, 0);
    char bytes[12] = {};
    EXPECT_EQ(PakRead(bytes, 4, 3, file), 0u);  // two bytes: a partial element, consumed
    EXPECT_EQ(PakTell(file), 10);
    EXPECT_NE(PakAtEnd(file), 0);
    PakSeek(file, 0, 0);
    // Ten bytes hold two whole elements of four; the other two bytes are copied too, though the
    // count does not include them.
    EXPECT_EQ(PakRead(bytes, 4, 3, file), 2u);
    EXPECT_EQ(std::string(bytes, 10), "0123456789");
    EXPECT_EQ(PakRead(bytes, 0, 3, file), 0u);

    PakSeek(file, 9, 0);
    EXPECT_EQ(PakAtEnd(file), 0);
    EXPECT_EQ(PakGetChar(file), '9');
    EXPECT_NE(PakAtEnd(file), 0);  // at once, without a further read
    EXPECT_EQ(PakGetChar(file), -1);
    // Giving back only moves the position one byte back and returns the character passed in; the
    // entry itself is not changed.
    EXPECT_EQ(PakUngetChar('x', file), 'x');
    EXPECT_EQ(PakGetChar(file), '9');  // the byte there, not the one given back
    PakSeek(file, 0, 0);
    PakUngetChar('x', file);
    // At the start there is no byte to step back over, so the position stays 0.
    EXPECT_EQ(PakTell(file), 0);
    PakClose(file);
}

TEST_F(PakInterfaceTest, CharacterReadsSkipCarriageReturns)
{
    // The length is given because the text holds zero bytes. Read in pairs, low byte first, it is
    // A, a carriage return, B and a single byte left over.
    const std::string wide("A\0\r\0B\0\x7F", 7);
    Mount(RawArchive()
              .Header(kPakMagic, 0)
              .Record("lines.txt", 4)
              .Record("wide.txt", static_cast<uint32_t>(wide.size()))
              .Record("long.txt", 6)
              .End()
              .Data("a\r\nb")
              .Data(wide)
              .Data("abcde\n"));

    PakFile* file = PakOpen("lines.txt", "rb");
    char line[16];
    ASSERT_NE(PakGetLine(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "a\n");
    ASSERT_NE(PakGetLine(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "b");
    EXPECT_EQ(PakGetLine(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "b");  // untouched
    PakSeek(file, 0, 0);
    EXPECT_EQ(PakGetChar(file), 'a');
    EXPECT_EQ(PakGetChar(file), '\n');
    PakClose(file);

    file = PakOpen("wide.txt", "rb");
    EXPECT_EQ(PakGetWideChar(file), u'A');
    // The carriage return's pair is skipped, so B follows A directly.
    EXPECT_EQ(PakGetWideChar(file), u'B');
    EXPECT_EQ(PakGetWideChar(file), 0xFFFF);  // one byte left
    // The failed read does not consume the odd byte: three pairs were read, so the position is 6.
    EXPECT_EQ(PakTell(file), 6);
    PakClose(file);

    file = PakOpen("long.txt", "rb");
    // A size of 4 leaves room for three characters and the terminator; the next call goes on in
    // the same line.
    ASSERT_NE(PakGetLine(line, 4, file), nullptr);
    EXPECT_STREQ(line, "abc");
    ASSERT_NE(PakGetLine(line, 4, file), nullptr);
    EXPECT_STREQ(line, "de\n");
    PakClose(file);
}

TEST_F(PakInterfaceTest, FindsListEntriesInKeyOrderThenLooseFiles)
{
    write_file(folder.dir().file("data/loose.png"), "12345");
    Mount(RawArchive()
              .Header(kPakMagic, 0)
              .Record("data\\z.png", 1, 111)
              .Record("data\\a.png", 2, 222)
              .Record("data\\m.txt", 3)
              .Record("data\\sub\\q.png", 4)
              .Record("other\\b.png", 5)
              .End()
              .Data("ZAAMMMQQQQBBBBB"));

    // Lists a pattern's results as "name:size", with a slash after the name when the folder bit
    // 0x10 is set. FindFirst fills in the first result itself, so FindNext is called only after
    // that one is stored; a null handle means nothing was found and must not be ended.
    auto find = [&](const std::string& pattern) {
        std::vector<std::string> found;
        PakFindData data;
        PakFindHandle* handle = pak.FindFirst(pattern, data);
        for (bool more = handle != nullptr; more; more = pak.FindNext(handle, data))
            found.push_back(data.file_name + (data.attributes & 0x10 ? "/" : "") + ":" + std::to_string(data.size));
        if (handle != nullptr) {
            EXPECT_TRUE(pak.FindEnd(handle));
        }
        return found;
    };
    // The star also matches across separators, so q.png from the folder below is listed, by its
    // bare name. Its place before z.png comes from the full key, DATA\SUB\Q.PNG.
    EXPECT_EQ(find("data/*.png"), (std::vector<std::string>{"a.png:2", "q.png:4", "z.png:1", "loose.png:5"}));
    EXPECT_EQ(find("Data\\*.*"), (std::vector<std::string>{"a.png:2", "m.txt:3", "q.png:4", "z.png:1", "./:0", "../:0",
                                                            "loose.png:5"}));
    // With the wildcard ahead of the last separator the match is reported as a folder, yet keeps
    // the entry's size of 4.
    EXPECT_EQ(find("data\\*\\q.png"), (std::vector<std::string>{"q.png/:4"}));
    EXPECT_EQ(find("nothing\\*.png"), std::vector<std::string>{});

    PakFindData data;
    PakFindHandle* handle = pak.FindFirst("data\\a*", data);
    ASSERT_NE(handle, nullptr);
    // The record's single time value fills both the write time and the creation time.
    EXPECT_EQ(data.last_write_time, 222u);
    EXPECT_EQ(data.creation_time, 222u);
    pak.FindEnd(handle);
}

// Keys and find patterns beyond the archive's length limits are not cut to
// fit (a cut one could name another entry): they find nothing packed.
TEST_F(PakInterfaceTest, OverLongPathsAndPatternsFindNothingInTheArchive)
{
    // The entry's key is 5 + 250 = 255 characters long.
    const RawArchive archive = RawArchive()
                                   .Header(kPakMagic, 0)
                                   .Record("data\\" + std::string(250, 'n'), 1)
                                   .End()
                                   .Data("N");
    // An archive's own entry is keyed by its path: a short path reads it
    // unscrambled, one longer than a key may be reads the plain bytes.
    const std::string shortPath = std::string(250, 's') + ".pak";
    const std::string longPath = std::string(150, 'a') + "/" + std::string(150, 'b') + "/main.pak";
    Mount(archive, shortPath);
    Mount(archive, longPath);
    EXPECT_EQ(ReadAll(shortPath), archive.Plain());
    EXPECT_EQ(ReadAll(longPath), archive.Scrambled());

    PakFindData data;
    // Six characters and 249 letters make 255, the longest pattern looked up; one letter more
    // makes 256 and finds nothing.
    PakFindHandle* handle = pak.FindFirst("data\\*" + std::string(249, 'n'), data);
    ASSERT_NE(handle, nullptr) << "a pattern of 255 characters is looked up";
    pak.FindEnd(handle);
    EXPECT_EQ(pak.FindFirst("data\\*" + std::string(250, 'n'), data), nullptr);
}

TEST_F(PakInterfaceTest, DataFilesOfTheFrameworkComeOutOfTheArchiveFirst)
{
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += static_cast<char>('a' + i % 26);
    const std::string xml = "<menu>\r\n<item name=\"packed\"/></menu>";
    write_file(folder.dir().file("data/loose.xml"), "<menu><item name=\"loose\"/></menu>");
    Mount(RawArchive()
              .Header(kPakMagic, 0)
              .Record("data\\big.txt", static_cast<uint32_t>(big.size()))
              .Record("data\\menu.xml", static_cast<uint32_t>(xml.size()))
              .End()
              .Data(big)
              .Data(xml));
    // From here on the framework's readers ask the archive first; the openers set by this reach
    // beyond the fixture and are taken out again at the end.
    InstallPakDataFileOpener();

    std::unique_ptr<std::streambuf> buffer = OpenDataFile("DATA/big.txt");
    ASSERT_NE(buffer, nullptr);
    std::istream in(buffer.get());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), big);
    in.clear();
    in.seekg(4100);
    // The get moves on by one, to 4101. From the end, -3 reads byte 4997 and stops at 4998, and
    // two back from there is 4996.
    EXPECT_EQ(in.get(), big[4100]);
    EXPECT_EQ(in.tellg(), 4101);
    in.seekg(-3, std::ios_base::end);
    EXPECT_EQ(in.get(), big[4997]);
    in.seekg(-2, std::ios_base::cur);
    EXPECT_EQ(in.tellg(), 4996);
    EXPECT_EQ(OpenDataFile("data/missing.xml"), nullptr);

    for (const auto& [path, name] : {std::pair{"data/menu.xml", L"packed"}, std::pair{"data/loose.xml", L"loose"}}) {
        XMLParser parser;
        ASSERT_TRUE(parser.OpenFile(path)) << path;
        XmlElement element;
        // Skips to the first element named item. If there is none, the loop ends with the input
        // and the attribute check below fails.
        while (parser.ParseXml(element) && element.value != L"item") {
        }
        EXPECT_EQ(element.attributes[L"name"], name);
    }

    // Object streams open their files through the same layer.
    auto& streams = vantr::io::ArcFormatsManager::instance();
    for (const auto& [path, first] : {std::pair{"data/menu.xml", '<'}, std::pair{"data/loose.xml", '<'},
                                      std::pair{"Data\\BIG.txt", 'a'}}) {
        std::unique_ptr<vantr::io::StreamBufEx> file = streams.open(path);
        ASSERT_NE(file, nullptr) << path;
        EXPECT_EQ(file->sgetc(), first) << path;
    }
    std::unique_ptr<vantr::io::StreamBufEx> packed = streams.open("data/menu.xml");
    std::istream packedIn(packed.get());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(packedIn), {}), xml);
    EXPECT_EQ(streams.open("data/missing.xml"), nullptr);
    // Both openers are cleared because the stream manager is a shared instance that outlives this
    // test's interface; later tests must start without them.
    streams.set_file_opener({});
    SetDataFileOpener({});
}

// Uses no fixture, as the fixture's own interface would already hold the hook. The second
// interface does not displace the first, and once both are gone the hook is empty again.
TEST(PakHook, OnlyTheFirstLiveInterfaceIsPublished)
{
    ASSERT_EQ(FindPakHook(), nullptr);
    {
        PakInterface first;
        PakInterface second;
        EXPECT_EQ(FindPakHook(), &first);
    }
    EXPECT_EQ(FindPakHook(), nullptr);
}

} // namespace
