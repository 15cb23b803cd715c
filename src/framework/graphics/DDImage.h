#pragma once

#include "framework/graphics/MemoryImage.h"

#include "platform/display/SurfaceDescription.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class DisplaySurface;
struct SurfaceRect;
}

namespace Vorn {

class DDInterface;
class LockedSurface;
class SurfaceBltWorker;
struct RasterVertex;

// A memory image that can also keep its pixels on a surface of the display,
// in the display's 16- or 32-bit format. The surface is built on first use
// (never for images with semi-transparent pixels) and is then the copy that
// drawing writes: fills, lines and blits go straight into the locked surface
// and the memory copies are freed afterwards. On the display's 3D draw
// surface drawing goes to the 3D device instead. Reading the pixels back
// gives every pixel opaque.
class DDImage : public MemoryImage
{
public:
    DDInterface* mDDInterface;                          // never changes
    std::shared_ptr<platform::DisplaySurface> mSurface; // null until built or adopted
    bool mSurfaceSet = false;    // adopted from the display: purges never drop it
    bool mVideoOnly = false;     // software never touches the surface
    bool mVideoMemory = false;   // build the surface in video memory
    bool mWantDDSurface = false; // keep the pixels on a surface once possible
    int mLockCount = 0;
    platform::SurfaceDescription mLockedSurfaceDesc; // valid while mLockCount > 0

    // Registers with the display's image set.
    explicit DDImage(DDInterface& display);
    DDImage(const DDImage&) = delete;
    DDImage& operator=(const DDImage&) = delete;
    ~DDImage() override;

    // Drawing routers (DDImage.cpp).
    bool FillPolygon3D(const Point* vertices, int count, const Rect& clip, const Color& color, int mode, int tx,
                       int ty, int extra) override;
    void FillRect(const Rect& rect, const Color& color, int mode) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                  int mode) override;
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                    int mode) override;

    // Image blits (DDImageBlits.cpp).
    void FillScanLinesWithCoverage(const ScanLine* spans, int count, const Color& color, int mode,
                                   const unsigned char* coverage, int mapX, int mapY, int mapStride,
                                   int mapHeight) override;
    void Blt(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode) override;
    void BltF(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
              int mode) override;
    void BltRotated(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int mode, double angle, float centerX, float centerY) override;
    void StretchBlt(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                    int mode, bool fastStretch) override;
    void BltMatrix(Image& src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                   int mode, const Rect& srcRect, bool linearBlend) override;
    void BltTrianglesTex(Image& src, const TexturedTriangle* triangles, int count, const Rect& clip,
                         const Color& color, int mode, float tx, float ty, bool linearBlend) override;
    void BltMirror(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode) override;
    void StretchBltMirror(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                          const Color& color, int mode, bool fastStretch) override;

    // Memory management (DDImage.cpp).
    void PurgeBits() override;
    void DeleteExtraBuffers() override;
    void ApplyPendingConversions() override;
    // The surface is stale after a change of the memory bits: it goes without
    // being read back and is rebuilt on the next use.
    void BitsChanged() override;
    void CommitBits() override;
    void DeleteNativeData() override;
    // The memory bits, read back from the surface when only it holds them;
    // null for a video-only surface or when the surface cannot be locked.
    uint32_t* GetBits() override;
    bool Palletize() override;

    virtual void SetVideoMemory(bool videoMemory);
    virtual void EnsureSurface();

    // Surface workers: write the locked surface in its own format
    // (DDImageWorkers.cpp). The rectangles are cut to the surface.
    virtual void NormalFillRect(const Rect& rect, const Color& color);
    virtual void AdditiveFillRect(const Rect& rect, const Color& color);
    virtual void NormalBlt(Image& src, int x, int y, const Rect& srcRect, const Color& color);
    virtual void AdditiveBlt(Image& src, int x, int y, const Rect& srcRect, const Color& color);
    virtual void NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    virtual void AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    virtual void NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);
    virtual void AdditiveDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);
    virtual void NormalBltMirror(Image& src, int x, int y, const Rect& srcRect, const Color& color);
    virtual void AdditiveBltMirror(Image& src, int x, int y, const Rect& srcRect, const Color& color);
    void MultiplyBlt(Image& src, int x, int y, const Rect& srcRect, const Color& color);

    // Counted lock of the whole surface, built first when missing. A lost
    // surface that the image can refill from its memory bits is restored and
    // refilled. False on the display's 3D draw surface.
    virtual bool LockSurface();
    virtual bool UnlockSurface();
    // Adopts a surface of the display (screen, back buffer, cursor areas)
    // and takes its size.
    virtual void SetSurface(std::shared_ptr<platform::DisplaySurface> surface);

    // The surface, built when missing; null when it cannot be built.
    platform::DisplaySurface* GetSurface();
    bool BuildSurface();
    // Releases the surface, reading it back first when nothing else holds
    // the pixels.
    void DeleteSurface();
    // Frees every memory copy of the pixels: the surface alone holds them.
    void DeleteMemoryCopies();
    // The display runs 3D and this image's surface is its draw surface.
    bool Check3D() const;
    static bool Check3D(const Image& image);

private:
    // Converts the memory bits into the locked surface and sets its colour key.
    void WriteSurface(const platform::SurfaceDescription& locked);
    // Converts the locked surface's pixels into `bits`, mWidth by mHeight.
    void ReadSurface(const platform::SurfaceDescription& locked, uint32_t* bits) const;
    // Releases the surface without reading it back.
    void ReleaseSurface();
    // The locked surface as the workers see it.
    LockedSurface Locked() const;
    // Locks, runs `draw` on the locked surface and unlocks; false (nothing
    // drawn) when the lock fails.
    bool DrawLocked(const std::function<void(const LockedSurface&)>& draw);
    // Draws a memory-image source (marked drawn, bits committed) through the
    // blit worker of the locked surface; nothing for video-only images.
    void BltMemorySource(Image& src, const std::function<void(MemoryImage&, const SurfaceBltWorker&)>& draw);
    // A surface-to-surface copy onto this image's surface, which is unlocked
    // around the blit while locked; false when a needed relock failed.
    bool BlitFromSurface(const platform::SurfaceRect& to, platform::DisplaySurface& from,
                         const platform::SurfaceRect& fromArea, bool keyed);
    bool IsCursorArea() const;
    // The plain or anti-aliased line: on the 3D device, in software on the
    // memory bits, as a fill when straight, else by the surface workers.
    void DrawLineOn(double startX, double startY, double endX, double endY, const Color& color, int mode,
                    bool antiAliased);
    // Runs the software rasteriser on the locked surface: one strip, or
    // separate triangles of three vertices each.
    void RasterizeOnSurface(MemoryImage* source, const RasterVertex* vertices, int count, const Rect& clip,
                            const Color& color, bool linearBlend, bool triangles);
};

} // namespace Vorn
