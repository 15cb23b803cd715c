#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <utility>

using namespace rastertest;
using namespace Vorn;

namespace {

// Swaps the table for one test and puts the real one back afterwards.
class TriangleFillerTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillTriangleTable();
        std::copy(std::begin(TriangleFillerTable), std::end(TriangleFillerTable), std::begin(m_saved));
    }
    void TearDown() override { std::copy(std::begin(m_saved), std::end(m_saved), std::begin(TriangleFillerTable)); }

    TriangleFiller m_saved[kTriangleFillerCount] = {};
};

unsigned Flags(int index)
{
    return static_cast<unsigned>(index % 32);
}

} // namespace

TEST_F(TriangleFillerTableTest, DispatchPicksTheEntryOfEveryFlagCombination)
{
    const FillerSpy spy;
    const int formats[4] = {kPixelFormat8888, kPixelFormat888, kPixelFormat565, kPixelFormat555};
    const Triangle triangle{};
    for (int index = 0; index < kTriangleFillerCount; ++index) {
        const unsigned flags = Flags(index);
        PickTriangleFiller((flags & kFillTextured) != 0, (flags & kFillBlended) != 0,
                           (flags & kFillVertexColored) != 0, (flags & kFillTinted) != 0, triangle.data(), nullptr, 0,
                           {}, {}, formats[index / 32], (flags & kFillFiltered) != 0);
        ASSERT_EQ(FillerSpy::Calls().size(), static_cast<std::size_t>(index + 1));
        EXPECT_EQ(FillerSpy::Calls().back().index, index);
    }
}

// Codes that are none of the listed four (0 among them, the code of a
// surface of unrecognised layout) pick the 0x8888 block.
TEST_F(TriangleFillerTableTest, UnknownFormatCodesPickThe8888Fillers)
{
    const FillerSpy spy;
    const Triangle triangle{};
    for (int format : {0, 0x4444, 0x8880, 0x566}) {
        PickTriangleFiller(true, true, true, true, triangle.data(), nullptr, 0, {}, {}, format, true);
        PickTriangleFiller(false, false, true, false, triangle.data(), nullptr, 0, {}, {}, format, false);
    }
    ASSERT_EQ(FillerSpy::Calls().size(), 8u);
    for (std::size_t i = 0; i < 8; i += 2) {
        EXPECT_EQ(FillerSpy::Calls()[i].index, 31);
        EXPECT_EQ(FillerSpy::Calls()[i + 1].index, static_cast<int>(kFillVertexColored));
    }
}

TEST_F(TriangleFillerTableTest, AnEmptyTableDrawsNothing)
{
    std::fill(std::begin(TriangleFillerTable), std::end(TriangleFillerTable), nullptr);
    Canvas canvas(kPixelFormat8888, 4, 4, 0x12345678);
    Fill(canvas, kFillVertexColored, {Vertex(0, 0), Vertex(4, 0), Vertex(0, 4)});
    EXPECT_EQ(canvas.Mask(0x12345678), Blank(4, 4));
}

// Entries share a routine exactly where flags make no difference.
TEST_F(TriangleFillerTableTest, EntriesShareRoutinesWhereFlagsDoNotMatter)
{
    FillTriangleTable();
    for (int index = 0; index < kTriangleFillerCount; ++index)
        EXPECT_EQ(TriangleFillerTable[index], m_saved[index]) << "filling again changed entry " << index;

    const TriangleFiller flat = TriangleFillerTable[0];
    std::set<TriangleFiller> drawing;
    for (int index = 0; index < kTriangleFillerCount; ++index) {
        SCOPED_TRACE(index);
        const unsigned flags = Flags(index);
        const int block = index / 32 * 32;
        ASSERT_NE(TriangleFillerTable[index], nullptr);
        if ((flags & kFillTextured) == 0 && (flags & kFillVertexColored) == 0) {
            EXPECT_EQ(TriangleFillerTable[index], flat);
        } else if ((flags & kFillTextured) == 0) {
            // Untextured: only vertex colours and tint choose.
            EXPECT_EQ(TriangleFillerTable[index],
                      TriangleFillerTable[block + static_cast<int>(flags & (kFillVertexColored | kFillTinted))]);
            drawing.insert(TriangleFillerTable[index]);
        } else {
            drawing.insert(TriangleFillerTable[index]);
        }
    }
    // The plain and filtered textured fills never blend and serve both 32-bit blocks.
    EXPECT_EQ(TriangleFillerTable[16], TriangleFillerTable[48]);
    EXPECT_EQ(TriangleFillerTable[17], TriangleFillerTable[49]);
    // 8 untextured vertex-colour fillers, 64 textured entries less the 2 shared.
    EXPECT_EQ(drawing.size(), 8u + 62u);
    EXPECT_EQ(drawing.count(flat), 0u);
}

// An untextured triangle without vertex colours is not drawn in any format,
// tinted or not.
TEST_F(TriangleFillerTableTest, UntexturedWithoutVertexColoursDrawsNothing)
{
    for (int format : {kPixelFormat8888, kPixelFormat888, kPixelFormat565, kPixelFormat555}) {
        for (unsigned flags : {0u, kFillTinted | kFillFiltered | kFillBlended}) {
            Canvas canvas(format, 4, 4, 0x1234);
            Fill(canvas, flags, {Vertex(0, 0), Vertex(4, 0), Vertex(0, 4)}, {}, {10, 20, 30, 40});
            EXPECT_EQ(canvas.Mask(0x1234), Blank(4, 4)) << format;
        }
    }
}
