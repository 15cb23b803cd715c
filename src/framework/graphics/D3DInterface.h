#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TexturedTriangle.h"

#include "platform/device3d/Device3DCaps.h"
#include "platform/display/DisplayResults.h"
#include "platform/device3d/ScreenVertex.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace platform {
class DisplaySurface;
class SoftwareDevice3D;
}

namespace Vorn {

class DDInterface;
class DisplayHost;
class Image;
class Matrix3;
class MemoryImage;

// Limits shared by every texture grid, read from the device when it is made.
extern int gMinTextureWidth;
extern int gMinTextureHeight;
extern int gMaxTextureWidth;  // at most 1024
extern int gMaxTextureHeight;
extern int gMaxTextureAspectRatio;
extern uint32_t gSupportedTextureFormats; // bits of the texture format codes
extern bool gLinearFilterOn;
extern bool gRenderTargetFailed; // the draw surface refused to be the render target
extern std::string gLast3DError; // "operation: result name" of the last failed call

// The display's 3D device: draws images (through their texture grids),
// rectangles, lines and polygons onto the display's draw surface. It opens
// a scene at the first draw of a frame and keeps the blend states for the
// draw modes and the texture filter. When it cannot draw (window minimised,
// render target refused, no textures) an operation draws nothing; failed
// calls are recorded for the hardware test and the display.
class D3DInterface
{
public:
    D3DInterface();
    virtual ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // What the device reports about itself when it is made; tests shape
    // other machines through it.
    platform::Device3DCaps mDeviceCaps;

    // Makes the device on the display's draw surface, with a viewport of the
    // display's size; false, with gLast3DError set, when a step fails.
    bool Init(DDInterface& display);
    bool Init(DisplayHost& host, std::shared_ptr<platform::DisplaySurface> drawSurface, int viewportWidth,
              int viewportHeight);
    // Opens the frame's scene when none is open; false when nothing can be
    // drawn now.
    bool PreDraw();
    // Closes the frame's scene.
    void Flush();
    // Drops every texture grid and the device.
    void Cleanup();
    void RemoveImageTextures(MemoryImage& image);
    // Builds or refreshes the image's texture grid; false when it has no
    // textures to draw with.
    bool PrepareTextures(MemoryImage& image);
    // Reads the image's pixels back from its textures.
    bool RecoverBits(MemoryImage& image);

    // False for a success. A failure stores "operation: result name" as
    // gLast3DError and, the first time that text comes up, in the registry
    // value "Test3D\RuntimeError"; true.
    bool CheckResult(platform::ResultCode result, std::string_view operation);
    void SetDrawMode(int mode);
    void SetLinearFilter(bool linear);

    platform::SoftwareDevice3D* GetDevice() const { return mDevice.get(); }
    bool InScene() const { return mInScene; }
    // Packed 0xAARRGGBB as the device takes colours.
    static uint32_t PackColor(const Color& color);

    // Drawing onto the draw surface. Sources that are not memory images draw
    // nothing.
    void Blt(Image& src, float x, float y, const Rect& srcRect, const Color& color, int mode, bool linear);
    void BltClipped(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int mode);
    void BltMirror(Image& src, float x, float y, const Rect& srcRect, const Color& color, int mode, bool linear);
    void StretchBlt(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                    int mode, bool fastStretch, bool mirror);
    void BltRotated(Image& src, float x, float y, const Rect& clip, const Color& color, int mode, double angle,
                    float centerX, float centerY, const Rect& srcRect);
    void BltTransformed(Image& src, const Rect* clip, const Color& color, int mode, const Rect& srcRect,
                        const Matrix3& matrix, bool linear, float x, float y, bool centred);
    void BltTriangles(const TexturedTriangle* triangles, int count, const Color& color, int mode, Image& src,
                      float x, float y, bool linear);
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int mode);
    void FillRect(const Rect& rect, const Color& color, int mode);
    void FillPolygon(const Point* points, int count, const Rect* clip, const Color& color, int mode, int x,
                     int y);

private:
    // The draw surface's memory as the device's render target; the result of
    // locking it.
    platform::ResultCode BindTarget();
    // PreDraw, textures, draw mode and filter for an image draw; null when
    // the image cannot be drawn.
    MemoryImage* PrepareImageDraw(Image& src, int mode, bool linear);
    // One untextured primitive of `count` vertices.
    void DrawUntextured(uint32_t type, const platform::ScreenVertex* vertices, uint32_t count,
                        std::string_view operation);

    DisplayHost* mHost = nullptr;
    std::shared_ptr<platform::DisplaySurface> mDrawSurface;
    std::unique_ptr<platform::SoftwareDevice3D> mDevice;
    int mViewportWidth = 0;
    int mViewportHeight = 0;
    bool mInScene = false;
    std::set<MemoryImage*> mTexturedImages; // images that own a texture grid
    std::string mRecordedError; // last text written to the registry
};

} // namespace Vorn
