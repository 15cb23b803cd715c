#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/RectD.h"

namespace Vorn {

class ClampTables;
class LockedSurface;
class MemoryImage;

// The surface rasteriser of rotated draws: each destination pixel of the
// rotated rectangle's box is mapped back into the source in 16.16 fixed
// point, filtered from four taps and blended in the surface's own pixel
// format. Rows are narrowed once so that the taps stay inside the source
// rectangle; the source's first and last columns and last row are therefore
// never drawn at angle 0.
class SurfaceRotatedBlt
{
public:
    // The box of the rotated source rectangle (angle in radians, centre
    // relative to the rectangle's corner, which lands at x, y), cut to the
    // clip rectangle and to the destination's own size. Nothing is drawn
    // when its width or height is not above 0.
    static RectD DestinationBox(float x, float y, const Rect& srcRect, const Rect& clip, int destWidth,
                                int destHeight, double angle, float centerX, float centerY);

    // Draws into the locked surface over `box` (from DestinationBox). Draw
    // mode 0 blends by the source's alpha; any other mode adds. A source
    // rectangle that does not lie inside the source draws nothing.
    static void Draw(const LockedSurface& surface, const ClampTables& clamps, MemoryImage& source, const RectD& box,
                     float x, float y, const Rect& srcRect, const Color& color, int mode, double angle,
                     float centerX, float centerY);
};

} // namespace Vorn
