/*
 * Computes the overlap of two rectangles of doubles from their innermost edges, with an all-zero
 * result when either extent comes out negative.
 */
#include "framework/graphics/RectD.h"

#include <algorithm>

namespace Vorn {

RectD RectD::Intersection(const RectD& other) const
{
    const double left = std::max(mX, other.mX);
    const double top = std::max(mY, other.mY);
    const double right = std::min(mX + mWidth, other.mX + other.mWidth);
    const double bottom = std::min(mY + mHeight, other.mY + other.mHeight);
    if (right - left < 0 || bottom - top < 0)
        return RectD();
    return RectD(left, top, right - left, bottom - top);
}

} // namespace Vorn
