/*
 * Exercises the base types beneath the drawing code: colours packed in an int, integer and
 * floating rectangles, the base Image, and the frame timing of ImageAnimation. The base Image is
 * tested through its fields and through a recorder that overrides FillRect alone, as the base
 * outline and span operations come down to that call. The animation rows fill a record, call
 * Compute once and compare what it completed.
 */
#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAnimation.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/RectD.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vorn;

namespace {

TEST(ColorTest, PackedValuesUnpackWithOpaqueDefault)
{
    // An alpha byte of 0 in a packed value is read as opaque. The form with a second argument
    // ignores the top byte, here 0x12, and takes 7 instead.
    EXPECT_EQ(Color(0x00FF0000), Color(255, 0, 0, 255));
    EXPECT_EQ(Color(static_cast<int>(0x80FF0000u)), Color(255, 0, 0, 128));
    EXPECT_EQ(Color(0x12345678, 7), Color(0x34, 0x56, 0x78, 7));
    EXPECT_EQ(Color(), Color(0, 0, 0, 255));
    EXPECT_EQ(Color(1, 2, 3).mAlpha, 255);
}

TEST(ColorTest, PackingDoesNotMaskComponents)
{
    EXPECT_EQ(Color(300, 0, 0, 255).ToInt(), static_cast<int>(0xFF000000u | 300u << 16));
    // Alpha sits in the top byte, followed by red, green and blue.
    EXPECT_EQ(Color(1, 2, 3, 4).ToInt(), 0x04010203);
}

TEST(RectTest, IntersectionKeepsTouchingEdgesAndEmptiesGaps)
{
    struct Case
    {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}}, // touching: width 0 keeps position
        {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},  // apart
        {{0, 0, 10, 10}, {2, 3, 4, 20}, {2, 3, 4, 7}},
        {{-5, -5, 10, 10}, {0, 0, 10, 10}, {0, 0, 5, 5}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a.Intersection(c.b), c.expected);
        EXPECT_EQ(c.b.Intersection(c.a), c.expected);
    }
}

TEST(RectTest, DoubleIntersectionFollowsTheSameRule)
{
    EXPECT_EQ(RectD(0, 0, 10, 10).Intersection(RectD(10, 0, 5, 5)), RectD(10, 0, 0, 5));
    // Half a unit is already a gap: 10.5 lies beyond the right edge at 10, so the result is the
    // default rectangle.
    EXPECT_EQ(RectD(0, 0, 10, 10).Intersection(RectD(10.5, 0, 5, 5)), RectD());
    EXPECT_EQ(RectD(0.5, 0, 10, 10).Intersection(RectD(0, 0.25, 2, 2)), RectD(0.5, 0.25, 1.5, 2));
}

TEST(ImageTest, CelGeometryTruncates)
{
    Image image;
    image.mWidth = 100;
    image.mHeight = 60;
    image.mNumCols = 3;
    image.mNumRows = 2;
    EXPECT_EQ(image.GetCelWidth(), 33);
    EXPECT_EQ(image.GetCelHeight(), 30);
    // With 3 columns, cel 4 is row 4 / 3 = 1 and column 4 % 3 = 1. Cels are 100 / 3 = 33 wide, so
    // the last pixel column, 99, belongs to none.
    EXPECT_EQ(image.GetCelRect(4), Rect(33, 30, 33, 30)); // row 1, column 1
    EXPECT_EQ(image.GetCelRectAt(2, 1), Rect(66, 30, 33, 30));
}

// Records the fills that the base outline and span operations make.
class FillRecorder : public Image
{
public:
    std::vector<Rect> fills;
    void FillRect(const Rect& rect, const Color&, int) override { fills.push_back(rect); }
};

TEST(ImageTest, OutlineIsFourFillsCoveringOneMorePixel)
{
    FillRecorder image;
    image.DrawRect(Rect(2, 3, 4, 5), Color(), 0);
    // The bottom edge is at 3 + 5 = 8 and the right one at 2 + 4 = 6, so the outline spans 5 by 6
    // pixels. Sides start one row down and are height - 1 long; for the empty rectangle below that
    // is -1, which reaches FillRect as it is.
    EXPECT_EQ(image.fills, (std::vector<Rect>{{2, 3, 5, 1}, {2, 8, 5, 1}, {2, 4, 1, 4}, {6, 4, 1, 4}}));

    image.fills.clear();
    image.DrawRect(Rect(5, 5, 0, 0), Color(), 0);
    EXPECT_EQ(image.fills, (std::vector<Rect>{{5, 5, 1, 1}, {5, 5, 1, 1}, {5, 6, 1, -1}, {5, 6, 1, -1}}));
}

TEST(ImageTest, ScanLinesBecomeOneRowFillEachInOrder)
{
    FillRecorder image;
    // A span holds y, x and width, so {4, 1, 3} becomes the rectangle (1, 4, 3, 1).
    const ScanLine spans[] = {{4, 1, 3}, {2, 7, 1}};
    image.FillScanLines(spans, 2, Color(), 0);
    EXPECT_EQ(image.fills, (std::vector<Rect>{{1, 4, 3, 1}, {7, 2, 1, 1}}));
}

TEST(ImageTest, CopiesTakeADeepCopyOfTheAnimation)
{
    Image source;
    source.mNumRows = 2;
    source.mNumCols = 4;
    source.mAnimation = std::make_unique<ImageAnimation>();
    source.mAnimation->mFrameDelay = 7;
    source.mDrawn = true;

    Image copy(source);
    EXPECT_FALSE(copy.mDrawn);
    Image other;
    other.CopyAttributes(source);
    // Changed after both copies were made, so a shared animation would show the 1 in them.
    source.mAnimation->mFrameDelay = 1;
    EXPECT_EQ(copy.mAnimation->mFrameDelay, 7);
    EXPECT_EQ(other.mAnimation->mFrameDelay, 7);
    EXPECT_EQ(other.mNumCols, 4);

    other.CopyAttributes(Image());
    EXPECT_EQ(other.mAnimation, nullptr);
}

TEST(ImageTest, EmptyImageHasNoSizeAndDrawsNothing)
{
    Image& empty = Image::EmptyImage();
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_FALSE(empty.FillPolygon3D(nullptr, 0, Rect(), Color(), 0, 0, 0, 0));
}

TEST(ImageAnimationTest, ComputeCompletesTheRecord)
{
    struct Case
    {
        uint32_t kind;
        int frameDelay;
        std::vector<int> delays, map;
        int frames, first, last;
        int expectedCount, expectedDelay, expectedTotal;
        std::vector<int> expectedDelays, expectedMap;
    };
    // Four ping-pong frames play as 0 1 2 3 2 1, so the count is 2 * 4 - 2 = 6 and the total 5 *
    // 10 + 30 = 80. In the row with {0, 7} the 0 takes the frame delay and two more delays are
    // appended: 2 + 7 + 2 + 2 = 13. Twice 2000000000 exceeds the int range, so the total stops at
    // 2147483647, with or without a list of delays.
    const Case cases[] = {
        // ping-pong replaces any map and fixes the last frame's delay
        {ImageAnimation::KIND_PINGPONG, 10, {}, {9, 9}, 4, 0, 30, 6, 10, 80, {10, 10, 10, 10, 10, 30}, {0, 1, 2, 3, 2, 1}},
        // no per-frame delays: frame delay × count, a delay of 0 becomes 1
        {ImageAnimation::KIND_ONCE, 0, {}, {}, 5, 0, 0, 5, 1, 5, {}, {}},
        // a first-frame delay grows the list, short lists are padded with the frame delay
        {ImageAnimation::KIND_LOOP, 5, {}, {}, 3, 20, 0, 3, 5, 30, {20, 5, 5}, {}},
        {ImageAnimation::KIND_LOOP, 2, {0, 7}, {}, 4, 0, 0, 4, 2, 13, {2, 7, 2, 2}, {}},
        // a given map sets the count
        {ImageAnimation::KIND_LOOP, 3, {}, {2, 0, 1, 0}, 3, 0, 0, 4, 3, 12, {}, {2, 0, 1, 0}},
        // ping-pong of one frame keeps no map; a count of 0 becomes 1
        {ImageAnimation::KIND_PINGPONG, 4, {}, {}, 0, 0, 0, 1, 4, 4, {}, {}},
        // delays read from data files saturate the total instead of overflowing
        {ImageAnimation::KIND_LOOP, 2000000000, {}, {}, 2, 0, 0, 2, 2000000000, 2147483647, {}, {}},
        {ImageAnimation::KIND_LOOP, 1, {2000000000, 2000000000}, {}, 2, 0, 0, 2, 1, 2147483647,
         {2000000000, 2000000000}, {}},
    };
    for (const Case& c : cases)
    {
        ImageAnimation a;
        a.mKind = c.kind;
        a.mFrameDelay = c.frameDelay;
        a.mPerFrameDelays = c.delays;
        a.mFrameMap = c.map;
        a.Compute(c.frames, c.first, c.last);
        EXPECT_EQ(a.mFrameCount, c.expectedCount);
        EXPECT_EQ(a.mFrameDelay, c.expectedDelay);
        EXPECT_EQ(a.mTotalDuration, c.expectedTotal);
        EXPECT_EQ(a.mPerFrameDelays, c.expectedDelays);
        EXPECT_EQ(a.mFrameMap, c.expectedMap);
    }
}

} // namespace
