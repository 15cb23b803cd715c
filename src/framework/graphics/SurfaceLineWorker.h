#pragma once

#include "framework/graphics/Color.h"

namespace Vorn {

class ClampTables;
class LockedSurface;

// Lines written straight into a locked 16- or 32-bit surface: plain
// Bresenham lines over double end points and an anti-aliased line with a
// 16.16 fraction. Pixels outside the surface are never written.
class SurfaceLineWorker
{
public:
    // `surface` must stay locked while the worker is used; `clamps` are the
    // display's tables.
    SurfaceLineWorker(const LockedSurface& surface, const ClampTables& clamps);

    void NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color) const;
    // Adds the colour, scaled by its alpha, saturating each channel.
    void AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color) const;
    // Two pixels per step along the minor axis with complementary weights.
    void NormalDrawLineAA(double x1, double y1, double x2, double y2, const Color& color) const;

private:
    // The Bresenham walk: calls plot(pixel) for each pixel of the line inside
    // the surface. `plainError` starts the error term without the start's
    // minor fraction.
    template <class Plot> void Walk(double x1, double y1, double x2, double y2, bool plainError, Plot plot) const;
    // Calls change(pixel) for the pixel at (x, y) when it lies inside.
    template <class Change> void ChangePixel(long long x, long long y, Change change) const;

    const LockedSurface& mSurface;
    const ClampTables& mClamps;
};

} // namespace Vorn
