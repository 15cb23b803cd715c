/*
 * Checks which pixels a triangle walk visits and how vertex colours change along it. Most tests
 * fill a small 0x888 canvas with vertex colours alone and turn it into rows of '#' and '.', so
 * that coverage can be compared as text. The others read channel values, pass an uneven pitch, or
 * use raw 16.16 coordinates that strain the edge steps.
 */
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace rastertest;
using namespace Vorn;

namespace {

// Opaque vertex colours into an 0x888 canvas: every pixel the walk visits is written.
std::vector<std::string> Coverage(int width, int height, const Triangle& triangle)
{
    // Has to come before the fill, which is dispatched through this table; a null entry draws
    // nothing and the mask would come back blank.
    FillTriangleTable();
    Canvas canvas(kPixelFormat888, width, height);
    Fill(canvas, kFillVertexColored, triangle);
    return canvas.Mask(0);
}

using Mask = std::vector<std::string>;

} // namespace

TEST(TriangleWalkTest, CoverageFollowsTheTopLeftRule)
{
    const struct {
        const char* name;
        Triangle triangle;
        Mask expected;
    } cases[] = {
        {"whole-pixel corners cover ten pixels (flat top)",
         {Vertex(0, 0), Vertex(4, 0), Vertex(0, 4)},
         {"####.", "###..", "##...", "#....", "....."}},
        {"flat bottom draws the upper half alone",
         {Vertex(0, 0), Vertex(0, 4), Vertex(4, 4)},
         {".....", "#....", "##...", "###..", "....."}},
        {"edges at 5.0 and 8.0 draw 5, 6 and 7",
         {Vertex(5, 0), Vertex(8, 0), Vertex(5, 1)},
         {".....###..", ".........."}},
        {"a left end just past 5.0 starts at 6",
         {Vertex(5.0001, 0), Vertex(8, 0), Vertex(5.0001, 1)},
         {"......##..", ".........."}},
        {"both ends inside one pixel draw nothing",
         {Vertex(5.2, 0), Vertex(5.8, 0), Vertex(5.2, 3)},
         {"..........", "..........", "..........", ".........."}},
        {"y between the same two rows draws nothing",
         {Vertex(0, 1.2), Vertex(4, 1.5), Vertex(0, 1.9)},
         {".....", ".....", "....."}},
        {"all vertices on one row draw nothing",
         {Vertex(0, 1), Vertex(2, 1), Vertex(4, 1)},
         {".....", ".....", "....."}},
        {"a middle vertex on the long edge draws nothing",
         {Vertex(0, 0), Vertex(2, 2), Vertex(4, 4)},
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected mask also sets the canvas size, so it needs at least one row, and its rows
        // must be equally long.
        EXPECT_EQ(Coverage(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()), c.triangle),
                  c.expected);
    }
}

TEST(TriangleWalkTest, RowsFromTopIncludedToBottomExcluded)
{
    // The left edge lies on x = 0, so column 0 is covered in every row the walk visits. Even row
    // 19, only 0.3 pixels wide, still includes it.
    const Mask mask = Coverage(4, 24, {Vertex(0, 10), Vertex(3, 10), Vertex(0, 20)});
    for (int row = 0; row < 24; ++row)
        EXPECT_EQ(mask[row][0] == '#', row >= 10 && row < 20) << "row " << row;
}

TEST(TriangleWalkTest, VertexOrderDoesNotMatter)
{
    Triangle triangle = {Vertex(0.3, 0.7), Vertex(6.6, 2.2), Vertex(2.1, 5.9)};
    // next_permutation stops after the last ordering, so starting from sorted order is what makes
    // the loop reach all six. The three x values differ, which keeps the orders distinct under
    // this comparison.
    std::sort(triangle.begin(), triangle.end(), [](const FixedVertex& a, const FixedVertex& b) { return a.x < b.x; });
    const Mask first = Coverage(7, 7, triangle);
    // Guards against a hollow pass: if nothing were drawn, all the masks would match. The empty
    // triangle has three identical corners and covers no pixel.
    EXPECT_NE(first, Coverage(7, 7, {}));
    while (std::next_permutation(triangle.begin(), triangle.end(),
                                 [](const FixedVertex& a, const FixedVertex& b) { return a.x < b.x; }))
        EXPECT_EQ(Coverage(7, 7, triangle), first);
}

// Channels are interpolated exactly in 16.16: red across the row, green down
// the column.
TEST(TriangleWalkTest, ChannelsStepAcrossAndDown)
{
    FillTriangleTable();
    Canvas canvas(kPixelFormat888, 8, 8);
    Fill(canvas, kFillVertexColored,
         {Vertex(0, 0, FromArgb(0xFF000000)), Vertex(8, 0, FromArgb(0xFFFF0000)), Vertex(0, 8, FromArgb(0xFF00FF00))});
    for (int i = 0; i < 8; ++i) {
        // Integer division drops the fraction, as the walk must: i = 3 gives 765 / 8 = 95. Full
        // 255 would fall on pixel 8, which is excluded.
        const std::uint32_t expected = static_cast<std::uint32_t>(255 * i / 8);
        EXPECT_EQ((canvas.At(i, 0) >> 16) & 0xFF, expected) << "column " << i;
        EXPECT_EQ((canvas.At(0, i) >> 8) & 0xFF, expected) << "row " << i;
    }
}

// Rows advance by pitch >> 2 pixels: two spare bytes per row change nothing.
TEST(TriangleWalkTest, PitchIsRoundedDownToWholePixels)
{
    FillTriangleTable();
    Canvas canvas(kPixelFormat888, 4, 4);
    const Triangle triangle = {Vertex(0, 0), Vertex(4, 0), Vertex(0, 4)};
    // Called directly so that the pitch can differ from the canvas's own. With 16 bytes per row,
    // 18 >> 2 is still 4 pixels.
    PickTriangleFiller(false, false, true, false, triangle.data(), canvas.Bits(), canvas.Pitch() + 2, {}, {},
                       kPixelFormat888, false);
    EXPECT_EQ(canvas.Mask(0), Coverage(4, 4, triangle));
}

// A triangle five 16.16 units tall and 36 pixels wide: its edge steps do not
// fit in 16.16 and would start the span at column 0; it stays within the
// columns of its bounding box, 1 to 36.
TEST(TriangleWalkTest, SliverStaysInsideItsBoundingBox)
{
    FillTriangleTable();
    Canvas canvas(kPixelFormat888, 40, 12);
    const std::int32_t row10 = 10 << 16;
    FixedVertex a = Vertex(0, 0), b = Vertex(0, 0), c = Vertex(0, 0);
    // Raw 16.16 values: x runs from 16425, about 0.25, to 2422206, about 36.96. Rounding up gives
    // first column 1 and excluded end 37. The y values straddle 10.0, so row 10 is the single row
    // in range.
    a.x = 540297, a.y = row10 + 2;
    b.x = 16425, b.y = row10 - 3;
    c.x = 2422206, c.y = row10 - 2;
    Fill(canvas, kFillVertexColored, {a, b, c});
    std::vector<std::string> expected = Blank(40, 12);
    // Row 10 is copied from the result, so the comparison below tests the other rows; the two
    // checks after it pin where row 10 begins and ends.
    expected[10] = canvas.Mask(0)[10];
    EXPECT_EQ(canvas.Mask(0), expected) << "only row 10 is drawn";
    EXPECT_EQ(expected[10].find('#'), 1u);
    EXPECT_EQ(expected[10].rfind('#'), 36u);
}
