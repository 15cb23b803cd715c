/*
 * Turns mouse presses, thumb drags and arrow button calls into a clamped scroll value and reports
 * it to a listener. MouseDown sorts a press with CompareWithThumb into a page step or the start of
 * a drag, and the resulting change goes through SetValue. ThumbOffset maps the value to pixels for
 * drawing and hit testing, and PlaceThumb maps pixels back to a value. While the track is held,
 * Update repeats the page step, using the pressed part and last mouse position that the mouse
 * handlers leave behind.
 */
#include "framework/app/widgets/ScrollbarWidget.h"

#include "framework/app/widgets/ScrollListener.h"
#include "framework/graphics/Graphics.h"

namespace Vorn {

namespace {

const Color kHeldTrack(48, 48, 48);
const Color kTrack(232, 232, 232);
const Color kFace(212, 212, 212);
const Color kShadow(132, 132, 132);
const Color kLight(255, 255, 255);
const Color kDark(0, 0, 0);

// A held track pages at the press, after 25 updates and then every 5th;
// a held arrow steps at the press, after 25 updates and then every update.
constexpr int kRepeatDelay = 24;
// Going back to 20 leaves five increments, 21 to 25, before the count exceeds kRepeatDelay again.
constexpr int kTrackRepeatRestart = 20;

} // namespace

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener)
    : mUpButton(std::make_unique<ScrollbuttonWidget>(0, this, 0)),
      mDownButton(std::make_unique<ScrollbuttonWidget>(1, this, 0)), mId(id), mListener(listener)
{
    // Maximum and page size both start at 0, so nothing can scroll yet; ClampToRange enables the
    // three widgets once the maximum exceeds the page size.
    SetDisabled(true);
    mUpButton->SetDisabled(true);
    mDownButton->SetDisabled(true);
    AddChild(mUpButton.get());
    AddChild(mDownButton.get());
}

// The child list was given raw pointers to buttons that the unique_ptr members own. Those members
// are destroyed before the base destructor runs, so the children must be taken out here first.
ScrollbarWidget::~ScrollbarWidget()
{
    RemoveAllChildren(false, false); // the buttons go with their owners below
}

// Turning this on hides the widgets without looking at the range; the next ClampToRange, run by
// the range and value setters, decides whether they show.
void ScrollbarWidget::SetHideWhenUnneeded(bool hide)
{
    mHideWhenUnneeded = hide;
    if (hide)
    {
        SetVisible(false);
        mDownButton->SetVisible(false);
        mUpButton->SetVisible(false);
    }
}

void ScrollbarWidget::SetMaxValue(double maximum)
{
    mMaximum = maximum;
    ClampToRange();
    MarkDirty();
}

void ScrollbarWidget::SetPageSize(double pageSize)
{
    mPageSize = pageSize;
    ClampToRange();
    MarkDirty();
}

// A value that has to be clamped is reported by ClampToRange and then again here, so a listener
// must accept the same position twice.
void ScrollbarWidget::SetValue(double value)
{
    mValue = value;
    ClampToRange();
    if (mListener != nullptr)
        mListener->ScrollMoved(mId, mValue);
    MarkDirty();
}

void ScrollbarWidget::SetHorizontal(bool horizontal)
{
    mHorizontal = horizontal;
    mUpButton->mHorizontal = horizontal;
    mDownButton->mHorizontal = horizontal;
}

// Buttons are squares with the bar's thickness as their side. The layout depends on mHorizontal,
// and SetHorizontal does not redo it, so set the direction before calling this.
void ScrollbarWidget::ResizeBar(int x, int y, int width, int height)
{
    Resize(x, y, width, height);
    if (mHorizontal)
    {
        mUpButton->Resize(0, 0, height, height);
        mDownButton->Resize(width - height, 0, height, height);
    }
    else
    {
        mUpButton->Resize(0, 0, width, width);
        mDownButton->Resize(0, height - width, width, width);
    }
}

// Allows one unit of slack: with maximum 100 and page size 20, a value of 79 counts as the end and
// 78.5 does not. Also true when everything fits on one page.
bool ScrollbarWidget::IsAtEnd()
{
    return mMaximum - mPageSize - mValue <= 1.0;
}

void ScrollbarWidget::ScrollToEnd()
{
    mValue = mMaximum - mPageSize;
    ClampToRange();
    SetValue(mValue);
}

void ScrollbarWidget::PaintThumb(Graphics& g, int x, int y, int w, int h)
{
    g.SetColor(kFace);
    g.FillRect(x, y, w, h);
    g.SetColor(kLight);
    g.FillRect(x + 1, y + 1, w - 2, 1);
    g.FillRect(x + 1, y + 1, 1, h - 2);
    g.SetColor(kDark);
    g.FillRect(x, y + h - 1, w, 1);
    g.FillRect(x + w - 1, y, 1, h);
    g.SetColor(kShadow);
    g.FillRect(x + 1, y + h - 2, w - 2, 1);
    g.FillRect(x + w - 2, y + 1, 1, h - 2);
}

// The button's width serves for both directions because the buttons are square. A bar 100 long
// with 16 pixel buttons has a track of 68.
int ScrollbarWidget::TrackLength()
{
    return (mHorizontal ? mWidth : mHeight) - 2 * mUpButton->mWidth;
}

int ScrollbarWidget::ThumbLength()
{
    if (mPageSize > mMaximum)
        return 0;
    if (mMaximum == 0)
        return 8; // maximum and page size both 0: nothing to divide by
    // The thumb takes the same share of the track as the page does of the maximum, rounded: 68 *
    // 20 / 100 = 13.6 gives 14. The floor of 8 keeps it big enough to grab when the content is
    // long.
    const int length = static_cast<int>(TrackLength() * mPageSize / mMaximum + 0.5);
    return length < 8 ? 8 : length;
}

int ScrollbarWidget::ThumbOffset()
{
    // Nothing to scroll (page size reaching the maximum) leaves the thumb at
    // the start of the track rather than dividing by zero.
    if (mPageSize >= mMaximum)
        return mUpButton->mWidth;
    const double range = mMaximum - mPageSize;
    // The value's share of the range is applied to the track left over beside the thumb. With
    // track 68, thumb 14, range 80 and value 40, the offset is 16 + 27 = 43.
    return mUpButton->mWidth + static_cast<int>((TrackLength() - ThumbLength()) * mValue / range + 0.5);
}

void ScrollbarWidget::ClampToRange()
{
    const double before = mValue;
    // The upper limit goes first because it is negative when the page exceeds the maximum; the
    // check against 0 then has the last word. Maximum 10 and page size 20 turn a value of 5 into
    // -10, then 0.
    if (mValue > mMaximum - mPageSize)
        mValue = mMaximum - mPageSize;
    if (mValue < 0)
        mValue = 0;
    const bool canScroll = mMaximum > mPageSize;
    SetDisabled(!canScroll);
    mUpButton->SetDisabled(!canScroll);
    mDownButton->SetDisabled(!canScroll);
    if (mHideWhenUnneeded)
    {
        SetVisible(canScroll);
        mDownButton->SetVisible(canScroll);
        mUpButton->SetVisible(canScroll);
    }
    if (mValue != before && mListener != nullptr)
        mListener->ScrollMoved(mId, mValue);
}

// Inverse of ThumbOffset: position 43 with button 16, travel 54 and range 80 gives 80 * 27 / 54 =
// 40. Positions beyond either end are left for SetValue to clamp.
void ScrollbarWidget::PlaceThumb(int position)
{
    // A thumb as long as its track cannot move: the value stays.
    const int travel = TrackLength() - ThumbLength();
    if (travel <= 0)
        return;
    SetValue((mMaximum - mPageSize) * (position - mUpButton->mWidth) / static_cast<double>(travel));
}

int ScrollbarWidget::CompareWithThumb(int x, int y)
{
    const int along = mHorizontal ? x : y;
    const int thumbPos = ThumbOffset();
    if (along < thumbPos)
        return -1;
    if (along < thumbPos + ThumbLength())
        return 0;
    return 1;
}

void ScrollbarWidget::Update()
{
    Widget::Update();
    if (mPressedPart == PART_TRACK_BEFORE)
        RepeatTrackPage(-1, -mPageSize);
    else if (mPressedPart == PART_TRACK_AFTER)
        RepeatTrackPage(1, mPageSize);
}

// The side is checked before counting, so paging stops once the thumb covers or passes the mouse.
// Clearing mPressedPart ends the repeat until a new press, even if the mouse is dragged further
// away.
void ScrollbarWidget::RepeatTrackPage(int side, double step)
{
    if (CompareWithThumb(mLastX, mLastY) != side)
    {
        // The thumb has reached the mouse.
        mPressedPart = PART_NONE;
        MarkDirty();
        return;
    }
    if (++mTrackRepeatCount > kRepeatDelay)
    {
        SetValue(mValue + step);
        mTrackRepeatCount = kTrackRepeatRestart;
    }
}

// The two track strips meet the thumb and run to the bar's ends, including the area of the arrow
// buttons. A thumb length of 0 skips the thumb, and the strips then join at p.
void ScrollbarWidget::Draw(Graphics& g)
{
    const int t = ThumbLength();
    const int p = ThumbOffset();
    const Color& before = mPressedPart == PART_TRACK_BEFORE ? kHeldTrack : kTrack;
    const Color& after = mPressedPart == PART_TRACK_AFTER ? kHeldTrack : kTrack;
    if (mHorizontal)
    {
        g.SetColor(before);
        g.FillRect(0, 0, p, mHeight);
        if (t > 0)
            PaintThumb(g, p, 0, t, mHeight);
        g.SetColor(after);
        g.FillRect(p + t, 0, mWidth - p - t, mHeight);
    }
    else
    {
        g.SetColor(before);
        g.FillRect(0, 0, mWidth, p);
        if (t > 0)
            PaintThumb(g, 0, p, mWidth, t);
        g.SetColor(after);
        g.FillRect(0, p + t, mWidth, mHeight - p - t);
    }
}

void ScrollbarWidget::MouseDown(int x, int y, int button, int clickCount)
{
    Widget::MouseDown(x, y, button, clickCount);
    if (!mDisabled)
    {
        switch (CompareWithThumb(x, y))
        {
        case -1:
            SetValue(mValue - mPageSize);
            mPressedPart = PART_TRACK_BEFORE;
            mTrackRepeatCount = 0;
            break;
        case 0:
            mDragging = true;
            // The drag is measured from this fixed start, not from the previous event, so rounding
            // does not build up. A thumb at 43 grabbed at y 50 is placed at 53 when the mouse
            // reaches y 60.
            mDragStartThumbPos = ThumbOffset();
            mDragStartX = x;
            mDragStartY = y;
            break;
        default:
            SetValue(mValue + mPageSize);
            mPressedPart = PART_TRACK_AFTER;
            mTrackRepeatCount = 0;
            break;
        }
    }
    mLastX = x;
    mLastY = y;
}

void ScrollbarWidget::MouseUp(int x, int y, int button, int clickCount)
{
    Widget::MouseUp(x, y, button, clickCount);
    mPressedPart = PART_NONE;
    mDragging = false;
    MarkDirty();
}

void ScrollbarWidget::MouseDrag(int x, int y)
{
    Widget::MouseDrag(x, y);
    if (mDragging)
        PlaceThumb(mDragStartThumbPos + (mHorizontal ? x - mDragStartX : y - mDragStartY));
    mLastX = x;
    mLastY = y;
}

void ScrollbarWidget::ButtonPressed(int id)
{
    mButtonRepeatCount = 0;
    StepByArrow(id);
}

void ScrollbarWidget::ButtonHeldTick(int id)
{
    if (++mButtonRepeatCount > kRepeatDelay)
    {
        StepByArrow(id);
        // Staying at the delay makes the next tick exceed it again, so the arrow then steps on
        // every tick until ButtonPressed resets the count.
        mButtonRepeatCount = kRepeatDelay;
    }
}

void ScrollbarWidget::StepByArrow(int id)
{
    SetValue(mValue + (id == 0 ? -1.0 : 1.0));
}

} // namespace Vorn
