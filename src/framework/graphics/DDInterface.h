#pragma once

#include "framework/graphics/AspectRatio.h"
#include "framework/graphics/ClampTables.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Rect.h"
#include "platform/display/DisplayResults.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {
class DisplayDevice;
class DisplaySurface;
class Window;
struct SurfaceDescription;
}

namespace Vorn {

class AppImages;
class D3DInterface;
class D3DTester;
class DDImage;
class DisplayHost;
class Image;
class MemoryImage;

// The one display of the process: the display object, the primary surface
// (with one back buffer in full screen), the off-screen draw surface of the
// game's resolution wrapped by the screen image, the pixel format with its
// clamp tables, the refresh rate, the software cursor, the 3D device and the
// hardware test. Each frame is presented by a blit (window) or a blit and a
// flip (full screen). A failed present is answered by the application with
// a new Init, which rebuilds every display surface.
class DDInterface : public NativeDisplay
{
public:
    enum
    {
        RESULT_OK = 0,
        RESULT_FAIL = 1,
        RESULT_DD_CREATE_FAIL = 2,
        RESULT_SURFACE_FAIL = 3,
        RESULT_EXCLUSIVE_FAIL = 4,
        RESULT_DISPCHANGE_FAIL = 5,
        RESULT_INVALID_COLORDEPTH = 6,
        RESULT_3D_FAIL = 7,  // has no name of its own
    };

    using Surface = std::shared_ptr<platform::DisplaySurface>;

    explicit DDInterface(DisplayHost& app);
    ~DDInterface() override;
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;

    // Builds everything for the window, windowed or full screen; a result code.
    int Init(platform::Window* window, bool isWindowed);
    void Cleanup();
    // Makes a surface on the display object; DDERR_INVALIDPIXELFORMAT (and no
    // surface) when the primary is neither 16 nor 32 bits per pixel.
    platform::ResultCode CreateSurface(const platform::SurfaceDescription& description, Surface& surface);
    // False for a success; else the error text becomes "label: result name".
    bool CheckDXError(platform::ResultCode result, const char* label);
    // Presents the frame; false when not initialised, after a 3D runtime
    // failure, or when the final blit or flip failed.
    bool Redraw();
    // Whether the last Redraw, asked to show only a changed frame, found the
    // very frame of the present before (the same pixels to show, the display's
    // cursor where it was, with the same image) and so showed nothing.
    bool mShowOnlyChangedFrame = false;
    bool mLastRedrawRepeated = false;
    DDImage* GetScreenImage() const { return mScreenImage.get(); }
    void SetVideoOnlyDraw(bool videoOnly);
    void AddDDImage(DDImage* image);
    void RemoveDDImage(DDImage* image);
    void RemoveImageTexture(MemoryImage* image);
    // True when the cursor image changed.
    bool SetCursorImage(MemoryImage* image);
    // Safe from the cursor thread: draws or moves the cursor on the screen
    // unless a present is running, which then draws it.
    void SetCursorPos(int x, int y);
    static const char* ResultName(int result);

    AppImages& Images() const;
    // The display's re-entrant lock, shared with the application's image tables.
    std::recursive_mutex& DisplayLock() const;

    DisplayHost* mApp;
    std::unique_ptr<D3DInterface> mD3DInterface;
    std::unique_ptr<D3DTester> mD3DTester;
    bool mIs3D = false;
    std::atomic<bool> mInRedraw{false};  // read by the cursor thread without the lock
    std::shared_ptr<platform::DisplayDevice> mDD;
    std::shared_ptr<platform::DisplayDevice> mDD7;  // only when "DirectDrawCreateEx" exists
    Surface mPrimarySurface;
    Surface mSecondarySurface;  // full screen: the back buffer; window: video-only drawing
    Surface mDrawSurface;
    int mWidth = 0;  // the game's resolution
    int mHeight = 0;
    AspectRatio mAspect;
    int mDesktopWidth = 0;
    int mDesktopHeight = 0;
    AspectRatio mDesktopAspect;
    bool mIsWidescreen = false;  // pillar-boxed into a wider full-screen mode
    int mDisplayWidth = 0;
    int mDisplayHeight = 0;
    AspectRatio mDisplayAspect;
    Rect mPresentationRect;
    int mFullscreenBits = 0;
    uint32_t mRefreshRate = 60;
    uint32_t mMillisecondsPerFrame = 1000 / 60;
    ClampTables mClampTables;
    bool mInitialized = false;
    platform::Window* mHWnd = nullptr;
    bool mIsWindowed = false;
    std::unique_ptr<DDImage> mScreenImage;
    std::set<DDImage*> mDDImageSet;
    bool mVideoOnlyDraw = false;
    int mCursorWidth = 64;
    int mCursorHeight = 64;
    std::atomic<int> mNextCursorX{0};  // requested; the cursor thread writes it without the lock
    std::atomic<int> mNextCursorY{0};
    int mCursorX = 0;  // drawn
    int mCursorY = 0;
    MemoryImage* mCursorImage = nullptr;  // not owned
    bool mHasOldCursorArea = false;       // the cursor is on screen and the old area holds what it covers
    Surface mOldCursorArea;
    Surface mNewCursorArea;
    DDImage* mOldCursorImage = nullptr;  // owned: images over the two cursor areas
    DDImage* mNewCursorImage = nullptr;
    std::string mErrorString;

private:
    // Whether the frame about to be shown is the one shown last; it is kept
    // as the one shown last when it is not.
    bool RepeatsShownFrame();

    std::vector<uint8_t> mShownPixels;  // empty: nothing kept
    int mShownCursorX = 0;
    int mShownCursorY = 0;
    MemoryImage* mShownCursorImage = nullptr;

    // The display library's two ways to make a display object; either may be missing.
    platform::ResultCode (*mDirectDrawCreate)(std::shared_ptr<platform::DisplayDevice>&) = nullptr;
    platform::ResultCode (*mDirectDrawCreateEx)(std::shared_ptr<platform::DisplayDevice>&) = nullptr;

    bool RunHardwareTest(platform::Window* window);
    int InitWindowed();
    int InitFullScreen();
    // Reads the primary's format: the bit count, masks and clamp tables.
    int ReadPixelFormat();
    void ReadRefreshRate();
    int CreateCursorAreas();
    int CreateDrawSurface(const char* label);
    int CreateClipper(const char* label);
    void ClearSurface(platform::DisplaySurface& surface);

    // The software cursor.
    void DrawCursor(platform::DisplaySurface& target, bool screenCoordinates);
    void RestoreCursorArea(platform::DisplaySurface& target, bool screenCoordinates);
    void MoveCursor(platform::DisplaySurface& target, bool screenCoordinates, int x, int y);
    // The cursor's area centred on (x, y) cut to `clip`, moved to the
    // screen when asked; `offset` receives where the cut area starts inside
    // a cursor area surface.
    Rect CursorRect(int x, int y, const Rect& clip, bool screenCoordinates, int& offsetX, int& offsetY) const;
    // Copies `rect` of the target into the area at the offset; when that
    // fails, once more with the rectangle cut to the primary surface.
    bool SaveCursorBackground(platform::DisplaySurface& target, platform::DisplaySurface& area, Rect& rect,
                              int& offsetX, int& offsetY);
    void DrawCursorImage(Image& into, int x, int y);
    bool HasCursor() const;
    int ClientOriginX() const;
    int ClientOriginY() const;
};

} // namespace Vorn
