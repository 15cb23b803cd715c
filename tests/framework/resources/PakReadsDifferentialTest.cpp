// Archive entry reads against their reference (the reads as they were, a
// byte at a time): the same bytes, results and positions, over random
// entries full of line ends and random mixes of whole, line and character
// reads and seeks.
#include "ReferencePakReads.h"

#include "PakTestArchive.h"
#include "framework/resources/PakFile.h"
#include "framework/resources/PakFormat.h"
#include "framework/resources/PakInterface.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Vorn;

namespace {

// Mostly line ends and carriage returns, so that lines are short and runs
// of returns common, with every other byte value among them.
std::string RandomEntry(std::mt19937& random)
{
    std::string bytes(random() % 3000, '\0');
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

} // namespace
