#include "framework/app/widgets/FlashWidget.h"

#include "StdWidgetTestKit.h"

#include <gtest/gtest.h>

using namespace Vorn;
using stdwidgettest::Screen;

namespace {

// No movie player exists here: the widget keeps to its background.
class FlashWidgetTest : public ::testing::Test
{
protected:
    Screen mScreen;
    FlashWidget mFlash{0, nullptr};

    void SetUp() override
    {
        mFlash.Resize(10, 10, 50, 40);
        mScreen.mManager.AddChild(&mFlash);
    }
};

TEST_F(FlashWidgetTest, PlaysNothingAndDrawsOnlyItsBackground)
{
    EXPECT_FALSE(mFlash.PlayMovie("data/logo"));
    EXPECT_EQ(mFlash.mState, FlashWidget::STATE_STOPPED);
    mFlash.mBackgroundColor = Color(0, 0, 200);
    mScreen.Steps(1);
    EXPECT_EQ(mScreen.PixelAfterPaint(30, 30), 0x0000C8u);
    EXPECT_EQ(mScreen.Pixel(5, 5), 0u);
}

TEST_F(FlashWidgetTest, InactiveApplicationHoldsExactlyOnePause)
{
    mScreen.mManager.AppLostFocus();
    mScreen.Steps(3);
    EXPECT_EQ(mFlash.mPauseCount, 1);
    mScreen.mManager.AppGotFocus();
    mScreen.Steps(2);
    EXPECT_EQ(mFlash.mPauseCount, 0);
    EXPECT_FALSE(mFlash.mPausedForInactivity);

    mFlash.mPauseWhenInactive = false;
    mScreen.mManager.AppLostFocus();
    mScreen.Steps(1);
    EXPECT_EQ(mFlash.mPauseCount, 0);
}

} // namespace
