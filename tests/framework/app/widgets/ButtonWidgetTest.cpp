/*
 * Drives a button through the manager's mouse events and updates, as an application would, and
 * checks what comes out: the listener's calls, the hover alpha and painted pixels. The fixture
 * puts one button with id 7 into a manager. ButtonLog writes the calls into a single string, so a
 * comparison covers their order and arguments at once. The painting tests set the button's public
 * fields directly and then read pixels from the screen image.
 */
#include "framework/app/widgets/ButtonWidget.h"

#include "StdWidgetTestKit.h"
#include "framework/app/widgets/ButtonListener.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vorn;
using stdwidgettest::Screen;

namespace {

// Turns callbacks into words such as "press(7,2) ", including the trailing space that the expected
// strings must repeat.
class ButtonLog : public ButtonListener
{
public:
    std::string mLog;

    void ButtonPressed(int id, int clickCount) override { Add("press", id, clickCount); }
    void ButtonClicked(int id) override { Add("click", id); }
    void ButtonHeldTick(int id) override { Add("tick", id); }
    void ButtonHoverEnter(int id) override { Add("enter", id); }
    void ButtonHoverLeave(int id) override { Add("leave", id); }
    void ButtonHoverMove(int id, int x, int y) override { Add("move", id, x, y); }

private:
    // -1 marks an argument that was not given, so a real -1 would be missing from the log.
    // Add("move", 7, 5, 2) gives "move(7,5,2) ".
    void Add(const char* what, int id, int a = -1, int b = -1)
    {
        mLog += std::string(what) + "(" + std::to_string(id);
        if (a != -1)
            mLog += "," + std::to_string(a);
        if (b != -1)
            mLog += "," + std::to_string(b);
        mLog += ") ";
    }
};

class ButtonWidgetTest : public ::testing::Test
{
protected:
    Screen mScreen;
    // Declared before the button, which holds a pointer to it, and therefore destroyed after it.
    ButtonLog mListener;
    ButtonWidget mButton{7, &mListener};

    void SetUp() override
    {
        // The button covers x 10 to 49 and y 10 to 29. The tests point at (15, 12), which the
        // listener hears as (5, 2) within the button.
        mButton.Resize(10, 10, 40, 20);
        mScreen.mManager.AddChild(&mButton);
    }
};

TEST_F(ButtonWidgetTest, ReportsPressHeldTicksAndClickOverTheButton)
{
    mScreen.mManager.HandleMouseMove(15, 12);
    mScreen.mManager.HandleMouseDown(15, 12, 2);
    // Two updates with the button held give two ticks, and the press itself adds none.
    mScreen.Steps(2);
    mScreen.mManager.HandleMouseUp(15, 12, 2);
    EXPECT_EQ(mListener.mLog, "enter(7) move(7,5,2) press(7,2) tick(7) tick(7) click(7) ");
}

TEST_F(ButtonWidgetTest, ReleaseAwayFromTheButtonIsNoClickAndStopsTheTicks)
{
    mScreen.mManager.HandleMouseMove(15, 12);
    mScreen.mManager.HandleMouseDown(15, 12, 1);
    // Dragging off reports the leave at once. The three updates that follow give no tick although
    // the mouse button is still down.
    mScreen.mManager.HandleMouseDrag(200, 200);
    mScreen.Steps(3);
    mScreen.mManager.HandleMouseUp(200, 200, 1);
    EXPECT_EQ(mListener.mLog, "enter(7) move(7,5,2) press(7,1) leave(7) ");
}

TEST_F(ButtonWidgetTest, ReleaseWhileTheApplicationLacksFocusIsNoClick)
{
    mScreen.mManager.HandleMouseMove(15, 12);
    mScreen.mManager.HandleMouseDown(15, 12, 1);
    // The flag is cleared only after the press, so the release alone meets the missing focus.
    mScreen.mManager.mHasFocus = false;
    mScreen.mManager.HandleMouseUp(15, 12, 1);
    EXPECT_EQ(mListener.mLog.find("click"), std::string::npos);
}

TEST_F(ButtonWidgetTest, HoverImageFadesOutStepByStep)
{
    MemoryImage hover;
    mButton.mHoverImage = &hover;
    mButton.mHoverFadeOutStep = 0.25;
    mScreen.mManager.HandleMouseMove(15, 12);
    mScreen.mManager.HandleMouseMove(200, 200);
    // The first value is taken after the mouse has left but before an update: leaving starts the
    // fade at 1.0. Each update then takes 0.25 off, and the last one shows that it stops at 0.
    // Quarters are exact in binary, so the doubles can be compared with ==.
    std::vector<double> alphas{mButton.mHoverAlpha};
    for (int i = 0; i < 5; ++i)
    {
        mScreen.Steps(1);
        alphas.push_back(mButton.mHoverAlpha);
    }
    EXPECT_EQ(alphas, (std::vector<double>{1.0, 0.75, 0.5, 0.25, 0.0, 0.0}));
}

TEST_F(ButtonWidgetTest, FrameLookFollowsPressAndInversion)
{
    // Top-left pixel: light edge raised, dark edge pressed.
    struct Case
    {
        bool inverted;
        bool pressed;
        uint32_t topLeft;
    };
    // The corner is dark when exactly one of the two flags is set: pressing an inverted button
    // makes it look raised again.
    for (const Case& c : {Case{false, false, 0xFFFFFFu}, Case{false, true, 0x000000u}, Case{true, false, 0x000000u},
                          Case{true, true, 0xFFFFFFu}})
    {
        mButton.mInverted = c.inverted;
        mScreen.mManager.HandleMouseMove(15, 12);
        if (c.pressed)
            mScreen.mManager.HandleMouseDown(15, 12, 1);
        // The inversion flag is a plain field, and assigning it asks for no repaint.
        mButton.MarkDirty();
        EXPECT_EQ(mScreen.PixelAfterPaint(10, 10), c.topLeft) << c.inverted << c.pressed;
        EXPECT_EQ(mScreen.Pixel(30, 20), 0xD4D4D4u); // the face
        // The four cases share one button, so a press has to be released before the next case
        // starts.
        if (c.pressed)
            mScreen.mManager.HandleMouseUp(15, 12, 1);
    }
}

TEST_F(ButtonWidgetTest, SheetImageShowsTheCelOfEachState)
{
    // Four 40x20 cels side by side: normal, hover, pressed, disabled.
    MemoryImage sheet;
    sheet.Create(160, 20);
    // The red channel holds the cel number in its high digit and 8 in its low one. 0x180000 >> 20
    // is 1, and so is 0x170000 >> 20, which leaves room for the rounding.
    const uint32_t colors[] = {0xFF180000, 0xFF280000, 0xFF380000, 0xFF480000};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 160; ++x)
            sheet.GetBits()[y * 160 + x] = colors[x / 40];
    sheet.BitsChanged();
    mButton.mNormalImage = &sheet;
    mButton.mNormalRect = Rect(0, 0, 40, 20);
    mButton.mHoverRect = Rect(40, 0, 40, 20);
    mButton.mPressedRect = Rect(80, 0, 40, 20);
    mButton.mDisabledRect = Rect(120, 0, 40, 20);

    // Blits may round a channel down by one: compare the cel number only.
    const auto cel = [this] { return mScreen.PixelAfterPaint(30, 20) >> 20; };
    EXPECT_EQ(cel(), 1u);
    mScreen.mManager.HandleMouseMove(15, 12);
    EXPECT_EQ(cel(), 2u);
    mScreen.mManager.HandleMouseDown(15, 12, 1);
    EXPECT_EQ(cel(), 3u);
    mScreen.mManager.HandleMouseUp(15, 12, 1);
    // The mouse is still over the button here, so the disabled cel has to win over the hover cel.
    mButton.SetDisabled(true);
    EXPECT_EQ(cel(), 4u);
}

TEST_F(ButtonWidgetTest, HoverImageAloneKeepsTheFrameLook)
{
    MemoryImage hover;
    hover.Create(40, 20);
    mButton.mHoverImage = &hover;
    // The mouse is not over the button and there is no normal image, so the light corner of the
    // drawn frame must appear.
    EXPECT_EQ(mScreen.PixelAfterPaint(10, 10), 0xFFFFFFu);
}

TEST_F(ButtonWidgetTest, HiddenButtonDrawsNothingButStillTakesInput)
{
    mButton.mHidden = true;
    // Black is the untouched screen; a visible button would show its face here.
    EXPECT_EQ(mScreen.PixelAfterPaint(30, 20), 0x000000u);
    mScreen.Click(15, 12);
    EXPECT_NE(mListener.mLog.find("click(7)"), std::string::npos);
}

} // namespace
