/*
 * Checks a scroll bar's arithmetic, its timed repeats and its painting. Tests usually set a range
 * through the fixture, then act on the bar directly or through the manager's mouse calls, and read
 * the value or the logged positions. The value runs from 0 to the maximum less the page size, and
 * the thumb's place maps it onto the part of the track the thumb leaves free. Repeats of a held
 * part are counted in updates, not in clock time, so the tests step the manager by hand.
 */
#include "framework/app/widgets/ScrollbarWidget.h"

#include "StdWidgetTestKit.h"
#include "framework/app/widgets/ScrollListener.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vorn;
using stdwidgettest::Screen;

namespace {

class ScrollLog : public ScrollListener
{
public:
    std::vector<double> mValues;

    void ScrollMoved(int, double position) override { mValues.push_back(position); }
};

// A vertical bar at (100, 0), 16 wide and 232 high: 16-pixel arrow buttons
// and a 200-pixel track.
class ScrollbarWidgetTest : public ::testing::Test
{
protected:
    Screen mScreen;
    ScrollLog mListener;
    ScrollbarWidget mBar{3, &mListener};

    void SetUp() override
    {
        mBar.ResizeBar(100, 0, 16, 232);
        mScreen.mManager.AddChild(&mBar);
    }

    void Range(double maximum, double pageSize)
    {
        mBar.SetMaxValue(maximum);
        mBar.SetPageSize(pageSize);
        // Clearing comes last, to drop anything the two setters reported and leave only the calls
        // a test causes itself.
        mListener.mValues.clear();
    }
};

TEST_F(ScrollbarWidgetTest, ThumbLengthFollowsThePageAndKeepsItsMinimum)
{
    struct Case
    {
        double maximum;
        double pageSize;
        int thumb;
    };
    // On the 200-pixel track a page of 10 in 100 gives 20 pixels. A page of 10 in 1000 would give
    // 2 and is raised to 8, an empty range also gets 8, and a page larger than the range gives no
    // thumb.
    for (const Case& c : {Case{100, 10, 20}, Case{1000, 10, 8}, Case{0, 0, 8}, Case{10, 20, 0}, Case{10, 10, 200}})
    {
        Range(c.maximum, c.pageSize);
        EXPECT_EQ(mBar.ThumbLength(), c.thumb) << c.maximum << "/" << c.pageSize;
    }
}

TEST_F(ScrollbarWidgetTest, NothingToScrollDisablesTheBarAndClampsTheValue)
{
    Range(10, 10);
    mBar.SetValue(3);
    EXPECT_TRUE(mBar.mDisabled);
    EXPECT_TRUE(mBar.mUpButton->mDisabled);
    EXPECT_EQ(mBar.mValue, 0);
    // The thumb rests at the top of the track, just past the 16-pixel up button.
    EXPECT_EQ(mBar.ThumbOffset(), 16);
    Range(100, 10);
    EXPECT_FALSE(mBar.mDisabled);
    EXPECT_FALSE(mBar.mDownButton->mDisabled);
}

TEST_F(ScrollbarWidgetTest, SetValueTellsTheListenerOnceMoreWhenTheClampMovedIt)
{
    Range(100, 10);
    mBar.SetValue(-5);
    // Both calls carry the clamped 0; the listener never sees -5.
    EXPECT_EQ(mListener.mValues, (std::vector<double>{0, 0}));
    mListener.mValues.clear();
    mBar.SetValue(5);
    EXPECT_EQ(mListener.mValues, (std::vector<double>{5}));
    mBar.ScrollToEnd();
    EXPECT_EQ(mBar.mValue, 90);
    EXPECT_TRUE(mBar.IsAtEnd());
}

TEST_F(ScrollbarWidgetTest, HideWhenUnneededFollowsTheRange)
{
    Range(100, 10);
    mBar.SetHideWhenUnneeded(true);
    // Switching the option on leaves the bar hidden even though this range can scroll. The next
    // change of the range decides again: 50 against a page of 10 shows it, 10 against 10 hides it.
    EXPECT_FALSE(mBar.mVisible);
    mBar.SetMaxValue(50);
    EXPECT_TRUE(mBar.mVisible && mBar.mUpButton->mVisible && mBar.mDownButton->mVisible);
    mBar.SetMaxValue(10);
    EXPECT_FALSE(mBar.mVisible || mBar.mUpButton->mVisible || mBar.mDownButton->mVisible);
}

TEST_F(ScrollbarWidgetTest, HeldTrackPagesAtPressAfter25UpdatesThenEveryFifthUntilTheThumbArrives)
{
    Range(1000, 10); // thumb of 8 pixels at the top of the track
    mScreen.mManager.HandleMouseMove(105, 200);
    mScreen.mManager.HandleMouseDown(105, 200, 1);
    // Entry 0 stands for the press itself; the loop adds each update after which the log has
    // grown.
    std::vector<int> pagedAt{0};
    for (int update = 1; update <= 40; ++update)
    {
        const size_t before = mListener.mValues.size();
        mScreen.Steps(1);
        if (mListener.mValues.size() != before)
            pagedAt.push_back(update);
    }
    EXPECT_EQ(pagedAt, (std::vector<int>{0, 25, 30, 35, 40}));
    EXPECT_EQ(mBar.mPressedPart, ScrollbarWidget::PART_TRACK_AFTER);

    // The held part is drawn dark until the thumb reaches the mouse.
    mBar.MarkDirty();
    EXPECT_EQ(mScreen.PixelAfterPaint(105, 150), 0x303030u);
    // At its last value the 8-pixel thumb covers y 208 to 215, past the mouse at 200. The next
    // update then lets go of the track, although the button is still down.
    mBar.SetValue(990); // the thumb now lies below the mouse
    mScreen.Steps(1);
    EXPECT_EQ(mBar.mPressedPart, ScrollbarWidget::PART_NONE);
    EXPECT_EQ(mScreen.PixelAfterPaint(105, 20), 0xE8E8E8u);
}

TEST_F(ScrollbarWidgetTest, HeldArrowStepsAtPressAfter25UpdatesThenEveryUpdate)
{
    Range(1000, 10);
    mScreen.mManager.HandleMouseMove(105, 225); // the down arrow
    mScreen.mManager.HandleMouseDown(105, 225, 1);
    EXPECT_EQ(mBar.mValue, 1);
    mScreen.Steps(24);
    EXPECT_EQ(mBar.mValue, 1);
    // Updates 25, 26 and 27 each step once, taking the value from 1 to 4.
    mScreen.Steps(3);
    EXPECT_EQ(mBar.mValue, 4);
    mScreen.mManager.HandleMouseUp(105, 225, 1);
    mScreen.Click(105, 5); // the up arrow
    EXPECT_EQ(mBar.mValue, 3);
}

TEST_F(ScrollbarWidgetTest, DraggingTheThumbPlacesTheValueAlongTheTrack)
{
    Range(100, 10); // thumb of 20 pixels, 180 pixels of travel
    mScreen.mManager.HandleMouseMove(105, 20);
    mScreen.mManager.HandleMouseDown(105, 20, 1);
    // The thumb was gripped 4 pixels below its top and moves 90 of its 180 pixels of travel, which
    // is half of the largest value, 90.
    mScreen.mManager.HandleMouseDrag(105, 110);
    EXPECT_DOUBLE_EQ(mBar.mValue, 45);
    mScreen.mManager.HandleMouseDrag(105, 1000);
    EXPECT_DOUBLE_EQ(mBar.mValue, 90);
    mScreen.mManager.HandleMouseUp(105, 1000, 1);
    EXPECT_FALSE(mBar.mDragging);
}

TEST_F(ScrollbarWidgetTest, ThumbFillingTheTrackStaysPutWhenDragged)
{
    mBar.ResizeBar(100, 0, 16, 40); // 8-pixel track: the minimum thumb fills it
    Range(1000, 10);
    const double before = mBar.mValue;
    // The thumb has no travel here, so a pixel position can't be turned into a value. The call
    // must leave the value alone and report nothing.
    mBar.PlaceThumb(30);
    EXPECT_EQ(mBar.mValue, before);
    EXPECT_TRUE(mListener.mValues.empty());
}

TEST_F(ScrollbarWidgetTest, ArrowsPointAwayFromTheTrackAndGreyOutWhenDisabled)
{
    // At (4, 6) in a 16-pixel button lies the wide row of a down arrow and
    // nothing of an up arrow.
    EXPECT_EQ(mScreen.PixelAfterPaint(104, 6), 0xD4D4D4u);
    EXPECT_EQ(mScreen.Pixel(104, 216 + 6), 0x848484u);
    // The bar starts without a range and so is disabled, which gives the grey arrow above. A range
    // that can scroll turns the same pixel black.
    Range(100, 10);
    EXPECT_EQ(mScreen.PixelAfterPaint(104, 216 + 6), 0x000000u);
    EXPECT_EQ(mScreen.Pixel(107, 6), 0x000000u); // the tip of the up arrow
}

} // namespace
