#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/RectD.h"

namespace Vorn {

class ClampTables;
class LockedSurface;
class MemoryImage;
class NativeDisplay;

// The fast stretch of a surface image: every destination pixel takes the
// nearest source pixel of the display-format copy, stepped in 16.16 fixed
// point, and blends or adds it in the surface's own format. Draw mode 0
// blends by alpha; any other mode adds.
class SurfaceNearestStretch
{
public:
    // Draws `area` of the source (source pixels) onto `to` (surface pixels,
    // already clipped); with `mirror` each row runs right to left. Samples
    // are kept inside the source and pixels inside the surface.
    static void Draw(const LockedSurface& surface, const NativeDisplay& display, const ClampTables& clamps,
                     MemoryImage& source, const Rect& to, const RectD& area, const Color& color, int mode,
                     bool mirror);
};

} // namespace Vorn
