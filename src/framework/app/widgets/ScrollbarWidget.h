#pragma once

#include "framework/app/widgets/ButtonListener.h"
#include "framework/app/widgets/ScrollbuttonWidget.h"
#include "framework/app/widgets/Widget.h"

#include <memory>

namespace Vorn {

class ScrollListener;

// The classic scroll bar: a value from 0 to maximum - page size, two arrow
// buttons that step by 1 (and repeat while held), a track that pages (and
// repeats while held until the thumb reaches the mouse), and a draggable
// thumb, all in fixed grey tones. Disabled while nothing can scroll.
// Thumb and track positions are measured from the bar's top (left) edge,
// so they include the up button.
class ScrollbarWidget : public Widget, public ButtonListener
{
public:
    enum PressedPart : int
    {
        PART_NONE = 0,
        PART_TRACK_BEFORE = 1, // the track before the thumb is held
        PART_TRACK_AFTER = 2,
    };

    std::unique_ptr<ScrollbuttonWidget> mUpButton;   // first child; up or left
    std::unique_ptr<ScrollbuttonWidget> mDownButton; // second child; down or right
    bool mHideWhenUnneeded = false;
    int mId;
    double mValue = 0;    // first visible unit
    double mMaximum = 0;  // number of units
    double mPageSize = 0; // units visible at once
    bool mHorizontal = false;
    bool mDragging = false; // the thumb is held
    int mDragStartThumbPos = 0;
    int mDragStartX = 0;
    int mDragStartY = 0;
    int mPressedPart = PART_NONE;
    int mTrackRepeatCount = 0;  // updates since the last page step
    int mButtonRepeatCount = 0; // updates since the last arrow step
    int mLastX = 0;             // last mouse position seen by a press or drag
    int mLastY = 0;
    ScrollListener* mListener;

    ScrollbarWidget(int id, ScrollListener* listener);
    ~ScrollbarWidget() override;

    using Widget::MouseDown;
    using Widget::MouseUp;
    using ButtonListener::ButtonPressed;

    // When true, hides the bar and its buttons until something can scroll.
    virtual void SetHideWhenUnneeded(bool hide);
    virtual void SetMaxValue(double maximum);
    virtual void SetPageSize(double pageSize);
    // Clamps, then tells the listener in every case.
    virtual void SetValue(double value);
    virtual void SetHorizontal(bool horizontal);
    // Resizes the bar and places the buttons at its ends.
    virtual void ResizeBar(int x, int y, int width, int height);
    virtual bool IsAtEnd();
    virtual void ScrollToEnd();
    virtual void PaintThumb(Graphics& g, int x, int y, int width, int height);
    virtual int TrackLength();
    virtual int ThumbLength();
    virtual int ThumbOffset();
    // Keeps the value within 0 .. maximum - page size, enables the bar while
    // something can scroll, and tells the listener when the value moved.
    virtual void ClampToRange();
    virtual void PlaceThumb(int position);
    // -1 before the thumb, 0 on it, 1 after it.
    virtual int CompareWithThumb(int x, int y);

    void Update() override;
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    void ButtonPressed(int id) override;
    void ButtonHeldTick(int id) override;

private:
    void RepeatTrackPage(int side, double step);
    void StepByArrow(int id);
};

} // namespace Vorn
