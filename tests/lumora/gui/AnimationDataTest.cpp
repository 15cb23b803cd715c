// Frame tables from an image's cels and from "_anim.dat" files.

#include "framework/graphics/MemoryImage.h"
#include "support/TempDir.h"
#include "lumora/gui/AnimationOptimizedData.h"
#include "lumora/gui/AnimationRegularData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using vantr::lumora::AnimationData;
using vantr::lumora::AnimationOptimizedData;
using vantr::lumora::AnimationRegularData;
using vantr::math::Box2;
using vantr::math::Dimensions2;
using vantr::math::Point2;

namespace {

bool same_box(const Box2<int>& a, const Box2<int>& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The bytes of a frame file: the stream header, then the body.
class FrameFile
{
public:
    // The 17 characters of the name and four zero bytes, 21 in all. The zeros are built separately
    // because a string made from a plain literal would stop at the first of them.
    std::string bytes = std::string("vantr::io::Stream") + std::string(4, '\0');

    // Each writer returns the object itself, so a whole body can be written as one chain.
    FrameFile& byte(uint8_t value)
    {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    FrameFile& i32(int32_t value)
    {
        // Least significant byte first, so -2 becomes FE FF FF FF. The cast to unsigned keeps the
        // shift of a negative number well defined.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    // One frame record takes 25 bytes: a zero byte, the four edges of the rectangle, then the
    // drawing offset.
    FrameFile& frame(int left, int top, int right, int bottom, int x, int y)
    {
        return byte(0).i32(left).i32(top).i32(right).i32(bottom).i32(x).i32(y);
    }
    std::string write(const testsupport::TempDir& folder, const std::string& name) const
    {
        const std::string path = folder.file(name);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps bytes of value 10 from being expanded on
        // Windows.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

} // namespace

TEST(AnimationData, CelsRunColumnByColumn)
{
    Vorn::MemoryImage image;
    image.Create(256, 64);
    image.mNumCols = 4;
    image.mNumRows = 2;
    const AnimationRegularData data(image);
    // 256 by 64 pixels in 4 columns and 2 rows give cels of 64 by 32. Frames 0 and 1 fill the
    // first column from top to bottom, so frame 2 starts the second column at x 64.
    EXPECT_EQ(data.frame_count(), 8);
    EXPECT_EQ(data.frame_size(), (Dimensions2<int>(64, 32)));
    EXPECT_TRUE(same_box(data.frame(1).rect, {0, 32, 64, 64}));
    EXPECT_TRUE(same_box(data.frame(2).rect, {64, 0, 128, 32}));
    EXPECT_EQ(data.frame(7).offset, (Point2<int>(0, 0)));
    EXPECT_TRUE(same_box(data.frame(8).rect, {0, 0, 0, 0})) << "past the end: the empty frame";
}

TEST(AnimationData, TheFrameFileSitsBesideTheImage)
{
    // Only an extension after the last separator is replaced. In "data.old/fairy" the dot belongs
    // to the folder and stays, and "fairy.a.png" loses just ".png".
    EXPECT_EQ(AnimationData::data_file_name("data\\gui\\fairy.png"), "data\\gui\\fairy_anim.dat");
    EXPECT_EQ(AnimationData::data_file_name("data/gui/fairy"), "data/gui/fairy_anim.dat");
    EXPECT_EQ(AnimationData::data_file_name("data.old/fairy"), "data.old/fairy_anim.dat");
    EXPECT_EQ(AnimationData::data_file_name("fairy.a.png"), "fairy.a_anim.dat");
}

TEST(AnimationData, AFrameFileWithTheLongCountForm)
{
    testsupport::TempDir folder;
    FrameFile file;
    // A first number of -2 means that the real count follows it, here 3; the other files give the
    // count directly.
    file.byte(0).i32(-2).i32(3).frame(0, 0, 10, 20, 1, 2).frame(10, 0, 15, 5, -3, 4).frame(15, 0, 16, 1, 0, 0);
    // The frame size comes after the last frame and stands on its own: 40 by 50 here, though the
    // largest rectangle is 10 by 20.
    file.i32(40).i32(50);
    AnimationOptimizedData data;
    ASSERT_TRUE(data.load(file.write(folder, "strip_anim.dat")));
    ASSERT_EQ(data.frame_count(), 3);
    EXPECT_TRUE(same_box(data.frame(1).rect, {10, 0, 15, 5}));
    EXPECT_EQ(data.frame(1).offset, (Point2<int>(-3, 4)));
    EXPECT_EQ(data.frame_size(), (Dimensions2<int>(40, 50)));
}

TEST(AnimationData, ACountOfZeroStillReadsTheFrameSize)
{
    testsupport::TempDir folder;
    FrameFile file;
    file.byte(0).i32(0).i32(7).i32(9);
    AnimationOptimizedData data;
    ASSERT_TRUE(data.load(file.write(folder, "empty_anim.dat")));
    EXPECT_EQ(data.frame_count(), 0);
    EXPECT_EQ(data.frame_size(), (Dimensions2<int>(7, 9)));
}

TEST(AnimationData, AMissingDamagedOrTruncatedFileAnswersFalse)
{
    testsupport::TempDir folder;
    AnimationOptimizedData data;
    EXPECT_FALSE(data.load(folder.file("missing_anim.dat")));

    // The first file promises two frames, but after the first only the 8 bytes of the size are
    // left, where a second would need 25.
    const std::vector<FrameFile> bad = {
        FrameFile().byte(0).i32(2).frame(0, 0, 1, 1, 0, 0).i32(4).i32(4), // one frame short
        FrameFile().byte(0).i32(1).frame(0, 0, 1, 1, 0, 0).i32(4),        // frame height cut off
        FrameFile().byte(0).i32(0x7FFFFFFF).i32(1).i32(1),                 // a count far past the file
        FrameFile().byte(0).i32(-5).i32(1).i32(1),                         // a negative count
        // Numbers no image reaches, whose sums and scalings would pass the int range:
        FrameFile().byte(0).i32(1).frame(-0x7FFFFFFF - 1, 0, 0x7FFFFFFF, 1, 0, 0).i32(4).i32(4), // a corner
        FrameFile().byte(0).i32(1).frame(0, 0, 1, 1, 0x7FFFFFF0, 0).i32(4).i32(4),              // an offset
        FrameFile().byte(0).i32(0).i32(0x7FFFFFFF).i32(4),                                        // the size
    };
    for (const FrameFile& file : bad) {
        // Each file is written under the same name; opening it for output empties it, so nothing
        // of a longer predecessor remains.
        EXPECT_FALSE(data.load(file.write(folder, "bad_anim.dat")));
        // Holds even where a complete frame was read before the damage: a failed load must not
        // leave part of a table behind.
        EXPECT_EQ(data.frame_count(), 0);
    }
}
