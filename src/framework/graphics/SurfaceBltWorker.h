#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Vorn {

class ClampTables;
class LockedSurface;
class MemoryImage;
class NativeDisplay;

// The software blits that copy a rectangle of a memory image onto a locked
// surface in the surface's own 16- or 32-bit pixels. They read the source's
// display-format copy (colour premultiplied by alpha, alpha in bits 24-31)
// and its run-length tables, so that most pixels are a copy, a skip or one
// packed multiply. The surface image chooses the worker, takes the lock and
// handles surface-to-surface copies; the workers only write pixels.
//
// The rectangle is cut to the source image and to the surface, so nothing
// outside either is read or written; a mirrored draw keeps every remaining
// column where the whole draw would put it. Workers that read the source's
// display-format copy draw nothing on a surface whose format is not the
// display's, and no worker draws on a surface that is not drawable.
class SurfaceBltWorker
{
public:
    enum NormalPath
    {
        NORMAL_DIRECT,     // DirectBlt
        NORMAL_COPY,       // a surface-to-surface copy where possible, else OpaqueCopy
        NORMAL_RUN_LENGTH, // RunLengthBlt
    };

    // The road of a normal (alpha-blended) blit, once the source's
    // CommitBits has run: a volatile source without a surface of its own,
    // drawn untinted onto a destination that is not video-only, is blended
    // straight from its pixels; an untinted source without semi-transparent
    // pixels is copied; everything else goes by runs.
    static NormalPath ChooseNormalPath(const MemoryImage& source, const Color& color, bool sourceHasSurface,
                                       bool destinationVideoOnly);

    // `surface` must stay locked while the worker is used; `display` gives
    // the format of the sources' display-format copies, `clamps` its tables.
    SurfaceBltWorker(const LockedSurface& surface, const NativeDisplay& display, const ClampTables& clamps);

    // Blends every pixel from its 32-bit colour, opaque ones included.
    void DirectBlt(MemoryImage& source, int x, int y, const Rect& srcRect) const;
    // Copies the display-format pixels; with transparent pixels in the
    // source only those with a nonzero alpha.
    void OpaqueCopy(MemoryImage& source, int x, int y, const Rect& srcRect) const;
    // Alpha blending by runs of equal alpha class, tinted by `color`; the
    // mirrored form draws each source row right to left.
    void RunLengthBlt(MemoryImage& source, int x, int y, const Rect& srcRect, const Color& color,
                      bool mirror) const;
    // Saturated addition of the lit runs of the source.
    void AdditiveBlt(MemoryImage& source, int x, int y, const Rect& srcRect, const Color& color,
                     bool mirror) const;
    // The destination multiplied by the lit runs of the source. A tint scales
    // the source's channels by the colour's, as the 3D device's modulation
    // does; the colour's alpha plays no part.
    void MultiplyBlt(MemoryImage& source, int x, int y, const Rect& srcRect, const Color& color) const;

private:
    const LockedSurface& mSurface;
    const NativeDisplay& mDisplay;
    const ClampTables& mClamps;
};

} // namespace Vorn
