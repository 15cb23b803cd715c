/*
 * Checks that a mask's alpha bytes survive reading, cropping, expanding, painting and writing.
 * Bytes decoded from hex fixtures pass through an in-memory stream into a mask, and what the mask
 * then holds or writes is compared with literal arrays or another fixture. The later tests go
 * through the reader, which keeps masks as shared handles and stores them at a relative path, so
 * they run in a temporary working folder. Behind many of the checks lies one rule: the alpha array
 * has exactly width times height bytes of the mask's current rectangle, even after a failed read.
 */
#include "core/MaskData.h"
#include "core/ObjsDataReader.h"
#include "support/HexBytes.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

using namespace vantr::game;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::string fixture(const std::string& name)
{
    return testsupport::hex_file_bytes(std::string(VANTREL_FIXTURES) + "/" + name);
}

bool read_mask(const std::string& bytes, core::MaskData& mask)
{
    std::stringbuf buffer(bytes);
    vantr::io::IStream in(&buffer);
    // With exceptions off, damaged input shows in the stream's state, which the return value
    // passes on, so a refused mask gives false instead of ending the test with a throw.
    in.exceptions(0);
    mask.read(in);
    return static_cast<bool>(in);
}

std::string written(const core::MaskData& mask)
{
    std::stringbuf buffer;
    vantr::io::OStream out(&buffer);
    mask.write(out);
    return buffer.str();
}

// Runs in a fresh folder: the masks file lies below the program's folder.
class InFreshFolder : public ::testing::Test
{
protected:
    // The old working folder is noted before the switch. The destructor's body goes back to it
    // before the members are destroyed, so the temporary folder is no longer the current one when
    // its turn comes.
    InFreshFolder() : m_was(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
    ~InFreshFolder() override { std::filesystem::current_path(m_was); }

    testsupport::TempDir dir;

private:
    std::filesystem::path m_was;
};

} // namespace

TEST(MaskData, CropKeepsTheSmallestRectangleAndExpandRestoresTheCanvas)
{
    core::MaskData mask;
    ASSERT_TRUE(read_mask(fixture("mask_expanded.hex"), mask));
    mask.crop();
    // The 4 by 3 canvas has 0x11 at index 5 and 0x22 at index 10, that is at (1, 1) and (2, 2).
    // The smallest rectangle round both starts at (1, 1) and is 2 by 2; the zeros are its other
    // two corners.
    EXPECT_EQ(mask.offset(), (vantr::math::Point2<int>{1, 1}));
    EXPECT_EQ(mask.size(), (vantr::math::Point2<std::uint32_t>{2, 2}));
    EXPECT_EQ(mask.alpha(), (Bytes{0x11, 0, 0, 0x22}));
    // A second crop finds nothing to trim and must leave the bytes alone.
    mask.crop();
    EXPECT_EQ(mask.alpha(), (Bytes{0x11, 0, 0, 0x22}));
    EXPECT_EQ(written(mask), fixture("mask_cropped.hex"));
    mask.expand();
    EXPECT_EQ(mask.alpha(), (Bytes{0, 0, 0, 0, 0, 0x11, 0, 0, 0, 0, 0x22, 0}));
    EXPECT_EQ(mask.size(), (vantr::math::Point2<std::uint32_t>{4, 3}));
    // Writing stores the cropped form and leaves the mask in use expanded.
    EXPECT_EQ(written(mask), fixture("mask_cropped.hex"));
    EXPECT_EQ(mask.alpha().size(), 12u);

    // Without alpha bytes there is no non-zero pixel to enclose, so the crop has to end with a 0
    // by 0 size.
    core::MaskData blank("m", {}, "cup", {});
    blank.crop();
    EXPECT_EQ(blank.size(), (vantr::math::Point2<std::uint32_t>{0, 0}));
}

TEST(MaskData, DamagedMasksAreRefused)
{
    const std::string good = fixture("mask_cropped.hex");
    // The alpha count starts at byte 46, the sum of the fields before it. From there come the
    // 4-byte count, the four alpha bytes and then the offset's x; the 8 bytes just before are the
    // canvas size. A change to the format or to the fixture's names moves this position.
    const std::size_t alpha_at = 1 + 14 + 8 + 7 + 8 + 8;
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string rectangle_outside = good;
    rectangle_outside[alpha_at + 8] = 3;  // offset x 3 with width 2 leaves the 4-wide canvas
    std::string too_few_bytes = good;
    // The count 4 and its four bytes give way to the count 3 and three bytes. Count and bytes
    // agree, but the 2 by 2 rectangle needs 4. The explicit length 7 keeps the zeros, which would
    // end a plain literal.
    too_few_bytes.replace(alpha_at, 8, std::string("\x03\0\0\0\x11\0\0", 7));
    std::string huge_count = good;
    huge_count.replace(alpha_at, 4, "\xff\xff\xff\x7f");
    std::string huge_canvas = good;
    // Both sides become 0x40000000. Their product is 2 to the power 60, whose low 32 bits are
    // zero, so an area computed in 32 bits would come out as 0.
    huge_canvas.replace(alpha_at - 8, 8, std::string("\0\0\0\x40\0\0\0\x40", 8));
    const Case cases[] = {{"rectangle outside", rectangle_outside},
                          {"bytes short of the rectangle", too_few_bytes},
                          {"huge count", huge_count},
                          {"huge canvas", huge_canvas},
                          {"truncated", good.substr(0, good.size() - 3)}};
    for (const Case& c : cases) {
        core::MaskData mask;
        EXPECT_FALSE(read_mask(c.bytes, mask)) << c.what;
        // One side is widened before multiplying, so that the check itself cannot wrap where
        // size_t has 64 bits.
        EXPECT_TRUE(mask.alpha().size() == std::size_t(mask.size().x) * mask.size().y) << c.what;
    }
    // Read over a mask in use and cut anywhere, a mask keeps no bytes of
    // one rectangle with the size of another.
    const std::string expanded = fixture("mask_expanded.hex");
    // The cuts run from the empty input to one byte short of the whole. The mask holds 4 by 3
    // pixels beforehand, so a read that stops midway has an old size and old bytes to mix up with
    // the new ones.
    for (std::size_t size = 0; size < good.size(); ++size) {
        core::MaskData mask;
        ASSERT_TRUE(read_mask(expanded, mask));
        EXPECT_FALSE(read_mask(good.substr(0, size), mask)) << size;
        EXPECT_TRUE(mask.alpha().size() == std::size_t(mask.size().x) * mask.size().y) << size;
        // Both calls have to cope with whatever the failed read left; a size that disagreed with
        // the bytes could lead them outside the array.
        mask.crop();
        mask.expand();
    }
}

TEST_F(InFreshFolder, TheMasksFileKeepsEachMaskAsASharedHandle)
{
    {
        // This reader is gone before the second one below is created, so the handle is carried
        // over by the file and not by shared objects.
        core::ObjsDataReader reader;
        core::MaskData expanded;
        ASSERT_TRUE(read_mask(fixture("mask_expanded.hex"), expanded));
        reader.add_mask(core::ObjsDataReader::MaskHandle(new core::MaskData(expanded)));
        reader.write_masks();
    }
    EXPECT_EQ(testsupport::hex_bytes(testsupport::read_file(core::ObjsDataReader::kMasksPath)),
              testsupport::hex_bytes(fixture("mask_data.hex")));

    core::ObjsDataReader reader;
    reader.read_masks();
    const core::ObjsDataReader::MaskHandle mask = reader.find_mask("mask_cup_0");
    ASSERT_TRUE(mask);
    // Attached: a record and a presentation of its name. Without its source
    // image painting does nothing, and the mask keeps what was painted.
    const vantr::game::logic::ObjsDataManager catalogue = reader.data();
    ASSERT_TRUE(catalogue.exist("mask_cup_0"));
    EXPECT_EQ(mask->canvas_size(), (vantr::math::Point2<int>{4, 3}));
    EXPECT_EQ(mask->alpha(), (Bytes{0x11, 0, 0, 0x22}));
    EXPECT_EQ(catalogue.presentation_data("mask_cup_0")->junction_point, (vantr::math::Point2<float>{9, 9}));
    mask->expand();
    const std::uint32_t* bits = mask->image()->GetBits();
    EXPECT_EQ(std::count(bits, bits + 12, 0u), 12) << "nothing is shown";
    for (const vantr::math::Point2<int> point : {vantr::math::Point2<int>{90, 40}, {92, 41}})
        mask->paint(catalogue, point, 0xff, 0);
    EXPECT_EQ(mask->alpha(), (Bytes{0, 0, 0, 0, 0, 0x11, 0, 0, 0, 0, 0x22, 0}));
    // The right edge lies one past the last painted column, so even a single painted pixel would
    // have made it at least 1.
    EXPECT_EQ(catalogue.presentation_data("mask_cup_0")->dirty_box.right, 0);
    // Written again in developer mode, nothing painted is lost.
    reader.write_masks();
    EXPECT_EQ(testsupport::hex_bytes(testsupport::read_file(core::ObjsDataReader::kMasksPath)),
              testsupport::hex_bytes(fixture("mask_data.hex")));
    // Number 0 is taken by the mask just read, so the next free number is 1.
    EXPECT_EQ(reader.unique_mask_name("cup"), "mask_cup_1");
    // Removal ends the lookup through the reader, while the record made by attaching stays in the
    // catalogue.
    reader.remove_mask("mask_cup_0");
    EXPECT_FALSE(reader.find_mask("mask_cup_0"));
    EXPECT_TRUE(catalogue.exist("mask_cup_0"));
}

TEST_F(InFreshFolder, ADamagedMasksFileIsReportedAndGivesNoMasks)
{
    // Cut anywhere, inside the header, a name, the handle form or a mask.
    const std::string good = fixture("mask_data.hex");
    for (std::size_t size = 0; size < good.size(); ++size) {
        testsupport::write_file(core::ObjsDataReader::kMasksPath, good.substr(0, size));
        // Created anew in each pass, so the expected count of 1 covers this pass's message alone.
        const testsupport::ProcessLog log;
        core::ObjsDataReader reader;
        reader.read_masks();
        EXPECT_FALSE(reader.find_mask("mask_cup_0")) << size;
        EXPECT_FALSE(reader.data().exist("mask_cup_0")) << size;
        EXPECT_EQ(log.count("Damaged file data/logic/objects/mask_data.dat: the masks are ignored; kept as "
                            "data/logic/objects/mask_data.dat.bad\n"),
                  1u)
            << size;
        // What the damaged file still holds outlives the masks written over it.
        EXPECT_EQ(testsupport::read_file(std::string(core::ObjsDataReader::kMasksPath) + ".bad"), good.substr(0, size));
    }
}

TEST_F(InFreshFolder, PaintingRaisesOrLowersOnePixelAndGrowsTheDirtyBox)
{
    // The source of the painted mask is another mask's 2 by 2 image. That
    // one's own source is missing, so it gets its bytes once attached.
    core::ObjsDataReader reader;
    core::MaskData read;
    ASSERT_TRUE(read_mask(fixture("mask_expanded.hex"), read));
    const core::ObjsDataReader::MaskHandle source(new core::MaskData(read));
    source->attach(reader);
    EXPECT_FALSE(source->set_alpha({1, 1}, read.offset(), read.size(), read.alpha()));  // outside that canvas
    ASSERT_TRUE(source->set_alpha(read.canvas_size(), read.offset(), read.size(), read.alpha()));
    // Cropping brings the source's image down to 2 by 2. The mask below gets its canvas size from
    // that image on attaching, so the source must be filled, cropped and added first.
    source->crop();
    reader.add_mask(source);
    const core::ObjsDataReader::MaskHandle mask(new core::MaskData("mask_b", {10, 10}, "mask_cup_0", {5.7f, 3.2f}));
    mask->attach(reader);
    EXPECT_EQ(mask->canvas_size(), (vantr::math::Point2<int>{2, 2}));
    mask->expand();
    const vantr::game::logic::ObjsDataManager catalogue = reader.data();
    // Alpha is the top byte of a 32-bit pixel, and rows are 2 pixels wide. The bits are fetched
    // anew on each call, so the lambda is good only while the image is 2 wide.
    const auto alpha_at = [&](int x, int y) { return mask->image()->GetBits()[x + y * 2] >> 24; };

    // A point becomes a pixel by subtracting the mask's position with its fractions cut off: {6,
    // 3} less {5, 3} is (1, 0), which is index 1. Mode 0 only raises a byte, mode 1 lowers it.
    mask->paint(catalogue, {6, 3}, 200, 0);
    mask->paint(catalogue, {5, 4}, 50, 0);
    mask->paint(catalogue, {6, 3}, 100, 0);  // below the byte: no change
    // These fall on (-1, 0), (2, 0) and (0, 2). Unchecked, (2, 0) would give index 2 and so hit
    // the pixel (0, 1) of the next row.
    for (const vantr::math::Point2<int> outside : {vantr::math::Point2<int>{4, 3}, {7, 3}, {5, 5}})
        mask->paint(catalogue, outside, 255, 0);
    mask->paint(catalogue, {5, 3}, 90, 2);  // no such mode
    EXPECT_EQ(mask->alpha(), (Bytes{0, 200, 50, 0}));
    EXPECT_EQ(alpha_at(1, 0), 200u);
    EXPECT_EQ(alpha_at(0, 1), 50u);
    const auto& box = catalogue.presentation_data("mask_b")->dirty_box;
    // The painted pixels (1, 0) and (0, 1) together span both columns and rows; right and bottom
    // are exclusive, hence 2 and 2.
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}), (std::vector<int>{0, 0, 2, 2}));

    mask->paint(catalogue, {6, 3}, 0, 1);
    EXPECT_EQ(mask->alpha(), (Bytes{0, 0, 50, 0}));
    EXPECT_EQ(alpha_at(1, 0), 0u);
    mask->crop();
    EXPECT_EQ(mask->offset(), (vantr::math::Point2<int>{0, 1}));
    EXPECT_EQ(mask->alpha(), (Bytes{50}));
    EXPECT_EQ(mask->image()->GetBits()[0] >> 24, 50u);
    // The junction point is {10, 10} less the position {5.7, 3.2} less the crop offset {0, 1}, so
    // trimming the empty top row moves y from 6.8 to 5.8.
    EXPECT_EQ(catalogue.presentation_data("mask_b")->junction_point, (vantr::math::Point2<float>{4.3f, 5.8f}));
}
