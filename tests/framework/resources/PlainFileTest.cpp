/*
 * Checks that PlainFile behaves like a stdio stream, in text and in binary mode, and that the pak
 * functions fall back to loose files when no interface is present. The tests write known bytes
 * into a temporary folder, open them and follow the position, the end flag and the returned
 * values. Much of this depends on the order of calls, since the end flag and the pushed-back
 * character are state carried from one call to the next.
 */
#include "framework/resources/PlainFile.h"

#include "framework/resources/PakFileLayer.h"
#include "framework/resources/PakHook.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using Vorn::PlainFile;
using testsupport::TempDir;
using testsupport::write_file;

namespace {

TEST(PlainFile, TextModeTranslatesLineEndsAndStopsAtCtrlZ)
{
    TempDir dir;
    write_file(dir.file("t.txt"), "ab\r\ncd\r\r\n\x1Atail");
    PlainFile text;
    // The name differs from the file's in case, so opening has to ignore case.
    ASSERT_TRUE(text.Open(dir.file("T.TXT"), "r"));
    char line[16];
    ASSERT_NE(text.GetLine(line, sizeof line), nullptr);
    EXPECT_STREQ(line, "ab\n");
    EXPECT_EQ(text.Tell(), 4);  // raw offsets, the CR counted
    // Only the CR right before the LF is dropped, so CR CR LF leaves one CR in the line.
    ASSERT_NE(text.GetLine(line, sizeof line), nullptr);
    EXPECT_STREQ(line, "cd\r\n");
    // The end shows only once a read has failed. Ctrl-Z is that end here, though "tail" still
    // follows it.
    EXPECT_FALSE(text.AtEnd());
    EXPECT_EQ(text.GetChar(), -1);
    EXPECT_TRUE(text.AtEnd());
    EXPECT_EQ(text.GetLine(line, sizeof line), nullptr);

    PlainFile binary;
    ASSERT_TRUE(binary.Open(dir.file("t.txt"), "rb"));
    std::string all(32, '\0');
    all.resize(binary.Read(all.data(), 1, all.size()));
    EXPECT_EQ(all, "ab\r\ncd\r\r\n\x1Atail");
}

TEST(PlainFile, StdioSemanticsOfEndPushBackAndSeek)
{
    TempDir dir;
    std::string big(10000, '\0');
    // 251 is prime, so the pattern does not line up with power-of-two buffer sizes and a block
    // repeated or lost would show.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i % 251);
    write_file(dir.file("big.bin"), big);
    PlainFile file;
    ASSERT_TRUE(file.Open(dir.file("big.bin"), "rb"));

    // Reads that cross the internal buffer keep every byte in order.
    std::string head(4095, '\0');
    EXPECT_EQ(file.Read(head.data(), 1, head.size()), head.size());
    EXPECT_EQ(file.GetChar(), static_cast<unsigned char>(big[4095]));
    std::string rest(6000, '\0');
    // 4096 of the 10000 bytes are consumed, which leaves 5904. That is 843 elements of 7 (5901
    // bytes) and 3 odd bytes, which are stored but not counted.
    EXPECT_EQ(file.Read(rest.data(), 7, 1000), 843u);  // 5904 bytes: the last element partly
    EXPECT_EQ(head + static_cast<char>(big[4095]) + rest.substr(0, 5904), big);
    EXPECT_TRUE(file.AtEnd());

    // A seek clears the end flag, and pushing a character back moves the position back by one,
    // from 10000 to 9999.
    EXPECT_EQ(file.Seek(-2, 2), 0);
    EXPECT_FALSE(file.AtEnd());
    EXPECT_EQ(file.Tell(), 9998);
    EXPECT_EQ(file.GetWideChar(), static_cast<uint16_t>((9998 % 251) | ((9999 % 251) << 8)));
    EXPECT_EQ(file.GetWideChar(), 0xFFFF);
    EXPECT_EQ(file.UngetChar('Q'), 'Q');
    EXPECT_EQ(file.Tell(), 9999);
    EXPECT_EQ(file.GetChar(), 'Q');
    EXPECT_EQ(file.Seek(-1, 0), -1);
    // The refused seek left the position at 10000, so 10 further gives 10010. Going past the end
    // is allowed, and only the read fails.
    EXPECT_EQ(file.Seek(10, 1), 0);
    EXPECT_EQ(file.Tell(), 10010);
    EXPECT_EQ(file.GetChar(), -1);
    EXPECT_EQ(file.Close(), 0);
}

TEST(PlainFile, ModesFollowStdio)
{
    TempDir dir;
    PlainFile file;
    EXPECT_FALSE(file.Open(dir.file("missing.txt"), "r"));
    EXPECT_FALSE(file.Open(dir.file("x.txt"), "q"));
    EXPECT_FALSE(file.Open(dir.file("x.txt"), "rw"));
    // "w+b" creates the file and permits reading, so -1 here means an empty file.
    ASSERT_TRUE(file.Open(dir.file("x.txt"), "w+b"));
    EXPECT_EQ(file.GetChar(), -1);
}

TEST(PakFileLayer, WithoutAnInterfaceReadsLooseFiles)
{
    // The fallback is used only without a hook, so an interface still alive from another test
    // would stop this one here.
    ASSERT_EQ(Vorn::FindPakHook(), nullptr);
    TempDir dir;
    write_file(dir.file("sub/a.txt"), "x\r\ny");
    Vorn::PakFile* file = Vorn::PakOpen(dir.file("SUB\\A.txt"), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Vorn::PakGetChar(file), 'x');
    EXPECT_EQ(Vorn::PakGetChar(file), '\n');
    EXPECT_EQ(Vorn::PakTell(file), 3);
    EXPECT_EQ(Vorn::PakClose(file), 0);
    EXPECT_EQ(Vorn::PakOpen(dir.file("sub/none.txt"), "rb"), nullptr);
}

} // namespace
