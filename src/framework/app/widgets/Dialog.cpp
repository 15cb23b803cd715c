/*
 * Runs a message box that can be dragged, with a header, wrapped text, a footer and up to two
 * buttons. The button mode given to the constructor decides which buttons exist, and later code
 * tests each pointer because either may be null. PreferredHeight adds up the same sections that
 * Draw paints, and Resize places the buttons at the bottom. The buttons are added to the widget
 * manager beside the dialog, so the dialog passes on its attaching, detaching, stacking and
 * resizing. A click lands in ButtonClicked, which stores the result that AwaitButton waits for.
 */
#include "framework/app/widgets/Dialog.h"

#include "framework/app/widgets/DialogListener.h"
#include "framework/app/widgets/IntRect.h"
#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Vorn {

namespace {

// The defaults every dialog takes. A dialog made without a button image
// turns the button label colours black here, for itself and for every
// dialog made after it.
int gDialogColors[][3] = {
    {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {80, 80, 80}, {255, 255, 255},
};

const wchar_t* const kYesLabel = L"YES";
const wchar_t* const kNoLabel = L"NO";
const wchar_t* const kOkLabel = L"OK";
const wchar_t* const kCancelLabel = L"CANCEL";

constexpr int kDefaultButtonHeight = 24;
constexpr int kDragMargin = 8; // how far a dragged dialog may leave the screen
constexpr int kGapBeforeFooter = 8;

// Null when no services object exists; the dialog then runs without a listener, and the button
// handlers test for that.
DialogListener* DefaultListener()
{
    StdWidgetServices* services = StdWidgetServices::Current();
    return services != nullptr ? services->AppDialogListener() : nullptr;
}

// The lower bound wins when the range is empty.
int ClampLowFirst(int value, int low, int high)
{
    // The bounds may cross when a dialog is larger than the screen, a case std::clamp leaves
    // undefined. With low -8 and high -20, a value of -30 becomes -8 and a value of 0 becomes -20.
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

} // namespace

Dialog::Dialog(Image* componentImage, Image* buttonImage, int id, bool isModal, const std::wstring& header,
               const std::wstring& lines, const std::wstring& footer, int buttonMode)
    : mDialogListener(DefaultListener()), mComponentImage(componentImage), mHeader(header), mLines(lines),
      mFooter(footer), mButtonMode(buttonMode),
      mButtonHeight(buttonImage != nullptr ? buttonImage->GetHeight() : kDefaultButtonHeight), mId(id),
      mIsModal(isModal)
{
    // Both two-button modes share the same ids, so OK reports ID_YES and Cancel reports ID_NO.
    if (buttonMode == BUTTONS_YES_NO || buttonMode == BUTTONS_OK_CANCEL)
    {
        mYesButton = std::make_unique<DialogButton>(buttonImage, ID_YES, this);
        mNoButton = std::make_unique<DialogButton>(buttonImage, ID_NO, this);
        const bool yesNo = buttonMode == BUTTONS_YES_NO;
        mYesButton->mLabel = yesNo ? kYesLabel : kOkLabel;
        mNoButton->mLabel = yesNo ? kNoLabel : kCancelLabel;
    }
    else if (buttonMode == BUTTONS_FOOTER)
    {
        // The footer text becomes the label of the only button, which is why PreferredHeight and
        // Draw leave the footer out in this mode.
        mYesButton = std::make_unique<DialogButton>(buttonImage, ID_YES, this);
        mYesButton->mLabel = footer;
    }
    mHasTransparencies = true;
    mHasAlpha = true;
    mPriority = 1;
    if (buttonImage == nullptr)
        for (int index : {COLOR_BUTTON_TEXT, COLOR_BUTTON_TEXT_HILITE})
            for (int& channel : gDialogColors[index])
                channel = 0;
    // Has to follow the loop above, or this dialog would take the button colours from before the
    // change.
    SetColors(gDialogColors, 7);
}

Dialog::~Dialog() = default;

// The width left for text and buttons: 400 with content insets of 20 and background insets of 10
// on each side leaves 340.
int Dialog::ContentWidth(int width) const
{
    return width - mContentInsets.mLeft - mContentInsets.mRight - mBackgroundInsets.mLeft -
           mBackgroundInsets.mRight;
}

// Fonts set earlier are kept. Callers still test both pointers before use.
void Dialog::EnsureFonts()
{
    if (mHeaderFont == nullptr)
        mHeaderFont = StdWidgetServices::SystemFont("Arial Unicode MS", 14, StdWidgetServices::CHARSET_ANSI);
    if (mLinesFont == nullptr)
        mLinesFont = StdWidgetServices::SystemFont("Arial Unicode MS", 12, StdWidgetServices::CHARSET_ANSI);
}

void Dialog::SetLabelFont(Font& font)
{
    for (DialogButton* button : {mYesButton.get(), mNoButton.get()})
        if (button != nullptr)
            button->SetLabelFont(font);
}

void Dialog::SetTitleFont(Font& font)
{
    mHeaderFont = font.Clone();
}

void Dialog::SetBodyFont(Font& font)
{
    mLinesFont = font.Clone();
}

int Dialog::PreferredHeight(int width)
{
    EnsureFonts();
    int height = mContentInsets.mTop + mContentInsets.mBottom + mBackgroundInsets.mTop + mBackgroundInsets.mBottom;
    // Tells whether a section was already counted, so that a gap is added only between sections
    // and not above the first.
    bool somethingAbove = false;
    if (!mHeader.empty() && mHeaderFont != nullptr)
    {
        height += mHeaderFont->Height() - mHeaderFont->AscentPadding();
        somethingAbove = true;
    }
    if (!mLines.empty() && mLinesFont != nullptr)
    {
        if (somethingAbove)
            height += mSpaceAfterHeader;
        Graphics measure;
        measure.SetFont(mLinesFont.get());
        // The width less 4 and the line spacing must match those in Draw, or the text would wrap
        // differently from what was measured.
        height += GetWrappedTextHeight(measure, ContentWidth(width) - 4, mLines,
                                       mLinesFont->LineSpacing() + mLineSpacingOffset);
        somethingAbove = true;
    }
    if (!mFooter.empty() && mButtonMode != BUTTONS_FOOTER && mHeaderFont != nullptr)
    {
        if (somethingAbove)
            height += kGapBeforeFooter;
        height += mHeaderFont->LineSpacing();
        somethingAbove = true;
    }
    if (mYesButton != nullptr)
    {
        if (somethingAbove)
            height += 8;
        // Buttons 24 high add 40 below other content: a gap of 8, another 8, and the buttons
        // themselves. Alone they add 32.
        height += 8 + mButtonHeight;
    }
    return height;
}

bool Dialog::IsModal()
{
    return mIsModal;
}

// Blocks by pumping the application until a button is clicked, the dialog leaves its manager or
// PumpStep returns false. A dialog that is not attached returns its current result at once, so
// attach it first. The stored result is not cleared here.
int Dialog::AwaitButton(bool autoKill)
{
    StdWidgetServices* services = StdWidgetServices::Current();
    while (services != nullptr && mResult == NO_RESULT && mWidgetManager != nullptr && services->PumpStep())
    {
    }
    // Read before CloseDialog, which gives the dialog up for deletion.
    const int result = mResult;
    if (autoKill && services != nullptr)
        services->CloseDialog(mId); // deletes the dialog only after the pump step
    return result;
}

void Dialog::AttachedToManager(WidgetManager* manager)
{
    Widget::AttachedToManager(manager);
    // The manager gets plain pointers while the dialog keeps ownership, so DetachedFromManager has
    // to take the buttons out again before they are destroyed.
    for (DialogButton* button : {mYesButton.get(), mNoButton.get()})
        if (button != nullptr)
            manager->AddChild(button);
}

void Dialog::DetachedFromManager(WidgetManager* manager)
{
    Widget::DetachedFromManager(manager);
    for (DialogButton* button : {mYesButton.get(), mNoButton.get()})
        if (button != nullptr)
            manager->RemoveChild(button);
}

void Dialog::ZOrderChanged()
{
    Widget::ZOrderChanged();
    if (mWidgetManager == nullptr)
        return;
    // The buttons are stacked separately from the dialog; without this, a dialog brought to the
    // front would cover them.
    for (DialogButton* button : {mYesButton.get(), mNoButton.get()})
        if (button != nullptr)
            mWidgetManager->PlaceInFront(button, this);
}

void Dialog::SetColor(int index, const Color& color)
{
    Widget::SetColor(index, color);
    if (index != COLOR_BUTTON_TEXT && index != COLOR_BUTTON_TEXT_HILITE)
        return;
    // The dialog and its buttons number their colours differently, so the index is translated
    // before it is passed on.
    const int buttonIndex = index == COLOR_BUTTON_TEXT ? ButtonWidget::COLOR_LABEL : ButtonWidget::COLOR_LABEL_HOVER;
    for (DialogButton* button : {mYesButton.get(), mNoButton.get()})
        if (button != nullptr)
            button->SetColor(buttonIndex, color);
}

void Dialog::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    // Button positions include the dialog's own x and y because the buttons belong to the manager
    // and not to the dialog.
    const int buttonY = y + height - mContentInsets.mBottom - mBackgroundInsets.mBottom - mButtonHeight;
    if (mYesButton != nullptr && mNoButton != nullptr)
    {
        // With a content width of 340, side margins of 5 and a spacing of 10, each button is (340
        // - 10 - 10) / 2 = 160 wide. An odd remainder leaves one pixel unused at the right.
        const int buttonWidth = (ContentWidth(width) - 2 * mButtonSideMargin - mButtonSpacing) / 2;
        const int yesX = x + mBackgroundInsets.mLeft + mContentInsets.mLeft + mButtonSideMargin;
        mYesButton->Resize(yesX, buttonY, buttonWidth, mButtonHeight);
        mNoButton->Resize(yesX + buttonWidth + mButtonSpacing, buttonY, buttonWidth, mButtonHeight);
    }
    else if (mYesButton != nullptr)
        mYesButton->Resize(x + mContentInsets.mLeft + mBackgroundInsets.mLeft, buttonY, ContentWidth(width),
                           mButtonHeight);
}

void Dialog::Draw(Graphics& g)
{
    EnsureFonts();
    const int w = mWidth;
    const int h = mHeight;
    const Insets& bi = mBackgroundInsets;
    if (mComponentImage != nullptr)
        g.DrawImageTiledBox(Rect(bi.mLeft, bi.mTop, w - bi.mLeft - bi.mRight, h - bi.mTop - bi.mBottom),
                            *mComponentImage);
    else
    {
        g.SetColor(GetColor(COLOR_OUTLINE));
        g.DrawRect(12, 12, w - 25, h - 25);
        g.SetColor(GetColor(COLOR_BKG));
        g.FillRect(13, 13, w - 26, h - 26);
        g.SetColor(Color(0, 0, 0, 128));
        // The two shadow strips meet without overlapping, since a translucent colour painted twice
        // would darken the corner. At height 100 the right strip covers rows 24 to 87 and the
        // bottom one rows 88 to 99.
        g.FillRect(w - 12, 24, 12, h - 36);
        g.FillRect(24, h - 12, w - 24, 12);
    }

    int y = bi.mTop + mContentInsets.mTop;
    if (!mHeader.empty() && mHeaderFont != nullptr)
    {
        // Moves y to the baseline. Together with the step after drawing, the header takes its
        // height less the ascent padding plus mSpaceAfterHeader, as in PreferredHeight.
        y += mHeaderFont->Ascent() - mHeaderFont->AscentPadding();
        g.SetFont(mHeaderFont.get());
        g.SetColor(GetColor(COLOR_HEADER));
        DrawCenteredLine(g, y, mHeader);
        y += mHeaderFont->Height() - mHeaderFont->Ascent() + mSpaceAfterHeader;
    }
    if (mLinesFont == nullptr)
        return;
    g.SetFont(mLinesFont.get());
    g.SetColor(GetColor(COLOR_LINES));
    // The rectangle is inset by 2 on each side. The height used comes back as the result and
    // places the footer.
    const int used = DrawWrappedText(g, IntRect(bi.mLeft + mContentInsets.mLeft + 2, y, ContentWidth(w) - 4, 0),
                                     mLines, mLinesFont->LineSpacing() + mLineSpacingOffset, mTextAlign);
    if (!mFooter.empty() && mButtonMode != BUTTONS_FOOTER && mHeaderFont != nullptr)
    {
        y += used + kGapBeforeFooter + mHeaderFont->LineSpacing();
        g.SetFont(mHeaderFont.get());
        g.SetColor(GetColor(COLOR_FOOTER));
        DrawCenteredLine(g, y, mFooter);
    }
}

void Dialog::MouseDown(int x, int y, int button, int clickCount)
{
    // Only a click count of exactly 1 starts a drag. The grab point is kept relative to the
    // dialog.
    if (clickCount == 1)
    {
        StdWidgetServices::SelectCursor(mWidgetManager, StdWidgetServices::CURSOR_DRAGGING);
        mDragging = true;
        mGrabX = x;
        mGrabY = y;
    }
    Widget::MouseDown(x, y, button, clickCount);
}

void Dialog::MouseUp(int x, int y, int button, int clickCount)
{
    if (mDragging)
    {
        StdWidgetServices::SelectCursor(mWidgetManager, WidgetAppHooks::CURSOR_POINTER);
        mDragging = false;
    }
    Widget::MouseUp(x, y, button, clickCount);
}

void Dialog::MouseDrag(int x, int y)
{
    Widget::MouseDrag(x, y);
    if (!mDragging || mWidgetManager == nullptr)
        return;
    const int managerWidth = mWidgetManager->mWidth;
    const int managerHeight = mWidgetManager->mHeight;
    int nx = mX + x - mGrabX;
    int ny = mY + y - mGrabY;
    // On a screen 800 wide, a dialog 300 wide may have its left edge from -8 to 508.
    nx = ClampLowFirst(nx, -kDragMargin, managerWidth + kDragMargin - mWidth);
    ny = ClampLowFirst(ny, -kDragMargin, managerHeight + kDragMargin - mHeight);
    // Computed from the old mX, so it must come before Move. When the edge stops the dialog, the
    // grab point follows the mouse: at mX 0, grabbed at 30 and dragged to x 10, nx is held at -8
    // and the new grab point is 0 + 10 + 8 = 18.
    mGrabX = ClampLowFirst(mX + x - nx, kDragMargin, mWidth - kDragMargin - 1);
    mGrabY = ClampLowFirst(mY + y - ny, kDragMargin, mHeight - kDragMargin - 1);
    Move(nx, ny);
}

void Dialog::ButtonPressed(int id)
{
    // Passes on the dialog's own id too, so that one listener can serve several dialogs.
    if ((id == ID_YES || id == ID_NO) && mDialogListener != nullptr)
        mDialogListener->DialogButtonPressed(mId, id);
}

void Dialog::ButtonClicked(int id)
{
    if (id != ID_YES && id != ID_NO)
        return;
    // Stored before the callback and even without a listener, so AwaitButton ends either way.
    mResult = id;
    if (mDialogListener != nullptr)
        mDialogListener->DialogButtonClicked(mId, id);
}

} // namespace Vorn
