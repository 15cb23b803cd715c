/*
 * Works on edges instead of sizes, with right and bottom taken as position plus size.
 */
#include "framework/app/widgets/IntRect.h"

#include <algorithm>

namespace Vorn {

bool IntRect::Intersects(const IntRect& other) const
{
    return mX < other.mX + other.mWidth && mY < other.mY + other.mHeight && other.mX < mX + mWidth &&
           other.mY < mY + mHeight;
}

// Covers the gap between the two as well: (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0, 30, 15).
IntRect IntRect::Union(const IntRect& other) const
{
    const int left = std::min(mX, other.mX);
    const int top = std::min(mY, other.mY);
    const int right = std::max(mX + mWidth, other.mX + other.mWidth);
    const int bottom = std::max(mY + mHeight, other.mY + other.mHeight);
    return IntRect(left, top, right - left, bottom - top);
}

} // namespace Vorn
