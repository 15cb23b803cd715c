/*
 * Paints a dialog button from its component image, the box first and the centred label on top, and
 * leaves a button without an image to the base class. Draw settles the pressed look once and hands
 * it to DrawBox, which picks the source rectangle for the current state. While pressed, the label
 * moves by mPressOffset; the box moves with it only when one image serves every state.
 */
#include "framework/app/widgets/DialogButton.h"

#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Vorn {

namespace {

const int kDialogButtonColors[][3] = {
    {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212},
};

} // namespace

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage)
{
    mHandCursor = true;
    SetColors(kDialogButtonColors, 6);
}

void DialogButton::Draw(Graphics& g)
{
    if (mHidden)
        return;
    if (mComponentImage == nullptr)
    {
        ButtonWidget::Draw(g);
        return;
    }
    Font* font = LabelFont(12, StdWidgetServices::CHARSET_DEFAULT);
    const bool pressed = IsShownPressed();
    DrawBox(g, pressed);
    if (pressed)
        g.Translate(mPressOffset.mX, mPressOffset.mY);
    if (font != nullptr)
    {
        g.SetFont(font);
        g.SetColor(GetColor(mIsOver ? COLOR_LABEL_HOVER : COLOR_LABEL));
        const int ascent = font->Ascent();
        const int x = (mWidth - font->StringWidth(mLabel)) / 2;
        // Baseline that centres the label by its ascent: height 30, ascent 12 and padding 0 give
        // (30 + 12 - 0 - 2 - 1) / 2 = 19.
        const int y = (mHeight + ascent - font->AscentPadding() - ascent / 6 - 1) / 2;
        g.DrawString(mLabel, x + mLabelOffset.mX, y + mLabelOffset.mY);
    }
    // The shift was made on the caller's Graphics, so it has to be taken back.
    if (pressed)
        g.Translate(-mPressOffset.mX, -mPressOffset.mY);
}

void DialogButton::DrawBox(Graphics& g, bool pressed)
{
    Image& image = *mComponentImage;
    const Rect box(0, 0, mWidth, mHeight);
    if (mNormalRect.mWidth == 0)
    {
        // One image for every state: the whole box moves while pressed.
        Graphics moved(g);
        if (pressed)
            moved.Translate(mPressOffset.mX, mPressOffset.mY);
        moved.DrawImageTiledBox(box, image);
        return;
    }
    if (mDisabled && mDisabledRect.mWidth >= 1 && mDisabledRect.mHeight >= 1)
        g.DrawImageTiledBox(mDisabledRect, box, image);
    else if (pressed)
        g.DrawImageTiledBox(mPressedRect, box, image);
    else if (mHoverAlpha > 0)
    {
        // While the hover image is partly transparent, the normal one must lie beneath it; a
        // mHoverAlpha of 0.5 draws the hover image at 127 of 255.
        if (mHoverAlpha < 1)
            g.DrawImageTiledBox(mNormalRect, box, image);
        Graphics faded(g);
        faded.SetColorizeImages(true);
        faded.SetColor(Color(255, 255, 255, static_cast<int>(mHoverAlpha * 255)));
        faded.DrawImageTiledBox(mHoverRect, box, image);
    }
    else if (mIsOver)
        g.DrawImageTiledBox(mHoverRect, box, image);
    else
        g.DrawImageTiledBox(mNormalRect, box, image);
}

} // namespace Vorn
