#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Vorn {

class ClampTables;
class LockedSurface;

// Rectangle fills written straight into a locked 16- or 32-bit surface. The
// rectangle is cut to the surface, so nothing outside it is written.
class SurfaceFillWorker
{
public:
    // `surface` must stay locked while the worker is used; `clamps` are the
    // display's tables.
    SurfaceFillWorker(const LockedSurface& surface, const ClampTables& clamps);

    // An opaque colour replaces the pixels with one precomputed value; a
    // translucent one blends over them.
    void NormalFillRect(const Rect& rect, const Color& color) const;
    // Adds the colour, scaled by its alpha, saturating each channel.
    void AdditiveFillRect(const Rect& rect, const Color& color) const;

private:
    // Calls fill(pixel) for every pixel of the rectangle inside the surface.
    template <class Fill> void ForEachPixel(const Rect& rect, Fill fill) const;

    const LockedSurface& mSurface;
    const ClampTables& mClamps;
};

} // namespace Vorn
