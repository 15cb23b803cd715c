/*
 * Checks how a slider turns mouse positions into a value from 0 to 1, when it reports that value,
 * and how it draws its track. Input goes through the widget manager, and the listener keeps every
 * reported value in order, repeats included. A press on the track and a drag of the thumb follow
 * different rules, both for the scale and for the moment of reporting.
 */
#include "framework/app/widgets/Slider.h"

#include "StdWidgetTestKit.h"
#include "framework/app/widgets/SliderListener.h"
#include "framework/app/widgets/StdWidgetServices.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vorn;
using stdwidgettest::Screen;

namespace {

class SliderLog : public SliderListener
{
public:
    std::vector<double> mValues;

    void SliderValueChanged(int, double value) override { mValues.push_back(value); }
};

// A horizontal slider at (0, 0), 120 wide, with a 20-pixel thumb: 100 pixels
// of travel.
class SliderTest : public ::testing::Test
{
protected:
    Screen mScreen;
    SliderLog mListener;
    MemoryImage mTrack;
    MemoryImage mThumb;
    Slider mSlider{&mTrack, &mThumb, 4, &mListener};

    void SetUp() override
    {
        mTrack.Create(30, 10);
        mThumb.Create(20, 10);
        mSlider.Resize(0, 0, 120, 10);
        mScreen.mManager.AddChild(&mSlider);
    }
};

TEST_F(SliderTest, ClickOnTheTrackTakesThePointAndReportsOnlyOnRelease)
{
    mScreen.mManager.HandleMouseMove(90, 5);
    mScreen.mManager.HandleMouseDown(90, 5, 1);
    // The point is measured against the whole width, 90 / 120, and not against the 100 pixels of
    // travel.
    EXPECT_DOUBLE_EQ(mSlider.mValue, 0.75);
    EXPECT_TRUE(mListener.mValues.empty());
    mScreen.mManager.HandleMouseUp(90, 5, 1);
    EXPECT_EQ(mListener.mValues, (std::vector<double>{0.75}));
}

TEST_F(SliderTest, DraggingTheThumbClampsAndReportsOnlyChanges)
{
    mScreen.mManager.HandleMouseMove(5, 5);
    mScreen.mManager.HandleMouseDown(5, 5, 1);
    EXPECT_EQ(mScreen.mApp.Last(), StdWidgetServices::CURSOR_DRAGGING);
    // The thumb is held 5 pixels from its left end, so it moves to 50 of 100. The drag to 500
    // stays at 1.0 and adds no report, while the release reports the final 0.0 once more.
    mScreen.mManager.HandleMouseDrag(55, 5);
    mScreen.mManager.HandleMouseDrag(400, 5);
    mScreen.mManager.HandleMouseDrag(500, 5);
    mScreen.mManager.HandleMouseDrag(-50, 5);
    mScreen.mManager.HandleMouseUp(-50, 5, 1);
    EXPECT_EQ(mListener.mValues, (std::vector<double>{0.5, 1.0, 0.0, 0.0}));
    EXPECT_EQ(mScreen.mApp.Last(), 0);
}

TEST_F(SliderTest, ThumbAsLongAsTheSliderDoesNotMoveWhenDragged)
{
    // A thumb of the slider's full width leaves no travel to divide by, so the drag must change
    // nothing.
    mThumb.Create(120, 10);
    mScreen.mManager.HandleMouseMove(60, 5);
    mScreen.mManager.HandleMouseDown(60, 5, 1);
    mScreen.mManager.HandleMouseDrag(90, 5);
    EXPECT_EQ(mSlider.mValue, 0);
    EXPECT_TRUE(mListener.mValues.empty());
}

TEST_F(SliderTest, TrackCapsAndTiledMiddleAreDrawnFromTheirCels)
{
    // Cels of 10 pixels: start cap, middle, end cap.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x)
            mTrack.GetBits()[y * 30 + x] = 0xFF000000u | (static_cast<uint32_t>(x / 10 + 1) << 22) | 0x200000u;
    mTrack.BitsChanged();
    mSlider.mThumbImage = nullptr;
    // At 45 pixels the caps take 0 to 9 and 35 to 44. The middle fills the 25 between with two
    // whole tiles and half of a third.
    mSlider.Resize(0, 0, 45, 10);
    mScreen.mManager.PaintDirtyWidgets();
    EXPECT_EQ(mScreen.Pixel(2, 5) >> 22, 1u);
    EXPECT_EQ(mScreen.Pixel(12, 5) >> 22, 2u);
    EXPECT_EQ(mScreen.Pixel(33, 5) >> 22, 2u); // the middle is clipped short of the end cap
    EXPECT_EQ(mScreen.Pixel(36, 5) >> 22, 3u);
    EXPECT_EQ(mScreen.Pixel(46, 5), 0u);
}

} // namespace
