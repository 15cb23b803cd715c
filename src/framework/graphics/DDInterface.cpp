/*
 * Sets up the display for one window, presents finished frames on it and keeps a software cursor
 * on top. Init tears down the earlier state, makes the display object, lets the hardware test
 * settle mIs3D, and then builds the primary, draw surface, cursor areas, screen image and 3D
 * device in that order. Drawing goes through the screen image into mDrawSurface, or straight into
 * mSecondarySurface in video-only mode, and Redraw carries it to the primary by blit or flip.
 * Between presents SetCursorPos draws the cursor directly on the primary, while the pixels it
 * covers wait in mOldCursorArea. Both work under one recursive lock; SetCursorPos touches just the
 * atomic fields outside it.
 */
#include "framework/graphics/DDInterface.h"

#include "framework/graphics/AppImages.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/D3DTester.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/DisplayRGBOrder.h"
#include "framework/graphics/GetDXErrorName.h"
#include "framework/graphics/Graphics.h"
#include "platform/display/ClientRectOnScreen.h"
#include "platform/system/DebugOutput.h"
#include "platform/display/DisplayClipper.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplayModule.h"
#include "platform/display/DisplaySurface.h"
#include "platform/system/LibraryLoader.h"
#include "platform/display/SurfaceDescription.h"

#include <cstdio>
#include <cstring>

namespace Vorn {

namespace {

// Given when neither way to make a display object exists.
constexpr platform::ResultCode DDERR_NODIRECTDRAWSUPPORT = platform::display_result(222);
// Given when a surface is asked for before there is a display object.
constexpr platform::ResultCode DDERR_NOTINITIALIZED = static_cast<platform::ResultCode>(0x800401F0u);

// Turns position and size into edges, with right and bottom exclusive: Rect(80, 0, 800, 600)
// becomes {80, 0, 880, 600}.
platform::SurfaceRect ToSurfaceRect(const Rect& rect)
{
    return {rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
}

// The format must take two unsigned longs and then two ints, in that order. Text beyond 127
// characters is cut off.
void DebugSize(const char* format, int width, int height, const AspectRatio& aspect)
{
    char text[128];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(width), static_cast<unsigned long>(height),
                  aspect.mNumerator, aspect.mDenominator);
    platform::output_debug_string(text);
}

// Gives null for a null library, so the constructor can run without one and Init reports the
// failure later.
platform::CreateDisplayEntry LookUp(platform::LibraryModule* library, const char* name)
{
    if (!library)
        return nullptr;
    return reinterpret_cast<platform::CreateDisplayEntry>(platform::get_proc_address(library, name));
}

} // namespace

// Both entry points are looked up once here and reused by each Init. If both are null,
// construction still succeeds and Init returns RESULT_DD_CREATE_FAIL.
DDInterface::DDInterface(DisplayHost& app)
    : mApp(&app), mD3DInterface(std::make_unique<D3DInterface>()),
      mDirectDrawCreate(LookUp(app.mDDrawLibrary, "DirectDrawCreate")),
      mDirectDrawCreateEx(LookUp(app.mDDrawLibrary, "DirectDrawCreateEx"))
{
}

// Cleanup takes the display lock through mApp, so the application object and its image tables must
// outlive this object.
DDInterface::~DDInterface()
{
    Cleanup();
}

AppImages& DDInterface::Images() const
{
    return mApp->Images();
}

// The lock has to be recursive: Init holds it while calling Cleanup, CreateSurface and
// SetVideoOnlyDraw, which take it again.
std::recursive_mutex& DDInterface::DisplayLock() const
{
    return Images().DisplayLock();
}

const char* DDInterface::ResultName(int result)
{
    // Indexed by the result code, so the order must follow the enum. The seven names cover 0 to 6;
    // RESULT_3D_FAIL (7) falls past the end and comes out as "RESULT_UNKNOWN".
    static const char* const kNames[] = {
        "RESULT_OK",           "RESULT_FAIL",           "RESULT_DD_CREATE_FAIL",     "RESULT_SURFACE_FAIL",
        "RESULT_EXCLUSIVE_FAIL", "RESULT_DISPCHANGE_FAIL", "RESULT_INVALID_COLORDEPTH",
    };
    if (result < 0 || result >= static_cast<int>(std::size(kNames)))
        return "RESULT_UNKNOWN";
    return kNames[result];
}

// True means failure, so callers can return straight from the if. A success leaves mErrorString as
// it was, which means the text of an earlier failure stays readable.
bool DDInterface::CheckDXError(platform::ResultCode result, const char* label)
{
    if (!platform::failed(result))
        return false;
    mErrorString = std::string(label) + ": " + GetDXErrorName(result);
    return true;
}

// Releases from the outside in: the 3D device and the images go before the surfaces they work on,
// and the surfaces before the display object. Pointers end up null, so a second call does no harm.
// mD3DTester is left alone, which is why a later Init does not repeat the hardware test.
void DDInterface::Cleanup()
{
    std::lock_guard lock(DisplayLock());
    mInitialized = false;
    // With nothing kept, the next Redraw finds a size mismatch and presents even if the pixels are
    // the same as before.
    mShownPixels.clear();
    mD3DInterface->Cleanup();
    delete mOldCursorImage;
    mOldCursorImage = nullptr;
    delete mNewCursorImage;
    mNewCursorImage = nullptr;
    mOldCursorArea.reset();
    mNewCursorArea.reset();
    mScreenImage.reset();
    mDrawSurface.reset();
    mSecondarySurface.reset();
    mPrimarySurface.reset();
    if (mDD) {
        // Init calls Cleanup before storing its new window, so mHWnd here is still the window the
        // old display object was set up for.
        mDD->set_cooperative_level(mHWnd, platform::DDSCL_NORMAL);
        mDD.reset();
    }
    // mDD and mDD7 can share one object, which is let go only when both pointers are reset.
    mDD7.reset();
}

// Besides making the surface, each successful call refreshes gDisplayRGBOrder and checks the
// primary's depth. The primary must therefore be the first surface made: without one, the new
// surface is itself taken for the primary.
platform::ResultCode DDInterface::CreateSurface(const platform::SurfaceDescription& description, Surface& surface)
{
    std::lock_guard lock(DisplayLock());
    const std::shared_ptr<platform::DisplayDevice>& device = mDD7 ? mDD7 : mDD;
    if (!device)
        return DDERR_NOTINITIALIZED;
    const platform::ResultCode result = device->create_surface(description, surface);
    if (platform::failed(result))
        return result;
    // The primary being made is read through its own description.
    platform::DisplaySurface& primary = mPrimarySurface ? *mPrimarySurface : *surface;
    platform::SurfaceDescription format;
    primary.get_description(format);
    const platform::PixelFormat& pixels = format.pixel_format;
    // True when blue has the lowest bits and red the highest, as with the 16-bit masks 0x001F <
    // 0x07E0 < 0xF800.
    gDisplayRGBOrder = pixels.blue_mask < pixels.green_mask && pixels.green_mask < pixels.red_mask;
    if (pixels.bit_count != 16 && pixels.bit_count != 32) {
        surface.reset();
        return platform::DDERR_INVALIDPIXELFORMAT;
    }
    return result;
}

// A failure returns at once with mInitialized still false, so Redraw refuses to run. Whatever was
// built by then stays until the next Cleanup, which a repeated Init performs first.
int DDInterface::Init(platform::Window* window, bool isWindowed)
{
    std::lock_guard lock(DisplayLock());
    mInitialized = false;
    Cleanup();

    platform::ResultCode createResult = platform::DD_OK;
    if (mDirectDrawCreateEx) {
        if (CheckDXError(mDirectDrawCreateEx(mDD7), "DirectDrawCreateEx"))
            return RESULT_DD_CREATE_FAIL;
        // The stand-in's object answers both interfaces.
        mDD = mDD7;
    } else {
        // A failure here is kept in createResult and reported further down, after the size and
        // desktop fields have been filled in.
        createResult = mDirectDrawCreate ? mDirectDrawCreate(mDD) : DDERR_NODIRECTDRAWSUPPORT;
    }

    // Has to run before any surface is made, because mIs3D decides the capabilities they are
    // created with. The tester receives mDD7, which is null when the object came from
    // DirectDrawCreate.
    if (RunHardwareTest(window) && mD3DTester->IsFirstRun())
        mApp->FirstHardwareTestHook();

    mHWnd = window;
    mWidth = mApp->mWidth;
    mHeight = mApp->mHeight;
    mAspect.Set(mWidth, mHeight);
    platform::SurfaceDescription desktop;
    // Without a display object the desktop description keeps its initial values.
    if (mDD)
        mDD->get_display_mode(desktop);
    mDesktopWidth = desktop.width;
    mDesktopHeight = desktop.height;
    mDesktopAspect.Set(mDesktopWidth, mDesktopHeight);
    // The display starts out equal to the game's resolution; InitFullScreen replaces these values
    // when it pillar-boxes.
    mDisplayWidth = mWidth;
    mDisplayHeight = mHeight;
    mDisplayAspect = mAspect;
    mIsWidescreen = false;
    mPresentationRect = Rect(0, 0, mWidth, mHeight);
    mApp->mPresentationRect = mPresentationRect;
    mFullscreenBits = mApp->mFullscreenBits;
    mIsWindowed = isWindowed;
    mHasOldCursorArea = false;

    DebugSize("Application requests %4lu x %4lu [%2d:%2d]\n", mWidth, mHeight, mAspect);

    if (CheckDXError(createResult, "DirectDrawCreate"))
        return RESULT_DD_CREATE_FAIL;

    const int modeResult = isWindowed ? InitWindowed() : InitFullScreen();
    if (modeResult != RESULT_OK)
        return modeResult;

    DebugSize("Draw buffer is       %4lu x %4lu [%2d:%2d]\n", mWidth, mHeight, mAspect);
    ReadRefreshRate();

    if (const int result = CreateCursorAreas(); result != RESULT_OK)
        return result;
    if (const int result = ReadPixelFormat(); result != RESULT_OK)
        return result;

    // Passing the current value keeps the drawing mode across a new Init while wrapping the newly
    // made surfaces in a new screen image.
    SetVideoOnlyDraw(mVideoOnlyDraw);

    // Comes last because the 3D interface is handed this object and so finds the surfaces and
    // pixel format in place.
    if (mIs3D && !mD3DInterface->Init(*this)) {
        mErrorString = "3D init error: " + gLast3DError;
        return RESULT_3D_FAIL;
    }
    mInitialized = true;
    return RESULT_OK;
}

// The window shares the desktop's display mode, so no mode is set and the primary is described by
// its capabilities alone, without a size.
int DDInterface::InitWindowed()
{
    char hack[64];
    std::snprintf(hack, sizeof hack, "Hack aspect is                   [%2d:%2d]\n", mApp->mForcedAspect.mNumerator,
                  mApp->mForcedAspect.mDenominator);
    platform::output_debug_string(hack);
    DebugSize("Window is            %4lu x %4lu [%2d:%2d]\n", mDisplayWidth, mDisplayHeight, mDisplayAspect);
    mDD->set_cooperative_level(mHWnd, platform::DDSCL_NORMAL);

    platform::SurfaceDescription primary;
    primary.flags = platform::DDSD_CAPS;
    primary.caps = platform::DDSCAPS_PRIMARYSURFACE | (mIs3D ? platform::DDSCAPS_3DDEVICE : 0);
    const platform::ResultCode result = CreateSurface(primary, mPrimarySurface);
    // A wrong colour depth gets its own result code and is tested before CheckDXError, so
    // mErrorString is not changed for it.
    if (result == platform::DDERR_INVALIDPIXELFORMAT)
        return RESULT_INVALID_COLORDEPTH;
    if (CheckDXError(result, "CreateSurface Windowed Primary"))
        return RESULT_SURFACE_FAIL;

    if (const int drawResult = CreateDrawSurface("CreateSurface Windowed DrawSurface"); drawResult != RESULT_OK)
        return drawResult;
    return CreateClipper("CreateClipper Windowed");
}

// The order matters: exclusive level first, then the display mode, then the primary, which takes
// its size and format from the mode in force.
int DDInterface::InitFullScreen()
{
    DebugSize("Desktop is           %4lu x %4lu [%2d:%2d]\n", mDesktopWidth, mDesktopHeight, mDesktopAspect);
    // Only 3D is pillar-boxed. Without it the display is switched to the game's own resolution.
    if (mIs3D && mAspect.IsNarrowerThan(mDesktopAspect)) {
        mIsWidescreen = true;
        mDisplayWidth = mDesktopWidth;
        mDisplayHeight = mDesktopHeight;
        mDisplayAspect = mDesktopAspect;
        // Scales the width to fill the display's height, in 64 bits so the product cannot
        // overflow. A game of 800x600 on a 1920x1080 desktop gives 800 * 1080 / 600 = 1440,
        // centred at x = (1920 - 1440) / 2 = 240. A height of zero gives width 0 instead of a
        // division by zero.
        const int width = mHeight > 0 ? static_cast<int>(static_cast<int64_t>(mWidth) * mDisplayHeight / mHeight) : 0;
        mPresentationRect = Rect((mDisplayWidth - width) / 2, 0, width, mDisplayHeight);
    }
    DebugSize("Display is           %4lu x %4lu [%2d:%2d]\n", mDisplayWidth, mDisplayHeight, mDisplayAspect);

    if (CheckDXError(mDD->set_cooperative_level(mHWnd, platform::DDSCL_EXCLUSIVE | platform::DDSCL_FULLSCREEN),
                     "SetCooperativeLevel FullScreen"))
        return RESULT_EXCLUSIVE_FAIL;
    if (CheckDXError(mDD->set_display_mode(mDisplayWidth, mDisplayHeight, mFullscreenBits, 0),
                     "SetDisplayMode FullScreen"))
        return RESULT_DISPCHANGE_FAIL;

    platform::SurfaceDescription primary;
    primary.flags = platform::DDSD_CAPS | platform::DDSD_BACKBUFFERCOUNT;
    primary.back_buffer_count = 1;
    primary.caps = platform::DDSCAPS_PRIMARYSURFACE | platform::DDSCAPS_FLIP | platform::DDSCAPS_COMPLEX |
                   (mIs3D ? platform::DDSCAPS_3DDEVICE : 0);
    if (CheckDXError(CreateSurface(primary, mPrimarySurface), "CreateSurface FullScreen Primary"))
        return RESULT_SURFACE_FAIL;
    // The back buffer belongs to the primary's flip chain, so it is fetched and not created. As
    // mSecondarySurface is then set, SetVideoOnlyDraw makes no surface of its own.
    if (CheckDXError(mPrimarySurface->get_attached_surface(platform::DDSCAPS_BACKBUFFER, mSecondarySurface),
                     "GetAttachedSurface"))
        return RESULT_SURFACE_FAIL;
    // The blits in Redraw cover just mPresentationRect, so the side bars are blackened here. Both
    // buffers need it because flipping shows them in turn.
    if (mIsWidescreen) {
        ClearSurface(*mPrimarySurface);
        ClearSurface(*mSecondarySurface);
    }
    if (const int drawResult = CreateDrawSurface("CreateSurface FullScreen DrawSurface"); drawResult != RESULT_OK)
        return drawResult;
    if (const int clipResult = CreateClipper("CreateClipper FullScreen"); clipResult != RESULT_OK)
        return clipResult;
    // When frames are blitted instead of flipped, the surface on show must be the one GDI draws
    // to.
    if (!mApp->mUseFlip)
        mDD->flip_to_gdi_surface();
    return RESULT_OK;
}

// The surface has the game's resolution whatever the display's size; the blit to mPresentationRect
// does any scaling. Its memory kind follows mIs3D, so a change of mIs3D needs a new Init to take
// effect here.
int DDInterface::CreateDrawSurface(const char* label)
{
    platform::SurfaceDescription draw;
    draw.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT;
    draw.width = mWidth;
    draw.height = mHeight;
    draw.caps = mIs3D ? platform::DDSCAPS_OFFSCREENPLAIN | platform::DDSCAPS_VIDEOMEMORY | platform::DDSCAPS_3DDEVICE
                      : platform::DDSCAPS_OFFSCREENPLAIN | platform::DDSCAPS_SYSTEMMEMORY;
    return CheckDXError(CreateSurface(draw, mDrawSurface), label) ? RESULT_SURFACE_FAIL : RESULT_OK;
}

// Ties drawing on the primary to the visible part of the window. Failing to create the clipper
// ends Init, whereas a failed set_window leaves the primary without one and Init goes on.
int DDInterface::CreateClipper(const char* label)
{
    std::shared_ptr<platform::DisplayClipper> clipper;
    if (CheckDXError(mDD->create_clipper(0, clipper), label))
        return RESULT_FAIL;
    if (!platform::failed(clipper->set_window(0, mHWnd)))
        mPrimarySurface->set_clipper(clipper);
    return RESULT_OK;
}

// Clears row by row because the pitch may be larger than the visible row: 800 pixels of 16 bits
// need 1600 bytes, while the next row starts a full pitch further on. If the lock fails, the
// contents stay as they are.
void DDInterface::ClearSurface(platform::DisplaySurface& surface)
{
    platform::SurfaceDescription locked;
    if (platform::failed(surface.lock(nullptr, locked, platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY)))
        return;
    // The surface's own format: while a new mode is set up the display's
    // still describes the one before.
    const size_t rowBytes =
        static_cast<size_t>(locked.pixel_format.bytes_per_pixel()) * static_cast<size_t>(locked.width);
    auto* row = static_cast<uint8_t*>(locked.surface);
    for (int y = 0; y < locked.height; ++y, row += locked.pitch)
        std::memset(row, 0, rowBytes);
    surface.unlock();
}

void DDInterface::ReadRefreshRate()
{
    uint32_t hertz = 0;
    // The rate is held within 60 to 100, and a failed query counts as 60. mVSyncBroken records
    // that the value is not the monitor's own. The limits also keep the division below from
    // meeting zero.
    if (platform::failed(mDD->get_monitor_frequency(hertz)) || hertz < 60) {
        hertz = 60;
        mApp->mVSyncBroken = true;
    } else if (hertz > 100) {
        hertz = 100;
        mApp->mVSyncBroken = true;
    }
    mRefreshRate = hertz;
    // Whole milliseconds, rounded down: 16 at 60 Hz, 11 at 85 Hz, 10 at 100 Hz.
    mMillisecondsPerFrame = 1000 / hertz;
}

// Needs the primary, whose format CreateSurface checks. The raw image pointers are overwritten
// without a delete, which relies on Init having called Cleanup beforehand.
int DDInterface::CreateCursorAreas()
{
    platform::SurfaceDescription area;
    area.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT;
    area.width = mCursorWidth;
    area.height = mCursorHeight;
    area.caps = platform::DDSCAPS_OFFSCREENPLAIN | platform::DDSCAPS_SYSTEMMEMORY;
    if (CheckDXError(CreateSurface(area, mOldCursorArea), "CreateSurface OldCursorArea") ||
        CheckDXError(CreateSurface(area, mNewCursorArea), "CreateSurface NewCursorArea"))
        return RESULT_SURFACE_FAIL;
    mOldCursorImage = new DDImage(*this);
    // The image wraps the same surface that CopyArea uses, so drawing into the image and blitting
    // from the area work on the same pixels.
    mOldCursorImage->SetSurface(mOldCursorArea);
    mOldCursorImage->SetImageMode(false, false);
    mNewCursorImage = new DDImage(*this);
    mNewCursorImage->SetSurface(mNewCursorArea);
    mNewCursorImage->SetImageMode(false, false);
    return RESULT_OK;
}

int DDInterface::ReadPixelFormat()
{
    if (!mPrimarySurface)
        return RESULT_OK;
    platform::SurfaceDescription description;
    mPrimarySurface->get_description(description);
    const platform::PixelFormat& format = description.pixel_format;
    if (format.bit_count != 16 && format.bit_count != 32)
        return RESULT_INVALID_COLORDEPTH;
    SetPixelFormat(static_cast<int>(format.bit_count), format.red_mask, format.green_mask, format.blue_mask);
    // The tables are built from this object, so SetPixelFormat has to come first.
    mClampTables = ClampTables(*this);
    return RESULT_OK;
}

// Replaces the screen image, so a pointer obtained earlier from GetScreenImage is no longer valid
// after this call.
void DDInterface::SetVideoOnlyDraw(bool videoOnly)
{
    std::lock_guard lock(DisplayLock());
    mVideoOnlyDraw = videoOnly;
    // Reached in a window on the first call after Init's Cleanup. If video memory cannot be had,
    // drawing falls back to mDrawSurface and the request is dropped.
    if (!mSecondarySurface) {
        platform::SurfaceDescription back;
        back.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT;
        back.width = mWidth;
        back.height = mHeight;
        back.caps = platform::DDSCAPS_VIDEOMEMORY;
        if (platform::failed(CreateSurface(back, mSecondarySurface)))
            mVideoOnlyDraw = false;
    }
    // Destroys the old image before the new one is constructed, so the two do not exist side by
    // side.
    mScreenImage.reset();
    mScreenImage = std::make_unique<DDImage>(*this);
    mScreenImage->SetSurface(mVideoOnlyDraw ? mSecondarySurface : mDrawSurface);
    mScreenImage->mVideoMemory = mVideoOnlyDraw;
    mScreenImage->mVideoOnly = mVideoOnlyDraw;
    mScreenImage->SetImageMode(false, false);
}

// The set does not own its images. Adding one twice keeps a single entry, and removing one that is
// absent does nothing.
void DDInterface::AddDDImage(DDImage* image)
{
    std::lock_guard lock(DisplayLock());
    mDDImageSet.insert(image);
}

void DDInterface::RemoveDDImage(DDImage* image)
{
    std::lock_guard lock(DisplayLock());
    mDDImageSet.erase(image);
}

// The pointer is dereferenced, so it must not be null.
void DDInterface::RemoveImageTexture(MemoryImage* image)
{
    mD3DInterface->RemoveImageTextures(*image);
}

bool DDInterface::RunHardwareTest(platform::Window* window)
{
    // The test runs at most once in this object's life, since the tester is kept. False means that
    // no test ran this time, not that it failed.
    if (mD3DTester || !(mApp->m3DRequested || mApp->mAutoEnable3D))
        return false;
    mD3DTester = std::make_unique<D3DTester>(*mApp);
    mD3DTester->SetVidMemThresholds(static_cast<uint32_t>(mApp->mMinVidMemory3D),
                                    static_cast<uint32_t>(mApp->mRecommendedVidMemory3D));
    mD3DTester->RunTest(window, mDD7);
    const bool failed = !mD3DTester->GetFailureReason().empty();
    const bool warned = !mD3DTester->GetWarning().empty();
    if (mApp->mAutoEnable3D && !failed && !warned)
        mIs3D = true;
    if (failed)
        mIs3D = false;
    if (mD3DTester->IsFirstRun() && (failed || warned))
        mIs3D = false;
    return true;
}

// Flushes 3D work, skips an unchanged frame if asked, and otherwise presents by one of three
// routes: window blit, full-screen blit or full-screen flip. Every return past this point has to
// clear mInRedraw, or SetCursorPos would stop drawing.
bool DDInterface::Redraw()
{
    std::lock_guard lock(DisplayLock());
    if (!mInitialized)
        return false;
    mInRedraw = true;
    if (mIs3D) {
        // A recorded 3D error ends 3D drawing. The false return tells the caller that the display
        // has to be built anew.
        if (!gLast3DError.empty()) {
            mInRedraw = false;
            mIs3D = false;
            return false;
        }
        // Queued 3D drawing must reach the surface before it is compared or blitted.
        mD3DInterface->Flush();
    }

    const platform::SurfaceRect source{0, 0, mWidth, mHeight};
    Rect destination = mPresentationRect;
    // mPresentationRect is relative to the client area, while the primary is addressed in screen
    // coordinates. An 800x600 game whose client area starts at (100, 50) gets the target {100, 50,
    // 900, 650}.
    destination.mX += ClientOriginX();
    destination.mY += ClientOriginY();
    const platform::SurfaceRect target = ToSurfaceRect(destination);

    // Waits for drawing still pending on the draw surface.
    platform::SurfaceDescription pending;
    if (!platform::failed(mDrawSurface->lock(nullptr, pending, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY)))
        mDrawSurface->unlock();
    // RepeatsShownFrame stands first so that it runs, and records the frame, even when skipping is
    // switched off. With the operands swapped, the kept pixels would be out of date once skipping
    // is switched on.
    mLastRedrawRepeated = RepeatsShownFrame() && mShowOnlyChangedFrame;
    if (mLastRedrawRepeated) {
        mInRedraw = false;
        return true;
    }

    platform::ResultCode result;
    const char* label;
    if (mIsWindowed) {
        platform::DisplaySurface& shown = mVideoOnlyDraw ? *mSecondarySurface : *mDrawSurface;
        // Takes over the latest requested position; from here on mCursorX and mCursorY say where
        // the cursor is really drawn.
        mCursorX = mNextCursorX;
        mCursorY = mNextCursorY;
        // The cursor goes into the frame before the blit, so both reach the screen together.
        // Coordinates are the game's own, because the target is not the screen.
        DrawCursor(shown, false);
        result = mPrimarySurface->blit(&target, &shown, &source, platform::DDBLT_WAIT, nullptr);
        // RestoreCursorArea clears the flag, yet the saved pixels still match what lies under the
        // cursor on the screen. Setting the flag again lets the next SetCursorPos take the cursor
        // off properly.
        if (!mVideoOnlyDraw && mHasOldCursorArea) {
            // Out of the draw surface again; still on the screen.
            RestoreCursorArea(shown, false);
            mHasOldCursorArea = true;
        }
        label = "Redraw Windowed";
    } else if (mApp->mInSystemPopup || !mApp->mUseFlip) {
        result = mPrimarySurface->blit(&target, mDrawSurface.get(), &source, platform::DDBLT_WAIT, nullptr);
        label = "Redraw FullScreen Blt";
    } else {
        // In video-only mode the frame was drawn in the back buffer already, so there is nothing
        // to copy.
        if (!mVideoOnlyDraw)
            mSecondarySurface->blit(&target, mDrawSurface.get(), &source, platform::DDBLT_WAIT, nullptr);
        mCursorX = mNextCursorX;
        mCursorY = mNextCursorY;
        DrawCursor(*mSecondarySurface, true);
        result = mPrimarySurface->flip(platform::DDFLIP_WAIT);
        label = "Redraw FullScreen Flip";
    }
    mInRedraw = false;
    if (CheckDXError(result, label)) {
        // The frame was recorded as shown before the present was tried. Forgetting it keeps a
        // retry with the same pixels from being skipped.
        mShownPixels.clear();
        return false;
    }
    return true;
}

// Compares the draw surface byte for byte with the copy kept from the last call, along with the
// requested cursor position and the image pointer. On a difference it stores the new state at
// once, ahead of the present itself.
bool DDInterface::RepeatsShownFrame()
{
    // Drawing into the back buffer leaves there no copy of the frame shown.
    platform::DisplaySurface* source = mVideoOnlyDraw ? nullptr : mDrawSurface.get();
    platform::SurfaceDescription locked;
    if (source == nullptr ||
        platform::failed(source->lock(nullptr, locked, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY))) {
        mShownPixels.clear();
        return false;
    }
    const auto* pixels = static_cast<const uint8_t*>(locked.surface);
    // Counts whole pitches, padding included: a pitch of 1600 and 600 rows make 960000 bytes.
    const size_t size = static_cast<size_t>(locked.pitch) * static_cast<size_t>(locked.height);
    // The sizes are compared first, so memcmp cannot read past the end of mShownPixels.
    const bool same = size == mShownPixels.size() && mNextCursorX == mShownCursorX &&
                      mNextCursorY == mShownCursorY && mCursorImage == mShownCursorImage &&
                      std::memcmp(pixels, mShownPixels.data(), size) == 0;
    if (!same) {
        mShownPixels.assign(pixels, pixels + size);
        mShownCursorX = mNextCursorX;
        mShownCursorY = mNextCursorY;
        mShownCursorImage = mCursorImage;
    }
    source->unlock();
    return same;
}

// Just stores the pointer; the screen changes with the next Redraw or SetCursorPos. The caller
// keeps the image alive while it is set. Null means no cursor.
bool DDInterface::SetCursorImage(MemoryImage* image)
{
    std::lock_guard lock(DisplayLock());
    const bool changed = image != mCursorImage;
    mCursorImage = image;
    return changed;
}

void DDInterface::SetCursorPos(int x, int y)
{
    // Stored before the flag is tested, so a request made during a present is not lost: that
    // present or a later one picks it up.
    mNextCursorX = x;
    mNextCursorY = y;
    // Returns instead of waiting for the lock, so the calling thread is not held up for the length
    // of a present.
    if (mInRedraw)
        return;
    std::lock_guard lock(DisplayLock());
    if (!mPrimarySurface) {
        mHasOldCursorArea = false;
        return;
    }
    // With a saved background the old cursor has to be removed in the same step; without one there
    // is nothing to remove and the cursor is simply drawn.
    if (mHasOldCursorArea) {
        MoveCursor(*mPrimarySurface, true, x, y);
    } else {
        mCursorX = x;
        mCursorY = y;
        DrawCursor(*mPrimarySurface, true);
    }
}

namespace {

// A copy between surfaces of the same size at both ends; nothing for an
// empty rectangle.
platform::ResultCode CopyArea(platform::DisplaySurface& to, const Rect& toRect, platform::DisplaySurface& from,
                              int fromX, int fromY)
{
    // The error code makes SaveCursorBackground treat an empty area as not saved, so a cursor cut
    // down to nothing is not drawn.
    if (toRect.mWidth <= 0 || toRect.mHeight <= 0)
        return platform::DDERR_INVALIDRECT;
    const platform::SurfaceRect target = ToSurfaceRect(toRect);
    const platform::SurfaceRect source{fromX, fromY, fromX + toRect.mWidth, fromY + toRect.mHeight};
    return to.blit(&target, &from, &source, platform::DDBLT_WAIT, nullptr);
}

} // namespace

// Guards the cursor methods before they dereference the image, the primary or the areas. It is
// false after Cleanup.
bool DDInterface::HasCursor() const
{
    return mCursorImage && mPrimarySurface && mOldCursorArea && mNewCursorArea && mOldCursorImage &&
           mNewCursorImage;
}

Rect DDInterface::CursorRect(int x, int y, const Rect& clip, bool screenCoordinates, int& offsetX,
                             int& offsetY) const
{
    // With a 64x64 area, a cursor at (10, 20) covers (-22, -12) to (42, 52). Cut to a clip
    // starting at (0, 0), it leaves 42x52 pixels with offset (22, 12).
    const Rect area(x - mCursorWidth / 2, y - mCursorHeight / 2, mCursorWidth, mCursorHeight);
    Rect cut = area.Intersection(clip);
    // Worked out before the client origin is added, because offsets count from the corner of the
    // cursor area and not from the screen.
    offsetX = cut.mX - area.mX;
    offsetY = cut.mY - area.mY;
    if (screenCoordinates) {
        cut.mX += ClientOriginX();
        cut.mY += ClientOriginY();
    }
    return cut;
}

// The rectangle and offsets are changed in place when the second attempt is needed, and the caller
// must use the changed values for drawing so that it touches only pixels that were saved.
bool DDInterface::SaveCursorBackground(platform::DisplaySurface& target, platform::DisplaySurface& area,
                                       Rect& rect, int& offsetX, int& offsetY)
{
    if (!platform::failed(CopyArea(area, Rect(offsetX, offsetY, rect.mWidth, rect.mHeight), target, rect.mX, rect.mY)))
        return true;
    // Part of the window lies off the screen.
    platform::SurfaceDescription screen;
    mPrimarySurface->get_description(screen);
    const Rect cut = rect.Intersection(Rect(0, 0, screen.width, screen.height));
    // Cutting on the left or top shifts the start inside the area. A rectangle at x = -10 with
    // width 64 becomes x = 0 with width 54, and offsetX grows by 10.
    offsetX += cut.mX - rect.mX;
    offsetY += cut.mY - rect.mY;
    rect = cut;
    return !platform::failed(CopyArea(area, Rect(offsetX, offsetY, rect.mWidth, rect.mHeight), target, rect.mX, rect.mY));
}

// Callers must have checked HasCursor, as the cursor image is dereferenced.
void DDInterface::DrawCursorImage(Image& into, int x, int y)
{
    Graphics graphics(&into);
    graphics.DrawImage(*mCursorImage, x, y);
}

void DDInterface::DrawCursor(platform::DisplaySurface& target, bool screenCoordinates)
{
    if (!HasCursor()) {
        mHasOldCursorArea = false;
        return;
    }
    int offsetX = 0, offsetY = 0;
    Rect rect = CursorRect(mCursorX, mCursorY, mPresentationRect, screenCoordinates, offsetX, offsetY);
    mHasOldCursorArea = SaveCursorBackground(target, *mOldCursorArea, rect, offsetX, offsetY);
    // A cursor whose background could not be kept could never be taken out again.
    if (!mHasOldCursorArea)
        return;
    // Centres the image in the area: a width of 32 in 64 gives 16. An image wider than the area
    // gives a negative start.
    const int imageX = (mCursorWidth - mCursorImage->GetWidth()) / 2;
    const int imageY = (mCursorHeight - mCursorImage->GetHeight()) / 2;
    // mDrawSurface is the target only in a window without video-only drawing, and then
    // mScreenImage wraps that very surface. Without 3D the image can therefore be drawn straight
    // into it.
    if (&target != mDrawSurface.get() || mIs3D) {
        // Composed in the area surfaces, then one blit onto the target.
        CopyArea(*mNewCursorArea, Rect(offsetX, offsetY, rect.mWidth, rect.mHeight), *mOldCursorArea, offsetX,
                 offsetY);
        DrawCursorImage(*mNewCursorImage, imageX, imageY);
        CopyArea(target, rect, *mNewCursorArea, offsetX, offsetY);
    } else {
        // Moves from area to surface coordinates: a 32-pixel image in a 64-pixel area starts at
        // mCursorX + 16 - 32.
        DrawCursorImage(*mScreenImage, mCursorX + imageX - mCursorWidth / 2, mCursorY + imageY - mCursorHeight / 2);
    }
}

// Relies on mCursorX and mCursorY being unchanged since DrawCursor. Redraw uses it only in a
// window, where the clip used here equals mPresentationRect. Clearing the flag makes a second call
// do nothing.
void DDInterface::RestoreCursorArea(platform::DisplaySurface& target, bool screenCoordinates)
{
    if (!mHasOldCursorArea || !HasCursor())
        return;
    int offsetX = 0, offsetY = 0;
    const Rect rect = CursorRect(mCursorX, mCursorY, Rect(0, 0, mWidth, mHeight), screenCoordinates, offsetX, offsetY);
    CopyArea(target, rect, *mOldCursorArea, offsetX, offsetY);
    mHasOldCursorArea = false;
}

// Moves the cursor with one blit over the old place and one over the new, preparing the overlap
// off-screen so that the cursor does not blink out there.
void DDInterface::MoveCursor(platform::DisplaySurface& target, bool screenCoordinates, int x, int y)
{
    if (!HasCursor()) {
        mHasOldCursorArea = false;
        return;
    }
    int oldOffsetX = 0, oldOffsetY = 0, newOffsetX = 0, newOffsetY = 0;
    const Rect oldRect = CursorRect(mCursorX, mCursorY, mPresentationRect, screenCoordinates, oldOffsetX, oldOffsetY);
    Rect newRect = CursorRect(x, y, mPresentationRect, screenCoordinates, newOffsetX, newOffsetY);
    // The target still shows the old cursor at this point, so the saved pixels contain it wherever
    // the two places overlap.
    const bool saved = SaveCursorBackground(target, *mNewCursorArea, newRect, newOffsetX, newOffsetY);

    const int imageX = (mCursorWidth - mCursorImage->GetWidth()) / 2;
    const int imageY = (mCursorHeight - mCursorImage->GetHeight()) / 2;
    const int dx = x - mCursorX, dy = y - mCursorY;
    // The overlap in the old area's coordinates. A move from (100, 100) to (110, 105) gives dx =
    // 10, dy = 5 and an overlap of (10, 5, 54, 59), which lies at (0, 0) in the new area. A move
    // of 64 or more on either axis leaves none.
    const Rect overlap = Rect(dx, dy, mCursorWidth, mCursorHeight).Intersection(Rect(0, 0, mCursorWidth, mCursorHeight));
    if (overlap.mWidth > 0 && overlap.mHeight > 0) {
        // The new background must not hold the old cursor, and putting the
        // old background back must not erase the new cursor.
        CopyArea(*mNewCursorArea, Rect(overlap.mX - dx, overlap.mY - dy, overlap.mWidth, overlap.mHeight),
                 *mOldCursorArea, overlap.mX, overlap.mY);
        // Paints the new cursor into the old background, so the blit that erases the old cursor
        // already shows the overlapping part of the new one.
        DrawCursorImage(*mOldCursorImage, dx + imageX, dy + imageY);
    }
    CopyArea(target, oldRect, *mOldCursorArea, oldOffsetX, oldOffsetY);
    mCursorX = x;
    mCursorY = y;
    mHasOldCursorArea = saved;
    if (!saved)
        return;
    // The old area was needed for the blit above and may be overwritten only now. The copy must
    // also precede drawing the cursor into the new area, or the kept background would include the
    // cursor.
    CopyArea(*mOldCursorArea, Rect(0, 0, mCursorWidth, mCursorHeight), *mNewCursorArea, 0, 0);
    DrawCursorImage(*mNewCursorImage, imageX, imageY);
    CopyArea(target, newRect, *mNewCursorArea, newOffsetX, newOffsetY);
}

// Asks for the window's position on each call, so a window that has been moved is followed without
// any notice. Full screen or a missing window gives 0.
int DDInterface::ClientOriginX() const
{
    // A full-screen window covers the screen from its corner.
    return mIsWindowed && mHWnd ? platform::client_rect_on_screen(*mHWnd).left : 0;
}

int DDInterface::ClientOriginY() const
{
    return mIsWindowed && mHWnd ? platform::client_rect_on_screen(*mHWnd).top : 0;
}

} // namespace Vorn
