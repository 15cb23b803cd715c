/*
 * Turns mouse events into a push button's look and into callbacks for its listener. The mouse
 * handlers call the base class first, notify the listener if there is one, and ask for a redraw
 * when the look may change. Update moves mHoverAlpha step by step, and Draw reads it together with
 * the pressed, hover and disabled state. Draw takes the image look when a normal or pressed image
 * is set and the bevelled frame otherwise; both leave the label colour set in the Graphics, so the
 * label has to be drawn after them.
 */
#include "framework/app/widgets/ButtonWidget.h"

#include "framework/app/widgets/ButtonListener.h"
#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <algorithm>

namespace Vorn {

namespace {

// Rows are indexed by ColorIndex, so the two orders must stay in step, and the count of 6 given to
// SetColors must match the rows.
const int kButtonColors[][3] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212},
};

} // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener)
{
    mHasAlpha = true;
    SetColors(kButtonColors, 6);
}

// Defined here because mFont is a unique_ptr to a type the header only declares; deleting it needs
// the full Font.
ButtonWidget::~ButtonWidget() = default;

// A rectangle with a width counts even when the state's own image is null, because DrawStateImage
// then cuts its picture from mNormalImage.
bool ButtonWidget::HasStateImage(Image* image, const Rect& rect) const
{
    return image != nullptr || rect.mWidth != 0;
}

void ButtonWidget::DrawStateImage(Graphics& g, Image* image, const Rect& rect, int x, int y)
{
    if (rect.mWidth != 0)
    {
        if (mNormalImage != nullptr)
            g.DrawImage(*mNormalImage, x, y, rect);
    }
    else if (image != nullptr)
        g.DrawImage(*image, x, y);
}

void ButtonWidget::SetLabelFont(Font& font)
{
    mFont = font.Clone();
}

bool ButtonWidget::IsShownPressed()
{
    return mIsDown && mIsOver && !mDisabled;
}

// Returns null while no font is set and the label is empty, so callers must test the result. The
// size and character set matter only on the call that creates the font; a font from SetLabelFont
// is kept.
Font* ButtonWidget::LabelFont(int pointSize, int charSet)
{
    if (mFont == nullptr && !mLabel.empty())
        mFont = StdWidgetServices::SystemFont("Arial Unicode MS", pointSize, charSet);
    return mFont.get();
}

// A held button counts as well, since it pops up when the mouse leaves it and sinks again when the
// mouse returns.
bool ButtonWidget::HoverChangesLook()
{
    return mIsDown || HasStateImage(mHoverImage, mHoverRect) || !(GetColor(COLOR_LABEL) == GetColor(COLOR_LABEL_HOVER));
}

void ButtonWidget::Update()
{
    Widget::Update();
    if (mIsDown && mIsOver && mListener != nullptr)
        mListener->ButtonHeldTick(mId);
    // Fading out waits until the button is neither held nor hovered. With a step of 0.25 a full
    // hover image is gone after four updates; a step of zero or less clears it at once.
    if (!mIsDown && !mIsOver && mHoverAlpha > 0)
    {
        mHoverAlpha -= mHoverFadeOutStep;
        if (mHoverFadeOutStep <= 0 || mHoverAlpha < 0)
            mHoverAlpha = 0;
        MarkDirty();
    }
    else if (mIsOver && mHoverFadeInStep > 0 && mHoverAlpha < 1)
    {
        mHoverAlpha = std::min(1.0, mHoverAlpha + mHoverFadeInStep);
        MarkDirty();
    }
}

void ButtonWidget::SetDisabled(bool disabled)
{
    Widget::SetDisabled(disabled);
    if (HasStateImage(mDisabledImage, mDisabledRect))
        MarkDirty();
}

void ButtonWidget::MouseEnter()
{
    Widget::MouseEnter();
    // Without fading in, strength left from an unfinished fade-out is dropped; otherwise
    // DrawImageLook would keep drawing the hover image at that partial strength.
    if (mHoverFadeInStep == 0 && mHoverAlpha > 0)
        mHoverAlpha = 0;
    if (HoverChangesLook())
        MarkDirty();
    if (mListener != nullptr)
        mListener->ButtonHoverEnter(mId);
}

void ButtonWidget::MouseLeave()
{
    Widget::MouseLeave();
    if (mHoverFadeOutStep == 0 && mHoverAlpha > 0)
        mHoverAlpha = 0;
    else if (mHoverFadeOutStep > 0 && mHoverAlpha == 0)
        mHoverAlpha = 1; // the hover image fades out from full strength
    if (HoverChangesLook())
        MarkDirty();
    if (mListener != nullptr)
        mListener->ButtonHoverLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y)
{
    Widget::MouseMove(x, y);
    if (mListener != nullptr)
        mListener->ButtonHoverMove(mId, x, y);
}

void ButtonWidget::MouseDown(int x, int y, int button, int clickCount)
{
    Widget::MouseDown(x, y, button, clickCount);
    // The two-argument form forwards to the one-argument form unless the listener overrides it.
    if (mListener != nullptr)
        mListener->ButtonPressed(mId, clickCount);
    MarkDirty();
}

void ButtonWidget::MouseUp(int x, int y, int button, int clickCount)
{
    Widget::MouseUp(x, y, button, clickCount);
    const bool appHasFocus = mWidgetManager != nullptr && mWidgetManager->mHasFocus;
    // A click needs the release over the button and a manager that has the focus. The redraw
    // request below still uses the button, so the listener must not delete it in this call.
    if (mIsOver && appHasFocus && mListener != nullptr)
        mListener->ButtonClicked(mId);
    MarkDirty();
}

void ButtonWidget::Draw(Graphics& g)
{
    if (mHidden)
        return;
    Font* font = LabelFont(10, StdWidgetServices::CHARSET_ANSI);
    // Inversion flips the result: an inverted button looks pressed at rest and raised while held.
    const bool pressed = IsShownPressed() != mInverted;

    int labelX = 0;
    int labelY = 0;
    if (font != nullptr)
    {
        const int labelWidth = font->StringWidth(mLabel);
        if (mLabelAlignment == 0)
            labelX = (mWidth - labelWidth) / 2;
        else if (mLabelAlignment == 1)
            labelX = mWidth - labelWidth;
        const int ascent = font->Ascent();
        // The baseline that centres the text by its ascent: height 24 and ascent 12 give (24 + 12
        // - 2 - 1) / 2 = 16.
        labelY = (mHeight + ascent - ascent / 6 - 1) / 2;
        g.SetFont(font);
    }

    if (mNormalImage != nullptr || mPressedImage != nullptr)
        DrawImageLook(g, pressed);
    else
        DrawFrameLook(g, pressed);
    if (pressed)
    {
        ++labelX;
        ++labelY;
    }
    if (font != nullptr && !mLabel.empty())
        g.DrawString(mLabel, labelX, labelY);
}

void ButtonWidget::DrawImageLook(Graphics& g, bool pressed)
{
    if (pressed)
    {
        // Without a pressed picture, the hover or else the normal one is drawn a pixel down and
        // right, matching the label shift in Draw.
        if (HasStateImage(mPressedImage, mPressedRect))
            DrawStateImage(g, mPressedImage, mPressedRect, 0, 0);
        else if (HasStateImage(mHoverImage, mHoverRect))
            DrawStateImage(g, mHoverImage, mHoverRect, 1, 1);
        else
            DrawStateImage(g, mNormalImage, mNormalRect, 1, 1);
        g.SetColor(GetColor(COLOR_LABEL_HOVER));
        return;
    }
    const bool hasOver = HasStateImage(mHoverImage, mHoverRect);
    const bool hasNormal = HasStateImage(mNormalImage, mNormalRect);
    if (mDisabled && HasStateImage(mDisabledImage, mDisabledRect))
        DrawStateImage(g, mDisabledImage, mDisabledRect, 0, 0);
    else if (mHoverAlpha > 0 && hasOver)
    {
        // The normal image goes underneath only while the hover image is partly transparent.
        if (hasNormal && mHoverAlpha < 1)
            DrawStateImage(g, mNormalImage, mNormalRect, 0, 0);
        Graphics faded(g);
        faded.SetColorizeImages(true);
        // White keeps the image's colours and only the alpha scales it: a strength of 0.5 gives
        // 127. The copy keeps this colour out of g.
        faded.SetColor(Color(255, 255, 255, static_cast<int>(mHoverAlpha * 255)));
        DrawStateImage(faded, mHoverImage, mHoverRect, 0, 0);
    }
    else if ((mIsOver || mIsDown) && hasOver)
        DrawStateImage(g, mHoverImage, mHoverRect, 0, 0);
    else if (hasNormal)
        DrawStateImage(g, mNormalImage, mNormalRect, 0, 0);
    g.SetColor(GetColor(mIsOver ? COLOR_LABEL_HOVER : COLOR_LABEL));
}

void ButtonWidget::DrawFrameLook(Graphics& g, bool pressed)
{
    const int w = mWidth;
    const int h = mHeight;
    if (!mFrameless)
    {
        g.SetColor(GetColor(COLOR_FACE));
        g.FillRect(0, 0, w, h);
        if (pressed)
        {
            g.SetColor(GetColor(COLOR_DARK_EDGE));
            // The top and left strips stop one pixel short, so the bottom and right strips own the
            // shared corners. At width 100 the top covers columns 0 to 98 and the bottom 0 to 99.
            g.FillRect(0, 0, w - 1, 1);
            g.FillRect(0, 0, 1, h - 1);
            g.SetColor(GetColor(COLOR_LIGHT_EDGE));
            g.FillRect(0, h - 1, w, 1);
            g.FillRect(w - 1, 0, 1, h);
            g.SetColor(GetColor(COLOR_SHADOW_EDGE));
            g.FillRect(1, 1, w - 3, 1);
            g.FillRect(1, 1, 1, h - 3);
        }
        else
        {
            g.SetColor(GetColor(COLOR_LIGHT_EDGE));
            g.FillRect(0, 0, w - 1, 1);
            g.FillRect(0, 0, 1, h - 1);
            g.SetColor(GetColor(COLOR_DARK_EDGE));
            g.FillRect(0, h - 1, w, 1);
            g.FillRect(w - 1, 0, 1, h);
            g.SetColor(GetColor(COLOR_SHADOW_EDGE));
            g.FillRect(1, h - 2, w - 2, 1);
            g.FillRect(w - 2, 1, 1, h - 2);
        }
    }
    g.SetColor(GetColor(mIsOver ? COLOR_LABEL_HOVER : COLOR_LABEL));
}

} // namespace Vorn
