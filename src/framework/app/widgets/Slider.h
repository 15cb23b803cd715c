#pragma once

#include "framework/app/widgets/Widget.h"

namespace Vorn {

class Image;
class SliderListener;

// A track with a draggable thumb whose value runs from 0 to 1, drawn from a
// three-cel track image (start cap, middle, end cap) and a thumb image.
class Slider : public Widget
{
public:
    SliderListener* mListener;
    double mValue = 0;
    int mId;
    Image* mTrackImage; // not owned
    Image* mThumbImage; // not owned
    bool mDragging = false;
    int mDragOffsetX = 0; // where along the thumb it was grabbed
    int mDragOffsetY = 0;
    bool mHorizontal = true;

    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

    using Widget::MouseDown;
    using Widget::MouseUp;

    // Clamped to 0..1; the listener is not told.
    virtual void SetValue(double value);
    virtual bool AnswersTrue();

    void Draw(Graphics& g) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;

private:
    int ThumbPosition();
    int ThumbLength();
    int Length();
    int Along(int x, int y);
    bool OnThumb(int along);
    void DrawTrack(Graphics& g);
};

} // namespace Vorn
