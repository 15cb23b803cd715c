/*
 * Checks JPEG reading and writing with pictures made of flat 16 x 16 blocks, which can be compared
 * within a small tolerance although the format is lossy. One function lays out the samples and
 * another finds the expected colour of each pixel by the same formula, so the two must be changed
 * together. Damaged files are made by cutting or patching a good one. The last test reads the
 * pictures out of a mounted archive, with a second file supplying the alpha.
 */
#include "ImageTestFiles.h"
#include "PakTestArchive.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/PakWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>

using namespace Vorn;
using namespace imagetest;

namespace {

// Blocks of 16 × 16 (the colour subsampling's unit) in flat colours survive the lossy round trip almost exactly.
std::string Blocks(int width, int height, const std::vector<uint32_t>& colors, int components)
{
    std::string samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Blocks are numbered row by row and the colours are reused in turn. In a 48 pixel
            // wide picture, x 20 and y 17 lie in block 1 * 3 + 1 = 4. The width should be a
            // multiple of 16 for this count to fit.
            const uint32_t c = colors[size_t((y / 16) * (width / 16) + x / 16) % colors.size()];
            if (components == 1)
                samples += char(c);
            else
                samples += {char(c >> 16), char(c >> 8), char(c)};
        }
    }
    return samples;
}

// Whether each pixel of the first `checkedRows` is opaque and, away from the
// block edges where colour bleeds, within `tolerance` of its block's colour.
void ExpectBlocks(const std::unique_ptr<ImageLib::Image>& image, int width, int height,
                  const std::vector<uint32_t>& colors, int tolerance, int checkedRows = -1)
{
    // A failed assertion leaves only this helper, and the calling test goes on. A caller that uses
    // the image itself has to check it first.
    ASSERT_TRUE(image) << ImageLib::LastError();
    ASSERT_EQ(image->mWidth, width);
    ASSERT_EQ(image->mHeight, height);
    int worst = 0;
    for (int y = 0; y < (checkedRows < 0 ? height : checkedRows); ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t want = colors[size_t((y / 16) * (width / 16) + x / 16) % colors.size()];
            const uint32_t got = image->mBits[size_t(y) * width + x];
            ASSERT_EQ(got >> 24, 0xFFu) << x << "," << y;
            // Alpha is checked for every pixel in the rows, but colour just in the middle of a
            // block, at offsets 4 to 11 each way.
            if (x % 16 < 4 || x % 16 >= 12 || y % 16 < 4 || y % 16 >= 12)
                continue;
            // The largest difference of any channel is kept, so one bad pixel is enough to fail
            // and the message shows how far off it was.
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
        }
    }
    EXPECT_LE(worst, tolerance);
}

const std::vector<uint32_t> kColors = {0xFFC81E32, 0xFF1EC850, 0xFF3250DC, 0xFFF0F0F0, 0xFF101010, 0xFF808040};

class ReadJpegFileTest : public ::testing::Test
{
protected:
    std::string Put(const std::string& bytes)
    {
        testsupport::write_file(dir.file("pic.jpg"), bytes);
        return dir.file("pic.jpg");
    }

    testsupport::TempDir dir;
};

TEST_F(ReadJpegFileTest, ColourAndGreyBaselineAndProgressive)
{
    for (bool progressive : {false, true}) {
        // 48 x 32 gives six blocks, one for each colour in the list. Grey has no colour channels
        // to lose detail in and is held to a tolerance of 1.
        ExpectBlocks(ImageLib::DecodeImageFile(Put(Jpeg(48, 32, 3, Blocks(48, 32, kColors, 3), progressive)), false),
                     48, 32, kColors, 4);
        // Grey: equal red, green and blue.
        const auto grey = ImageLib::DecodeImageFile(Put(Jpeg(32, 8, 1, Blocks(32, 8, {0x40, 0xC0}, 1), progressive)),
                                                    false);
        ExpectBlocks(grey, 32, 8, {0xFF404040, 0xFFC0C0C0}, 1);
    }
}

TEST_F(ReadJpegFileTest, FileCutInsideTheScanKeepsItsTopAndCutHeadersAreRefused)
{
    const std::string whole = Jpeg(16, 64, 3, Blocks(16, 64, kColors, 3));
    // The library warns and supplies the end of the image.
    const size_t scan = whole.find("\xFF\xDA");
    // Half of the bytes from the scan marker on are kept. The picture must still have its full 16
    // x 64 size, but only the first row of blocks is compared.
    ExpectBlocks(ImageLib::DecodeImageFile(Put(whole.substr(0, scan + (whole.size() - scan) / 2)), false), 16, 64,
                 kColors, 4, 16);
    // A frame header that claims 65000 × 65000 pixels.
    std::string huge = whole;
    const size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Marker, segment length and precision take 5 bytes, then come height and width with the high
    // byte first. FD E8 is 65000.
    huge.replace(frame + 5, 4, "\xFD\xE8\xFD\xE8");
    const struct
    {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "JPEG error: Empty input file"},
        {huge, "JPEG size 65000 x 65000 is too large"},
        {whole.substr(0, 100), "JPEG error: "},
        {"BM and not a JPEG", "JPEG error: Not a JPEG file"},
    };
    for (const auto& c : cases) {
        const std::string path = Put(c.bytes);
        EXPECT_FALSE(ImageLib::DecodeImageFile(path, false)) << c.reason;
        EXPECT_EQ(ImageLib::LastError().find("\"" + path + "\": " + c.reason), 0u) << ImageLib::LastError();
    }
}

TEST_F(ReadJpegFileTest, SavedJpegReadsBackOpaque)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x)
            pixels.push_back((kColors[size_t(x / 16) % kColors.size()] & 0xFFFFFF) | uint32_t(x) << 24);
    }
    const std::string path = dir.file("thumb.jpg");
    ASSERT_TRUE(ImageLib::SaveJPEG(path, *MakeImage(32, 16, pixels))) << ImageLib::LastError();
    ExpectBlocks(ImageLib::DecodeImageFile(path, false), 32, 16, kColors, 6);

    EXPECT_FALSE(ImageLib::SaveJPEG(dir.file("no/such/folder.jpg"), *MakeImage(32, 16, pixels)));
    EXPECT_NE(ImageLib::LastError().find("cannot be written"), std::string::npos) << ImageLib::LastError();
    // An empty image must be refused before the file is created, as the check for the file shows.
    EXPECT_FALSE(ImageLib::SaveJPEG(dir.file("empty.jpg"), ImageLib::Image()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.jpg")));
}

TEST(ReadJpegFromArchiveTest, PackedFilesDecodeLikeLooseOnes)
{
    // Comes first because the archive is saved and mounted by a relative name. It is also
    // destroyed last, so the interface is gone before the folder is left.
    paktest::InTempFolder folder;
    PakInterface pak;
    PakWriter writer;
    writer.AddFile("data/images/rock.jpg", Jpeg(16, 16, 3, Blocks(16, 16, kColors, 3)));
    writer.AddFile("data/images/_rock.png", Png([] {
                       PngLayout layout;
                       layout.width = 16;
                       layout.height = 16;
                       layout.colorType = 0;  // grey
                       layout.rows.assign(16, std::string(16, '\x7F'));
                       return layout;
                   }()));
    writer.Save("main.pak");
    ASSERT_TRUE(pak.MountArchive("main.pak")) << pak.MountError();
    // The name has other case, other slashes and no extension, and still has to find the packed
    // picture. The grey "_rock.png" then gives its value 0x7F as alpha.
    const auto image = ImageLib::DecodeImageFile("Data\\Images\\rock", true);
    ASSERT_TRUE(image) << ImageLib::LastError();
    EXPECT_EQ(image->mBits[0] >> 24, 0x7Fu);
    // The comparison below insists on opaque pixels, so the alpha is filled in for all 16 * 16 =
    // 256 of them once it has been checked.
    for (uint32_t& pixel : std::span(image->mBits.get(), 256))
        pixel |= 0xFF000000;
    ExpectBlocks(image, 16, 16, kColors, 4);
}

} // namespace
