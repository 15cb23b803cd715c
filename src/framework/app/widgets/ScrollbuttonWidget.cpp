/*
 * Paints a scroll bar's arrow button: a grey face, a raised or pressed edge, and a four-step
 * triangle. Draw picks the edge and arrow colour from the button state, then DrawArrow adds the
 * triangle in whatever colour is current.
 */
#include "framework/app/widgets/ScrollbuttonWidget.h"

#include "framework/graphics/Graphics.h"

namespace Vorn {

namespace {

const Color kFace(212, 212, 212);
const Color kShadow(132, 132, 132);
const Color kLight(255, 255, 255);
const Color kDark(0, 0, 0);

} // namespace

ScrollbuttonWidget::ScrollbuttonWidget(int id, ButtonListener* listener, int type)
    : ButtonWidget(id, listener), mType(type)
{
}

void ScrollbuttonWidget::Draw(Graphics& g)
{
    const int w = mWidth;
    const int h = mHeight;
    g.SetColor(kFace);
    g.FillRect(0, 0, w, h);
    int shift = 0;
    // The pressed look needs the mouse still over the button, so sliding off while holding shows
    // it raised again. The shift of 1 moves the arrow down and right with the press.
    if (mIsDown && mIsOver && !mDisabled)
    {
        g.SetColor(kShadow);
        g.DrawRect(0, 0, w - 1, h - 1);
        shift = 1;
    }
    else
    {
        g.SetColor(kLight);
        g.FillRect(1, 1, w - 2, 1);
        g.FillRect(1, 1, 1, h - 2);
        g.SetColor(kDark);
        g.FillRect(0, h - 1, w, 1);
        g.FillRect(w - 1, 0, 1, h);
        g.SetColor(kShadow);
        g.FillRect(1, h - 2, w - 2, 1);
        g.FillRect(w - 2, 1, 1, h - 2);
    }
    g.SetColor(mDisabled ? kShadow : kDark);
    DrawArrow(g, shift);
}

void ScrollbuttonWidget::DrawArrow(Graphics& g, int shift)
{
    const int w = mWidth;
    const int h = mHeight;
    if (!mHorizontal && mType != 3 && mType != 4)
    {
        const bool up = mId == 0 || mType == 1;
        for (int i = 0; i < 4; ++i)
        {
            // Strips are 1, 3, 5 and 7 pixels long, and reversing their order flips the arrow. In
            // a 16 by 16 button they fill rows 6 to 9, with the tip on row 6 for up and row 9 for
            // down.
            const int row = up ? i : 3 - i;
            g.FillRect(w / 2 - i - 1 + shift, (h - 4) / 2 + row + shift, 2 * i + 1, 1);
        }
        return;
    }
    const bool left = mId == 0 || mType == 3;
    for (int i = 0; i < 4; ++i)
    {
        const int column = left ? i : 3 - i;
        g.FillRect((w - 4) / 2 + column + shift, h / 2 - i - 1 + shift, 1, 2 * i + 1);
    }
}

} // namespace Vorn
