/*
 * Computes the overlap of two integer rectangles from the larger of their left and top edges and
 * the smaller of their right and bottom edges.
 */
#include "framework/graphics/Rect.h"

#include <algorithm>

namespace Vorn {

Rect Rect::Intersection(const Rect& other) const
{
    // 64-bit edges: x + width may exceed the 32-bit range for huge clip rectangles.
    const long long left = std::max(mX, other.mX);
    const long long top = std::max(mY, other.mY);
    const long long right = std::min<long long>(static_cast<long long>(mX) + mWidth,
                                                static_cast<long long>(other.mX) + other.mWidth);
    const long long bottom = std::min<long long>(static_cast<long long>(mY) + mHeight,
                                                 static_cast<long long>(other.mY) + other.mHeight);
    // Spans 0..10 and 20..30 give 10 - 20 = -10 and are rejected; 0..10 and 10..20 give 0 and
    // pass.
    if (right - left < 0 || bottom - top < 0)
        return Rect();
    return Rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top));
}

} // namespace Vorn
