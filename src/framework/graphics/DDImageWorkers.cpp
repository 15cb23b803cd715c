// The surface workers of DDImage: each locks the surface (the lock counts,
// so a router's outer lock is simply shared) and hands the locked pixels to
// the per-format worker.

#include "framework/graphics/DDImage.h"

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/SurfaceBltWorker.h"
#include "framework/graphics/SurfaceFillWorker.h"
#include "framework/graphics/SurfaceLineWorker.h"

#include "platform/display/DisplaySurface.h"

namespace Vorn {

// Draws fills, lines and image copies in the surface's own pixel format. The worker objects are
// built inside the DrawLocked callback, because the locked pixels are valid only there. Image
// copies mark the source drawn and commit its bits before the lock is taken; the additive and
// multiply ones share this in BltMemorySource. No method here reports a failed lock or frees the
// memory copies, so a router such as Blt takes the lock first and drops the copies afterwards.
void DDImage::NormalFillRect(const Rect& rect, const Color& color)
{
    DrawLocked([&](const LockedSurface& surface) {
        SurfaceFillWorker(surface, mDDInterface->mClampTables).NormalFillRect(rect, color);
    });
}

void DDImage::AdditiveFillRect(const Rect& rect, const Color& color)
{
    DrawLocked([&](const LockedSurface& surface) {
        SurfaceFillWorker(surface, mDDInterface->mClampTables).AdditiveFillRect(rect, color);
    });
}

void DDImage::NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color)
{
    DrawLocked([&](const LockedSurface& surface) {
        SurfaceLineWorker(surface, mDDInterface->mClampTables).NormalDrawLine(startX, startY, endX, endY, color);
    });
}

void DDImage::AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color)
{
    DrawLocked([&](const LockedSurface& surface) {
        SurfaceLineWorker(surface, mDDInterface->mClampTables).AdditiveDrawLine(startX, startY, endX, endY, color);
    });
}

void DDImage::NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color)
{
    DrawLocked([&](const LockedSurface& surface) {
        SurfaceLineWorker(surface, mDDInterface->mClampTables).NormalDrawLineAA(startX, startY, endX, endY, color);
    });
}

// Anti-aliased additive lines are not drawn on surfaces.
void DDImage::AdditiveDrawLineAA(double, double, double, double, const Color&) {}

void DDImage::NormalBlt(Image& src, int x, int y, const Rect& srcRect, const Color& color)
{
    src.mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(&src);
    if (source == nullptr)
        return;
    source->CommitBits();
    auto* surfaceSource = dynamic_cast<DDImage*>(&src);
    // Only a surface that the source already has counts; none is built for it here. The path is
    // chosen after the commit, so it rests on the source's current state.
    const bool sourceHasSurface = surfaceSource != nullptr && surfaceSource->mSurface != nullptr;
    const SurfaceBltWorker::NormalPath path =
        SurfaceBltWorker::ChooseNormalPath(*source, color, sourceHasSurface, mVideoOnly);
    // Opaque and colour-keyed copies between surfaces go to the blitter,
    // unless that would read video memory into system memory.
    if (path == SurfaceBltWorker::NORMAL_COPY && sourceHasSurface && (mVideoMemory || !surfaceSource->mVideoMemory))
    {
        // The rectangles pass on uncut, with right and bottom excluded; Blt has already cut them
        // to this image. When a router holds the lock, BlitFromSurface releases it for the copy
        // and takes it again.
        BlitFromSurface(platform::SurfaceRect{x, y, x + srcRect.mWidth, y + srcRect.mHeight},
                        *surfaceSource->mSurface,
                        platform::SurfaceRect{srcRect.mX, srcRect.mY, srcRect.mX + srcRect.mWidth,
                                              srcRect.mY + srcRect.mHeight},
                        source->mHasTrans);
        return;
    }
    // This test comes after the blitter's branch, because a video-only image can still receive
    // copies from another surface. Only the software paths below are closed to it.
    if (mVideoOnly)
        return;
    DrawLocked([&](const LockedSurface& surface) {
        const SurfaceBltWorker worker(surface, *mDDInterface, mDDInterface->mClampTables);
        // Only the run-length path is given the colour, so the other two suit sources drawn
        // without a tint. NORMAL_COPY arrives here when the source has no surface, or has one in
        // video memory while this image's is not.
        if (path == SurfaceBltWorker::NORMAL_DIRECT)
            worker.DirectBlt(*source, x, y, srcRect);
        else if (path == SurfaceBltWorker::NORMAL_COPY)
            worker.OpaqueCopy(*source, x, y, srcRect);
        else
            worker.RunLengthBlt(*source, x, y, srcRect, color, false);
    });
}

void DDImage::NormalBltMirror(Image& src, int x, int y, const Rect& srcRect, const Color& color)
{
    src.mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(&src);
    if (source == nullptr)
        return;
    source->CommitBits();
    // Mirrored copies have no blitter route, so a video-only image gets nothing drawn here.
    if (mVideoOnly)
        return;
    DrawLocked([&](const LockedSurface& surface) {
        SurfaceBltWorker(surface, *mDDInterface, mDDInterface->mClampTables)
            .RunLengthBlt(*source, x, y, srcRect, color, true);
    });
}

void DDImage::BltMemorySource(Image& src, const std::function<void(MemoryImage&, const SurfaceBltWorker&)>& draw)
{
    src.mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(&src);
    if (mVideoOnly || source == nullptr)
        return;
    source->CommitBits();
    // The worker is a temporary that lives just for the call to draw, so draw must not keep a
    // reference to it. DrawLocked has finished with the callback when it returns, which lets the
    // callers capture their arguments by reference.
    DrawLocked([&](const LockedSurface& surface) {
        draw(*source, SurfaceBltWorker(surface, *mDDInterface, mDDInterface->mClampTables));
    });
}

void DDImage::AdditiveBlt(Image& src, int x, int y, const Rect& srcRect, const Color& color)
{
    // The last argument of the worker's AdditiveBlt picks mirroring; AdditiveBltMirror differs
    // from this method only in passing true.
    BltMemorySource(src, [&](MemoryImage& source, const SurfaceBltWorker& worker) {
        worker.AdditiveBlt(source, x, y, srcRect, color, false);
    });
}

void DDImage::AdditiveBltMirror(Image& src, int x, int y, const Rect& srcRect, const Color& color)
{
    BltMemorySource(src, [&](MemoryImage& source, const SurfaceBltWorker& worker) {
        worker.AdditiveBlt(source, x, y, srcRect, color, true);
    });
}

void DDImage::MultiplyBlt(Image& src, int x, int y, const Rect& srcRect, const Color& color)
{
    BltMemorySource(src, [&](MemoryImage& source, const SurfaceBltWorker& worker) {
        worker.MultiplyBlt(source, x, y, srcRect, color);
    });
}

} // namespace Vorn
