#pragma once

#include "framework/app/widgets/ButtonWidget.h"

namespace Vorn {

// The arrow button of a scroll bar, drawn in fixed grey tones. The arrow
// points up (or left, when horizontal) for id 0 or arrow type 1 (3 when
// horizontal) and down (right) otherwise; types 3 and 4 force a
// horizontal arrow.
class ScrollbuttonWidget : public ButtonWidget
{
public:
    bool mHorizontal = false;
    int mType; // arrow type

    ScrollbuttonWidget(int id, ButtonListener* listener, int type);

    void Draw(Graphics& g) override;

private:
    void DrawArrow(Graphics& g, int shift);
};

} // namespace Vorn
