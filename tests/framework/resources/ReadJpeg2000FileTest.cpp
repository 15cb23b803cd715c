/*
 * Checks JPEG-2000 decoding on two levels: through ImageLib, and by calling the codec module's
 * entry points directly. The codec is reached as a loadable module, so the tests can hide it, hide
 * one of its entry points or register a substitute under its name. That state is shared by the
 * whole process, which is why the fixture restores and reloads the codec around each test.
 * Pictures are written by a helper first and then compared exactly, as the round trip is expected
 * to lose nothing.
 */
#include "ImageTestFiles.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/J2kCodecApi.h"
#include "framework/resources/J2kCodecModule.h"
#include "platform/system/LibraryLoader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Vorn;
using namespace imagetest;

namespace {

// Samples of a small picture whose values differ everywhere.
std::string Samples(int width, int height, int components)
{
    // 37 is odd, so the byte values repeat only after 256 samples. The sequence starts 11, 48, 85,
    // and the 60 samples of a 5 x 4 colour picture are all different.
    std::string out;
    for (int i = 0; i < width * height * components; ++i)
        out += char(i * 37 + 11);
    return out;
}

// Each test starts with the codec freshly loaded and leaves it so.
class ReadJpeg2000FileTest : public ::testing::Test
{
protected:
    void SetUp() override { Reload(); }
    void TearDown() override
    {
        // Both must be visible again before the reload, or the next test would start without a
        // working codec.
        platform::set_module_hidden(J2kCodec::kModuleName, false);
        platform::set_entry_point_hidden(J2kCodec::kModuleName, J2kCodec::kDecodeEntry, false);
        Reload();
    }
    static void Reload()
    {
        // The old codec is freed first, so that loading starts afresh even after a test in which
        // the codec was released.
        ImageLib::FreeJpeg2000Library();
        ImageLib::LoadJpeg2000Library();
    }

    testsupport::TempDir dir;
};

TEST_F(ReadJpeg2000FileTest, CodeStreamAndJp2DecodeExactlyAndOpaque)
{
    const struct
    {
        const char* name;
        int components;
        bool jp2;
    } cases[] = {{"rgb.j2k", 3, false}, {"grey.jp2", 1, true}, {"rgb.jp2", 3, true}};
    for (const auto& c : cases) {
        const std::string samples = Samples(5, 4, c.components);
        ASSERT_TRUE(WriteJpeg2000(dir.file(c.name), 5, 4, c.components, samples, c.jp2));
        std::vector<uint32_t> expected;
        for (int i = 0; i < 20; ++i) {
            // The step through uint8_t keeps samples of 128 and more from being sign-extended into
            // the other channels. The first colour pixel, 11, 48, 85, becomes 0xFF0B3055, and a
            // grey sample of 48 becomes 0xFF303030.
            const auto s = [&](int k) { return uint32_t(uint8_t(samples[size_t(i) * c.components + k])); };
            expected.push_back(c.components == 1 ? 0xFF000000 | s(0) * 0x010101u
                                                 : 0xFF000000 | s(0) << 16 | s(1) << 8 | s(2));
        }
        const auto image = ImageLib::DecodeImageFile(dir.file(c.name), false);
        ASSERT_TRUE(image) << c.name << ": " << ImageLib::LastError();
        EXPECT_EQ(image->mWidth, 5);
        EXPECT_EQ(PixelsOf(image), expected) << c.name;
    }
    // Without an extension the ".j2k" form is tried.
    EXPECT_TRUE(ImageLib::DecodeImageFile(dir.file("rgb"), false));
}

TEST_F(ReadJpeg2000FileTest, DamagedFilesAreRefusedWithTheCodecsReason)
{
    ASSERT_TRUE(WriteJpeg2000(dir.file("whole.j2k"), 16, 16, 3, Samples(16, 16, 3), false));
    const std::string whole = testsupport::read_file(dir.file("whole.j2k"));
    // The second case begins with the two markers that open a real code stream, so these alone
    // must not be enough to accept it. The third keeps a sound header, and the failure comes from
    // the image data.
    const struct
    {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "JPEG-2000 error: not a JPEG-2000 stream"},
        {"\xFF\x4F\xFF\x51 and nothing sound", "JPEG-2000 error: not a JPEG-2000 stream"},
        {whole.substr(0, whole.size() / 2), "JPEG-2000 error: the image data is damaged"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file("bad.j2k");
        testsupport::write_file(path, c.bytes);
        EXPECT_FALSE(ImageLib::DecodeImageFile(path, false)) << c.reason;
        // Position 0 means that the message starts with the quoted path, with nothing before it.
        EXPECT_EQ(ImageLib::LastError().find("\"" + path + "\": " + c.reason), 0u) << ImageLib::LastError();
    }
}

TEST_F(ReadJpeg2000FileTest, MissingOrIncompleteCodecYieldsNone)
{
    ASSERT_TRUE(WriteJpeg2000(dir.file("pic.j2k"), 4, 4, 3, Samples(4, 4, 3), false));
    // Without a codec the result is empty and the error text stays empty too, unlike for a damaged
    // file.
    ImageLib::FreeJpeg2000Library();
    EXPECT_FALSE(ImageLib::DecodeImageFile(dir.file("pic.j2k"), false));
    EXPECT_EQ(ImageLib::LastError(), "");

    // Hiding the module makes the load itself find nothing, so decoding still yields no picture.
    // It is shown again before the next part, which needs a codec that loads.
    platform::set_module_hidden(J2kCodec::kModuleName, true);
    ImageLib::LoadJpeg2000Library();
    EXPECT_FALSE(ImageLib::DecodeImageFile(dir.file("pic.j2k"), false));
    platform::set_module_hidden(J2kCodec::kModuleName, false);

    // A lacking entry point releases the codec: it stays unused after the
    // entry point is back, until the codec is loaded again.
    Reload();
    // The entry point is hidden only after the codec was loaded, so its absence has to be noticed
    // while decoding.
    platform::set_entry_point_hidden(J2kCodec::kModuleName, J2kCodec::kDecodeEntry, true);
    EXPECT_FALSE(ImageLib::DecodeImageFile(dir.file("pic.j2k"), false));
    EXPECT_NE(ImageLib::LastError().find("lacks an entry point"), std::string::npos) << ImageLib::LastError();
    platform::set_entry_point_hidden(J2kCodec::kModuleName, J2kCodec::kDecodeEntry, false);
    EXPECT_FALSE(ImageLib::DecodeImageFile(dir.file("pic.j2k"), false));
    Reload();
    EXPECT_TRUE(ImageLib::DecodeImageFile(dir.file("pic.j2k"), false)) << ImageLib::LastError();
}

int OldVersion()
{
    // One below the minimum, the highest version that must still be refused.
    return J2kCodec::kMinimumVersion - 1;
}

TEST_F(ReadJpeg2000FileTest, TooOldCodecIsReleased)
{
    ASSERT_TRUE(WriteJpeg2000(dir.file("pic.j2k"), 4, 4, 3, Samples(4, 4, 3), false));
    // The codec's entry points, with an older version.
    platform::EntryPoints entries;
    // The real addresses are fetched before the name is registered again with the altered list.
    // Only the version function is replaced, so nothing else can be the cause of the refusal.
    platform::LibraryModule* module = platform::load_library(J2kCodec::kModuleName);
    for (const char* name : {J2kCodec::kOpenCustomEntry, J2kCodec::kOpenFileEntry, J2kCodec::kCloseEntry,
                             J2kCodec::kGetInfoEntry, J2kCodec::kGetResolutionDimensionsEntry, J2kCodec::kDecodeEntry,
                             J2kCodec::kGetLastErrorEntry, J2kCodec::kGetErrorStrEntry})
        entries.emplace_back(name, platform::get_proc_address(module, name));
    entries.emplace_back(J2kCodec::kGetVersionEntry, reinterpret_cast<platform::ProcAddress>(&OldVersion));
    platform::register_builtin_module(J2kCodec::kModuleName, entries);
    // There is no reload after the registration, so the version has to be checked when a picture
    // is decoded.
    EXPECT_FALSE(ImageLib::DecodeImageFile(dir.file("pic.j2k"), false));
    EXPECT_NE(ImageLib::LastError().find("the JPEG-2000 codec is too old"), std::string::npos);
}

TEST(J2kCodecModuleTest, OpensFilesByNameAndReportsSizesByResolution)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(WriteJpeg2000(dir.file("pic.j2k"), 5, 3, 1, Samples(5, 3, 1), false));
    // This test runs without the fixture, so it registers the module itself before loading it by
    // name.
    RegisterJ2kCodecModule();
    platform::LibraryModule* module = platform::load_library(J2kCodec::kModuleName);
    ASSERT_TRUE(module);
    const auto entry = [&](const char* name) { return platform::get_proc_address(module, name); };
    const auto openFile = reinterpret_cast<J2kCodec::OpenFile>(entry(J2kCodec::kOpenFileEntry));
    const auto close = reinterpret_cast<J2kCodec::Close>(entry(J2kCodec::kCloseEntry));
    const auto sizes = reinterpret_cast<J2kCodec::GetResolutionDimensions>(entry(J2kCodec::kGetResolutionDimensionsEntry));
    const auto decode = reinterpret_cast<J2kCodec::Decode>(entry(J2kCodec::kDecodeEntry));
    const auto lastError = reinterpret_cast<J2kCodec::GetLastError>(entry(J2kCodec::kGetLastErrorEntry));

    EXPECT_EQ(openFile(dir.file("absent.j2k").c_str()), nullptr);
    void* image = openFile(dir.file("pic.j2k").c_str());
    ASSERT_TRUE(image);
    int width = 0;
    int height = 0;
    // Resolution 1 halves each side and rounds up: 5 x 3 becomes 3 x 2.
    EXPECT_EQ(sizes(image, 1, &width, &height), 0);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // Rows 24 bytes apart: the gaps stay untouched.
    std::vector<unsigned char> buffer(24 * 3, 0xEE);
    // A row needs 5 * 4 = 20 bytes and rows start 24 apart. The last row needs no gap after it, so
    // 24 * 2 + 20 = 68 bytes are enough and 67 are refused.
    EXPECT_EQ(decode(image, buffer.data(), 24 * 2 + 19, "bpp=4,rl=0", 24), J2kCodec::kDecodeFailed);
    EXPECT_EQ(decode(image, buffer.data(), int(buffer.size()), "bpp=2", 24), J2kCodec::kBadOptions);
    EXPECT_EQ(lastError(), J2kCodec::kBadOptions);
    // The image can still be decoded after the two refused calls.
    ASSERT_EQ(decode(image, buffer.data(), 24 * 2 + 20, "bpp=4,rl=0", 24), 0);
    const std::string samples = Samples(5, 3, 1);
    // Byte 24 is the first pixel of the second row, sample 5. Bytes 24 + 6 and 24 + 7 are the
    // third colour byte and the alpha of the next pixel, and 24 + 20 is the first byte of the gap.
    EXPECT_EQ(buffer[24], uint8_t(samples[5]));
    EXPECT_EQ(buffer[24 + 6], uint8_t(samples[6]));
    EXPECT_EQ(buffer[24 + 7], 0xFF);
    EXPECT_EQ(buffer[24 + 20], 0xEE);
    EXPECT_EQ(close(image), 0);
}

} // namespace
