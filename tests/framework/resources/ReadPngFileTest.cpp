/*
 * Builds small PNG files in memory, writes them to a temporary directory and reads them back
 * through ImageLib. A test describes a picture as a PngLayout, Png turns it into file bytes, Put
 * stores them, and the decoded pixels are compared with 0xAARRGGBB values worked out by hand.
 * Refused files are judged by the text in ImageLib::LastError. The last two tests start from
 * pixels instead and go through SavePNG.
 */
#include "ImageTestFiles.h"
#include "framework/resources/ImageLib.h"

#include "support/TempDir.h"

#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <gtest/gtest.h>

using namespace Vorn;
using namespace imagetest;

namespace {

class ReadPngFileTest : public ::testing::Test
{
protected:
    // The file name is fixed, so within a test the returned path names the bytes put last.
    std::string Put(const std::string& bytes)
    {
        testsupport::write_file(dir.file("pic.png"), bytes);
        return dir.file("pic.png");
    }

    testsupport::TempDir dir;
};

// Takes ints because values above 0x7F would not fit a signed char in a braced list; appending
// char by char also keeps zero bytes.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

PngLayout Layout(int width, int height, int colorType, int bitDepth, std::vector<std::string> rows)
{
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.colorType = colorType;
    layout.bitDepth = bitDepth;
    layout.rows = std::move(rows);
    return layout;
}

TEST_F(ReadPngFileTest, EveryColourTypeComesOutAs8BitArgb)
{
    // At 4 bits the bytes 0x10 0x20 hold the palette indices 1, 0, 2 and a padding nibble, which
    // gives the order of the expected pixels.
    PngLayout palette = Layout(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {Bytes({0x10, 0x20})});
    palette.palette = {0x102030, 0x405060, 0x708090};
    palette.trans = {0x80, 0x00};  // entry 2 has none: opaque
    PngLayout opaquePalette = palette;
    opaquePalette.trans.clear();
    // Narrow greys are stretched to the full range: 0xA0 starts with the bits 1, 0, 1 (white,
    // black, white), and 0x60 holds the 2-bit values 1 and 2, which become 1 × 85 = 0x55 and 2 ×
    // 85 = 0xAA. 16-bit samples keep their high byte: 0x12FF gives 0x12, where rounding would give
    // 0x13.
    const struct
    {
        const char* name;
        PngLayout layout;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"rgb", Layout(2, 1, PNG_COLOR_TYPE_RGB, 8, {Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66})}), {0xFF112233, 0xFF445566}},
        {"rgba", Layout(2, 1, PNG_COLOR_TYPE_RGBA, 8, {Bytes({0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x7F})}),
         {0x00112233, 0x7F445566}},
        {"palette with transparency", palette, {0x00405060, 0x80102030, 0xFF708090}},
        {"palette", opaquePalette, {0xFF405060, 0xFF102030, 0xFF708090}},
        {"grey 1-bit", Layout(3, 1, PNG_COLOR_TYPE_GRAY, 1, {Bytes({0xA0})}), {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey 2-bit", Layout(2, 1, PNG_COLOR_TYPE_GRAY, 2, {Bytes({0x60})}), {0xFF555555, 0xFFAAAAAA}},
        {"grey", Layout(2, 1, PNG_COLOR_TYPE_GRAY, 8, {Bytes({0x00, 0x9C})}), {0xFF000000, 0xFF9C9C9C}},
        {"grey and alpha", Layout(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {Bytes({0x9C, 0x40})}), {0x409C9C9C}},
        {"rgb 16-bit", Layout(1, 1, PNG_COLOR_TYPE_RGB, 16, {Bytes({0x12, 0xFF, 0x34, 0x00, 0x56, 0x80})}), {0xFF123456}},
        {"rgba 16-bit", Layout(1, 1, PNG_COLOR_TYPE_RGBA, 16, {Bytes({0x12, 0xFF, 0x34, 0x00, 0x56, 0x80, 0x78, 0x01})}), {0x78123456}},
        {"grey 16-bit", Layout(1, 1, PNG_COLOR_TYPE_GRAY, 16, {Bytes({0xAB, 0xCD})}), {0xFFABABAB}},
    };
    for (const auto& c : cases) {
        const auto image = ImageLib::DecodeImageFile(Put(Png(c.layout)), false);
        ASSERT_TRUE(image) << c.name << ": " << ImageLib::LastError();
        EXPECT_EQ(image->mWidth, c.layout.width) << c.name;
        EXPECT_EQ(PixelsOf(image), c.pixels) << c.name;
    }
}

TEST_F(ReadPngFileTest, InterlacedFileIsReadWhole)
{
    // 9 × 7 reaches every one of the seven passes.
    PngLayout layout = Layout(9, 7, PNG_COLOR_TYPE_RGBA, 8, {});
    layout.interlaced = true;
    std::vector<uint32_t> expected;
    for (int y = 0; y < 7; ++y) {
        std::string row;
        for (int x = 0; x < 9; ++x) {
            // Red and green together differ for each position, so a pixel that a pass puts in the
            // wrong place shows.
            const unsigned char r = static_cast<unsigned char>(x * 20), g = static_cast<unsigned char>(y * 30),
                                b = static_cast<unsigned char>(x + y), a = static_cast<unsigned char>(255 - x * y);
            row += {char(r), char(g), char(b), char(a)};
            expected.push_back(uint32_t(a) << 24 | r << 16 | g << 8 | b);
        }
        layout.rows.push_back(row);
    }
    EXPECT_EQ(PixelsOf(ImageLib::DecodeImageFile(Put(Png(layout)), false)), expected) << ImageLib::LastError();
}

TEST_F(ReadPngFileTest, DamagedFilesAreRefusedWithTheLibrarysReason)
{
    const std::string whole = Png(Layout(2, 2, PNG_COLOR_TYPE_RGB, 8, {std::string(6, 'a'), std::string(6, 'b')}));
    std::string badHeaderCrc = whole;
    // Offset 29 follows the 8-byte signature, the chunk's 4-byte length and 4-byte type, and 13
    // bytes of header data.
    badHeaderCrc[29] = char(badHeaderCrc[29] ^ 1);  // the header chunk's checksum
    // A sound header that claims 30000 × 30000 pixels, before the small data.
    std::string huge = whole;
    // Width and height are big-endian at offsets 16 and 20; 0x7530 is 30000. The checksum covers
    // the 4 type bytes and 13 data bytes from offset 12 and is renewed, since a CRC error would
    // otherwise hide the size check.
    huge.replace(16, 8, Bytes({0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30}));
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
    huge.replace(29, 4, Bytes({int(crc >> 24), int(crc >> 16 & 0xFF), int(crc >> 8 & 0xFF), int(crc & 0xFF)}));
    // 20 bytes end inside the header chunk; cutting 20 from the end takes the 12-byte end chunk
    // and the last 8 bytes before it.
    const struct
    {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "PNG error: Read Error"},
        {huge, "PNG size 30000 x 30000 is too large"},
        {whole.substr(0, 20), "PNG error: Read Error"},
        {whole.substr(0, whole.size() - 20), "PNG error: Read Error"},
        {"GIF89a and more bytes", "PNG error: Not a PNG file"},
        {badHeaderCrc, "PNG error: IHDR: CRC error"},
    };
    for (const auto& c : cases) {
        const std::string path = Put(c.bytes);
        EXPECT_FALSE(ImageLib::DecodeImageFile(path, false)) << c.reason;
        EXPECT_EQ(ImageLib::LastError(), "\"" + path + "\": " + c.reason);
    }
}

TEST_F(ReadPngFileTest, SavedPngReadsBackExactly)
{
    // 14 × 0x11030507 = 0xEE2A4662 has no carry between bytes, so the alphas run from 0 to 0xEE
    // and partly transparent pixels are covered.
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 5 * 3; ++i)
        pixels.push_back(i * 0x11030507u);
    const std::string path = dir.file("out/shot.png");
    std::filesystem::create_directories(dir.file("out"));
    testsupport::write_file(path, "an older file, longer than the new one will be ......................");
    ASSERT_TRUE(ImageLib::SavePNG(path, *MakeImage(5, 3, pixels))) << ImageLib::LastError();
    const auto image = ImageLib::DecodeImageFile(path, false);
    ASSERT_TRUE(image) << ImageLib::LastError();
    EXPECT_EQ(image->mWidth, 5);
    EXPECT_EQ(PixelsOf(image), pixels);
}

TEST_F(ReadPngFileTest, FailedSaveLeavesNoFile)
{
    const auto pixels = MakeImage(1, 1, {0xFF000000});
    const std::string path = dir.file("missing folder/shot.png");
    EXPECT_FALSE(ImageLib::SavePNG(path, *pixels));
    EXPECT_NE(ImageLib::LastError().find("\"" + path + "\": cannot be written"), std::string::npos)
        << ImageLib::LastError();
    EXPECT_FALSE(ImageLib::SavePNG(dir.file("empty.png"), ImageLib::Image()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
    // Counts the directory's own entries: neither a partial file nor the missing folder may have
    // been created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

} // namespace
