// The image blits of DDImage: each goes to the 3D device, to a
// surface-to-surface copy, to a software loop on the locked surface or to
// the memory image's drawing on the memory bits.

#include "framework/graphics/DDImage.h"

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/RectD.h"
#include "framework/graphics/SurfaceNearestStretch.h"
#include "framework/graphics/SurfaceRotatedBlt.h"
#include "framework/graphics/TruncToInt.h"
#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/RasterizeStrip.h"

#include "platform/display/BlitEffects.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vorn {

namespace {

// Draws other images, triangles and covered spans onto this image. Check3D comes before any
// locking, because the display's 3D draw surface cannot be locked and the device draws there. The
// software routes need the surface locked, while BlitFromSurface needs it unlocked; both work
// through mLockCount and mLockedSurfaceDesc. Once pixels have gone to the surface the memory bits
// are out of date, so DeleteMemoryCopies follows; after a failed lock they stay. BltF without 3D
// runs as BltRotated at angle zero, and BltMatrix and BltTrianglesTex meet in RasterizeOnSurface.
platform::SurfaceRect SurfaceRectOf(int x, int y, int width, int height)
{
    return platform::SurfaceRect{x, y, x + width, y + height};
}

// The rasteriser's code for a locked surface; 0 for a 16-bit layout it has
// no fillers for.
int RasterFormatOf(const LockedSurface& surface)
{
    switch (surface.mLayout)
    {
    case LockedSurface::LAYOUT_888:
        return kPixelFormat888;
    case LockedSurface::LAYOUT_565:
        // The layout gives only the channel widths, so the first channel, red, must also sit in
        // the expected bits. A 565 surface with red in the low bits (mask 0x001F) gives 0, and
        // RasterizeOnSurface then leaves it alone.
        return surface.mChannels[0].mMask == 0xF800 ? kPixelFormat565 : 0;
    case LockedSurface::LAYOUT_555:
        return surface.mChannels[0].mMask == 0x7C00 ? kPixelFormat555 : 0;
    default:
        return 0;
    }
}

RasterSource RasterSourceOf(MemoryImage& image)
{
    // Pending changes go in before the bits and the two transparency flags are read. The pointer
    // stays owned by the image, which must keep its bits until the rasteriser is done.
    image.CommitBits();
    RasterSource texture;
    texture.bits = image.GetBits();
    texture.width = image.mWidth;
    texture.height = image.mHeight;
    texture.hasTransparentPixels = image.mHasTrans;
    texture.hasSemiTransparentPixels = image.mHasAlpha;
    return texture;
}

float Fraction(int part, int whole)
{
    // Turns a pixel position into a texture coordinate: column 32 of a 128-wide image gives 0.25.
    // A zero size, which BltMatrix passes when the source is no memory image, gives 0 instead of a
    // division by zero.
    return whole != 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// The clipped source area of a stretch: the part of `srcRect` that lands in
// `to`, the destination cut to the clip rectangle. `mirror` takes the source
// columns from the right.
RectD StretchSourceArea(const Rect& destRect, const Rect& srcRect, const Rect& to, bool mirror)
{
    const double kx = static_cast<double>(srcRect.mWidth) / destRect.mWidth;
    const double ky = static_cast<double>(srcRect.mHeight) / destRect.mHeight;
    // Destination columns cut off on the side where the source starts. A destination at 10, 100
    // wide, from a source 50 wide at 0, cut to 30..110, skips 20 columns at 0.5 each: the area
    // starts at 10 and is 40 wide. Mirrored, the cut columns show the source's right end, so
    // nothing is skipped and the area starts at 0.
    const double skipped = mirror ? (static_cast<double>(destRect.mX) + destRect.mWidth) - (static_cast<double>(to.mX) + to.mWidth)
                                  : static_cast<double>(to.mX) - destRect.mX;
    return RectD(srcRect.mX + skipped * kx, srcRect.mY + (static_cast<double>(to.mY) - destRect.mY) * ky,
                 srcRect.mWidth + (static_cast<double>(to.mWidth) - destRect.mWidth) * kx,
                 srcRect.mHeight + (static_cast<double>(to.mHeight) - destRect.mHeight) * ky);
}

} // namespace

bool DDImage::BlitFromSurface(const platform::SurfaceRect& to, platform::DisplaySurface& from,
                              const platform::SurfaceRect& fromArea, bool keyed)
{
    platform::DisplaySurface* surface = GetSurface();
    if (surface == nullptr)
        return false;
    // DirectDraw does not blit to a locked surface, so the lock is let go for the copy. mLockCount
    // keeps its value, since outer callers still count on their lock.
    if (mLockCount > 0)
        surface->unlock();
    platform::BlitEffects effects;
    surface->blit(&to, &from, &fromArea, platform::DDBLT_WAIT | (keyed ? platform::DDBLT_KEYSRC : 0), &effects);
    // The pixel pointer may differ after a relock, so the description is filled again before
    // software drawing goes on.
    if (mLockCount > 0)
        return surface->lock(nullptr, mLockedSurfaceDesc, platform::DDLOCK_WAIT) == 0;
    return true;
}

void DDImage::Blt(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode)
{
    const Rect to = Rect(x, y, srcRect.mWidth, srcRect.mHeight).Intersection(Rect(0, 0, mWidth, mHeight));
    if (to.mWidth <= 0 || to.mHeight <= 0)
        return;
    src.mDrawn = true;
    // Moves the source by as much as the clipping moved the destination. With x at -3 and a source
    // 10 wide from 0, the destination is 0..7 and the source starts at 0 + 0 - (-3) = 3.
    const Rect from(srcRect.mX + to.mX - x, srcRect.mY + to.mY - y, to.mWidth, to.mHeight);
    CommitBits();

    if (Check3D())
    {
        auto* surfaceSource = dynamic_cast<DDImage*>(&src);
        // The blitter copies pixels as they are, so a tint, semi-transparent pixels or another
        // mode need the device. The source must already have its surface, as none is built for it
        // here.
        if (surfaceSource != nullptr && surfaceSource->mSurface && mode == DRAWMODE_NORMAL &&
            color == Color::White && !surfaceSource->mHasAlpha)
        {
            platform::DisplaySurface* sourceSurface = surfaceSource->GetSurface();
            BlitFromSurface(SurfaceRectOf(to.mX, to.mY, to.mWidth, to.mHeight), *sourceSurface,
                            SurfaceRectOf(from.mX, from.mY, from.mWidth, from.mHeight), surfaceSource->mHasTrans);
        }
        else
            mDDInterface->mD3DInterface->Blt(src, static_cast<float>(to.mX), static_cast<float>(to.mY), from, color,
                                             mode, false);
        return;
    }
    // Transparency has to stay in the memory bits: drawing on the surface ends with those freed,
    // and reading the surface back makes every pixel opaque. While the display runs 3D, only
    // cursor areas still take this way.
    if (!mHasAlpha && !mHasTrans && (!mDDInterface->mIs3D || IsCursorArea()))
    {
        // A surface that cannot be locked keeps the memory copies: nothing
        // was drawn over them.
        if (!LockSurface())
            return;
        // The workers return nothing, so the lock taken here first is what tells whether drawing
        // can happen. They lock again inside, which only raises the count.
        if (mode == DRAWMODE_NORMAL)
            NormalBlt(src, to.mX, to.mY, from, color);
        else if (mode == DRAWMODE_ADDITIVE)
            AdditiveBlt(src, to.mX, to.mY, from, color);
        else if (mode == DRAWMODE_MULTIPLY)
            MultiplyBlt(src, to.mX, to.mY, from, color);
        UnlockSurface();
        DeleteMemoryCopies();
        return;
    }
    MemoryImage::Blt(src, to.mX, to.mY, from, color, mode);
}

void DDImage::BltF(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                   int mode)
{
    src.mDrawn = true;
    if (!Check3D())
    {
        BltRotated(src, x, y, srcRect, clip, color, mode, 0.0, 0.0f, 0.0f);
        return;
    }
    const RectD drawn = RectD(x, y, srcRect.mWidth, srcRect.mHeight)
                            .Intersection(RectD(clip.mX, clip.mY, clip.mWidth, clip.mHeight));
    // An intersection as large as the source means nothing was cut. A source 10 wide at 0.5 with a
    // clip of 0..8 leaves 7.5, and goes to the clipped call.
    if (drawn.mWidth == srcRect.mWidth && drawn.mHeight == srcRect.mHeight)
        mDDInterface->mD3DInterface->Blt(src, x, y, srcRect, color, mode, true);
    else if (drawn.mWidth != 0 && drawn.mHeight != 0)
        mDDInterface->mD3DInterface->BltClipped(src, x, y, srcRect, clip, color, mode);
}

void DDImage::BltRotated(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                         int mode, double angle, float centerX, float centerY)
{
    src.mDrawn = true;
    if (mVideoOnly)
        return;
    CommitBits();
    if (Check3D())
    {
        mDDInterface->mD3DInterface->BltRotated(src, x, y, clip, color, mode, angle, centerX, centerY, srcRect);
        return;
    }
    if (mHasAlpha || mHasTrans || mDDInterface->mIs3D)
    {
        MemoryImage::BltRotated(src, x, y, srcRect, clip, color, mode, angle, centerX, centerY);
        return;
    }
    const RectD box =
        SurfaceRotatedBlt::DestinationBox(x, y, srcRect, clip, mWidth, mHeight, angle, centerX, centerY);
    auto* source = dynamic_cast<MemoryImage*>(&src);
    // The size test is written as a negation so that a size that is not a number also ends the
    // call: no comparison with NaN is true.
    if (!(box.mWidth > 0 && box.mHeight > 0) || source == nullptr)
        return;
    source->CommitBits();
    if (!LockSurface())
        return;
    SurfaceRotatedBlt::Draw(Locked(), mDDInterface->mClampTables, *source, box, x, y, srcRect, color, mode, angle,
                            centerX, centerY);
    UnlockSurface();
    DeleteMemoryCopies();
}

void DDImage::StretchBlt(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                         const Color& color, int mode, bool fastStretch)
{
    src.mDrawn = true;
    CommitBits();
    if (Check3D())
    {
        mDDInterface->mD3DInterface->StretchBlt(src, destRect, srcRect, clip, color, mode, fastStretch, false);
        return;
    }
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return;
    const Rect to = destRect.Intersection(clip).Intersection(Rect(0, 0, mWidth, mHeight));
    const RectD area = StretchSourceArea(destRect, srcRect, to, false);
    if (!(area.mWidth > 0 && area.mHeight > 0) || to.mWidth <= 0 || to.mHeight <= 0)
        return;

    if (fastStretch)
    {
        // An image that cannot have a surface draws on its memory bits.
        if (GetSurface() == nullptr)
        {
            MemoryImage::StretchBlt(src, destRect, srcRect, clip, color, mode, fastStretch);
            return;
        }
        auto* surfaceSource = dynamic_cast<DDImage*>(&src);
        // Unlike Blt, this builds the source's surface when it is missing. GetSurface is tested
        // last, so no surface is built for a source that the colour, the mode or its alpha already
        // rules out.
        if (surfaceSource != nullptr && color == Color::White && mode == DRAWMODE_NORMAL &&
            !surfaceSource->mHasAlpha && surfaceSource->GetSurface() != nullptr)
        {
            // Both edges are truncated rather than the size. An area from 10.6, 4.8 wide, becomes
            // 10..15; truncating the width would give 10..14 and lose the last column.
            const platform::SurfaceRect from{TruncToInt(area.mX), TruncToInt(area.mY),
                                             TruncToInt(area.mX + area.mWidth), TruncToInt(area.mY + area.mHeight)};
            if (BlitFromSurface(SurfaceRectOf(to.mX, to.mY, to.mWidth, to.mHeight), *surfaceSource->mSurface, from,
                                surfaceSource->mHasTrans))
                DeleteMemoryCopies();
            return;
        }
        auto* source = dynamic_cast<MemoryImage*>(&src);
        if (source == nullptr)
            return;
        source->CommitBits();
        if (DrawLocked([&](const LockedSurface& surface) {
                SurfaceNearestStretch::Draw(surface, *mDDInterface, mDDInterface->mClampTables, *source, to, area,
                                            color, mode, false);
            }))
            DeleteMemoryCopies();
        return;
    }

    if (mHasAlpha || mHasTrans || mDDInterface->mIs3D)
    {
        MemoryImage::StretchBlt(src, destRect, srcRect, clip, color, mode, fastStretch);
        return;
    }
    // Filtered into a transparent image of the clipped size, which then
    // draws with the colour and the mode; its Blt frees the memory copies.
    MemoryImage filtered(*mApp);
    filtered.Create(to.mWidth, to.mHeight);
    filtered.GetBits();
    // The destination is moved so that the clipped rectangle starts at 0: 10 with a clipped start
    // of 30 becomes -20. It keeps its full size, so the scale is unchanged. White and normal mode
    // keep the colour from being applied twice, as the Blt below applies it.
    filtered.StretchBlt(src, Rect(destRect.mX - to.mX, destRect.mY - to.mY, destRect.mWidth, destRect.mHeight),
                        srcRect, Rect(0, 0, to.mWidth, to.mHeight), Color::White, DRAWMODE_NORMAL, false);
    Blt(filtered, to.mX, to.mY, Rect(0, 0, to.mWidth, to.mHeight), color, mode);
}

void DDImage::StretchBltMirror(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                               const Color& color, int mode, bool fastStretch)
{
    src.mDrawn = true;
    CommitBits();
    if (Check3D())
    {
        mDDInterface->mD3DInterface->StretchBlt(src, destRect, srcRect, clip, color, mode, fastStretch, true);
        return;
    }
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return;
    const Rect to = destRect.Intersection(clip).Intersection(Rect(0, 0, mWidth, mHeight));
    // The mirrored area keeps the picture in place when the clip cuts one side. In software
    // fastStretch plays no part: the nearest-pixel loop draws both kinds.
    const RectD area = StretchSourceArea(destRect, srcRect, to, true);
    auto* source = dynamic_cast<MemoryImage*>(&src);
    if (!(area.mWidth > 0 && area.mHeight > 0) || to.mWidth <= 0 || to.mHeight <= 0 || source == nullptr)
        return;
    source->CommitBits();
    if (DrawLocked([&](const LockedSurface& surface) {
            SurfaceNearestStretch::Draw(surface, *mDDInterface, mDDInterface->mClampTables, *source, to, area, color,
                                        mode, true);
        }))
        DeleteMemoryCopies();
}

void DDImage::BltMirror(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode)
{
    CommitBits();
    if (Check3D())
    {
        mDDInterface->mD3DInterface->BltMirror(src, static_cast<float>(x), static_cast<float>(y), srcRect, color,
                                               mode, false);
        return;
    }
    // As in Blt, the outer lock reports a failure that the workers cannot. The position goes on
    // unclipped, since the workers cut it to the surface.
    if (!LockSurface())
        return;
    if (mode == DRAWMODE_NORMAL)
        NormalBltMirror(src, x, y, srcRect, color);
    else if (mode == DRAWMODE_ADDITIVE)
        AdditiveBltMirror(src, x, y, srcRect, color);
    UnlockSurface();
    DeleteMemoryCopies();
}

void DDImage::BltMatrix(Image& src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                        int mode, const Rect& srcRect, bool linearBlend)
{
    src.mDrawn = true;
    if (Check3D())
    {
        mDDInterface->mD3DInterface->BltTransformed(src, &clip, color, mode, srcRect, matrix, linearBlend, x, y,
                                                    true);
        return;
    }
    // An image that cannot have a surface draws on its memory bits.
    if (GetSurface() == nullptr)
    {
        MemoryImage::BltMatrix(src, x, y, matrix, clip, color, mode, srcRect, linearBlend);
        return;
    }
    auto* source = dynamic_cast<MemoryImage*>(&src);
    // A quad centred on the source rectangle, corners in strip order.
    const float halfW = static_cast<float>(srcRect.mWidth) / 2;
    const float halfH = static_cast<float>(srcRect.mHeight) / 2;
    const int sourceWidth = source != nullptr ? source->mWidth : 0;
    const int sourceHeight = source != nullptr ? source->mHeight : 0;
    // Texture coordinates are fractions of the whole source image, not of srcRect: columns 32 to
    // 64 of a 128-wide image run from 0.25 to 0.5.
    const float u0 = Fraction(srcRect.mX, sourceWidth);
    const float v0 = Fraction(srcRect.mY, sourceHeight);
    const float u1 = Fraction(srcRect.mX + srcRect.mWidth, sourceWidth);
    const float v1 = Fraction(srcRect.mY + srcRect.mHeight, sourceHeight);
    RasterVertex quad[4] = {{-halfW, -halfH, u0, v0, 0xFFFFFFFF},
                            {halfW, -halfH, u1, v0, 0xFFFFFFFF},
                            {-halfW, halfH, u0, v1, 0xFFFFFFFF},
                            {halfW, halfH, u1, v1, 0xFFFFFFFF}};
    for (RasterVertex& vertex : quad)
    {
        float tx, ty, tz;
        // The third component is 1 so that the matrix's translation takes effect. The transformed
        // third value is not used, so no perspective is applied.
        matrix.TransformVector(vertex.x, vertex.y, 1, tx, ty, tz);
        // The quad is centred on the given position, less half a pixel. With an identity matrix, x
        // = 100 and a source 10 wide, the corners land at 94.5 and 104.5.
        vertex.x = tx + x - 0.5f;
        vertex.y = ty + y - 0.5f;
    }
    RasterizeOnSurface(source, quad, 4, clip, color, linearBlend, false);
}

void DDImage::BltTrianglesTex(Image& src, const TexturedTriangle* triangles, int count, const Rect& clip,
                              const Color& color, int mode, float tx, float ty, bool linearBlend)
{
    src.mDrawn = true;
    if (Check3D())
    {
        mDDInterface->mD3DInterface->BltTriangles(triangles, count, color, mode, src, tx, ty, linearBlend);
        return;
    }
    if (triangles == nullptr || count <= 0)
        return;
    if (GetSurface() == nullptr)
    {
        MemoryImage::BltTrianglesTex(src, triangles, count, clip, color, mode, tx, ty, linearBlend);
        return;
    }
    // Three vertices a triangle, each drawn as a strip of its own.
    std::vector<RasterVertex> vertices;
    // The count is widened before the multiplication, so the product cannot overflow an int.
    vertices.reserve(static_cast<size_t>(count) * 3);
    for (int t = 0; t < count; ++t)
        for (const TexturedTriangle::Vertex& from : triangles[t].mVertices)
            vertices.push_back({from.x + tx, from.y + ty, from.u, from.v, from.color});
    RasterizeOnSurface(dynamic_cast<MemoryImage*>(&src), vertices.data(), static_cast<int>(vertices.size()), clip,
                       color, linearBlend, true);
}

void DDImage::RasterizeOnSurface(MemoryImage* source, const RasterVertex* vertices, int count, const Rect& clip,
                                 const Color& color, bool linearBlend, bool triangles)
{
    RasterSource texture;
    // The source is prepared before the target is locked: fetching its bits may mean locking its
    // own surface to read them back.
    if (source != nullptr)
        texture = RasterSourceOf(*source);
    const TintColor tint{color.mAlpha, color.mRed, color.mGreen, color.mBlue};
    const RasterRect clipRect{clip.mX, clip.mY, clip.mWidth, clip.mHeight};
    const bool drawn = DrawLocked([&](const LockedSurface& surface) {
        // A 16-bit layout the rasteriser has no fillers for is left alone
        // rather than written as 32-bit pixels.
        const int format = RasterFormatOf(surface);
        if (format == 0)
            return;
        const RasterTarget target{surface.mBits, surface.mPitch, surface.mWidth, surface.mHeight, format};
        if (!triangles)
        {
            RasterizeStrip(vertices, count, source != nullptr ? &texture : nullptr, tint, clipRect, target,
                           linearBlend, false);
            return;
        }
        for (int i = 0; i + 2 < count; i += 3)
        {
            // Colour 0 on all three corners means that the triangle has no colours of its own, not
            // that it is transparent black. One non-zero corner turns vertex colours on for the
            // whole triangle.
            const bool vertexColored = vertices[i].color != 0 || vertices[i + 1].color != 0 || vertices[i + 2].color != 0;
            RasterizeStrip(vertices + i, 3, source != nullptr ? &texture : nullptr, tint, clipRect, target,
                           linearBlend, vertexColored);
        }
    });
    if (drawn)
        DeleteMemoryCopies();
}

void DDImage::FillScanLinesWithCoverage(const ScanLine* spans, int count, const Color& color, int mode,
                                        const unsigned char* coverage, int mapX, int mapY, int mapStride,
                                        int mapHeight)
{
    if (spans == nullptr || count <= 0)
        return;
    if (Check3D())
    {
        // Drawn into a transparent image over the spans' box, then blitted.
        int left = spans[0].mX, right = spans[0].mX + spans[0].mWidth - 1;
        int top = spans[0].mY, bottom = spans[0].mY;
        for (int i = 1; i < count; ++i)
        {
            left = std::min(left, spans[i].mX);
            right = std::max(right, spans[i].mX + spans[i].mWidth - 1);
            top = std::min(top, spans[i].mY);
            bottom = std::max(bottom, spans[i].mY);
        }
        // The right edge is inclusive: a span at 5, 3 wide, ends at 7, while one of width 0 ends
        // at 4. So only spans without width lead here, and there is no box to create.
        if (right < left)
            return;
        // The caller's spans stay as they are: the moved copy serves the box.
        std::vector<ScanLine> moved(spans, spans + count);
        for (ScanLine& span : moved)
        {
            span.mX -= left;
            span.mY -= top;
        }
        MemoryImage box(*mApp);
        box.Create(right - left + 1, bottom - top + 1);
        box.GetBits();
        // The coverage map moves with the spans, so each pixel still finds its own entry: (x -
        // left) - (mapX - left) is x - mapX.
        box.MemoryImage::FillScanLinesWithCoverage(moved.data(), count, color, mode, coverage, mapX - left, mapY - top,
                                                   mapStride, mapHeight);
        // The colour is already in the box's pixels, so white adds no second tint. Blt also cuts
        // the box to this image, as spans may reach outside it.
        Blt(box, left, top, Rect(0, 0, box.mWidth, box.mHeight), Color::White, mode);
        return;
    }
    if (GetSurface() == nullptr)
    {
        MemoryImage::FillScanLinesWithCoverage(spans, count, color, mode, coverage, mapX, mapY, mapStride, mapHeight);
        return;
    }
    const bool drawn = DrawLocked([&](const LockedSurface& surface) {
        if (!surface.Drawable())
            return;
        const uint32_t rgb[3] = {static_cast<uint32_t>(color.mRed & 0xFF), static_cast<uint32_t>(color.mGreen & 0xFF),
                                 static_cast<uint32_t>(color.mBlue & 0xFF)};
        uint32_t c = 0;
        // Scales each 0..255 component into its channel's place. For a 565 red mask of 0xF800, 128
        // gives 128 * 0xF800 >> 8 = 0x7C00, and the mask drops the bits below the channel: 0x7800,
        // or 15 of 31.
        for (int i = 0; i < 3; ++i)
            c |= ((rgb[i] * surface.mChannels[i].mMask) >> 8) & surface.mChannels[i].mMask;
        const uint32_t alpha = static_cast<uint32_t>(color.mAlpha & 0xFF);
        const Rect bounds = surface.Bounds();
        for (int i = 0; i < count; ++i)
        {
            const ScanLine& span = spans[i];
            const int y = span.mY;
            const int mapRow = y - mapY;
            // Rows outside the surface or outside the coverage map are skipped; either would index
            // beyond its buffer.
            if (y < bounds.mY || y >= bounds.mY + bounds.mHeight || mapRow < 0 || mapRow >= mapHeight)
                continue;
            // The columns lie within the span, the surface and the map at once. A span at -2, 10
            // wide, on a 100-wide surface with a map of 4 columns from 1 gives 1..5 with the end
            // excluded, so x - mapX stays 0..3. Without an overlap the loop does nothing.
            const int first = std::max({span.mX, 0, mapX});
            const int last = std::min({span.mX + span.mWidth, bounds.mWidth, mapX + mapStride});
            for (int x = first; x < last; ++x)
            {
                // The added 1 lets full coverage pass the alpha on unchanged: (255 + 1) * 255 >> 8
                // = 255. Coverage 0 gives 1 * 255 >> 8 = 0.
                const uint32_t a = ((coverage[static_cast<size_t>(mapRow) * mapStride + (x - mapX)] + 1u) * alpha) >> 8;
                // Each channel is mixed on its own so that no carry reaches its neighbour. The
                // weights add up to 256, so an alpha of 0 gives the old pixel back exactly, and
                // even a mask of 0xFF0000 peaks at 0xFF000000, within 32 bits.
                const auto blend = [&](uint32_t d) {
                    uint32_t result = 0;
                    for (const LockedSurface::Channel& ch : surface.mChannels)
                        result |= (((d & ch.mMask) * (256 - a) + (c & ch.mMask) * a) >> 8) & ch.mMask;
                    return result;
                };
                if (surface.Is16Bit())
                {
                    uint16_t* p = surface.PixelAt<uint16_t>(x, y);
                    *p = static_cast<uint16_t>(blend(*p));
                }
                else
                {
                    uint32_t* p = surface.PixelAt<uint32_t>(x, y);
                    *p = blend(*p);
                }
            }
        }
    });
    if (drawn)
        DeleteMemoryCopies();
}

} // namespace Vorn
