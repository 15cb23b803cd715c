// The main loop of VornAppBase: pumping, fixed-step timing, drawing and
// presenting, recovery from a lost display, deferred deletion.

#include "framework/app/VornAppBase.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/system/Thread.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vorn {

// Runs the program as a cycle held in mStepState. A pump step handles messages and queued input
// until the queue is drained; later steps then run one due update, its fractional part, and after
// that either the next round of input or, when no update is due, a draw or a sleep. Time gathers
// in mTimeAccumulator and is spent one step at a time, so late frames are caught up by updates
// without draws. DrawFrame paints and presents, and PresentFrame also rebuilds a lost display.
// Objects dropped on the way wait in a list keyed by mPumpDepth.
intptr_t VornAppBase::DispatchWindowMessage(const platform::WindowMessage& message)
{
    if (message.window && message.window->procedure())
        return message.window->procedure()(message);
    return FrameworkWindowProc(message);
}

// The window's user data must be the application or null, as the cast is unchecked. Messages
// without an application get the default handling.
intptr_t VornAppBase::FrameworkWindowProc(const platform::WindowMessage& message)
{
    auto* app = message.window ? static_cast<VornAppBase*>(message.window->user_data()) : nullptr;
    return app ? app->WindowProc(message) : platform::default_window_proc(message);
}

// mLeavePump ends one inner run and is cleared here for the next; mShutdown is what ends this
// loop.
void VornAppBase::RunMainLoop()
{
    while (!mShutdown) {
        mLeavePump = false;
        RunUntilUpdate();
    }
}

// Returns true as soon as a pump step has run an update, and false when mLeavePump stopped the
// pump first.
bool VornAppBase::RunUntilUpdate()
{
    bool updated = false;
    while (PumpStep(&updated)) {
        if (updated)
            return true;
    }
    return false;
}

bool VornAppBase::PumpStep(bool* updated)
{
    if (updated)
        *updated = false;
    if (mLeavePump)
        return false;
    if (mStepState == STEP_DONE)
        mStepState = STEP_PUMP_INPUT;
    // A handler may pump again from inside this step. The depth tells ProcessDeferredDeletes which
    // objects an outer step may still be using.
    ++mPumpDepth;

    if (mStepState == STEP_PUMP_INPUT) {
        PollSecondInstance();
        platform::WindowMessage message;
        // Shutdown is tested before peeking, so no further message is taken off the queue once it
        // is set.
        while (!mShutdown && platform::peek_message(message))
            DispatchWindowMessage(message);
        ApplyDemoEvents();
        if (mPlayingDemo) {
            mDemoMouseX = mDemo.mLastMouseX;
            mDemoMouseY = mDemo.mLastMouseY;
        }
        // While input remains the state stays STEP_PUMP_INPUT, so the next step goes on with it
        // before any update runs.
        if (!ProcessInputQueue(true))
            mStepState = STEP_INPUT_DRAINED;
    } else if (mSingleStepMode == 0) {
        const int updateCount = mUpdateCount;
        RunFixedStep(true);
        if (updated && updateCount != mUpdateCount)
            *updated = true;
    } else if (mSingleStepMode == 2) {
        // Mode 2 holds the program still: it sleeps for a frame and returns to the messages, which
        // keep being served.
        platform::sleep_ms(static_cast<uint32_t>(std::max(mFrameTime, 0)));
        mStepState = STEP_DONE;
    } else {
        // Any other nonzero mode runs a single update and draw, then falls back to the hold. The
        // state is left as it is; the held step that follows sets STEP_DONE.
        mSingleStepMode = 2;
        GatedFrameUpdate();
        FractionalUpdate(1.0f);
        DrawFrame();
    }

    --mPumpDepth;
    return true;
}

// Returns false just where it would have to sleep and allowSleep forbids it; deferred deletes then
// wait for a later call.
bool VornAppBase::RunFixedStep(bool allowSleep)
{
    // A 10 ms frame at speed 2 gives a step of 5 ms. With vsync updates at 50 Hz the step is 20 ms
    // at speed 1 and perStepFraction is 2, meaning two updates' worth of progress for each step.
    double step = mFrameTime / mUpdateSpeed;
    float perStepFraction = 1.0f;
    if (mVSyncUpdates) {
        step = (1000.0 / mRefreshRate) / mUpdateSpeed;
        perStepFraction = 1000.0f / static_cast<float>(mFrameTime * mRefreshRate);
    }
    // Vsync timing: full screen only, and only while presents keep pace.
    const bool vsyncTiming =
        !mPlayingDemo && mVSyncUpdates && !mLastDrawSkipped && !mVSyncBroken && !mIsPhysWindowed;

    if (mShutdownRequested)
        ShutdownApp();
    if (RunDemoFastForward(perStepFraction))
        return true;

    int wait = 0;
    uint32_t now = platform::time_get_time();
    if (mPausedByScreenSaver) {
        // Nothing runs until the screen saver is over: the draw asks after
        // it once a second, and the loop sleeps in between.
        mStepState = STEP_DONE;
        if (!DrawFrame()) {
            if (!allowSleep)
                return false;
            ++mSleepCount;
            platform::sleep_ms(static_cast<uint32_t>(std::max(step, 1.0)));
        }
    } else if (mDemoPaused || !(mUpdateSpeed > 0)) {
        // No update; the next pump step handles messages again.
        mStepState = STEP_DONE;
    } else {
        // Under vsync timing the clock is advanced by DrawFrame after a present instead, so time
        // is counted from one present to the next.
        if (!vsyncTiming)
            UpdateClock();

        bool stepDone = false;
        if (mStepState == STEP_INPUT_DRAINED) {
            ++mUpdatesWithoutDraw;
            // Caps catching up so the screen is not starved: at speed 1 the tenth pass without a
            // draw goes on to draw. The cap is off until loading is complete.
            if (mUpdatesWithoutDraw < std::ceil(mUpdateSpeed * 10) || !mLoadingComplete) {
                // With vsync, the first update after a draw is due at once, and a second needs
                // three quarters of a step: at 60 Hz, 12 ms. Otherwise a whole step must have
                // gathered, so 25 ms at a 10 ms step pays for two updates and leaves 5.
                const bool due = vsyncTiming ? (!mUpdatedSinceDraw || mTimeAccumulator >= std::floor(step * 0.75))
                                             : mTimeAccumulator >= step;
                if (due) {
                    if (!mPlayingDemo && mUpdateSpeed == 1.0) {
                        // A hundred updates (at 10 ms) in 800 ms or less, three
                        // times running: presents do not wait for the refresh.
                        if (++mVSyncCycleUpdates >= (mFrameTime + 999) / std::max(mFrameTime, 1)) {
                            if (platform::elapsed_ms(mVSyncMarkTime, now) <= 800) {
                                // The slower cycle below resets the count, so the fast ones must
                                // follow each other. Once mVSyncBroken is set, vsyncTiming is
                                // false and the clock decides.
                                if (++mVSyncFastCycles > 2)
                                    mVSyncBroken = true;
                            } else {
                                mVSyncFastCycles = 0;
                            }
                            mVSyncMarkTime = now;
                            mVSyncCycleUpdates = 0;
                        }
                    }
                    // If the update is refused, the state stays at STEP_INPUT_DRAINED and it is
                    // tried again.
                    if (GatedFrameUpdate())
                        mStepState = STEP_UPDATED;
                    mUpdatedSinceDraw = true;
                    stepDone = true;
                }
            }
        } else if (mStepState == STEP_UPDATED) {
            mStepState = STEP_DONE;
            RunFractionalUpdates(perStepFraction);
            mTimeAccumulator -= step;
            // Takes off slightly more than a step, so small timing surpluses drain away instead of
            // adding up to an extra update.
            if (vsyncTiming)
                mTimeAccumulator -= 0.2f;
            // A vsync update can run before its full step has gathered; without this floor the
            // shortfall would delay later updates.
            mTimeAccumulator = std::max(mTimeAccumulator, 0.0);
            stepDone = true;
        }

        if (!stepDone) {
            mStepState = STEP_DONE;
            mUpdatesWithoutDraw = 0;
            if (mUpdatedSinceDraw) {
                DrawFrame();
            } else {
                // Sleeps for the rest of the step in whole milliseconds: 10 less 6.4 gives 3.
                // Below one millisecond it does not sleep.
                wait = static_cast<int>(step - mTimeAccumulator);
                if (wait >= 1) {
                    if (!allowSleep)
                        return false;
                    ++mSleepCount;
                    platform::sleep_ms(static_cast<uint32_t>(wait));
                } else {
                    wait = 0;
                }
            }
        }

        if (mThrottleForLoading) {
            // Leaves the loading thread about twice the time this step took.
            const int busy = static_cast<int>(platform::elapsed_ms(now, platform::time_get_time())) - wait;
            const int extra = std::min(busy * 2 - wait, 250);
            if (extra >= 0) {
                if (!allowSleep)
                    return false;
                platform::sleep_ms(static_cast<uint32_t>(extra));
            }
        }
    }

    ProcessDeferredDeletes();
    return true;
}

// RunFixedStep has already run one update, so one is subtracted and the rest is carried over. At
// 60 Hz with a 10 ms frame about 0.67 is added each time: the second call reaches 1.33, runs one
// extra update and keeps 0.33.
void VornAppBase::RunFractionalUpdates(float perStepFraction)
{
    mUpdateFraction += perStepFraction - 1.0;
    ProcessDeferredDeletes();
    while (mUpdateFraction >= 1.0) {
        ApplyDemoEvents();
        ++mUpdatesWithoutDraw;
        // A refused update keeps its share in mUpdateFraction for a later call.
        if (!GatedFrameUpdate())
            break;
        ProcessDeferredDeletes();
        mUpdateFraction -= 1.0;
    }
    FractionalUpdate(perStepFraction);
    ProcessDeferredDeletes();
}

// Forgets the time gathered so far, so updates do not try to make up for it.
void VornAppBase::ResetClock()
{
    mClockReference = platform::time_get_time();
    mTimeAccumulator = 0.0;
}

void VornAppBase::UpdateClock()
{
    const uint32_t now = platform::time_get_time();
    // A reference of zero means nothing has been measured yet, so no time is added. The cap keeps
    // a long stall from turning into a long run of catch-up updates.
    if (mClockReference != 0)
        mTimeAccumulator =
            std::min(mTimeAccumulator + platform::elapsed_ms(mClockReference, now), ELAPSED_CAP_MS);
    mClockReference = now;
}

// Returns true if FrameUpdate ran. The end of loading is also taken up here, on the loop's side,
// just before an update and once, since mLoadingComplete closes the branch.
bool VornAppBase::GatedFrameUpdate()
{
    if (mPausedByScreenSaver)
        return false;
    if (mPlayingDemo) {
        // Updates follow the recording's: loading ends and events fall where they did.
        if (!DemoAllowsUpdate())
            return false;
    } else if (mLoaderThreadFinished && !mLoadingComplete) {
        platform::set_current_thread_priority(platform::ThreadPriority::Normal);
        mLoadingComplete = true;
        mThrottleForLoading = false;
        LoaderThreadFinished();
        RecordDemoLoadingFinished();
        AskScreenSaverPermission();
    }
    FrameUpdate();
    return true;
}

void VornAppBase::FrameUpdate()
{
    ++mUpdateCount;
    // While minimized the widgets stand still, but the update count, the music and the image sweep
    // go on.
    if (!mMinimizedState)
        mWidgetManager->StepWidgets();
    UpdateMusic();
    mAppImages.SweepSharedImages();
}

void VornAppBase::FractionalUpdate(float fraction)
{
    if (mVSyncUpdates && !mMinimizedState)
        mWidgetManager->StepWidgetsFraction(fraction);
}

// Returns true when a frame was presented. The skipping exits set mLastDrawSkipped, which turns
// vsync timing off until a present goes through, because nothing then paces the loop.
bool VornAppBase::DrawFrame()
{
    if (mDisplayLost) {
        // Nothing is painted while the display is lost; this call serves as the attempt to get it
        // back.
        PresentFrame(nullptr);
        mUpdatedSinceDraw = false;
        mLastDrawSkipped = true;
        return false;
    }
    const uint32_t now = platform::time_get_time();
    if (platform::elapsed_ms(mLastScreenSaverCheck, now) > 1000) {
        mLastScreenSaverCheck = now;
        CheckScreenSaver(now);
    }
    if (mPausedByScreenSaver) {
        mUpdatedSinceDraw = false;
        mLastDrawSkipped = true;
        return false;
    }

    // PresentFrame returns at once while this is set, so a half-painted frame cannot be shown from
    // within the painting.
    mInDraw = true;
    const bool overlaysGone = WipeHiddenOverlays();
    // The paint call stands first, as || would skip it whenever an overlay had gone.
    const bool drew = mWidgetManager->PaintDirtyWidgets() || overlaysGone;
    mInDraw = false;

    // An unchanged screen is still presented once a second.
    if ((!drew && platform::elapsed_ms(mLastPresentStart, now) < 1000) || platform::time_before(now, mNextDrawTime)) {
        mUpdatedSinceDraw = false;
        mLastDrawSkipped = true;
        return false;
    }
    const int paintTime = static_cast<int>(platform::elapsed_ms(now, platform::time_get_time()));

    if (mShowStatsOverlay && mWidgetManager->mImage) {
        MemoryImage& screen = *mWidgetManager->mImage;
        Graphics g(&screen);
        DrawStatsOverlays(g, screen.mWidth, screen.mHeight);
    }

    // In a window, sleeps out the rest of the refresh period: 10 ms into a 16 ms frame leaves 6.
    if (mWaitForVSync && mIsPhysWindowed && mDisplay) {
        const uint32_t since = platform::elapsed_ms(mLastPresentStart, platform::time_get_time());
        if (since < mDisplay->mMillisecondsPerFrame)
            platform::sleep_ms(mDisplay->mMillisecondsPerFrame - since);
    }

    // Widgets that repaint at every tick mostly paint the frame on show
    // again: such a frame is not presented before the rule above asks.
    const uint32_t lastPresentStart = mLastPresentStart;
    if (mDisplay) {
        mDisplay->mShowOnlyChangedFrame = !mShowStatsOverlay && platform::elapsed_ms(lastPresentStart, now) < 1000;
        mDisplay->mLastRedrawRepeated = false;
    }
    mLastPresentStart = platform::time_get_time();
    PresentFrame(nullptr);
    if (mDisplay) {
        const bool repeated = mDisplay->mShowOnlyChangedFrame && mDisplay->mLastRedrawRepeated;
        mDisplay->mShowOnlyChangedFrame = false;
        if (repeated) {
            // No new frame was shown, so the old start time comes back. Otherwise repeated frames
            // would keep putting off the present that is due once a second.
            mLastPresentStart = lastPresentStart;
            mUpdatedSinceDraw = false;
            mLastDrawSkipped = true;
            return false;
        }
    }
    mLastDrawSkipped = false;
    ++mDrawCount;
    if (drew)
        ++mChangedFrameCount;
    mDrawTimeTotal += paintTime;
    UpdateClock();
    const uint32_t presented = platform::time_get_time();
    mLastPresentDuration = static_cast<int>(platform::elapsed_ms(mLastPresentStart, presented));

    if (LoaderRunning()) {
        // Draws at least 50 ms apart, so that loading gets the time.
        const uint32_t drawTime = std::max<uint32_t>(platform::elapsed_ms(now, presented), 15);
        // A 20 ms draw sets the next one 55 ms after the last due time. If that has already
        // passed, the present moment is used, so lateness does not pile up.
        const uint32_t next = mNextDrawTime + drawTime + 35;
        mNextDrawTime = platform::time_before(next, presented) ? presented : next;
    } else {
        mNextDrawTime = presented;
    }
    mUpdatedSinceDraw = false;
    return true;
}

// The rectangle is ignored and the whole display is redrawn. On failure the display is marked lost
// and, where allowed, set up again; the mark is cleared here by a later Redraw that succeeds.
void VornAppBase::PresentFrame(const Rect*)
{
    if (mInDraw || mShutdown || mPausedByScreenSaver || !mDisplay)
        return;
    if (mDisplay->Redraw()) {
        if (mDisplayLost) {
            mDisplayLost = false;
            mLastRecoveryAttempt = 0;
        }
        return;
    }

    gLast3DError.clear();
    mDisplayLost = true;
    const uint32_t now = platform::time_get_time();
    const bool minimized = mMinimizedState || (mMainWindow && mMainWindow->is_minimized());
    // With the focus, each call may retry. Without it, just a window may, and not more than about
    // once a second.
    const bool mayRetry =
        mHasFocus || (platform::elapsed_ms(mLastRecoveryAttempt, now) > 1000 && mIsPhysWindowed);
    if (!mayRetry || minimized)
        return;
    mLastRecoveryAttempt = now;
    // The widgets must not paint into the old screen image while the display is rebuilt; the new
    // one is set after success.
    mWidgetManager->mImage = nullptr;

    if (mIsWindowed) {
        // A window as large as the desktop cannot be kept.
        const platform::SurfaceRect work = platform::desktop_work_area();
        // A 1920 by 1080 window on a work area of 1920 by 1040 fails on height. It changes screen
        // mode unless full screen is ruled out too, in which case the program reports the error
        // and shuts down.
        if (mWidth >= work.width() || mHeight >= work.height()) {
            if (!mFullScreenUnavailable) {
                mWindowedUnavailable = true;
                ChangeScreenMode(false);
            } else {
                ErrorMessageBox(
                    LookupText("PLEASE_SET_COLOR_DEPTH", L"Please set your desktop color depth to 16 bit."));
                ShutdownApp();
            }
            return;
        }
    }

    const int result = InitDisplay();
    if (mIsWindowed && result == DDInterface::RESULT_INVALID_COLORDEPTH) {
        if (mHasFocus) {
            ChangeScreenMode(false);
            mWindowedUnavailable = true;
        }
        return;
    }
    if (result == DDInterface::RESULT_3D_FAIL) {
        // Turns 3D off and leaves the rest of the recovery to that call.
        Apply3DAcceleration(false, true);
        return;
    }
    if (result != DDInterface::RESULT_OK)
        return; // tried again later
    RestoreImages();
    mWidgetManager->mImage = mDisplay->GetScreenImage();
    // The new screen image holds none of the old picture, so the whole widget tree has to paint
    // again.
    mWidgetManager->MarkTreeDirty();
}

// Needs mDisplay to exist. Images are released before the display is set up, so after a success
// the caller has to restore them. The refresh rate and the 3D flag are taken over even on failure.
int VornAppBase::InitDisplay()
{
    BeforeDisplayInitHook();
    ReleaseImages();
    const int result = mDisplay->Init(mMainWindow.get(), mIsPhysWindowed);
    mRefreshRate = static_cast<int>(mDisplay->mRefreshRate);
    // The display may have fallen back from 3D.
    mAppImages.m3DAccelerated = mDisplay->mIs3D;
    RecordDemoDisplayMode();
    if (result != DDInterface::RESULT_OK)
        return result;
    // Centres the display on the application's area. With 800 by 600 on a 1024 by 768 display the
    // corner is (-112, -84), so negative values are normal.
    mScreenBounds = Rect((mWidth - mDisplay->mWidth) / 2, (mHeight - mDisplay->mHeight) / 2, mDisplay->mWidth,
                         mDisplay->mHeight);
    const Rect& shown = mDisplay->mPresentationRect;
    mWidgetManager->SetMouseRects(IntRect(mScreenBounds.mX, mScreenBounds.mY, mScreenBounds.mWidth,
                                          mScreenBounds.mHeight),
                                  IntRect(shown.mX, shown.mY, shown.mWidth, shown.mHeight));
    AfterDisplayInitHook();
    return DDInterface::RESULT_OK;
}

// shared_ptr<void> keeps the deleter of the original type, so objects of different classes can
// share one list.
void VornAppBase::DeferDelete(std::shared_ptr<void> object)
{
    mDeferredDeletes.emplace(mPumpDepth, std::move(object));
}

// Frees what was deferred at this depth or deeper. A nested pump at depth 2 leaves objects from
// depth 1 alone, as the outer step may still be running their code. The objects die when doomed
// goes out of scope, after the erase.
void VornAppBase::ProcessDeferredDeletes()
{
    // Taken out first: a destructor may defer further objects.
    const auto first = mDeferredDeletes.lower_bound(mPumpDepth);
    std::vector<std::shared_ptr<void>> doomed;
    for (auto entry = first; entry != mDeferredDeletes.end(); ++entry)
        doomed.push_back(std::move(entry->second));
    mDeferredDeletes.erase(first, mDeferredDeletes.end());
}

} // namespace Vorn
