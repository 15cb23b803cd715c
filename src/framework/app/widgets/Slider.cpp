/*
 * Draws a slider and converts between its 0 to 1 value and pixels along its axis. A press on the
 * thumb starts a drag, and MouseDrag reports each change as it happens. A press elsewhere sets the
 * value at once, but the listener hears of it only from MouseUp. The handlers also switch the
 * cursor as the mouse moves on and off the thumb.
 */
#include "framework/app/widgets/Slider.h"

#include "framework/app/widgets/SliderListener.h"
#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Vorn {

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(trackImage), mThumbImage(thumbImage)
{
}

void Slider::SetValue(double value)
{
    if (value < 0)
        value = 0;
    else if (value > 1)
        value = 1;
    mValue = value;
    MarkDirtyDeep();
}

bool Slider::AnswersTrue()
{
    return true;
}

// Without a thumb image the length is 0, so OnThumb is never true and no drag can start; presses
// still set the value.
int Slider::ThumbLength()
{
    if (mThumbImage == nullptr)
        return 0;
    return mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight();
}

int Slider::Length()
{
    return mHorizontal ? mWidth : mHeight;
}

// The value spans the slider's length less the thumb, which keeps the thumb inside at 1. Length
// 200, thumb 20 and value 0.5 give 90.
int Slider::ThumbPosition()
{
    return static_cast<int>(mValue * (Length() - ThumbLength()));
}

int Slider::Along(int x, int y)
{
    return mHorizontal ? x : y;
}

bool Slider::OnThumb(int along)
{
    const int p = ThumbPosition();
    return along >= p && along < p + ThumbLength();
}

void Slider::Draw(Graphics& g)
{
    if (mTrackImage != nullptr)
        DrawTrack(g);
    if (mThumbImage != nullptr)
    {
        if (mHorizontal)
            g.DrawImage(*mThumbImage, ThumbPosition(), (mHeight - mThumbImage->GetHeight()) / 2);
        else
            g.DrawImage(*mThumbImage, (mWidth - mThumbImage->GetWidth()) / 2, ThumbPosition());
    }
}

void Slider::DrawTrack(Graphics& g)
{
    Image& track = *mTrackImage;
    const int w = mWidth;
    const int h = mHeight;
    if (mHorizontal)
    {
        const int cw = track.GetWidth() / 3;
        const int ch = track.GetHeight();
        // An image under three pixels wide has a cel width of 0, which would divide by zero in the
        // tile count below.
        if (cw <= 0)
            return;
        const int y = (h - ch) / 2;
        g.DrawImage(track, 0, y, Rect(0, 0, cw, ch));
        // The clip goes on a second Graphics so that the end cap, drawn through g, is not cut by
        // it.
        Graphics middle(g);
        middle.IntersectClipRect(cw, y, w - 2 * cw, ch);
        // Rounds up so the tiles cover the whole middle. With w 95 and cw 10 the middle is 75 wide
        // and takes 8 tiles, the clip cutting the last one's extra 5 pixels.
        const int count = (w - 2 * cw + cw - 1) / cw;
        for (int i = 0; i < count; ++i)
            middle.DrawImage(track, cw + i * cw, y, Rect(cw, 0, cw, ch));
        g.DrawImage(track, w - cw, y, Rect(2 * cw, 0, cw, ch));
        return;
    }
    const int cw = track.GetWidth();
    const int ch = track.GetHeight() / 3;
    if (ch <= 0)
        return;
    g.DrawImage(track, 0, 0, Rect(0, 0, cw, ch));
    Graphics middle(g);
    middle.IntersectClipRect(0, ch, cw, h - 2 * ch);
    const int count = (h - 2 * ch + ch - 1) / ch;
    for (int i = 0; i < count; ++i)
        middle.DrawImage(track, 0, ch + i * ch, Rect(0, ch, cw, ch));
    g.DrawImage(track, 0, h - ch, Rect(0, 2 * ch, cw, ch));
}

void Slider::MouseDown(int x, int y, int clickCode)
{
    Widget::MouseDown(x, y, clickCode);
    const int along = Along(x, y);
    if (!OnThumb(along))
    {
        // Divides by the full length, not the thumb's travel: a press at 150 of 200 gives 0.75,
        // which puts a 20 pixel thumb at 135, under the mouse.
        if (Length() > 0)
            SetValue(static_cast<double>(along) / Length());
        return;
    }
    StdWidgetServices::SelectCursor(mWidgetManager, StdWidgetServices::CURSOR_DRAGGING);
    mDragging = true;
    // Remembering the grab point keeps the thumb from jumping to the mouse on the first drag
    // event.
    const int offset = along - ThumbPosition();
    (mHorizontal ? mDragOffsetX : mDragOffsetY) = offset;
}

void Slider::MouseDrag(int x, int y)
{
    Widget::MouseDrag(x, y);
    // A thumb as long as the slider has no room to move: the value stays.
    const int travel = Length() - ThumbLength();
    if (!mDragging || travel <= 0)
        return;
    const int offset = mHorizontal ? mDragOffsetX : mDragOffsetY;
    // Undoes ThumbPosition: mouse at 100, grabbed 10 into the thumb, with travel 180, gives 90 /
    // 180 = 0.5.
    double value = static_cast<double>(Along(x, y) - offset) / travel;
    if (value < 0)
        value = 0;
    else if (value > 1)
        value = 1;
    // Dragging on past an end keeps giving the same clamped value, so the listener is not called
    // again.
    if (value == mValue)
        return;
    mValue = value;
    if (mListener != nullptr)
        mListener->SliderValueChanged(mId, mValue);
    MarkDirtyDeep();
}

void Slider::MouseUp(int x, int y)
{
    Widget::MouseUp(x, y);
    mDragging = false;
    StdWidgetServices::SelectCursor(mWidgetManager, WidgetAppHooks::CURSOR_POINTER);
    // Reports even when nothing changed since the last drag event; this is also the first report
    // of a press on the track.
    if (mListener != nullptr)
        mListener->SliderValueChanged(mId, mValue);
}

void Slider::MouseMove(int x, int y)
{
    Widget::MouseMove(x, y);
    StdWidgetServices::SelectCursor(mWidgetManager, OnThumb(Along(x, y)) ? StdWidgetServices::CURSOR_DRAGGING
                                                                          : WidgetAppHooks::CURSOR_POINTER);
}

void Slider::MouseLeave()
{
    Widget::MouseLeave();
    // A drag can go on outside the slider, so its cursor stays until MouseUp.
    if (!mDragging)
        StdWidgetServices::SelectCursor(mWidgetManager, WidgetAppHooks::CURSOR_POINTER);
}

} // namespace Vorn
