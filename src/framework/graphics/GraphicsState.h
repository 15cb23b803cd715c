#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Rect.h"

namespace Vorn {

class Font;
class Image;

// The drawing state of a context; a plain value, copied field by field when
// a state is pushed or popped.
class GraphicsState
{
public:
    Image* mDestImage = nullptr; // not owned
    float mTransX = 0;           // added to every position
    float mTransY = 0;
    float mScaleX = 1; // applies to the positioned image draws only
    float mScaleY = 1;
    float mScaleOrigX = 0; // the fixed point of the scaling, in destination pixels
    float mScaleOrigY = 0;
    Rect mClipRect; // in destination pixels, translation already applied
    Color mColor;   // fills, lines, text, and the tint when colorizing
    Font* mFont = nullptr; // not owned
    int mDrawMode = DRAWMODE_NORMAL;
    bool mColorizeImages = false; // images take the colour as tint
    bool mFastStretch = false;    // stretched draws take their unfiltered path
    bool mColorCodes = true;      // "^" sequences in text are colour codes
    bool mLinearBlend = false;    // matrix and triangle draws filter bilinearly
};

} // namespace Vorn
