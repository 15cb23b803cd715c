/*
 * Builds the application object and takes it down again; in between it switches screen mode and
 * 3D, keeps texts and volumes and brackets system boxes. The constructor hooks the image tables up
 * to a display that is made later, so the display may be null in much of this code. ShutdownApp
 * ends the run once but leaves the objects alive; the destructor repeats the call and then frees
 * them in a fixed order. Volume setters and mute calls share one path that hands on either the
 * stored volume or 0.
 */
#include "framework/app/VornAppBase.h"

#include "framework/app/report/CrashReporter.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/D3DTester.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdlib>

namespace Vorn {

VornAppBase* gVornAppBase = nullptr;

// DisplayHost receives the address of mAppImages before that member is constructed, so its
// constructor may only keep the pointer. mLastPresentStart must stay declared ahead of the two
// times copied from it.
VornAppBase::VornAppBase()
    : DisplayHost(&mAppImages), mLastPresentStart(platform::time_get_time()),
      mNextDrawTime(mLastPresentStart), mConstructionTime(mLastPresentStart)
{
    // The newest object takes over both globals; a destructor clears them only while they still
    // point to its own object.
    gVornAppBase = this;
    gAppImages = &mAppImages;
    StoreText("DIALOG_BUTTON_OK", L"OK");
    StoreText("DIALOG_BUTTON_CANCEL", L"CANCEL");
    StoreText("UPDATE_CHECK_TITLE", L"Update Check");
    StoreText("UPDATE_CHECK_BODY", L"Checking if there are any updates available for this product ...");
    StoreText("UP_TO_DATE_TITLE", L"Up to Date");
    StoreText("UP_TO_DATE_BODY", L"There are no updates available for this product at this time.");
    StoreText("NEW_VERSION_TITLE", L"New Version");
    StoreText("NEW_VERSION_BODY",
              L"There is an update available for this product.  Would you like to visit the web site to download it?");

    // What the image tables need of the display, which comes later.
    mAppImages.mDropTexture = [this](MemoryImage& image) {
        if (mDisplay)
            mDisplay->RemoveImageTexture(&image);
    };
    mAppImages.mRecoverBits = [this](MemoryImage& image) {
        return mDisplay && mDisplay->mD3DInterface && mDisplay->mD3DInterface->RecoverBits(image);
    };
    mAppImages.mMakeEmptyImage = [this]() -> std::unique_ptr<MemoryImage> {
        // Tested at each call: an image asked for before the display exists is a plain memory
        // image.
        return mDisplay ? std::make_unique<DDImage>(*mDisplay) : std::make_unique<MemoryImage>();
    };
    mWidgetManager = std::make_unique<WidgetManager>(this);
    CrashReporter::SetApplication(this);
}

VornAppBase::~VornAppBase()
{
    // A later object has taken the reporter over when this is not the current one.
    if (gVornAppBase == this)
        CrashReporter::SetApplication(nullptr);
    // The derived class's part is already gone here, so only this class's version can run; an
    // application's own shutdown steps need ShutdownApp called before deletion.
    VornAppBase::ShutdownApp();
    ConfirmHardwareAcceleration();
    // Dialogs leave the widget manager before it goes.
    while (!mDialogMap.empty())
        VornAppBase::CloseDialog(mDialogMap.begin()->first, true, true);
    // Objects still waiting for deletion, closed dialogs among them, must go while the widget
    // manager exists.
    mDeferredDeletes.clear();
    DestroyWindow(mInvisWindow);
    mWidgetManager.reset();
    // Shared images no handle holds and the overlays' images are surface
    // images of the display: they go before it. The display's own images
    // need the image tables, which outlive it.
    mAppImages.SweepSharedImages();
    mOverlayImage.reset();
    mDemoTimeImage.reset();
    mAppImages.mDisplay = nullptr;
    // unique_ptr empties mDisplay before deleting the object, so an image dropped while the
    // display goes finds none in the mDropTexture hook.
    mDisplay.reset();
    DestroyWindow(mMainWindow);
    WaitForLoaderThread();
    if (gAppImages == &mAppImages)
        gAppImages = nullptr;
    if (gVornAppBase == this)
        gVornAppBase = nullptr;
    // Last, so that answers recorded during the steps above, such as registry writes, still reach
    // the file.
    WriteDemoFile();
}

void VornAppBase::ConfirmHardwareAcceleration()
{
    if (!mDisplay)
        return;
    const auto keep3D = [this](const std::wstring& text) {
        const std::wstring caption = platform::ansi_to_wide(mCaptionPrefix) + L" " +
                                     LookupText("HARDWARE_ACCEL_CONFIRMATION", L"Hardware Acceleration Confirmation");
        return platform::message_box(nullptr, std::wstring_view(text), caption,
                                     platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    };
    bool asked = false;
    if (m3DChanged) {
        bool stored = false;
        const bool recommended = mDisplay->mD3DTester && mDisplay->mD3DTester->Is3DRecommended();
        // RegReadBool only tells whether a choice was stored before; the value it read is not
        // used. With one, or with a recommended device, the new state is kept without a question.
        if (RegReadBool("Is3D", stored) || recommended) {
            RegWriteBool("Is3D", mDisplay->mIs3D);
        } else if (mDisplay->mIs3D) {
            asked = true;
            mDisplay->mIs3D = keep3D(LookupText(
                "HARDWARE_ACCEL_SWITCHED_ON",
                L"Hardware Acceleration was switched on during this session.\r\nIf this resulted in slower "
                L"performance, it should be switched off.\r\nWould you like to keep Hardware Acceleration switched on?"));
            if (mDisplay->mIs3D)
                RegWriteBool("Is3D", true);
        }
    }
    // A run asks one question at most. Here a no is stored, while a yes leaves the registry as it
    // is.
    if (!asked && !gLast3DError.empty() && !mScreenSaverMode) {
        const bool keep = keep3D(LookupText(
            "HARDWARE_ACCEL_NOT_WORKING",
            L"Hardware Acceleration may not have been working correctly during this session.\r\nIf you noticed "
            L"graphics problems, you may want to turn off Hardware Acceleration.\r\nWould you like to keep "
            L"Hardware Acceleration switched on?"));
        if (!keep)
            RegWriteBool("Is3D", false);
    }
}

void VornAppBase::AddCrashReportFields(std::map<std::string, std::string>&) {}

// A recording cannot be written from inside a crash (nothing there may
// allocate), so no demo goes with the report.
std::string VornAppBase::GetCrashDemoFileName() { return {}; }

// ---- Texts ----

std::wstring VornAppBase::LookupText(const std::string& id, const std::wstring& defaultText) const
{
    const auto found = mTexts.find(id);
    return found == mTexts.end() ? defaultText : found->second;
}

void VornAppBase::StoreText(const std::string& id, const std::wstring& text) { mTexts[id] = text; }

// ---- Volumes ----

double VornAppBase::GetMusicVolume() { return mMusicVolume; }

double VornAppBase::GetSfxVolume() { return mSfxVolume; }

bool VornAppBase::IsMuted() { return mMuteCount > 0; }

void VornAppBase::SetMusicVolume(double volume)
{
    mMusicVolume = volume;
    // Muting passes on 0 but keeps the wanted volume above, for Unmute to bring back.
    ApplyMusicVolume(IsMuted() ? 0.0 : volume);
}

void VornAppBase::SetSfxVolume(double volume)
{
    mSfxVolume = volume;
    ApplySfxVolume(IsMuted() ? 0.0 : volume);
}

void VornAppBase::Mute(bool autoMute)
{
    // Mutes are counted: after two calls, one Unmute leaves the count at 1 and the sound off.
    // Setting the unchanged volumes again makes the new count take effect.
    ++mMuteCount;
    if (autoMute)
        ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void VornAppBase::Unmute(bool autoMute)
{
    // A surplus Unmute must not push the count below 0, or the next Mute would have no effect.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (autoMute)
            --mAutoMuteCount;
    }
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

double VornAppBase::LoaderProgress()
{
    if (mLoadingComplete)
        return 1.0;
    // Read once, as the loading thread may change it between the zero test and the division.
    const int total = mLoadingTotal;
    if (!mLoaderThreadStarted || total == 0)
        return 0.0;
    // Held at 1.0 should the done count pass the total, as with 12 of 10.
    return std::min(1.0, static_cast<double>(mLoadingDone) / total);
}

// ---- Listeners ----

void VornAppBase::DialogButtonPressed(int dialogId, int buttonId)
{
    // For dialog 5, button 1000 arrives as 2005 and button 1001 as 3005; other buttons are not
    // passed on.
    if (buttonId == 1000)
        ButtonPressed(dialogId + 2000);
    else if (buttonId == 1001)
        ButtonPressed(dialogId + 3000);
}

void VornAppBase::DialogButtonClicked(int dialogId, int buttonId)
{
    if (buttonId == 1000)
        ButtonClicked(dialogId + 2000);
    else if (buttonId == 1001)
        ButtonClicked(dialogId + 3000);
}

// ---- Small hooks ----

bool VornAppBase::SwallowsAltKey(int key)
{
    return key == '\r' || key == 'r' || key == 'R';
}

bool VornAppBase::HandleDebugKey(int key) { return ApplyDebugKey(key); }

bool VornAppBase::PreviewDebugKey(int, bool, bool) { return false; }

bool VornAppBase::CanRestoreFromIcon() { return !mWindowDisabled; }

void VornAppBase::HideWindow()
{
    SetMusicVolume(0);
    if (mMainWindow)
        mMainWindow->hide();
    mIsWindowHidden = true;
    ApplyCursor();
}

void VornAppBase::HandleNotifyMessage(uintptr_t wparam, intptr_t)
{
    if (wparam != 0 || !mMainWindow)
        return;
    if (mMainWindow->is_minimized())
        mMainWindow->restore();
    mMainWindow->raise();
}

void VornAppBase::WebPageOpenFailed(const std::string&) { mPendingUrl = false; }

void VornAppBase::WebPageOpened(const std::string&)
{
    mPendingUrl = false;
    if (mShutdownOnUrlOpen)
        ShutdownApp();
}

// std::exit does not unwind, so objects on the callers' stacks are not destroyed.
void VornAppBase::ExitNow(int code) { std::exit(code); }

// ---- Shutdown ----

void VornAppBase::ShutdownApp()
{
    // Another thread only leaves a request, since windows and display belong to the main thread.
    // Until InitApp has recorded the main thread's id, a call from whichever thread goes through.
    if (mMainThreadId != std::thread::id() && std::this_thread::get_id() != mMainThreadId) {
        mShutdownRequested = true;
        return;
    }
    if (mShutdown)
        return;
    // Both flags are set before the hook, so a nested call returns at the test above, and before
    // the join, as the cursor thread runs until it sees the shutdown.
    mLeavePump = true;
    mShutdown = true;
    OnShutdownHook();
    // Playback may have changed the volumes; the user's own return before the settings are saved.
    if (mPlayingDemo) {
        SetMusicVolume(mSavedMusicVolume);
        SetSfxVolume(mSavedSfxVolume);
    }
    if (mCursorThread.joinable())
        mCursorThread.join();
    StopMusic();
    // Back to the desktop's own display mode.
    if (!mIsPhysWindowed && mDisplay && mDisplay->mDD)
        mDisplay->mDD->set_cooperative_level(mMainWindow.get(), platform::DDSCL_NORMAL);
    if (mMainWindow)
        mMainWindow->hide();
    // Settings that were never read are not written, or defaults would replace the stored ones.
    if (mRegistryRead)
        SaveRegistrySettings();
}

// ---- System pop-ups ----

void VornAppBase::EnterSystemPopup()
{
    // In full screen the GDI surface must be the visible one, or a system box could open unseen
    // behind the game's picture.
    if (!mIsPhysWindowed && mDisplay && mDisplay->mDD) {
        mDisplay->mDD->flip_to_gdi_surface();
        mInSystemPopup = true;
    }
}

void VornAppBase::LeaveSystemPopup()
{
    if (!mIsPhysWindowed)
        mInSystemPopup = false;
    // The time spent in the box must not be caught up in updates, and releases of keys and buttons
    // may have gone to the box, so whatever was held down is let go here.
    ResetClock();
    ClearKeyStates();
    if (mWidgetManager->mDownButtons != 0) {
        mWidgetManager->ReleaseDownWidget();
        if (mMainWindow)
            mMainWindow->set_mouse_capture(false);
    }
}

void VornAppBase::ErrorMessageBox(const std::wstring& text)
{
    if (mScreenSaverMode) {
        LogScrError(NarrowString(text));
        return;
    }
    EnterSystemPopup();
    // Only the box is left out during shutdown; entering and leaving stay paired.
    if (!mShutdown)
        platform::message_box(mMainWindow.get(), std::wstring_view(text), LookupText(FrameworkTexts::FATAL_ERROR),
                              platform::MB_ICONERROR);
    LeaveSystemPopup();
}

// ---- Display mode and 3D ----

bool VornAppBase::Is3DAccelerated() { return mDisplay && mDisplay->mIs3D; }

bool VornAppBase::Is3DSupported() const
{
    return mDisplay && mDisplay->mD3DTester && mDisplay->mD3DTester->GetFailureReason().empty();
}

bool VornAppBase::Is3DRecommended() const
{
    return Is3DSupported() && mDisplay->mD3DTester->GetWarning().empty();
}

void VornAppBase::Apply3DAcceleration(bool is3D, bool reinitialise)
{
    if (!mDisplay || is3D == mDisplay->mIs3D)
        return;
    m3DChanged = true;
    mDisplay->mIs3D = is3D;
    if (!reinitialise)
        return;
    const int result = InitDisplay();
    // Falls back to 2D with one more call. mIs3D is true by now, so that call passes the equality
    // test, and with is3D false it cannot recurse again.
    if (is3D && result != DDInterface::RESULT_OK) {
        Apply3DAcceleration(false, true);
        return;
    }
    if (result != DDInterface::RESULT_OK) {
        ErrorMessageBox(LookupText("FAILED_INIT_DIRECTDRAW", L"Failed to initialize DirectDraw: ") +
                        platform::ansi_to_wide(DDInterface::ResultName(result)) + L" " +
                        platform::ansi_to_wide(mDisplay->mErrorString));
        ExitNow(1);
    }
    RestoreImages();
    // The screen image may be a different one after InitDisplay, so the widgets need the new
    // pointer and a full redraw.
    mWidgetManager->mImage = mDisplay->GetScreenImage();
    mWidgetManager->MarkTreeDirty();
}

void VornAppBase::ChangeScreenMode(bool windowed, bool is3D, bool force)
{
    // Corrected before the comparison, so that asking for an unavailable window while in full
    // screen does not rebuild it.
    if (mWindowedUnavailable)
        windowed = false;
    if (windowed == mIsWindowed && !force) {
        Apply3DAcceleration(is3D, true);
        return;
    }
    // Only the setting changes here, because the window the display draws to is about to be
    // replaced.
    Apply3DAcceleration(is3D, false);
    mIsWindowed = windowed;
    CreateMainWindow();
    if (mMainWindow) {
        mMainWindow->show();
        if (!mPendingUrl)
            mMainWindow->raise();
    }
    SetSoundWindow(mMainWindow.get(), mIsWindowed);
    // A crash report names the mode.
    CrashReporter::RefreshDiagnosticText();
}

void VornAppBase::ChangeScreenMode(bool windowed) { ChangeScreenMode(windowed, Is3DAccelerated(), false); }

void VornAppBase::ChangeScreenMode() { ChangeScreenMode(mIsWindowed, Is3DAccelerated(), true); }

void VornAppBase::SetScreenImageMode(bool on)
{
    if (on == mScreenImageMode)
        return;
    // Remembered even while there is no display to apply it to.
    mScreenImageMode = on;
    if (!mDisplay)
        return;
    mDisplay->SetVideoOnlyDraw(on);
    mWidgetManager->mImage = mDisplay->GetScreenImage();
    mWidgetManager->MarkTreeDirty();
}

// ---- Images ----

void VornAppBase::RestoreImages() { mAppImages.RestoreImages(); }

void VornAppBase::ReleaseImages() { mAppImages.ReleaseImages(); }

void VornAppBase::PurgeImages() { mAppImages.PurgeImages(); }

} // namespace Vorn
