/*
 * Decodes small TGA files, built by Tga and written to a temporary directory, and checks the pixel
 * order, the alpha and the error texts. Good and damaged files take the same path through Put and
 * ImageLib::DecodeImageFile.
 */
#include "ImageTestFiles.h"
#include "framework/resources/ImageLib.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Vorn;
using namespace imagetest;

namespace {

class ReadTgaFileTest : public ::testing::Test
{
protected:
    std::string Put(const std::string& bytes)
    {
        testsupport::write_file(dir.file("pic.tga"), bytes);
        return dir.file("pic.tga");
    }

    testsupport::TempDir dir;
};

TEST_F(ReadTgaFileTest, FirstStoredRowBecomesTheBottomRowWithItsAlpha)
{
    const auto image = ImageLib::DecodeImageFile(Put(Tga(2, 3, 32, {0x80112233, 0x00445566,  //
                                                                     0xFF778899, 0x01AABBCC,  //
                                                                     0x7FDDEEFF, 0xFE010203})),
                                                 false);
    ASSERT_TRUE(image) << ImageLib::LastError();
    EXPECT_EQ(image->mWidth, 2);
    EXPECT_EQ(image->mHeight, 3);
    // Rows are stored from the bottom up, so the pair written last, 0x7FDDEEFF and 0xFE010203,
    // comes out on top.
    EXPECT_EQ(PixelsOf(image), (std::vector<uint32_t>{0x7FDDEEFF, 0xFE010203, 0xFF778899, 0x01AABBCC, 0x80112233,
                                                      0x00445566}));
    EXPECT_EQ(ImageLib::LastError(), "");
}

TEST_F(ReadTgaFileTest, DamagedFilesAreRefusedWithTheirReason)
{
    const std::string whole = Tga(2, 2, 32, {1, 2, 3, 4});
    // The 24-bit file carries its full 2 × 2 × 3 = 12 bytes, so the depth alone is refused. 17
    // bytes are one short of the 18-byte header. The huge file needs 65535 × 65535 × 4 =
    // 17179344900 bytes, more than 32 bits can count, and has 8.
    const struct
    {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {Tga(2, 2, 24, {}) + std::string(12, 'x'), "TGA pixel depth 24 is not supported"},
        {whole.substr(0, 17), "header is cut short"},
        {whole.substr(0, whole.size() - 1), "cut short (15 of 16 bytes)"},
        // A damaged header must not make it allocate 16 GB.
        {Tga(65535, 65535, 32, {1, 2}), "cut short (8 of 17179344900 bytes)"},
        {Tga(0, 5, 32, {}), "TGA size 0 x 5 is empty"},
    };
    for (const auto& c : cases) {
        const std::string path = Put(c.bytes);
        EXPECT_FALSE(ImageLib::DecodeImageFile(path, false)) << c.reason;
        EXPECT_NE(ImageLib::LastError().find("\"" + path + "\": "), std::string::npos) << ImageLib::LastError();
        EXPECT_NE(ImageLib::LastError().find(c.reason), std::string::npos) << ImageLib::LastError();
    }
}

} // namespace
