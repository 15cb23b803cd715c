#pragma once

#include "framework/app/widgets/ButtonListener.h"
#include "framework/app/CommandLineHost.h"
#include "framework/app/report/CrashReportHost.h"
#include "framework/app/demo/DemoEventStream.h"
#include "framework/app/demo/DemoFile.h"
#include "framework/app/demo/DemoHTTPChannel.h"
#include "framework/app/widgets/Dialog.h"
#include "framework/app/widgets/DialogListener.h"
#include "framework/app/widgets/IntRect.h"
#include "framework/app/FileVersionReader.h"
#include "framework/app/FrameProfiler.h"
#include "framework/app/FrameworkText.h"
#include "framework/app/InputQueue.h"
#include "framework/app/ScreenSaverFilter.h"
#include "framework/app/StatsOverlayText.h"
#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/graphics/AppImages.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/LibraryLoader.h"
#include "platform/system/VersionModule.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/SingleInstance.h"
#include "platform/window/WindowMessage.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
class Cursor;
class Window;
}

namespace Vorn {

class DDInterface;
class Graphics;
class Widget;
class WidgetManager;

// The framework's application object: one per process, reached through
// gVornAppBase. It owns the main and invisible windows, the display, the
// widget manager, the image tables and the input queue, and runs the main
// loop: input is taken one message per pump step, the game advances in
// fixed update steps of real time, and a frame is drawn only between
// updates when something changed. Applications derive from it and change
// behaviour by overriding its virtual operations.
class VornAppBase : public ButtonListener,
                    public DialogListener,
                    public WidgetAppHooks,
                    public DisplayHost,
                    public CommandLineHost,
                    public CrashReportHost
{
public:
    // Step states of the pump.
    enum StepState : int
    {
        STEP_PUMP_INPUT = 0,
        STEP_INPUT_DRAINED = 1,
        STEP_UPDATED = 2,
        STEP_DONE = 3,
    };

    static constexpr uintptr_t FRAME_TIMER_ID = 100;
    static constexpr double ELAPSED_CAP_MS = 200.0;

    VornAppBase();
    ~VornAppBase() override;

    // ---- Identity ----
    uint32_t mRandSeed = 0;
    std::string mCaptionPrefix; // before the hardware-acceleration questions' caption, with a blank
    std::string mCompanyName;
    std::string mProductName = "Product";
    std::wstring mTitle = L"VornApp";

    // ---- Window and screen (size, depth, 3D request and popup flag live in DisplayHost) ----
    int mPreferredX = -1; // -1: centred
    int mPreferredY = -1;
    bool mIsWindowed = true;       // the mode asked for
    bool mIsPhysWindowed = true;   // the mode the main window was last made in
    bool mWindowedUnavailable = false;
    bool mFullScreenUnavailable = false;
    std::unique_ptr<platform::Window> mMainWindow;
    std::unique_ptr<platform::Window> mInvisWindow;
    bool mIsWindowHidden = false;
    Rect mScreenBounds; // the display's drawing area inside the window
    bool mScreenSaverMode = false;
    bool mInitialized = false;
    bool m3DChanged = false; // 3D was switched during this run
    bool mScreenImageMode = false;

    // ---- Sound ----
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    bool mMuteOnLostFocus = true;

    // ---- Loop, timing and statistics ----
    std::atomic<bool> mShutdown{false}; // read by the worker threads
    bool mLeavePump = false;
    std::atomic<bool> mShutdownRequested{false}; // set by another thread
    bool mLoopRunning = false;
    std::thread::id mMainThreadId; // recorded by InitApp
    int mFrameTime = 10; // ms of game time per update
    double mUpdateSpeed = 1.0;
    bool mVSyncUpdates = false;
    int mRefreshRate = 100;
    int mVSyncFastCycles = 0;
    uint32_t mVSyncMarkTime = 0;
    int mVSyncCycleUpdates = 0;
    bool mWaitForVSync = false;
    int mStepState = STEP_PUMP_INPUT;
    int mPumpDepth = 0;
    int mUpdatesWithoutDraw = 0;
    double mUpdateFraction = 0.0;
    double mTimeAccumulator = 0.0;
    uint32_t mClockReference = 0;
    bool mUpdatedSinceDraw = true;
    bool mDisplayLost = false; // from a failed present to the next good one
    uint32_t mLastRecoveryAttempt = 0;
    // While the user is idle past the system screen saver's time-out the
    // game neither updates nor draws, so that the screen saver can start.
    bool mPausedByScreenSaver = false;
    uint32_t mLastScreenSaverCheck = 0;
    uint32_t mLastScreenSaverRead = 0;
    uint32_t mScreenSaverTimeout = 60000; // ms, until first read
    bool mScreenSaverActive = true;
    bool mInDraw = false;
    bool mLastDrawSkipped = false;
    int mSingleStepMode = 0; // 0 off, 1 one step asked, 2 holding
    bool mDemoPaused = false;
    int mUpdateCount = 0;
    int mDrawCount = 0;
    // Presented frames whose picture changed: the exit's average frame rate
    // counts these, not the unchanged screen presented again once a second.
    int mChangedFrameCount = 0;
    int mSleepCount = 0;
    int mDrawTimeTotal = 0;
    int mLastPresentDuration = 0;
    uint32_t mLastPresentStart;
    std::atomic<uint32_t> mNextDrawTime; // read by the cursor thread
    uint32_t mLastInputTime = 0;
    uint32_t mLastTimerTick = 0;
    uint32_t mTimerGapStart = 0;
    bool mDebugKeysEnabled = false;
    bool mCtrlDown = false;
    bool mAltDown = false;

    // ---- Focus and input ----
    bool mHasFocus = true;
    bool mMinimizedState = false; // as the input queue last applied it
    bool mActive = true;          // focus and not minimised
    bool mWindowDisabled = false;
    bool mMouseIn = false;
    InputQueue mInputQueue;

    // ---- Cursors ----
    int mCursorNum = 0;
    const platform::Cursor* mOverrideCursor = nullptr;
    std::unique_ptr<platform::Cursor> mHandCursor; // made by InitApp
    std::unique_ptr<platform::Cursor> mDraggingCursor;
    bool mCustomCursorsEnabled = false;

    // ---- Loading thread ----
    bool mLoaderThreadStarted = false;
    std::atomic<bool> mLoaderThreadFinished{false};
    bool mLoadingComplete = false;
    std::atomic<bool> mThrottleForLoading{false};
    std::atomic<int> mLoadingTotal{0};
    std::atomic<int> mLoadingDone{0};
    uint32_t mConstructionTime;
    std::thread mLoaderThread;
    std::atomic<bool> mCursorThreadRunning{false};
    std::thread mCursorThread;
    // What the cursor thread reads without a lock: the main window's id and
    // client origin on the desktop and, while a demo plays, its mouse position.
    std::atomic<uint32_t> mMainWindowId{0};
    std::atomic<int> mClientOriginX{0};
    std::atomic<int> mClientOriginY{0};
    std::atomic<int> mDemoMouseX{0};
    std::atomic<int> mDemoMouseY{0};

    // ---- Other ----
    uint32_t mNotifyMessage = 0; // the registered message a second instance sends
    bool mPendingUrl = false;
    bool mShutdownOnUrlOpen = false;
    std::string mUrl;
    uint32_t mUrlRequestTime = 0;
    std::multimap<int, std::shared_ptr<void>> mDeferredDeletes; // by pump depth
    std::map<std::string, std::wstring> mTexts;
    AppImages mAppImages;
    std::unique_ptr<WidgetManager> mWidgetManager;
    std::unique_ptr<DDInterface> mDisplay;

    // ---- Hooks ----
    virtual bool RunFixedStep(bool allowSleep);
    virtual void FrameUpdate();
    virtual bool GatedFrameUpdate();
    virtual void FractionalUpdate(float fraction);
    virtual void CreateMainWindow();
    virtual void ApplyCursor();
    virtual void RestoreImages();
    virtual void ReleaseImages();
    virtual void PurgeImages();
    virtual void LoaderThreadFinished() {}
    virtual void OnShutdownHook() {}
    virtual void LoaderThreadBody() {}
    virtual void EnterSystemPopup();
    virtual void LeaveSystemPopup();
    void ErrorMessageBox(const std::wstring& text) override;
    virtual void ShutdownApp();
    // Takes the object and deletes it after the current pump step.
    virtual void DeferDelete(std::shared_ptr<void> object);
    virtual void WebPageOpenFailed(const std::string& url);
    virtual void WebPageOpened(const std::string& url);
    virtual void HideWindow();
    virtual void HandleNotifyMessage(uintptr_t wparam, intptr_t lparam);
    virtual void BeforeDisplayInitHook() {}
    virtual void AfterDisplayInitHook() {}
    virtual double GetMusicVolume();
    virtual double GetSfxVolume();
    virtual bool IsMuted();
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool autoMute);
    virtual void Unmute(bool autoMute);
    virtual double LoaderProgress();
    virtual void ChangeScreenMode(bool windowed, bool is3D, bool force);
    virtual void ChangeScreenMode(bool windowed);
    virtual void ChangeScreenMode();
    virtual void SetScreenImageMode(bool on);
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    virtual bool SwallowsAltKey(int key);
    virtual bool HandleDebugKey(int key);
    virtual bool PreviewDebugKey(int key, bool ctrlDown, bool altDown);
    virtual void CloseRequest() {}
    virtual bool DrawFrame();
    virtual void PresentFrame(const Rect* rect);
    virtual void RunMainLoop();
    virtual bool PumpStep(bool* updated = nullptr);
    virtual bool RunUntilUpdate();
    virtual bool CanRestoreFromIcon();

    // Button 1000 of a dialog is button id + 2000 for the application,
    // button 1001 is id + 3000.
    void DialogButtonPressed(int dialogId, int buttonId) override;
    void DialogButtonClicked(int dialogId, int buttonId) override;

    // WidgetAppHooks
    void SelectCursor(int cursorNumber) override;
    bool Is3DAccelerated() override;
    bool Is3DSupported() const;
    bool Is3DRecommended() const;
    void Apply3DAcceleration(bool is3D, bool reinitialise);

    // ---- Texts ----
    std::wstring LookupText(const std::string& id, const std::wstring& defaultText) const override;
    void StoreText(const std::string& id, const std::wstring& text);

    // ---- Cursors ----
    int GetSelectedCursor() const { return mCursorNum; }
    void EnableCustomCursors(bool enabled);

    // ---- Loop ----
    void ResetClock();
    // Pauses or resumes for the system screen saver (at most once a second).
    void CheckScreenSaver(uint32_t now);
    // Asks the main window's procedure whether the system's screen saver may
    // start (its screen-saver command) and lets the system know. The system
    // keeps the answer until it is asked again: when the window is made and
    // when loading completes, which are all the answer depends on.
    void AskScreenSaverPermission();
    void UpdateClock();
    void ProcessDeferredDeletes();
    int InitDisplay();
    // True when the loading thread runs and has not finished.
    bool LoaderRunning() const { return mLoaderThreadStarted && !mLoaderThreadFinished; }

    // ---- Threads ----
    // Keeps the display's software cursor on the mouse while the main thread
    // is busy; runs until the shutdown, which waits for it.
    void StartCursorThread();
    void StartLoaderThread();
    void WaitForLoaderThread();

    // ---- Window and input ----
    // The window procedure of the main and the invisible window.
    intptr_t WindowProc(const platform::WindowMessage& message);
    // Tells the window procedure that `window` goes, then closes it.
    void DestroyWindow(std::unique_ptr<platform::Window>& window);
    // The procedure of a window without one of its own: the window
    // procedure of the application the window belongs to.
    static intptr_t FrameworkWindowProc(const platform::WindowMessage& message);
    // Hands a message to its window's procedure (one installed on the
    // window, else the framework's) and gives back its answer.
    static intptr_t DispatchWindowMessage(const platform::WindowMessage& message);
    // Handles the first queued message, or every one; true while messages remain.
    bool ProcessInputQueue(bool onlyOne);
    void UpdateActiveState();
    void ClearKeyStates();
    // The clipboard's windows-1251 text; playback neither changes it nor
    // reads it, but answers what the recording read.
    void PutClipboardText(const std::string& text);
    std::string TakeClipboardText();

    // Ends the process with the code; static destructors run.
    [[noreturn]] static void ExitNow(int code);

    // ==== Registry settings ====
    // Values below HKEY_CURRENT_USER\SOFTWARE\<mRegKey>; a name with a '\'
    // names a value of a subkey. With an empty key every read and write
    // fails and removing does nothing. Reads change their outputs only on
    // success; a write that did not reach the store reports failure.
    bool mRegistryRead = false; // ShutdownApp writes the settings back only when set
    bool RegWriteValue(const std::string& name, uint32_t type, const void* data, uint32_t length);
    // REG_SZ with the text's bytes and no terminator.
    bool RegWriteText(const std::string& name, const std::string& text);
    bool RegWriteInt(const std::string& name, int value);
    bool RegWriteBool(const std::string& name, bool value);
    void RegRemoveValue(const std::wstring& name);
    // `length` holds the buffer's size on entry and the value's on success.
    bool RegReadValue(const std::string& name, uint32_t* type, void* data, uint32_t& length);
    bool RegReadValueUnder(const std::string& name, uint32_t* type, void* data, uint32_t& length,
                           platform::RegistryRoot root);
    // Only a REG_DWORD is read.
    bool RegReadInt(const std::string& name, int& value);
    bool RegReadBool(const std::string& name, bool& value);
    virtual void SaveRegistrySettings();
    virtual void LoadRegistrySettings();
    // The display's error texts go through RegWriteText.
    bool RegistryWriteString(const std::string& valuePath, const std::string& text) override;

    // ==== Dialogs and message boxes ====
    std::map<int, std::unique_ptr<Dialog>> mDialogMap; // owns the open dialogs
    std::list<Dialog*> mDialogList;                    // the same, in the order they were added
    virtual Dialog* MakeDialog(int dialogId, bool isModal, const std::wstring& caption, const std::wstring& text,
                               const std::wstring& footer, int buttonMode);
    virtual Dialog* ShowDialog(int dialogId, bool isModal, const std::wstring& caption, const std::wstring& text,
                               const std::wstring& footer, int buttonMode);
    virtual Dialog* FindDialog(int dialogId);
    // Takes the dialog; an older one with the same id is closed and deleted.
    virtual void RegisterDialog(Dialog* dialog);
    virtual void RegisterDialog(int dialogId, Dialog* dialog);
    virtual bool CloseDialog(Dialog* dialog);
    virtual bool CloseDialog(int dialogId);
    // Without deleteWidget the caller takes the dialog back; with it the
    // dialog is deleted after the current pump step.
    virtual bool CloseDialog(int dialogId, bool removeWidget, bool deleteWidget);
    virtual int CountDialogs();
    virtual void ModalOpen() {}
    virtual void ModalClose() {}
    virtual int SystemMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags);
    virtual int SystemMessageBox(const std::string& text, const std::string& caption, unsigned flags);
    virtual void ErrorMessageBox(const std::string& text);
    // Appends a line to "ScrError.txt" in the current folder (the user's
    // folder where the program folder cannot be written); the first line of
    // the process starts the file afresh.
    virtual void LogScrError(const std::string& text);

    // ==== Framework texts, web pages and product versions ====
    std::wstring LookupText(const FrameworkText& text) const { return LookupText(text.mId, text.mDefault); }
    // Only http and https addresses are opened.
    virtual bool OpenWebPage(const std::string& url, bool shutdownWhenOpened);
    std::string FileProductVersion(const std::string& path) override;
    FileVersionReader mVersionReader{platform::load_version_library()};

    // ==== Demo recording and playback ====
    // A demo holds what made one run behave as it did: the random seed, the
    // display mode, every input message and the answers of the outside
    // sources the framework asks (registry, whole files, clipboard, HTTP,
    // the hardware test). Played back, it drives the same run update by
    // update while live input is ignored; the update count is its clock.
    // The playing flag is mPlayingDemo (DisplayHost).
    bool mRecordingDemo = false;
    bool mDemoClosedByUser = false; // the window was closed: playback answers no more questions
    std::string mDemoBaseName = "vornapp";
    std::string mDemoFileName = "vornapp.dmo";
    std::string mProductVersion; // the executable's; a demo plays only under the version that recorded it
    DemoEventStream mDemo;
    std::vector<DemoFile::Marker> mDemoMarkers;
    int mDemoEndUpdateCount = 0;
    bool mDemoLoadingCompleteSeen = false;
    DemoHTTPChannel mDemoHTTPChannel{*this};

    // Seeds the random generator with the tick count, puts a relative demo
    // file name below DemoFolder and, when playing, reads the header; a
    // file that cannot be played shows why and ends the process with
    // kDemoFailureExitCode. InitApp calls it.
    void StartDemo();
    static constexpr int kDemoFailureExitCode = 3;
    // The runtime generator's state in a process that has not seeded it.
    static constexpr unsigned kFreshRuntimeSeed = 1;
    // The per-user folder demo files go to: <application data>/<company>/<product>/.
    std::string DemoFolder() const;
    bool ReadDemoHeader(std::string& error);
    // Writes the whole file while recording; silent when it cannot. The
    // stream ends with an event stamped with the end update count, so that
    // playback can tell a whole file from one cut short.
    void WriteDemoFile();
    void WriteDemoTimeStamp();
    bool ReadDemoEventHeader();
    // Applies every event stamped with the current update count. A stream
    // that runs out before the recording's end update count was cut short:
    // playback ends in order with kDemoFailureExitCode.
    void ApplyDemoEvents();
    void EndCutDemo();
    // The answer channel: recording keeps the buffer's bytes, playing
    // replaces them by the recorded ones, otherwise nothing happens.
    void DemoAnswerBuffer(Buffer& buffer);
    // Recording, or playing while the window is still open.
    bool DemoAnswersQuestions() const;
    void DemoAnswerText(std::string& text);
    void DemoAnswerFlag(bool& flag);
    // Reads a whole file through the data-file opener (the archive when one
    // is mounted); unless `doNotRecord`, the answer takes part in demos.
    bool ReadFileToBuffer(const std::string& path, Buffer& buffer, bool doNotRecord);
    void SyncDemoString(std::string& value) override;
    void SyncDemoBool(bool& value) override;
    // Where the rest of the application object takes part:
    // ProcessInputQueue records each taken record first (while recording
    // and not shut down) and sets mDemoClosedByUser on a WM_CLOSE of either
    // window; the timer's mouse-in test records the crossing.
    void RecordDemoInput(const platform::WindowMessage& message);
    void RecordDemoMouseCrossing(bool entered);
    // GatedFrameUpdate while playing: the loading-completion step tied to
    // the recorded event, then whether the update may run. Not playing, it
    // calls RecordDemoLoadingFinished when it notices the end of loading.
    bool DemoAllowsUpdate();
    void RecordDemoLoadingFinished();
    // InitDisplay records the mode; InitApp reads it back after the main
    // window was first made.
    void RecordDemoDisplayMode();
    void ReadDemoDisplayMode();
    // RegWriteValue and RegReadValueUnder: while playing they answer from
    // the demo (ReadDemoRegistry*), while recording they keep their answers.
    bool ReadDemoRegistryWrite();
    bool ReadDemoRegistryRead(uint32_t* type, void* data, uint32_t& length);
    void RecordDemoRegistryWrite(bool success);
    void RecordDemoRegistryRead(bool success, uint32_t type, const void* data, uint32_t length);
    // The command line's demo switches (the CommandLineHost operations):
    // setting one mode clears the other.
    void SetDemoMode(CommandLineHost::DemoMode mode) override;
    void SetDemoFileName(const std::string& path) override { mDemoFileName = path; }
    std::string GetDemoBaseName() const override { return mDemoBaseName; }
    void SetDemoFastForward() override { mDemoToEnd = true; }
    // A relative name goes below DemoFolder; one with a drive, a rooted one
    // and one whose third character is a separator ("..\x") stay as they are.
    std::string PlaceDemoFile(const std::string& name) const override;
    // For a crash report: writes the file; its name, or empty when nothing
    // is recorded.
    std::string SaveDemoForCrashReport();

    // ==== Input for the application ====
    // Each input message reaches the application here, before the framework
    // applies it, in the form a demo records and replays it: a move only
    // where the pointer went somewhere else, a mouse button after a move to
    // where it happened, system keys as plain keys, the key repeat bit from
    // the framework's key table, the wheel in whole notches, the mouse
    // leaving the window as WM_MOUSELEAVE.
    // Live and replayed input so arrive as the same messages.
    virtual void ForwardInputMessage(const platform::WindowMessage& /*message*/) {}
    void ForwardLiveInput(const platform::WindowMessage& message);
    void ForwardDemoInput(const DemoEventStream::Event& event);
    void ForwardMouseMove(platform::Window* window, int x, int y);
    // The position of the last move handed over, in the window's
    // coordinates; (0, 0) at the start, as a demo's.
    int mForwardedMouseX = 0;
    int mForwardedMouseY = 0;

    // ==== Demo playback controls ====
    // While a demo plays, typed characters steer it: speed, pause, single
    // steps, jumps to points before the end, the marker list, a jump to a
    // typed time and a sound switch. A jump sets a target update count; the
    // loop then runs updates back to back until it is reached (there is no
    // way back). Times count backwards from the end of the recording.
    // The paused flag is mDemoPaused.
    bool mDemoRunOn = false;      // run back to back for the rest of the demo
    bool mDemoSingleStep = false; // draw right after the next update
    bool mDemoToEnd = false;      // the command line asks for the whole demo back to back
    int mDemoTargetUpdateCount = 0;
    double mSavedMusicVolume = 0.0; // put back by ShutdownApp while playing
    double mSavedSfxVolume = 0.0;
    bool mMutedForFastForward = false;
    uint32_t mLastFastForwardDraw = 0;
    // The window procedure hands WM_CHAR here while a demo plays.
    void HandleDemoPlaybackKey(char16_t character);
    // The update `seconds` before the end of the recording.
    int DemoUpdateBeforeEnd(int seconds) const;
    // RunFixedStep's first step while playing: short of the target (or on
    // and on after 'M') it runs the next update at once, one a pass like
    // the real-time step, drawing an undrawn update (mUpdatedSinceDraw)
    // once a second of real time and right after a single step. True when
    // it did the step's work.
    bool RunDemoFastForward(float perStepFraction);
    // The markers still ahead, as "name (hh:mm:ss)" with the time from the
    // marker to the end, and their update numbers.
    std::vector<std::pair<std::wstring, int>> DemoMarkerEntries() const;
    // A chosen marker becomes the target unless it has been passed.
    void JumpToDemoMarker(int update);
    // "h:m:s" (any number of ':'-separated decimal pieces; no digits count
    // as 0) in seconds.
    static int ParseDemoJumpTime(std::string_view text);
    // Keeps the text as "DemoJumpTime" and targets one second more than it
    // says before the end.
    void JumpToDemoTime(const std::string& text);
    // The last text given to JumpToDemoTime, empty when none is stored.
    std::string StoredDemoJumpTime();
    // Silences music and sound effects, or puts back what they were.
    void ToggleDemoSound();
    // The two windows of the controls, made of the framework's own widgets
    // and shown modally: no update runs while one is open.
    virtual void ShowMarkerList();
    virtual void ShowJumpToTime();
    // Shows `root` in front of everything and hands it the live mouse and
    // keys (to `focus` first) until `done` is set, the window is closed or
    // the program stops.
    void RunDemoControlWindow(Widget& root, Widget& focus, const bool& done);

    // ==== Screen-saver mode ====
    // Started with "-screensaver" (mScreenSaverMode): real input ends the
    // program and nothing switches away from it.
    ScreenSaverFilter mScreenSaverFilter;
    // The window procedure records the last SC_MONITORPOWER command here.
    // Nothing on X posts one (the game is not told of the monitor's power),
    // so a real window records none.
    uint32_t mLastMonitorPowerTime = 0;
    bool mMonitorPowerSeen = false;
    // The window procedure runs it first in screen-saver mode; when it
    // answers true, the procedure returns `result`.
    bool FilterScreenSaverMessage(const platform::WindowMessage& message, intptr_t& result);

    // ==== Debug keys and developer reports ====
    // Function keys for developers (once Ctrl+Alt+D enabled them, and
    // always while a demo plays), the statistics overlays, the video-memory
    // report, screenshots and the diagnostic text of crash reports.
    bool mShowStatsOverlay = false;
    int mStatsOverlayMode = 0; // 0 frame rate, 1 mouse position
    StatsOverlayText mStatsOverlay;
    FrameProfiler mFrameProfiler; // F2 starts and stops a run
    // Made on first use and kept: the overlays' font and images (the frame
    // rate and position overlays share one image).
    std::unique_ptr<Font> mOverlayFont;
    std::unique_ptr<MemoryImage> mOverlayImage;
    std::unique_ptr<MemoryImage> mDemoTimeImage;
    uint32_t mLastDemoTimeRefresh = 0;
    bool mDemoTimeShown = false;
    // The overlays' font ("Tahoma", 8 points), which the resource layer
    // makes; without one no overlay is drawn.
    virtual std::unique_ptr<Font> MakeOverlayFont() { return nullptr; }
    // DrawFrame calls it after the widgets while the overlay is shown: the
    // overlay at the bottom right, 10 pixels in, and the demo's time left
    // above it while a demo plays.
    void DrawStatsOverlays(Graphics& screen, int screenWidth, int screenHeight);
    // Where the overlays were last drawn into the screen image; empty when
    // they are not on it. Nothing else repaints an area no widget covers.
    IntRect mOverlayArea;
    // Once the overlays are hidden, blacks out where they were, before the
    // widgets (marked dirty by the key) draw again; true when it did.
    bool WipeHiddenOverlays();
    // The table of developer keys; true when the key is consumed. Modifier
    // states come from the widget manager's key table.
    bool ApplyDebugKey(int key);
    // The text of the F8 box.
    std::string VideoStatsText();
    void ShowVideoStats();
    // Saves the screen as the next "image<n>.png" below the data folder's
    // "_screenshots" folder; in a demo, the frame is drawn first.
    void SaveScreenshot();
    // The number after the largest "image<n>.png" in `folder`, 1 when none.
    static int NextScreenshotNumber(const std::string& folder);
    // Product, version, time loaded, mode and main thread id, one a line.
    std::string GetDiagnosticText() override;
    // Writes "_dump/imagelist.html" below the data folder: every image of
    // the image set with its memory, largest first, with a thumbnail and a
    // full copy beside it.
    void DumpImageList();
    // The dump's page for images already in that order, with their totals.
    static std::string ImageListHtml(const std::vector<MemoryImage*>& images, const std::string& timeText);
    // Bytes an image holds in its pixels and buffers; the columns of the dump.
    struct ImageMemory
    {
        int64_t mBits = 0;
        int64_t mPalette = 0;
        int64_t mSurface = 0;
        int64_t mTexture = 0;
        int64_t mNativeAlpha = 0;
        int64_t mRLAlpha = 0;
        int64_t mRLAdditive = 0;
        int64_t Total() const
        {
            return mBits + mPalette + mSurface + mTexture + mNativeAlpha + mRLAlpha + mRLAdditive;
        }
    };
    static ImageMemory MeasureImage(MemoryImage& image);
    // What the resource and sound layers provide: the reload of the marked
    // constants, the count of loaded sounds and the PNG and JPEG writers.
    virtual bool ReloadMarkedConstants() { return false; }
    virtual int LoadedSoundCount() { return 0; }
    virtual bool SavePngFile(const std::string& /*path*/, const uint32_t* /*pixels*/, int /*width*/,
                             int /*height*/)
    {
        return false;
    }
    virtual bool SaveJpegFile(const std::string& /*path*/, const uint32_t* /*pixels*/, int /*width*/,
                              int /*height*/)
    {
        return false;
    }

    // ==== Command line ====
    // InitApp reads the process command line once, unless it was parsed
    // before. An application adds switches by overriding HandleCommandOption
    // and handing the others to this version.
    bool mCommandLineParsed = false;
    virtual void ReadProcessCommandLine();
    virtual void SplitCommandLine(const std::string& parameters);
    virtual bool HandleCommandOption(const std::string& name, const std::string& value);
    void SetScreenSaverMode() override { mScreenSaverMode = true; }
    void SetProgramFolder(const std::string& folder) override { mProgramFolder = folder; }

    // ==== Crash reports ====
    // The object registers with the crash reporter while it exists; the
    // reporter takes these answers beforehand (InitApp and every screen-mode
    // change refresh them).
    void AddCrashReportFields(std::map<std::string, std::string>& fields) override;
    std::string GetCrashDemoFileName() override;
    std::string GetCrashProductName() override { return mProductName; }
    std::string GetCrashProductVersion() override { return mProductVersion; }
    bool IsPlayingDemo() override { return mPlayingDemo; }

    // ==== Start-up and shutdown ====
    // The application calls, in this order: construction, its own settings
    // (drawing area, company, product, registry key), InitApp, StartApp,
    // deletion. A start-up that cannot go on shows why and ends the process
    // with kFatalStartupExitCode; a second start tells the first and ends
    // with 0 before it makes any window.
    static constexpr int kFatalStartupExitCode = 1;
    // What the process should end with once StartApp has returned: 0, or
    // why a run that ended in order still failed (a demo found cut short
    // during playback, the display lost).
    int mExitCode = 0;
    static constexpr int kDisplayLostExitCode = 1;
    struct LibraryCloser
    {
        void operator()(platform::LibraryModule* module) const;
    };
    // The sound library, loaded with the object and kept until its end.
    std::unique_ptr<platform::LibraryModule, LibraryCloser> mDSoundLibrary{LoadSoundLibrary()};
    std::string mProgramFolder{DefaultProgramFolder()}; // made current by InitApp
    bool mSingleInstance = true;
    std::unique_ptr<platform::SingleInstance> mInstanceLock; // taken by InitApp
    bool mNoSound = false; // silent music, a sound manager without a window
    bool mUseFMod = false; // FMOD music instead of the other music library
    virtual void InitApp();
    virtual void StartApp();
    virtual void HandleSecondInstance();
    virtual void BeforeInitHook() {}
    virtual void AfterInitHook() {}
    virtual void BeforeScreenSetupHook() {}
    virtual void BeforeExitHook() {}
    virtual bool KeepWorkingFolderHook(const std::string& /*folder*/) { return false; }
    // Hands each knock of a later start to the main window as the notify
    // message; PumpStep calls it on the main thread before it takes the
    // window messages.
    void PollSecondInstance();
    // The destructor's questions after a run in which 3D was switched, or
    // in which a 3D call failed: the answer is kept as "Is3D".
    void ConfirmHardwareAcceleration();
    // A new display image holding the part `rect` of `image` (the whole
    // image without a rectangle) with its cel layout and animation; none
    // while there is no display.
    std::unique_ptr<DDImage> CloneImageRect(Image& image, const Rect& rect);
    std::unique_ptr<DDImage> CloneImageRect(Image& image);
    static platform::LibraryModule* LoadSoundLibrary();
    static std::string DefaultProgramFolder();

protected:
    // The start-up steps of the services that live in the libraries above
    // this one (the archive, the sound manager, the music interface).
    virtual void MountDataArchive() {}
    virtual void CreateSoundManager() {}
    virtual void InstallMusicInterface() {}

public:
protected:
    // The sound and music services, which other parts of the framework
    // provide: the volume each hands to its device (0 while muted), the
    // music fades of one update, stopping every sound effect, and the main
    // window the sound effects belong to once ChangeScreenMode made it anew.
    virtual void ApplyMusicVolume(double /*volume*/) {}
    virtual void ApplySfxVolume(double /*volume*/) {}
    virtual void UpdateMusic() {}
    virtual void StopMusic() {}
    virtual void StopAllSounds() {}
    virtual void SetSoundWindow(platform::Window* /*window*/, bool /*windowed*/) {}

private:
    void ApplyQueuedMessage(const platform::WindowMessage& message);
    void ApplyMouseMessage(const platform::WindowMessage& message);
    void ApplyTimerTick();
    // The mouse entered or left the main window (`x`, `y` in window pixels).
    void ApplyMouseCrossing(bool mouseIn, int x, int y);
    void ApplyKeyDown(int key, bool systemKey);
    // The number of the mouse message's click: 1 or 2 left, -1 or -2 right, 3 middle.
    static int ClickCount(uint32_t message);
    void RunFractionalUpdates(float perStepFraction);
    void RunCursorThread();
    void StoreClientOrigin();
};

// The application object; null while none exists.
extern VornAppBase* gVornAppBase;

} // namespace Vorn
