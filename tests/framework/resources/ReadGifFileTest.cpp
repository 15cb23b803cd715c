/*
 * Builds GIF files byte by byte and checks the pixels or the error text that ImageLib gives for
 * them. Helpers return pieces of a file as strings, which a test joins in file order: header with
 * its colour table, extensions, image block, then the LZW data. The fixture writes the bytes to
 * its temporary folder and decodes them by path, so reading the file is covered too. Pixels are
 * 0xAARRGGBB, and pixels that are transparent or were not reached are expected as 0.
 */
#include "ImageTestFiles.h"
#include "framework/resources/ImageLib.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Vorn;
using namespace imagetest;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

std::string Word(int value)
{
    // GIF stores 16-bit numbers low byte first: 100 becomes 64 00 in hex.
    return {char(value & 0xFF), char(value >> 8)};
}

std::string Table(const std::vector<uint32_t>& colors)
{
    // The table has three bytes per colour, red first, so the alpha of the constants is lost here
    // and the decoder has to supply 0xFF.
    std::string out;
    for (uint32_t c : colors)
        out += {char(c >> 16), char(c >> 8), char(c)};
    return out;
}

// Flags of a colour table of `entries` (a power of two from 2 to 256).
int TableFlags(size_t entries)
{
    // The low three bits hold n for a table of 2 to the power n + 1 entries, and 0x80 says that a
    // table is present: 2 entries give 0x80, 4 give 0x81 and 256 give 0x87.
    int bits = 0;
    while ((size_t{2} << bits) < entries)
        ++bits;
    return 0x80 | bits;
}

// Signature and screen descriptor take 13 bytes, and the colour table follows directly. With no
// colours the flags are 0, so the file has no global table.
std::string Header(const std::vector<uint32_t>& global, const char* signature = "GIF89a")
{
    return std::string(signature) + Word(100) + Word(100) + char(global.empty() ? 0 : TableFlags(global.size())) +
           '\0' + '\0' + Table(global);
}

// The image sits at 3, 4 on the 100 x 100 screen, yet the tests expect a result of just the
// block's own size. Flag 0x40 marks interlaced rows.
std::string ImageBlock(int width, int height, int flags, const std::vector<uint32_t>& local = {})
{
    if (!local.empty())
        flags |= TableFlags(local.size());
    return "," + Word(3) + Word(4) + Word(width) + Word(height) + char(flags) + Table(local);
}

std::string Data(int minimumCodeSize, const std::string& codes)
{
    return char(minimumCodeSize) + SubBlocks(codes);
}

// Bit 0 of the flags makes the index transparent. The explicit length of 3 covers introducer,
// label and block size, and the zero at the end closes the extension.
std::string GraphicControl(int flags, int transparentIndex)
{
    return std::string("\x21\xF9\x04", 3) + char(flags) + Word(10) + char(transparentIndex) + '\0';
}

class ReadGifFileTest : public ::testing::Test
{
protected:
    std::string Put(const std::string& bytes, const std::string& name = "pic.gif")
    {
        testsupport::write_file(dir.file(name), bytes);
        return dir.file(name);
    }
    std::vector<uint32_t> Decode(const std::string& bytes)
    {
        return PixelsOf(ImageLib::DecodeImageFile(Put(bytes), false));
    }

    testsupport::TempDir dir;
};

TEST_F(ReadGifFileTest, PaletteColoursWithTheTransparentIndexAfterSkippedExtensions)
{
    const std::vector<int> indices = {0, 1, 2, 3, 3, 2, 1, 0};
    // Explicit lengths keep the zero bytes, at which a plain C string would end. The 9 counts
    // introducer, label, size, five letters and the terminator.
    const std::string comment = std::string("\x21\xFE\x05hello\x00", 9);
    const std::string application = std::string("\x21\xFF\x0B", 3) + "NETSCAPE2.0" + std::string("\x03\x01\x00\x00\x00", 5);
    // The stray 0x99 stands where a block should begin and has to be passed over. Index 2 is
    // transparent in this file, so both of its pixels come out as 0 and not as blue.
    const auto image = ImageLib::DecodeImageFile(
        Put(Header({kRed, kGreen, kBlue, kWhite}) + comment + application + GraphicControl(0x01, 2) + "\x99" +
            ImageBlock(4, 2, 0) + Data(2, LzwCodes(indices, 2)) + ";"),
        false);
    ASSERT_TRUE(image) << ImageLib::LastError();
    EXPECT_EQ(image->mWidth, 4);
    EXPECT_EQ(image->mHeight, 2);
    EXPECT_EQ(PixelsOf(image), (std::vector<uint32_t>{kRed, kGreen, 0, kWhite, kWhite, 0, kGreen, kRed}));
    // Without the transparency bit the index keeps its colour.
    EXPECT_EQ(Decode(Header({kRed, kGreen, kBlue, kWhite}) + GraphicControl(0x00, 2) + ImageBlock(4, 2, 0) +
                     Data(2, LzwCodes(indices, 2))),
              (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite, kWhite, kBlue, kGreen, kRed}));
}

TEST_F(ReadGifFileTest, InterlacedRowsComeInTheirPasses)
{
    // Height 3: the stored rows fill rows 0, 2 and 1.
    EXPECT_EQ(Decode(Header({kRed, kGreen, kBlue, kWhite}) + ImageBlock(2, 3, 0x40) +
                     Data(2, LzwCodes({0, 0, 1, 1, 2, 2}, 2))),
              (std::vector<uint32_t>{kRed, kRed, kBlue, kBlue, kGreen, kGreen}));
    // Height 10: passes of rows 0 8 | 4 | 2 6 | 1 3 5 7 9.
    std::vector<int> stored;
    // Each stored row holds the number of the row it belongs to as its colour index, so a correct
    // decoder gives 0 to 9 in ascending order.
    for (int row : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9})
        stored.push_back(row);
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 16; ++i)
        palette.push_back(0xFF000000 | i);
    std::vector<uint32_t> expected;
    for (uint32_t row = 0; row < 10; ++row)
        expected.push_back(0xFF000000 | row);
    EXPECT_EQ(Decode(Header(palette) + ImageBlock(1, 10, 0x40) + Data(4, LzwCodes(stored, 4))), expected);
}

TEST_F(ReadGifFileTest, LongDataWidensCodesAndRestartsAFullTable)
{
    std::vector<uint32_t> palette;
    // The colours are all different, so a wrong index shows. For 255 the product is 0x010100FD,
    // whose top bit falls into the alpha that is already 0xFF.
    for (uint32_t i = 0; i < 256; ++i)
        palette.push_back(0xFF000000 | i * 0x010203);
    // Runs and noise, enough to fill the 4096-entry table more than once.
    std::vector<int> indices;
    // A fixed seed and wrapping 32-bit arithmetic give the same 16000 indices on every run.
    uint32_t state = 12345;
    for (int i = 0; i < 160 * 100; ++i) {
        state = state * 214013 + 2531011;
        // Every seventh index is 5. The others come from the high bits of the state, out of 256
        // values where i divides by 3 and out of 4 elsewhere, which mixes repeating strings with
        // new ones.
        indices.push_back(i % 7 == 0 ? 5 : int(state >> 16) % (i % 3 == 0 ? 256 : 4));
    }
    std::vector<uint32_t> expected;
    for (int index : indices)
        expected.push_back(palette[index]);
    // Both encodings hold the same indices, so they must decode to the same pixels.
    for (bool deferClear : {false, true}) {
        // From a local table, with no global one.
        EXPECT_EQ(Decode(Header({}) + ImageBlock(160, 100, 0, palette) +
                         Data(8, LzwCodes(indices, 8, deferClear)) + ";"),
                  expected)
            << "deferred clear " << deferClear;
    }
}

TEST_F(ReadGifFileTest, DecodingThatStopsEarlyLeavesTheRestTransparent)
{
    // With a minimum code size of 2, codes 0 to 3 are colours, 4 clears the table, 5 ends the data
    // and 6 is the first free one; codes start 3 bits wide. After one colour code the highest
    // valid code is therefore 6, and 7 stops the decoding.
    const std::string header = Header({kRed, kGreen, kBlue, kWhite}) + ImageBlock(2, 2, 0);
    // clear, 0, 1, end
    EXPECT_EQ(Decode(header + Data(2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {5, 3}}))),
              (std::vector<uint32_t>{kRed, kGreen, 0, 0}));
    // A code beyond the next free one.
    EXPECT_EQ(Decode(header + Data(2, PackCodes({{4, 3}, {3, 3}, {7, 3}}))), (std::vector<uint32_t>{kWhite, 0, 0, 0}));
    // The data blocks end without an end code.
    EXPECT_EQ(Decode(header + Data(2, PackCodes({{4, 3}, {2, 3}}))), (std::vector<uint32_t>{kBlue, 0, 0, 0}));
    // An index beyond a two-entry table.
    EXPECT_EQ(Decode(Header({kRed, kGreen}) + ImageBlock(2, 1, 0) + Data(2, LzwCodes({1, 3}, 2))),
              (std::vector<uint32_t>{kGreen, 0}));
}

TEST_F(ReadGifFileTest, DamagedFilesAreRefusedWithTheirReason)
{
    const std::string whole = Header({kRed, kGreen}) + ImageBlock(2, 1, 0) + Data(2, LzwCodes({0, 1}, 2)) + ";";
    // Header and table take 13 + 6 = 19 bytes and the image block 10, so the data starts at 29.
    // The cuts at 9 and 15 below fall into the screen descriptor and the table.
    const size_t dataStart = Header({kRed, kGreen}).size() + ImageBlock(2, 1, 0).size();
    const struct
    {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"GIF88a" + whole.substr(6), "not a GIF file"},
        {"GIF", "not a GIF file"},
        {Header({kRed, kGreen}) + ";", "the GIF file holds no image"},
        {whole.substr(0, 9), "cut short"},                            // inside the screen descriptor
        {whole.substr(0, 15), "cut short"},                           // inside the global table
        {Header({}) + GraphicControl(1, 0).substr(0, 5), "cut short"},  // inside an extension
        {Header({}), "cut short"},                                      // no image follows
        {whole.substr(0, dataStart + 2), "cut short"},                  // inside the data block
        {Header({kRed, kGreen}) + ImageBlock(0, 2, 0) + Data(2, ""), "GIF image size 0 x 2 is empty"},
        {Header({kRed, kGreen}) + ImageBlock(65535, 65535, 0) + Data(2, ""), "65535 x 65535 is empty or too large"},
        {Header({kRed, kGreen}) + ImageBlock(2, 1, 0) + Data(12, ""), "GIF code size 12 is out of range"},
    };
    // Code size 12 is refused because its codes would start at 13 bits, while GIF codes have at
    // most 12.
    for (const auto& c : cases) {
        const std::string path = Put(c.bytes);
        EXPECT_FALSE(ImageLib::DecodeImageFile(path, false)) << c.reason;
        // For a cut file the words "the GIF file is " must come right after the quoted path. For
        // the others this checks just the path and the colon, and the reason is looked for
        // separately.
        EXPECT_NE(ImageLib::LastError().find("\"" + path + "\": " + (c.reason == "cut short" ? "the GIF file is " : "")),
                  std::string::npos)
            << ImageLib::LastError();
        EXPECT_NE(ImageLib::LastError().find(c.reason), std::string::npos) << ImageLib::LastError();
    }
}

TEST_F(ReadGifFileTest, CutAndScrambledFilesNeverReachOutsideTheirData)
{
    std::vector<int> indices;
    for (int i = 0; i < 40 * 30; ++i)
        indices.push_back((i * i / 7 + i / 40) % 16);
    std::vector<uint32_t> palette(16, kGreen);
    const std::string whole = Header(palette) + GraphicControl(1, 3) + ImageBlock(40, 30, 0x40) +
                              Data(4, LzwCodes(indices, 4)) + ";";
    // The results are dropped, since a prefix may be refused or give a partial picture. The
    // longest one lacks only the closing ";".
    for (size_t length = 0; length < whole.size(); ++length)
        ImageLib::DecodeImageFile(Put(whole.substr(0, length)), false);
    uint32_t state = 99;
    // The seed is fixed, so a round that fails can be repeated. Each round starts from the whole
    // file and overwrites up to four bytes anywhere, headers included.
    for (int round = 0; round < 300; ++round) {
        std::string bytes = whole;
        for (int flips = 0; flips < 4; ++flips) {
            state = state * 214013 + 2531011;
            bytes[(state >> 8) % bytes.size()] = char(state >> 24);
        }
        if (const auto image = ImageLib::DecodeImageFile(Put(bytes), false)) {
            EXPECT_GT(image->mWidth, 0);
        }
    }
}

TEST_F(ReadGifFileTest, AlphaOnlyGifGivesTheAlphaColourWithItsBlueAsAlpha)
{
    // Only "rock_.gif" exists, so the request for "rock" has to find the alpha picture alone.
    // Index 1 has blue 0xF0 and gives 0xF0FFFFFF; index 0 has 0x10 and gives 0x10FFFFFF.
    Put(Header({0xFF000010, 0xFF0000F0}) + ImageBlock(2, 1, 0) + Data(2, LzwCodes({1, 0}, 2)), "rock_.gif");
    EXPECT_EQ(PixelsOf(ImageLib::DecodeImageFile(dir.file("rock"), true)),
              (std::vector<uint32_t>{0xF0FFFFFF, 0x10FFFFFF}));
}

} // namespace
