#pragma once

#include "framework/graphics/AspectRatio.h"
#include "framework/graphics/Rect.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace platform {
class LibraryModule;
}

namespace Vorn {

class AppImages;

// What the display, its 3D device and the hardware test read and write of
// the application object. The application derives from it; the display
// layer reaches the application only through it.
class DisplayHost
{
public:
    // Registers the built-in display libraries and loads "ddraw.dll" (null
    // when it is missing). Images are the application's image tables; null
    // means the current ones.
    explicit DisplayHost(AppImages* images = nullptr);
    virtual ~DisplayHost();
    DisplayHost(const DisplayHost&) = delete;
    DisplayHost& operator=(const DisplayHost&) = delete;

    AppImages& Images() const { return *mImages; }

    int mWidth = 640;  // the game's resolution
    int mHeight = 480;
    int mFullscreenBits = 16;      // colour depth asked of full-screen modes
    Rect mPresentationRect;        // copied from the display at every initialisation
    bool mAutoEnable3D = false;    // let the hardware test switch 3D on
    bool m3DRequested = false;          // a stored 3D choice exists and wants the test
    int mMinVidMemory3D = 6;       // megabytes
    int mRecommendedVidMemory3D = 14;
    bool mUseFlip = true;          // page flipping in full screen
    bool mInSystemPopup = false;   // a system pop-up covers the full screen
    // Vsync timing cannot be trusted: the monitor rate is unknown or outside
    // 60..100 Hz, or presents turned out not to wait for the refresh.
    bool mVSyncBroken = false;
    AspectRatio mForcedAspect{4, 3};
    bool mPlayingDemo = false;
    std::string mRegKey;           // company\product
    platform::LibraryModule* mDDrawLibrary = nullptr;
    std::atomic<bool> mMinimized{false};  // written by the window procedure, read while drawing

    // Called by the display when the hardware test ran without a usable
    // earlier result.
    virtual void FirstHardwareTestHook();
    // Values that pass through demo recording: recorded while recording,
    // replaced by the recorded ones while playing; unchanged here.
    virtual void SyncDemoString(std::string& value);
    virtual void SyncDemoBool(bool& value);
    // Stores `text` as the string value "subkey\name" below the
    // application's key; false without a key or when it cannot be written.
    virtual bool RegistryWriteString(const std::string& valuePath, const std::string& text);

private:
    AppImages* mImages;
};

} // namespace Vorn
