// The soft round brush: its alpha profile, its stream versions, its readers
// from skins and attribute files, and its precomputed mask.

#include "GuiTestApp.h"

#include "gui/render/BrushMask.h"
#include "gui/render/BrushParams.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/IStream.h"
#include "vantr/MemBuf.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using vantr::game::gui::BrushMask;
using vantr::game::gui::BrushParams;

namespace {

// Copies the float's own four bytes, in the byte order of the machine, so the streams put together
// below hold a value just as it lies in memory.
std::string float_bytes(float value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// Fills a memory buffer with the bytes, sets its read position back to the first one and reads a
// brush from there. The brush starts as 1, 2, 3, values that no case expects, so a field which
// read() left alone would show up as a wrong number and not pass for a default.
BrushParams read_bytes(const std::string& bytes)
{
    vantr::io::MemBuf buffer;
    buffer.sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    vantr::io::IStream in(&buffer);
    BrushParams params{1.0f, 2.0f, 3.0f};
    params.read(in);
    return params;
}

} // namespace

// Along the rim the alpha is alpha_max × (1 - t²), where t runs from 0 at the end of the core to 1
// at the radius. At distance 4, t is (4 - 3) / 2 = 0.5 and the alpha 200 × 0.75 = 150; at 4.5, t
// is 0.75 and the alpha 87.5.
TEST(BrushParams, TheProfileIsFlatInTheCoreAndFallsQuadraticallyOverTheRim)
{
    // size 10 (radius 5), core alpha 200, rim 2: the core ends at 3.
    const BrushParams soft{10.0f, 200.0f, 2.0f};
    // With no rim the core reaches the radius itself. Distance 5 still counts as core and gets the
    // full 200, so the rim formula, which would divide by a length of zero, must not decide it;
    // 5.01 is already outside.
    const BrushParams hard{10.0f, 200.0f, 0.0f};
    struct Case
    {
        float distance;
        float soft_alpha;
        float hard_alpha;
    };
    for (const Case& c : {Case{0.0f, 200.0f, 200.0f}, Case{3.0f, 200.0f, 200.0f}, Case{4.0f, 150.0f, 200.0f},
                          Case{4.5f, 87.5f, 200.0f}, Case{5.0f, 0.0f, 200.0f}, Case{5.01f, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(soft.alpha_at(c.distance), c.soft_alpha) << c.distance;
        EXPECT_FLOAT_EQ(hard.alpha_at(c.distance), c.hard_alpha) << "a hard disc at " << c.distance;
    }
    // Both lengths grow by the factor, 10 to 15 and 2 to 3, so the rim keeps its share of the
    // radius.
    BrushParams scaled = soft;
    scaled.scale(1.5f);
    EXPECT_FLOAT_EQ(scaled.size, 15.0f);
    EXPECT_FLOAT_EQ(scaled.smooth_len, 3.0f);
    EXPECT_FLOAT_EQ(scaled.alpha_max, 200.0f) << "scaling keeps the alpha";
}

// A stream is one version byte and then floats in the order size, alpha_max, smooth_len; each
// version adds one float to the one before. A missing alpha becomes 255 and a missing rim half the
// size read, so size 8 gives 4, a brush that is all rim.
TEST(BrushParams, StreamVersionsZeroToTwoFillWhatTheyLackWithDefaults)
{
    struct Case
    {
        std::string bytes;
        BrushParams expected;
    };
    // The place in this list is the version number: the loop names a failing case by it, and the
    // write check takes entry 2 as its pattern. New cases belong at the end.
    const std::vector<Case> cases = {
        {std::string(1, '\0') + float_bytes(8.0f), {8.0f, 255.0f, 4.0f}},
        {std::string(1, '\1') + float_bytes(8.0f) + float_bytes(100.0f), {8.0f, 100.0f, 4.0f}},
        {std::string(1, '\2') + float_bytes(8.0f) + float_bytes(100.0f) + float_bytes(1.5f), {8.0f, 100.0f, 1.5f}},
    };
    for (std::size_t version = 0; version < cases.size(); ++version) {
        const BrushParams read = read_bytes(cases[version].bytes);
        EXPECT_FLOAT_EQ(read.size, cases[version].expected.size) << version;
        EXPECT_FLOAT_EQ(read.alpha_max, cases[version].expected.alpha_max) << version;
        EXPECT_FLOAT_EQ(read.smooth_len, cases[version].expected.smooth_len) << version;
    }

    // The output stream has its own scope, so it is gone before the buffer is read back.
    vantr::io::MemBuf buffer;
    {
        vantr::io::OStream out(&buffer);
        BrushParams{8.0f, 100.0f, 1.5f}.write(out);
    }
    // One version byte and three floats of four bytes make 13.
    std::string written(13, '\0');
    buffer.pubseekpos(0, std::ios_base::in);
    ASSERT_EQ(buffer.sgetn(written.data(), 13), 13);
    EXPECT_EQ(written, cases[2].bytes) << "written as version 2";
}

// The size is the one value a brush must have. Without it both readers return false and change
// nothing, even when other attributes are there, as in "unsized"; with it, a missing alpha becomes
// 255 and a missing rim half the size, 6 for a size of 12.
TEST(BrushParams, SkinsAndAttributeFilesGiveTheBrushOnlyWhenTheyHaveItsSize)
{
    guitest::GuiTestApp app;
    app.make_skins("", R"(<brushes>
        <full size="12" alpha_max="90" smooth_len="3"/>
        <sized size="12"/>
        <unsized alpha_max="90"/>
      </brushes>)");
    struct Case
    {
        const char* path;
        bool found;
        BrushParams expected;
    };
    // No field here equals a default, so a refused read that still filled in 255 or half the size
    // would be noticed.
    const BrushParams before{1.0f, 2.0f, 3.0f};
    for (const Case& c : {Case{"menu/brushes/full", true, {12.0f, 90.0f, 3.0f}},
                          Case{"menu/brushes/sized", true, {12.0f, 255.0f, 6.0f}},
                          Case{"menu/brushes/unsized", false, before},
                          Case{"menu/brushes/none", false, before}}) {
        BrushParams params = before;
        EXPECT_EQ(params.read_from_skin(c.path), c.found) << c.path;
        EXPECT_FLOAT_EQ(params.size, c.expected.size) << c.path;
        EXPECT_FLOAT_EQ(params.alpha_max, c.expected.alpha_max) << c.path;
        EXPECT_FLOAT_EQ(params.smooth_len, c.expected.smooth_len) << c.path;
    }

    testsupport::write_file(app.folder.path() / "brush.xml",
                            R"(<settings><brush size="10" smooth_len="1"/><other alpha_max="5"/></settings>)");
    BrushParams params = before;
    // The name picks an element below the file's root. This one has no alpha, so 255 is filled in,
    // while its rim of 1 is kept and not replaced by half the size.
    ASSERT_TRUE(params.read_from_attribute_file(app.folder.file("brush.xml"), "brush"));
    EXPECT_FLOAT_EQ(params.size, 10.0f);
    EXPECT_FLOAT_EQ(params.alpha_max, 255.0f);
    EXPECT_FLOAT_EQ(params.smooth_len, 1.0f);
    // The read above succeeded and changed the brush, so it is set back before the two reads that
    // must leave it alone: an element without a size, and a file that does not exist.
    params = before;
    EXPECT_FALSE(params.read_from_attribute_file(app.folder.file("brush.xml"), "other"));
    EXPECT_FALSE(params.read_from_attribute_file(app.folder.file("missing.xml"), "brush"));
    EXPECT_FLOAT_EQ(params.size, before.size) << "left as it was";
}

// A value beyond 4096 or one that is no number is damaged data: refused,
// logged with where it came from, and the brush is left as it was.
TEST(BrushParams, AValueBeyondTheLimitOrNoNumberIsRefusedNamingWhereItCameFrom)
{
    guitest::GuiTestApp app;
    // The limit holds for the magnitude and for each value: "wide" has a good size, but its rim of
    // -5000 is enough to refuse the whole brush.
    app.make_skins("", R"(<brushes><huge size="80160"/><wide size="12" smooth_len="-5000"/><word size="big"/></brushes>)");
    // "nan" needs a check of its own kind, since every ordered comparison with it is false and a
    // plain test for "greater than 4096" would let it through.
    testsupport::write_file(app.folder.path() / "brush.xml",
                            R"(<settings><huge size="1e10"/><faint size="12" alpha_max="nan"/><word size="big"/></settings>)");
    const BrushParams before{1.0f, 2.0f, 3.0f};
    for (const char* name : {"huge", "wide", "word"}) {
        SCOPED_TRACE(name);
        const testsupport::ProcessLog log;
        BrushParams params = before;
        EXPECT_FALSE(params.read_from_skin(std::string("menu/brushes/") + name));
        // For "wide" this shows that nothing is stored before all values have passed: its size of
        // 12 is valid by itself, yet the brush still has 1.
        EXPECT_FLOAT_EQ(params.size, before.size);
        EXPECT_EQ(log.count("Wrong brush parameters in the skin at menu/brushes/" + std::string(name) + ": "), 1u);
    }
    for (const char* name : {"huge", "faint", "word"}) {
        SCOPED_TRACE(name);
        const testsupport::ProcessLog log;
        BrushParams params = before;
        EXPECT_FALSE(params.read_from_attribute_file(app.folder.file("brush.xml"), name));
        // "faint" gives no rim, so a default of 6 would appear here if defaults were stored before
        // the alpha was refused.
        EXPECT_FLOAT_EQ(params.smooth_len, before.smooth_len);
        EXPECT_EQ(log.count("Wrong brush parameters in " + app.folder.file("brush.xml") + " at " + name + ": "), 1u);
    }
}

// The radius is 4.5, so a point belongs to the disc when x² + y² is at most 20.25. The columns x =
// 0, ±1 and ±2 hold 9 points each, ±3 hold 7 and ±4 hold 5, which makes 9 + 2 × (9 + 9 + 7 + 5) =
// 69.
TEST(BrushMask, SizeNineHardGivesTheSixtyNinePointsOfItsDiscInXMajorOrder)
{
    const auto mask = vantr::game::gui::create_brush_mask(BrushParams{9.0f, 255.0f, 0.0f});
    std::vector<BrushMask::Entry> expected;
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y)
            if (x * x + y * y <= 20.25)
                expected.push_back({x, y, 255});
    // Both counts are asserted first, as the loop below indexes the two lists together.
    ASSERT_EQ(mask->entries.size(), 69u);
    ASSERT_EQ(expected.size(), 69u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mask->entries[i].x, expected[i].x) << i;
        EXPECT_EQ(mask->entries[i].y, expected[i].y) << i;
        EXPECT_EQ(mask->entries[i].alpha, 255) << i;
    }

    // All rim: the alpha falls from the centre to nothing at the radius.
    const auto soft = vantr::game::gui::create_brush_mask(BrushParams{9.0f, 255.0f, 4.5f});
    // Truncation empties no point of this disc: the farthest, such as (4, 2), have x² + y² = 20
    // and get 255 × (1 - 20 / 20.25), about 3.1, stored as 3.
    for (const BrushMask::Entry& entry : soft->entries) {
        EXPECT_GT(entry.alpha, 0) << "only pixels the brush touches";
        if (entry.x == 0 && entry.y == 0) {
            EXPECT_EQ(entry.alpha, 255);
        }
        if (entry.x == 4 && entry.y == 0) {
            EXPECT_EQ(entry.alpha, 53) << "255 × (1 - (4 / 4.5)²), truncated";
        }
    }
}
