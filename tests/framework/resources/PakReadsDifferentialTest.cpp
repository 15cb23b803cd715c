// Archive entry and loose file reads against their reference (the reads as
// they were, a byte at a time): the same bytes, results and positions, over
// random contents full of line ends and random mixes of whole, line and
// character reads, put-backs and seeks.
#include "ReferencePakReads.h"

#include "PakTestArchive.h"
#include "support/TempDir.h"
#include "framework/resources/PakFile.h"
#include "framework/resources/PakFormat.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/PlainFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Vorn;

namespace {

// Mostly line ends and carriage returns, so that lines are short and runs
// of returns common, with every other byte value among them.
std::string RandomEntry(std::mt19937& random, size_t longest = 3000)
{
    std::string bytes(random() % longest, '\0');
    for (char& c : bytes) {
        const unsigned roll = random() % 16;
        c = roll < 3 ? '\r' : roll < 6 ? '\n' : roll < 12 ? static_cast<char>('a' + roll) : static_cast<char>(random());
    }
    return bytes;
}

TEST(PakReadsDifferential, EntryReadsGiveTheReferenceBytes)
{
    paktest::InTempFolder folder;
    PakInterface pak;
    std::mt19937 random(46);
    std::vector<std::string> entries(40);
    paktest::RawArchive archive;
    archive.Header(kPakMagic, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i] = RandomEntry(random);
        archive.Record("e" + std::to_string(i), static_cast<uint32_t>(entries[i].size()));
    }
    archive.End();
    for (const std::string& bytes : entries)
        archive.Data(bytes);
    testsupport::write_file(folder.dir().file("main.pak"), archive.Scrambled());
    ASSERT_TRUE(pak.MountArchive("main.pak")) << pak.MountError();

    constexpr size_t kBuffer = 800;
    for (size_t i = 0; i < entries.size(); ++i) {
        PakFile* ours = pak.Open("e" + std::to_string(i), "rb");
        ASSERT_NE(ours, nullptr);
        PakFile reference;
        reference.entry = ours->entry;
        for (int op = 0; op < 400; ++op) {
            SCOPED_TRACE("entry " + std::to_string(i) + " operation " + std::to_string(op));
            // Both buffers start alike, so that a stray write shows.
            std::string got(kBuffer, '\x5A');
            std::string expected = got;
            const unsigned kind = random() % 8;
            if (kind < 3) {
                const size_t element = random() % 5;
                const size_t count = random() % (kBuffer / 5 + 1);
                EXPECT_EQ(pak.Read(got.data(), element, count, ours),
                          ReferencePakReads::Read(expected.data(), element, count, reference));
            } else if (kind < 6) {
                const int length = static_cast<int>(random() % 300);
                const char* line = pak.GetLine(got.data(), length, ours);
                const char* referenceLine = ReferencePakReads::GetLine(expected.data(), length, reference);
                EXPECT_EQ(line == nullptr, referenceLine == nullptr);
            } else if (kind == 6) {
                EXPECT_EQ(pak.GetChar(ours), ReferencePakReads::GetChar(reference));
            } else {
                const auto offset = static_cast<int64_t>(random() % (entries[i].size() + 2));
                pak.Seek(ours, offset, 0);
                reference.position = ours->position;
            }
            ASSERT_EQ(got, expected);
            ASSERT_EQ(ours->position, reference.position);
        }
        pak.Close(ours);
    }
}

// Loose files longer than the read buffer, in binary and text mode (line
// ends translated, Ctrl-Z ending the text): lines read in blocks against
// lines read a character at a time.
TEST(PakReadsDifferential, LooseLineReadsGiveTheReferenceBytes)
{
    testsupport::TempDir dir;
    std::mt19937 random(47);
    constexpr size_t kBuffer = 400;
    for (int round = 0; round < 40; ++round) {
        std::string bytes = RandomEntry(random, 12000);
        if (round % 2 == 0 && !bytes.empty())
            bytes[random() % bytes.size()] = '\x1A';
        const std::string path = dir.file("loose" + std::to_string(round) + ".txt");
        testsupport::write_file(path, bytes);
        const char* mode = round % 4 < 2 ? "rb" : "rt";
        PlainFile ours;
        PlainFile reference;
        ASSERT_TRUE(ours.Open(path, mode));
        ASSERT_TRUE(reference.Open(path, mode));
        for (int op = 0; op < 300; ++op) {
            SCOPED_TRACE("file " + std::to_string(round) + " operation " + std::to_string(op));
            std::string got(kBuffer, '\x5A');
            std::string expected = got;
            const unsigned kind = random() % 10;
            if (kind < 6) {
                const int length = static_cast<int>(random() % 300);
                const char* line = ours.GetLine(got.data(), length);
                EXPECT_EQ(line == nullptr, ReferencePakReads::GetLine(expected.data(), length, reference) == nullptr);
            } else if (kind == 6) {
                EXPECT_EQ(ours.GetChar(), reference.GetChar());
            } else if (kind == 7) {
                const size_t count = random() % 50;
                EXPECT_EQ(ours.Read(got.data(), 1, count), reference.Read(expected.data(), 1, count));
            } else if (kind == 8) {
                const int c = static_cast<int>(random() % 300) - 20;
                EXPECT_EQ(ours.UngetChar(c), reference.UngetChar(c));
            } else {
                const auto offset = static_cast<int64_t>(random() % (bytes.size() + 2));
                EXPECT_EQ(ours.Seek(offset, 0), reference.Seek(offset, 0));
            }
            ASSERT_EQ(got, expected);
            ASSERT_EQ(ours.Tell(), reference.Tell());
            ASSERT_EQ(ours.AtEnd(), reference.AtEnd());
        }
    }
}

} // namespace
