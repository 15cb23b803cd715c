// The main window of VornAppBase, its window procedure, the input queue
// with the calls it makes on the widget manager, focus, cursors and the
// loading thread.

#include "framework/app/VornAppBase.h"

#include "framework/app/MainWindowIcon.h"
#include "framework/app/widgets/WidgetInput.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "platform/window/Clipboard.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/window/Cursor.h"
#include "platform/system/DebugOutput.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MenuCommandSound.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PointerQuery.h"
#include "platform/system/Thread.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <string>

namespace Vorn {

using namespace platform;

namespace {

// Chooses the messages WindowProc puts in the input queue; the rest end in the default procedure.
// A message added here also needs a case in ApplyQueuedMessage to have an effect there.
bool IsQueuedMessage(uint32_t message)
{
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_CLOSE:
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_ACTIVATEAPP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_TIMER:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE:
        return true;
    default:
        // Not the middle double click, which lies just past this range.
        return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP;
    }
}

} // namespace

// ---- The main window ----

void VornAppBase::CreateMainWindow()
{
    // A window that already exists is replaced, for which the display is kept and only cleaned up.
    if (mMainWindow) {
        // The display lets go of the window first: closing a window takes
        // the video system's drawing objects for it along.
        if (mDisplay)
            mDisplay->Cleanup();
        DestroyWindow(mMainWindow);
        // Cleared until the display hands over its new screen image at the end.
        mWidgetManager->mImage = nullptr;
    }

    Window::Placement placement;
    // A demo plays in a window even where mIsWindowed is false. That is why mIsPhysWindowed
    // records separately what was really created.
    if (mPlayingDemo || mIsWindowed) {
        // The window manager draws the frame outside the client area, so the
        // window's size is the drawing area's.
        const SurfaceRect work = desktop_work_area();
        // -1 stands for no stored position: the window is centred across, with 0.382 of the free
        // height above it. 400 free pixels give an offset of 152.
        if (mPreferredX == -1) {
            placement.x = work.left + static_cast<int>((work.width() - mWidth) / 2);
            placement.y = work.top + static_cast<int>((work.height() - mHeight) * 0.382);
        } else {
            // Keeps 4 pixels of the window inside the work area.
            placement.x = std::max(mPreferredX, work.left + 4);
            placement.y = std::max(mPreferredY, work.top + 4);
            // Tested after the left and top limits, so the right and bottom limits win when both
            // cannot be kept. Example: a game 800 wide, preferred at 500 on a work area from 0 to
            // 1024, would end at 1300 and is moved to 1024 - 800 - 4 = 220.
            if (placement.x + mWidth >= work.right - 4)
                placement.x = work.right - mWidth - 4;
            if (placement.y + mHeight >= work.bottom - 4)
                placement.y = work.bottom - mHeight - 4;
        }
        // Created hidden; StartApp shows it once the loop is about to run.
        placement.visible = false;
        mMainWindow = std::make_unique<Window>(mTitle, mWidth, mHeight, placement);
        mIsPhysWindowed = true;
    } else {
        placement.x = 0;
        placement.y = 0;
        placement.full_screen = true;
        mMainWindow = std::make_unique<Window>(mTitle, mWidth, mHeight, placement);
        mIsPhysWindowed = false;
    }
    mMainWindow->set_user_data(this);
    mMainWindow->set_procedure(&FrameworkWindowProc);
    mMainWindow->set_icon(MainWindowIcon::Pixels().data(), MainWindowIcon::kSize, MainWindowIcon::kSize);
    // The cursor thread needs the id and origin of the new window in place of the old one's.
    StoreClientOrigin();

    // The display outlives the window it was made for, so the stored 3D choice is read only when
    // the display is first created.
    if (!mDisplay) {
        mDisplay = std::make_unique<DDInterface>(*this);
        mAppImages.mDisplay = mDisplay.get();
        // A stored 3D choice is checked by the hardware test before it is used.
        bool is3D = false;
        if (RegReadBool("Is3D", is3D)) {
            // Any stored value, false included, ends the automatic choice and asks for 3D, while
            // mIs3D below takes the value itself.
            if (mAutoEnable3D) {
                mAutoEnable3D = false;
                m3DRequested = true;
            }
            if (is3D)
                m3DRequested = true;
            mDisplay->mIs3D = is3D;
        }
    }

    // A failed start is answered by trying another mode. A window with the wrong colour depth goes
    // to full screen, a full screen that cannot be entered goes to a window, and a failure with 3D
    // goes on without it. The mode that failed is marked unavailable before the switch.
    const int result = InitDisplay();
    if (mIsWindowed && result == DDInterface::RESULT_INVALID_COLORDEPTH) {
        // Full screen has failed earlier and the window fails now, so no mode is left to try.
        // Without this test the two would call each other in turn.
        if (mFullScreenUnavailable) {
            ErrorMessageBox(LookupText("PLEASE_SET_COLOR_DEPTH", L"Please set your desktop color depth to 16 bit."));
            ExitNow(1);
        }
        mWindowedUnavailable = true;
        ChangeScreenMode(false);
        return;
    }
    if (!mIsWindowed && (result == DDInterface::RESULT_EXCLUSIVE_FAIL || result == DDInterface::RESULT_DISPCHANGE_FAIL)) {
        mFullScreenUnavailable = true;
        ChangeScreenMode(true);
    } else if (result != DDInterface::RESULT_OK) {
        // The fatal message below is kept for a failure without 3D; here acceleration is turned
        // off first.
        if (result == DDInterface::RESULT_3D_FAIL || mDisplay->mIs3D) {
            Apply3DAcceleration(false, true);
            return;
        }
        ErrorMessageBox(LookupText("FAILED_INIT_DIRECTDRAW", L"Failed to initialize DirectDraw: ") +
                        ansi_to_wide(DDInterface::ResultName(result)) + L" " + ansi_to_wide(mDisplay->mErrorString));
        ExitNow(1);
    }

    const bool hadFocus = mHasFocus;
    // Focus is asked of the new window, since the flag still describes the old one.
    mHasFocus = mMainWindow->has_input_focus();
    mMinimized = false;
    // The new window does not start minimized, so the mute that ApplyQueuedMessage applied on
    // minimizing is taken back here. UpdateActiveState must follow the cleared flag, which it
    // reads.
    if (mMinimizedState) {
        if (mMuteOnLostFocus)
            Unmute(true);
        mMinimizedState = false;
        UpdateActiveState();
    }
    if (hadFocus != mHasFocus)
        UpdateActiveState();

    RestoreImages();
    mWidgetManager->mImage = mDisplay->GetScreenImage();
    // The new screen image holds none of the earlier drawing, so all widgets have to paint again.
    mWidgetManager->MarkTreeDirty();
    // A frame time of 0 or less still gives a timer of 1 ms.
    set_timer(*mMainWindow, FRAME_TIMER_ID, static_cast<uint32_t>(std::max(mFrameTime, 1)));
    // Asked again for each window, as the answer depends on mIsPhysWindowed.
    AskScreenSaverPermission();
}

// ---- The window procedure ----

void VornAppBase::DestroyWindow(std::unique_ptr<Window>& window)
{
    if (!window)
        return;
    // The message is handed over directly while the window still exists, because its id is read
    // for the debug output. The link back to the application is then cut before the window goes.
    WindowProc({window.get(), WM_DESTROY, 0, 0});
    window->set_user_data(nullptr);
    window.reset();
}

// Works in two stages. The first switch answers what cannot wait: a return ends the message there,
// a break lets it go on. Messages of the queued kinds are then appended to mInputQueue, and their
// effect on the game follows in ProcessInputQueue, while the system gets its answer now. State
// needed at once, such as mHasFocus and mMinimized, is set here.
intptr_t VornAppBase::WindowProc(const WindowMessage& message)
{
    intptr_t screenSaverAnswer = 0;
    if (FilterScreenSaverMessage(message, screenSaverAnswer))
        return screenSaverAnswer;
    const bool isMain = message.window != nullptr && message.window == mMainWindow.get();
    switch (message.message) {
    case WM_DESTROY:
        output_debug_string("DESTROYED HWND: " + std::to_string(message.window ? message.window->id() : 0) + "\r\n");
        return default_window_proc(message);
    case WM_ENDSESSION:
        // A recording ends here as if closed, so that its playback ends too.
        RecordDemoInput({message.window, WM_CLOSE, 0, 0});
        // Does not wait for the queue, as the session is ending.
        ShutdownApp();
        return default_window_proc(message);
    case WM_PAINT:
        // Before InitApp has finished, or while the window is hidden, there is no frame to
        // present.
        if (!mInitialized || mIsWindowHidden)
            return default_window_proc(message);
        if (mLoopRunning)
            PresentFrame(nullptr);
        return 0;
    case WM_SYSCHAR:
        if (SwallowsAltKey(static_cast<int>(message.wparam)))
            return 0;
        return default_window_proc(message);
    case WM_ACTIVATEAPP:
        // The flag changes at once; muting and the focus hooks follow when the queued message
        // reaches ApplyQueuedMessage. During playback the real focus is ignored.
        if (isMain && !mPlayingDemo)
            mHasFocus = message.wparam != 0;
        break;
    case WM_ENABLE:
        mWindowDisabled = message.wparam == 0;
        return default_window_proc(message);
    case WM_QUERYOPEN:
        if (!CanRestoreFromIcon())
            return 0;
        return default_window_proc(message);
    case WM_MOVE:
        // Dragging the title bar may have held the loop up: the time it
        // took is not caught up.
        if (isMain)
            ResetClock();
        break;
    // The system uses the low four bits of wparam itself, so both tests below mask them off.
    case WM_SYSCOMMAND:
        // The monitor switched off or on stirs the mouse and the activation;
        // running as the screen saver, those stirs must not end the program.
        if ((message.wparam & 0xFFF0) == SC_MONITORPOWER) {
            // FilterScreenSaverMessage passes this time and the flag to the filter with later
            // messages.
            mLastMonitorPowerTime = time_get_time();
            mMonitorPowerSeen = true;
            if (!mLoadingComplete)
                return 0;
        }
        // A game still loading, or one in full screen, keeps the screen
        // saver off; a window lets it start once the game is up.
        if ((message.wparam & 0xFFF0) == SC_SCREENSAVE && (!mLoadingComplete || !mIsPhysWindowed))
            return 0;
        return default_window_proc(message);
    default:
        // The number was registered at run time, so it cannot be a case label. The test for 0
        // leaves the message out while none is registered.
        if (isMain && mNotifyMessage != 0 && message.message == mNotifyMessage) {
            HandleNotifyMessage(message.wparam, message.lparam);
            return 0;
        }
        break;
    }
    // While a system popup is open, input does not reach the game's queue.
    if (!IsQueuedMessage(message.message) || mInSystemPopup)
        return default_window_proc(message);

    const int key = static_cast<int>(message.wparam);
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool keyUp = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    // Ctrl and Alt are followed as the messages arrive, because PreviewDebugKey below needs them
    // now. The widget manager's own key states change later, when the queue is worked off.
    if (keyDown || keyUp) {
        if (key == VK_CONTROL)
            mCtrlDown = keyDown;
        else if (key == VK_MENU)
            mAltDown = keyDown;
    }
    // A key taken here is neither queued nor recorded.
    if (keyDown && PreviewDebugKey(key, mCtrlDown, mAltDown))
        return 0;
    // During playback ProcessInputQueue does not apply live input, so the keys that steer the
    // playback are handled here.
    if (mPlayingDemo && message.message == WM_CHAR)
        HandleDemoPlaybackKey(static_cast<char16_t>(message.wparam));
    if (mPlayingDemo && message.message == WM_KEYDOWN)
        HandleDebugKey(key);

    mInputQueue.Append(message);

    switch (message.message) {
    case WM_SIZE:
        // Set on arrival, whereas mMinimizedState changes when the queued message is applied. The
        // two can differ for a while.
        mMinimized = message.wparam == SIZE_MINIMIZED;
        return default_window_proc(message);
    // Other Alt combinations are answered with 0, which keeps them from the default handling; they
    // are already in the queue.
    case WM_SYSKEYDOWN:
        // Alt+F4 still closes the window.
        return key == VK_F4 ? default_window_proc(message) : 0;
    case WM_CLOSE:
        // No window is destroyed here. The shutdown comes from ProcessInputQueue when it takes the
        // same message out of the queue.
        CloseRequest();
        return 0;
    default:
        return default_window_proc(message);
    }
}

// ---- The input queue ----

bool VornAppBase::ProcessInputQueue(bool onlyOne)
{
    // Takes messages in the order of arrival, or a single one with onlyOne, and returns whether
    // any are left for another call.
    WindowMessage message;
    while (mInputQueue.Take(message)) {
        // Recorded when taken, not on arrival, so that the recording holds the input in the order
        // in which the game saw it.
        RecordDemoInput(message);
        // Live input does not reach a game that plays a demo back.
        if (!mPlayingDemo) {
            ForwardLiveInput(message);
            ApplyQueuedMessage(message);
        }
        // Stands outside the playback test, so closing the window also ends a demo. The null test
        // is needed because a window not yet created also gives null and would match a message
        // that names none.
        if (message.message == WM_CLOSE && message.window != nullptr &&
            (message.window == mMainWindow.get() || message.window == mInvisWindow.get())) {
            mDemoClosedByUser = true;
            ShutdownApp();
        }
        if (onlyOne)
            break;
    }
    return !mInputQueue.IsEmpty();
}

void VornAppBase::ApplyQueuedMessage(const WindowMessage& message)
{
    const bool isMain = message.window != nullptr && message.window == mMainWindow.get();
    switch (message.message) {
    case WM_MOVE:
        if (isMain)
            StoreClientOrigin();
        // A position in full screen, hidden or minimized is not one the player chose, so it must
        // not replace the preferred one that SaveRegistrySettings stores.
        if (isMain && mIsWindowed && mMainWindow->is_visible() && !mMainWindow->is_minimized())
            mMainWindow->position(mPreferredX, mPreferredY);
        break;
    case WM_SIZE: {
        const bool minimized = message.wparam == SIZE_MINIMIZED;
        // Reacts to a change of state only. Repeated size messages would otherwise call Mute or
        // Unmute more than once and upset their balance.
        if (isMain && !mShutdown && minimized != mMinimizedState) {
            mMinimizedState = minimized;
            if (!minimized) {
                if (mMuteOnLostFocus)
                    Unmute(true);
                mWidgetManager->MarkTreeDirty();
            } else if (mMuteOnLostFocus) {
                Mute(true);
            }
        }
        // Must follow the update of mMinimizedState, from which the active state is worked out.
        UpdateActiveState();
        // Maximizing the window is taken as the wish for full screen.
        if (message.wparam == SIZE_MAXIMIZED)
            ChangeScreenMode(false);
        break;
    }
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
        mWidgetManager->MarkTreeDirty();
        break;
    case WM_ACTIVATEAPP:
        // WindowProc has set mHasFocus by now; this part draws the consequences.
        if (isMain && !mIsWindowHidden && !mShutdown) {
            UpdateActiveState();
            if (mHasFocus && !mIsWindowed)
                mWidgetManager->MarkTreeDirty();
            // The browser took the focus: the page opened.
            if (mPendingUrl && !mHasFocus)
                WebPageOpened(mUrl);
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The time of the last timer tick stands for now, so input times move in steps of the
        // tick. CheckScreenSaver measures the idle time from this value.
        mLastInputTime = mLastTimerTick;
        ApplyKeyDown(static_cast<int>(message.wparam), message.message == WM_SYSKEYDOWN);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        mLastInputTime = mLastTimerTick;
        mWidgetManager->HandleKeyUp(static_cast<int>(message.wparam));
        break;
    case WM_CHAR:
        mLastInputTime = mLastTimerTick;
        mWidgetManager->HandleKeyChar(static_cast<char16_t>(message.wparam));
        break;
    case WM_TIMER:
        // Ticks that were queued before the loop ran or while the window is hidden are dropped.
        if (!mIsWindowHidden && mLoopRunning)
            ApplyTimerTick();
        break;
    case WM_MOUSEWHEEL:
        // The high word is signed and counts WHEEL_DELTA, 120, per notch: 240 becomes 2 and -120
        // becomes -1.
        mWidgetManager->HandleMouseWheel(high_word_signed(static_cast<intptr_t>(message.wparam)) / WHEEL_DELTA);
        break;
    case WM_MOUSELEAVE:
        // Told at once, where the timer tick would notice only at its next beat.
        if (isMain && !mIsWindowHidden) {
            int x = 0;
            int y = 0;
            mMainWindow->cursor_position(x, y);
            ApplyMouseCrossing(false, x, y);
        }
        break;
    default:
        if (message.message >= WM_MOUSEMOVE && message.message <= WM_MBUTTONUP && !mIsWindowHidden)
            ApplyMouseMessage(message);
        break;
    }
}

void VornAppBase::ApplyKeyDown(int key, bool systemKey)
{
    // Alt+Enter switches only if both modes are available; otherwise the key goes on like any
    // other.
    if (key == VK_RETURN && systemKey && !mWindowedUnavailable && !mFullScreenUnavailable) {
        ChangeScreenMode(!mIsWindowed);
        // Alt and Enter are still held at this point. If their release does not reach the new
        // window, they would stay marked as pressed.
        ClearKeyStates();
        return;
    }
    // Ctrl+Alt+D turns the debug keys on or off. The D then goes through the test below under the
    // new setting.
    if (key == 'D' && mWidgetManager->IsKeyDown(VK_CONTROL) && mWidgetManager->IsKeyDown(VK_MENU)) {
        play_menu_command_sound();
        mDebugKeysEnabled = !mDebugKeysEnabled;
    }
    // A key that HandleDebugKey takes does not reach the widgets.
    if (!(mDebugKeysEnabled && HandleDebugKey(key)))
        mWidgetManager->HandleKeyDown(key);
}

void VornAppBase::ApplyTimerTick()
{
    const uint32_t now = time_get_time();
    // More than 500 ms between two ticks means that the loop stood still; mTimerGapStart then
    // holds the moment it came back.
    if (elapsed_ms(mLastTimerTick, now) > 500)
        mTimerGapStart = now;
    mLastTimerTick = now;

    // A pending page is judged only after more than 5 seconds of steady ticks, since a stall may
    // have held back the change of focus. Without the focus it counts as opened after 8 seconds,
    // with the focus as failed after 12. At 9 seconds with the focus, nothing is decided yet.
    if (mPendingUrl && elapsed_ms(mTimerGapStart, now) > 5000) {
        const uint32_t sinceRequest = elapsed_ms(mUrlRequestTime, now);
        if (sinceRequest > 8000 && !mHasFocus)
            WebPageOpened(mUrl);
        else if (sinceRequest > 12000 && mHasFocus)
            WebPageOpenFailed(mUrl);
    }

    if (!mMainWindow)
        return;
    int x = 0;
    int y = 0;
    mMainWindow->cursor_position(x, y);
    // The display's whole area: in full screen pillar-boxed into a wider
    // mode, the frame lies beyond the game's width.
    const int areaWidth = mDisplay ? mDisplay->mDisplayWidth : mWidth;
    const int areaHeight = mDisplay ? mDisplay->mDisplayHeight : mHeight;
    ApplyMouseCrossing(mMainWindow->mouse_inside() && x >= 0 && y >= 0 && x < areaWidth && y < areaHeight, x, y);
}

void VornAppBase::ApplyMouseCrossing(bool mouseIn, int x, int y)
{
    // Both WM_MOUSELEAVE and the timer tick lead here, so the same crossing can be reported twice.
    // It is recorded and handled once.
    if (mouseIn == mMouseIn)
        return;
    RecordDemoMouseCrossing(mouseIn);
    if (!mouseIn) {
        // The application sees the exit as a replayed demo hands it over.
        DemoEventStream::Event left;
        left.mKind = DemoEventStream::MOUSE_LEFT;
        ForwardDemoInput(left);
        // The widgets expect the game's coordinates, so the point is mapped before the exit is
        // reported.
        mWidgetManager->MapMousePoint(x, y);
        mWidgetManager->HandleMouseExit(x, y);
    }
    // Set before ApplyCursor, which reads it to choose between the arrow and the game's cursor.
    mMouseIn = mouseIn;
    ApplyCursor();
}

int VornAppBase::ClickCount(uint32_t message)
{
    return WidgetInput::ClickCount(message);
}

void VornAppBase::ApplyMouseMessage(const WindowMessage& message)
{
    // The words are signed because a captured mouse can be left of or above the window: 0xFFFF
    // means -1, not 65535.
    int x = low_word_signed(message.lparam);
    int y = high_word_signed(message.lparam);
    mWidgetManager->MapMousePoint(x, y);
    mLastInputTime = mLastTimerTick;
    // The move goes first for buttons too, so that the widget manager knows the place before the
    // press or release arrives.
    mWidgetManager->HandleMouseMove(x, y);
    // A mouse message shows that the pointer is there, so the entry is noted without waiting for
    // the next timer tick.
    if (!mMouseIn) {
        RecordDemoMouseCrossing(true);
        mMouseIn = true;
        ApplyCursor();
    }

    // Read before HandleMouseUp, while the button being released is still among the bits.
    const int held = mWidgetManager->mDownButtons;
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
        // With the capture, the release reaches the game even if the pointer has left the window
        // by then.
        if (mMainWindow)
            mMainWindow->set_mouse_capture(true);
        mWidgetManager->HandleMouseDown(x, y, ClickCount(message.message));
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        // The capture ends with the last button held.
        const int own = message.message == WM_LBUTTONUP   ? WidgetManager::BUTTONBIT_LEFT
                        : message.message == WM_RBUTTONUP ? WidgetManager::BUTTONBIT_RIGHT
                                                          : WidgetManager::BUTTONBIT_MIDDLE;
        // With left and right held, releasing the left leaves the right bit and the capture stays;
        // releasing the right then leaves 0 and ends it.
        if ((held & ~own) == 0 && mMainWindow)
            mMainWindow->set_mouse_capture(false);
        mWidgetManager->HandleMouseUp(x, y, ClickCount(message.message));
        break;
    }
    default:
        break;
    }
}

// ---- Focus and keys ----

void VornAppBase::UpdateActiveState()
{
    // Active means focused and not minimized. The early return makes the hooks and the muting run
    // once per change, whichever of the two flags caused it. Minimizing a focused window calls
    // Mute(true) twice, for WM_SIZE and here, and restoring it with the focus calls Unmute(true)
    // in both places again.
    const bool active = mHasFocus && !mMinimizedState;
    if (active == mActive)
        return;
    mActive = active;
    if (active) {
        if (mMuteOnLostFocus)
            Unmute(true);
        mWidgetManager->AppGotFocus();
        GotFocus();
    } else {
        if (mMuteOnLostFocus)
            Mute(true);
        mWidgetManager->AppLostFocus();
        LostFocus();
        // The release of a held button may go to another program now, so the capture and the
        // pressed widget are let go here.
        if (mMainWindow)
            mMainWindow->set_mouse_capture(false);
        mWidgetManager->ReleaseDownWidget();
    }
}

// Clears both sets of key states, the widget manager's and the two flags that WindowProc keeps
// ahead of the queue.
void VornAppBase::ClearKeyStates()
{
    std::fill(std::begin(mWidgetManager->mKeyDown), std::end(mWidgetManager->mKeyDown), false);
    mCtrlDown = false;
    mAltDown = false;
}

void VornAppBase::PutClipboardText(const std::string& text)
{
    // Playback leaves the user's real clipboard as it is.
    if (!mPlayingDemo)
        set_clipboard_text(text);
}

std::string VornAppBase::TakeClipboardText()
{
    std::string text;
    // During playback the text is still empty when it reaches DemoAnswerText, so what happens to
    // be on the clipboard cannot change the course of the demo.
    if (!mPlayingDemo)
        text = clipboard_text();
    DemoAnswerText(text);
    return text;
}

// ---- Cursors ----

void VornAppBase::ApplyCursor()
{
    // Callers may come before the display exists, as LoadRegistrySettings does. SelectCursor has
    // stored its number by then, and a later call applies it.
    if (!mDisplay)
        return;
    using Kind = Cursor::Kind;
    // The arrow remains for a hidden window, a mouse outside it and numbers without a case, such
    // as 0.
    const Cursor* cursor = &Cursor::system(Kind::Arrow);
    if (!mIsWindowHidden && mMouseIn) {
        // An override goes before the selected number, which is kept and shows again once the
        // override is gone.
        if (mOverrideCursor) {
            cursor = mOverrideCursor;
        } else {
            switch (mCursorNum) {
            // The system's shapes stand in for the two drawn cursors until InitApp has made them.
            case 1: cursor = mHandCursor ? mHandCursor.get() : &Cursor::system(Kind::Hand); break;
            case 2: cursor = mDraggingCursor ? mDraggingCursor.get() : &Cursor::system(Kind::SizeAll); break;
            case 3: cursor = &Cursor::system(Kind::IBeam); break;
            case 4: cursor = &Cursor::system(Kind::No); break;
            case 5: cursor = &Cursor::system(Kind::SizeAll); break;
            case 6: cursor = &Cursor::system(Kind::SizeNESW); break;
            case 7: cursor = &Cursor::system(Kind::SizeNS); break;
            case 8: cursor = &Cursor::system(Kind::SizeNWSE); break;
            case 9: cursor = &Cursor::system(Kind::SizeWE); break;
            case 10: cursor = &Cursor::system(Kind::Wait); break;
            case 11:
            case 12: cursor = nullptr; break; // the application draws its own
            default: break;
            }
        }
    }
    Cursor::show(cursor);
    mDisplay->SetCursorImage(nullptr);
}

void VornAppBase::SelectCursor(int cursorNumber)
{
    mCursorNum = cursorNumber;
    ApplyCursor();
}

void VornAppBase::EnableCustomCursors(bool enabled)
{
    mCustomCursorsEnabled = enabled;
    ApplyCursor();
}

// ---- The cursor thread ----

void VornAppBase::StoreClientOrigin()
{
    int x = 0;
    int y = 0;
    mMainWindow->position(x, y);
    // The cursor thread works with these copies instead of mMainWindow, which CreateMainWindow
    // replaces. They must be stored again after each move and for each new window.
    mMainWindowId = mMainWindow->id();
    mClientOriginX = x;
    mClientOriginY = y;
}

void VornAppBase::StartCursorThread()
{
    // The second test also refuses a start when the thread has ended but was not joined; assigning
    // over a joinable std::thread would terminate the program.
    if (mCursorThreadRunning || mCursorThread.joinable())
        return;
    mCursorThreadRunning = true;
    // This raises the calling thread as well, so that it keeps the same priority as the new one.
    set_current_thread_priority(ThreadPriority::AboveNormal);
    mCursorThread = start_thread({"Cursor", ThreadPriority::AboveNormal}, [this] { RunCursorThread(); });
}

// Looks at the pointer about every 10 ms until the shutdown, so the cursor can move between two
// frames of the game. In playback the position comes from the demo instead of the mouse.
void VornAppBase::RunCursorThread()
{
    const PointerQuery pointer;
    while (!mShutdown) {
        sleep_ms(10);
        int x = mDemoMouseX;
        int y = mDemoMouseY;
        if (!mPlayingDemo) {
            pointer.position(x, y);
            x -= mClientOriginX;
            y -= mClientOriginY;
            Window::to_client(mMainWindowId, x, y);
        }
        if (!mDisplay)
            continue;
        bool moved = false;
        uint32_t refreshPeriod = 0;
        {
            // The lock covers the display's values for the comparison and is given back before the
            // cursor is moved.
            std::lock_guard lock(mDisplay->DisplayLock());
            moved = x != mDisplay->mCursorX || y != mDisplay->mCursorY;
            refreshPeriod = mDisplay->mMillisecondsPerFrame;
        }
        if (!moved)
            continue;
        // A next draw time still ahead counts as long ago, as the difference
        // is taken unsigned.
        if (elapsed_ms(mNextDrawTime, time_get_time()) > refreshPeriod + 5) {
            // No draw is close, so the cursor is moved at once; otherwise the position is left for
            // the next draw. With a refresh period of 16 ms the limit is 21: a draw time 30 ms
            // past moves it now, one 10 ms past does not.
            mDisplay->SetCursorPos(x, y);
        } else {
            mDisplay->mNextCursorX = x;
            mDisplay->mNextCursorY = y;
        }
    }
    mCursorThreadRunning = false;
}

// ---- The loading thread ----

void VornAppBase::StartLoaderThread()
{
    // The flag is not reset when the thread ends, so a second call starts no second loading.
    if (mLoaderThreadStarted)
        return;
    mThrottleForLoading = true;
    set_current_thread_priority(ThreadPriority::AboveNormal);
    mLoaderThreadStarted = true;
    mLoaderThread = std::thread([this] {
        LoaderThreadBody();
        // Counted from the construction of the application, so the time before the thread started
        // is included.
        output_debug_string("Resource Loading Time: " +
                            std::to_string(elapsed_ms(mConstructionTime, time_get_time())) + "\r\n");
        // Set last, after the loading and its debug line are done.
        mLoaderThreadFinished = true;
    });
}

void VornAppBase::WaitForLoaderThread()
{
    // Not joinable means never started or already joined, so a repeated call does nothing.
    if (mLoaderThread.joinable())
        mLoaderThread.join();
}

} // namespace Vorn
