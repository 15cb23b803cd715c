/*
 * Tests a dialog together with the two services it leans on: the manager that holds it and its
 * buttons, and the application that supplies fonts, a listener and the message pump. FakeApp plays
 * the application and is installed as the current StdWidgetServices before a dialog is made, then
 * taken out after the test. Layout tests compare rectangles worked out from margins and gaps.
 * Input tests click through the manager and follow the press to the listener and to the dialog's
 * result, also while AwaitButton is waiting.
 */
#include "framework/app/widgets/Dialog.h"

#include "StdWidgetTestKit.h"
#include "framework/app/widgets/DialogListener.h"
#include "framework/app/widgets/StdWidgetServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace Vorn;
using stdwidgettest::CellFont;
using stdwidgettest::Screen;

namespace {

// Logs both calls into one string, so their order can be checked as well as their ids.
class DialogLog : public DialogListener
{
public:
    std::string mLog;

    void DialogButtonPressed(int dialogId, int buttonId) override
    {
        mLog += "pressed(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ") ";
    }
    void DialogButtonClicked(int dialogId, int buttonId) override
    {
        mLog += "clicked(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ") ";
    }
};

// Stands in for the application: its listener and a pump that runs a given
// action on each step.
class FakeApp : public StdWidgetServices
{
public:
    DialogLog mListener;
    std::function<void()> mOnPump;
    int mPumps = 0;
    // Stays -1 until CloseDialog is called, then holds the id of the dialog.
    int mClosed = -1;

    // Whatever name and size are asked for, the font is a CellFont, which keeps the measured
    // heights the same on different machines.
    std::unique_ptr<Font> MakeSystemFont(const std::string&, int, int) override { return std::make_unique<CellFont>(); }
    DialogListener* AppDialogListener() override { return &mListener; }
    // The action runs after the counter has gone up, so mPumps == 1 means the first step. The
    // hundredth call answers false, a bound for a wait in which no button comes.
    bool PumpStep() override
    {
        ++mPumps;
        if (mOnPump)
            mOnPump();
        return mPumps < 100;
    }
    void CloseDialog(int dialogId) override { mClosed = dialogId; }
};

class DialogTest : public ::testing::Test
{
protected:
    Screen mScreen;
    FakeApp mApp;

    void SetUp() override { StdWidgetServices::SetCurrent(&mApp); }
    // The current services are a shared pointer that would otherwise outlive mApp. Dialogs made
    // inside a test body are already destroyed at this point.
    void TearDown() override { StdWidgetServices::SetCurrent(nullptr); }

    std::unique_ptr<Dialog> Make(int buttonMode, const std::wstring& footer = L"")
    {
        return std::make_unique<Dialog>(nullptr, nullptr, 9, true, L"Title", L"Body", footer, buttonMode);
    }
};

TEST_F(DialogTest, TwoButtonsShareTheContentWidth)
{
    auto dialog = Make(Dialog::BUTTONS_YES_NO);
    dialog->Resize(100, 50, 512, 300);
    // Of 512 pixels, 24 go on each side, and a gap of 8 divides the remaining 464: (464 - 8) / 2 =
    // 228. The second button starts at 124 + 228 + 8 = 360, and both end 24 above the dialog's
    // bottom at 350.
    EXPECT_EQ(dialog->mYesButton->GetRect(), IntRect(124, 302, 228, 24));
    EXPECT_EQ(dialog->mNoButton->GetRect(), IntRect(360, 302, 228, 24));
    EXPECT_EQ(dialog->mYesButton->mLabel, L"YES");
    EXPECT_EQ(Make(Dialog::BUTTONS_OK_CANCEL)->mNoButton->mLabel, L"CANCEL");
}

TEST_F(DialogTest, FooterModeMakesOneWideButtonAndNoFooterLine)
{
    auto dialog = Make(Dialog::BUTTONS_FOOTER, L"Continue");
    dialog->Resize(0, 0, 512, 300);
    EXPECT_EQ(dialog->mNoButton, nullptr);
    EXPECT_EQ(dialog->mYesButton->mLabel, L"Continue");
    // A single button takes the full content width, 512 - 48 = 464, and its top is 300 - 24 - 24 =
    // 252. The footer text has become its label.
    EXPECT_EQ(dialog->mYesButton->GetRect(), IntRect(24, 252, 464, 24));
}

TEST_F(DialogTest, PreferredHeightAddsUpItsParts)
{
    // CellFont: height 10, ascent padding 1, line spacing 12.
    Dialog headerOnly(nullptr, nullptr, 1, false, L"Title", L"", L"", Dialog::BUTTONS_NONE);
    EXPECT_EQ(headerOnly.PreferredHeight(400), 48 + 10 - 1);
    Dialog full(nullptr, nullptr, 1, false, L"Title", L"Body", L"Foot", Dialog::BUTTONS_YES_NO);
    CellFont font;
    Graphics measure;
    measure.SetFont(&font);
    // The body wraps at 348 pixels, not 400: the margins take 48 and another 4 are kept free. A
    // different width could change the number of lines.
    const int body = measure.WrappedTextHeight(400 - 48 - 4, L"Body", 12);
    // Without this check a body measured as 0 could drop out of the sum below unnoticed.
    ASSERT_GT(body, 0);
    // 48 + 9 is the header-only height from above, and the final 24 is a button's height. In
    // between come the body and the footer with their gaps.
    EXPECT_EQ(full.PreferredHeight(400), 48 + 9 + 10 + body + 8 + 12 + 8 + 8 + 24);
}

TEST_F(DialogTest, ButtonsFollowTheDialogIntoAndOutOfTheManager)
{
    auto dialog = Make(Dialog::BUTTONS_YES_NO);
    mScreen.mManager.AddChild(dialog.get());
    // The buttons are children of the manager, not of the dialog, and must lie above it to get the
    // mouse. The dialog therefore has to add and remove them along with itself.
    EXPECT_TRUE(mScreen.mManager.HasChild(dialog->mYesButton.get()));
    EXPECT_TRUE(mScreen.mManager.LiesBelow(dialog.get(), dialog->mNoButton.get()));
    mScreen.mManager.RemoveChild(dialog.get());
    EXPECT_FALSE(mScreen.mManager.HasChild(dialog->mYesButton.get()));
    EXPECT_FALSE(mScreen.mManager.HasChild(dialog->mNoButton.get()));
}

TEST_F(DialogTest, ReleasedButtonSetsTheResultAfterThePressWasReported)
{
    auto dialog = Make(Dialog::BUTTONS_YES_NO);
    dialog->Resize(0, 0, 300, 200);
    mScreen.mManager.AddChild(dialog.get());
    const IntRect no = dialog->mNoButton->GetRect();
    // Five pixels in from the corner is well inside the button, wherever the layout has put it.
    mScreen.Click(no.mX + 5, no.mY + 5);
    EXPECT_EQ(dialog->mResult, Dialog::ID_NO);
    EXPECT_EQ(mApp.mListener.mLog, "pressed(9,1001) clicked(9,1001) ");
}

TEST_F(DialogTest, AwaitButtonPumpsUntilAButtonIsReleased)
{
    auto dialog = Make(Dialog::BUTTONS_YES_NO);
    dialog->Resize(0, 0, 300, 200);
    mScreen.mManager.AddChild(dialog.get());
    const IntRect yes = dialog->mYesButton->GetRect();
    // The click happens inside the wait, on the third step. The wait must see the result right
    // after that step, so the pump count stays at 3. The argument true also has the dialog closed,
    // which reaches CloseDialog with id 9.
    mApp.mOnPump = [&] {
        if (mApp.mPumps == 3)
            mScreen.Click(yes.mX + 5, yes.mY + 5);
    };
    EXPECT_EQ(dialog->AwaitButton(true), Dialog::ID_YES);
    EXPECT_EQ(mApp.mPumps, 3);
    EXPECT_EQ(mApp.mClosed, 9);
}

TEST_F(DialogTest, AwaitButtonGivesNoResultWhenTheDialogIsRemoved)
{
    auto dialog = Make(Dialog::BUTTONS_YES_NO);
    mScreen.mManager.AddChild(dialog.get());
    // Removal during the very first step has to end the wait, or the count would go past 1.
    mApp.mOnPump = [&] { mScreen.mManager.RemoveChild(dialog.get()); };
    EXPECT_EQ(dialog->AwaitButton(false), Dialog::NO_RESULT);
    EXPECT_EQ(mApp.mPumps, 1);
}

TEST_F(DialogTest, DraggingStopsEightPixelsBeyondTheScreen)
{
    auto dialog = Make(Dialog::BUTTONS_NONE);
    dialog->Resize(50, 50, 100, 80);
    mScreen.mManager.AddChild(dialog.get());
    mScreen.mManager.HandleMouseMove(60, 60);
    mScreen.mManager.HandleMouseDown(60, 60, 1);
    EXPECT_EQ(mScreen.mApp.Last(), StdWidgetServices::CURSOR_DRAGGING);
    // The dialog was grabbed 10 pixels in from its corner, so the mouse alone would put it at
    // (-310, 490). It stops at x = -8, and at y = 168, where its bottom edge is 8 below the
    // 240-pixel screen.
    mScreen.mManager.HandleMouseDrag(-300, 500);
    EXPECT_EQ(dialog->mX, -8);
    EXPECT_EQ(dialog->mY, 240 + 8 - 80);
    mScreen.mManager.HandleMouseUp(-300, 500, 1);
    EXPECT_EQ(mScreen.mApp.Last(), 0);
}

TEST_F(DialogTest, PlainPanelHasItsOutlineFillAndShadow)
{
    auto dialog = Make(Dialog::BUTTONS_NONE);
    dialog->Resize(0, 0, 200, 100);
    mScreen.mManager.AddChild(dialog.get());
    // A solid blue ground makes the shadow measurable: half-transparent black leaves red and green
    // at 0 and about half of the blue, near 0x7F. The bounds allow for rounding in the blend.
    std::fill_n(mScreen.mImage.GetBits(), 320 * 240, 0xFF0000FFu);
    EXPECT_EQ(mScreen.PixelAfterPaint(12, 50), 0xFFFFFFu); // outline
    EXPECT_EQ(mScreen.Pixel(14, 80), 0x505050u);           // fill
    EXPECT_EQ(mScreen.Pixel(5, 5), 0x0000FFu);             // outside the panel
    const uint32_t shadow = mScreen.Pixel(195, 50);        // half-transparent black
    EXPECT_EQ(shadow >> 8, 0u);
    EXPECT_GT(shadow & 0xFF, 0x60u);
    EXPECT_LT(shadow & 0xFF, 0xA0u);
}

TEST_F(DialogTest, DialogWithoutButtonImageTurnsButtonLabelsBlack)
{
    auto dialog = Make(Dialog::BUTTONS_YES_NO);
    EXPECT_EQ(dialog->GetColor(Dialog::COLOR_BUTTON_TEXT), Color(0, 0, 0));
    EXPECT_EQ(dialog->mYesButton->GetColor(ButtonWidget::COLOR_LABEL), Color(0, 0, 0));
    // The buttons exist already, so a colour set on the dialog has to be passed on to them, under
    // the button's own colour index.
    dialog->SetColor(Dialog::COLOR_BUTTON_TEXT_HILITE, Color(1, 2, 3));
    EXPECT_EQ(dialog->mNoButton->GetColor(ButtonWidget::COLOR_LABEL_HOVER), Color(1, 2, 3));
}

} // namespace
