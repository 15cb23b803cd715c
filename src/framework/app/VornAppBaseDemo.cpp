// Demo recording and playback of VornAppBase: the file, the event stream
// tied to the update count, and the answers of outside sources.

#include "framework/app/VornAppBase.h"

#include "framework/app/util/DataFile.h"
#include "framework/app/util/MersenneTwister.h"
#include "framework/app/util/PathUtils.h"
#include "framework/app/widgets/WidgetManager.h"
#include "platform/system/Clock.h"
#include "platform/system/Rand.h"
#include "platform/files/Folders.h"
#include "platform/system/Thread.h"
#include "platform/window/Window.h"

#include <algorithm>

namespace Vorn {

using namespace platform;

namespace {

// A refresh rate read from a demo is outside input: it is kept to the range
// the display reports (a rate of 0 would make a refresh step endless).
int RecordedRefreshRate(int rate)
{
    return std::clamp(rate, 60, 100);
}

bool IsButtonDown(uint32_t message)
{
    // Windows sends the double-click message in place of the second press, so it has to count as a
    // press or its release would stand alone in the recording.
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN;
}

bool IsButtonUp(uint32_t message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

} // namespace

// ---- Start and the file ----

std::string VornAppBase::DemoFolder() const
{
    const std::string base = app_data_folder();
    // An empty answer means there is no place for demos: PlaceDemoFile then leaves the name as
    // given, and StartDemo creates no folder.
    if (base.empty())
        return {};
    std::string folder = base + "/";
    if (!mCompanyName.empty())
        folder += mCompanyName + "/";
    return folder + mProductName + "/";
}

void VornAppBase::StartDemo()
{
    // This seed holds for a normal run and for a recording, which stores it in the file. In
    // playback ReadDemoHeader replaces it with the recorded one.
    mRandSeed = time_get_time();
    SeedRandom(mRandSeed);
    // The game draws from the runtime's generator before a level seeds it
    // (a mini-game's layout): a demo starts it where a fresh process does,
    // whatever this process drew before, so that the executable playing the
    // demo back draws what the recording drew.
    if (mRecordingDemo || mPlayingDemo)
        platform::srand(kFreshRuntimeSeed);

    // Demo files belong to the user who recorded them.
    mDemoFileName = PlaceDemoFile(mDemoFileName);
    if (mRecordingDemo && !DemoFolder().empty())
        CreateFolderTree(DemoFolder());

    if (!mPlayingDemo)
        return;
    std::string error;
    if (!ReadDemoHeader(error)) {
        // Cleared before the message and the exit, so that nothing on the way out asks the unread
        // demo for events.
        mPlayingDemo = false;
        ErrorMessageBox(error);
        ExitNow(kDemoFailureExitCode);
    }
    // With the target at the end, RunDemoFastForward runs the updates without waiting until the
    // whole recording has been played.
    if (mDemoToEnd)
        mDemoTargetUpdateCount = mDemoEndUpdateCount;
}

void VornAppBase::SetDemoMode(CommandLineHost::DemoMode mode)
{
    // Each flag is compared with its own mode, so at most one of them is set here, and any other
    // mode clears both.
    mPlayingDemo = mode == CommandLineHost::DemoMode::Play;
    mRecordingDemo = mode == CommandLineHost::DemoMode::Record;
}

bool VornAppBase::ReadDemoHeader(std::string& error)
{
    DemoFile file;
    mDemo.Reset();
    if (!file.Load(mDemoFileName, mProductVersion, mDemo.mBuffer, error))
        return false;
    mRandSeed = file.mRandSeed;
    // Both generators of the run, the recorded and the replayed one, must start from the same
    // seed, or the same input leads to a different game.
    SeedRandom(mRandSeed);
    mDemoMarkers = std::move(file.mMarkers);
    mDemoEndUpdateCount = file.mEndUpdateCount;
    return true;
}

void VornAppBase::WriteDemoFile()
{
    if (!mRecordingDemo)
        return;
    // Stamps the end of the stream with the last update. If the last input came at update 420 and
    // the recording ended at 500, the stream would otherwise stop at 420, and ApplyDemoEvents
    // would take the demo for a cut one.
    mDemo.WriteEvent(mUpdateCount, DemoEventStream::FILLER);
    DemoFile file;
    file.mRandSeed = mRandSeed;
    file.mProductVersion = mProductVersion;
    file.mMarkers = mDemoMarkers;
    file.mEndUpdateCount = mUpdateCount;
    file.Save(mDemoFileName, mDemo.mBuffer);
}

std::string VornAppBase::SaveDemoForCrashReport()
{
    if (!mRecordingDemo)
        return {};
    // Writes what has been recorded so far without ending the recording. An empty name tells the
    // caller that there is no demo to attach.
    WriteDemoFile();
    return mDemoFileName;
}

// ---- The event stream ----

void VornAppBase::WriteDemoTimeStamp() { mDemo.WriteTimeStamp(mUpdateCount); }

bool VornAppBase::ReadDemoEventHeader() { return mDemo.ReadEventHeader(mUpdateCount); }

// Applies every waiting event stamped with the current update, in recorded order, and stops at the
// first one meant for a later update. Input goes to the same widget manager calls, with the
// recorded positions and values. The loop tests for shutdown before each event, since an event may
// itself close the program.
void VornAppBase::ApplyDemoEvents()
{
    if (!mPlayingDemo)
        return;
    while (!mShutdown) {
        if (mDemo.Exhausted()) {
            // Running out of events is normal at the recorded end. A last stamp before it means
            // that part of the stream is gone, so playback ends with an error instead of running
            // on without input.
            if (mDemo.mStampUpdate < mDemoEndUpdateCount)
                EndCutDemo();
            return;
        }
        if (mDemo.mStampUpdate != mUpdateCount)
            return; // the waiting event belongs to a later update
        if (!ReadDemoEventHeader())
            continue; // exhausted, or stamped with a later update

        const DemoEventStream::Event event = mDemo.ReadInputEvent();
        ForwardDemoInput(event);
        // Short events carry only mouse moves and buttons: the kind tells a move from a button,
        // and the flag tells press from release.
        if (event.mIsShort) {
            if (event.mKind == DemoEventStream::SHORT_MOUSE_MOVE)
                mWidgetManager->HandleMouseMove(event.mX, event.mY);
            else if (event.mFlag)
                mWidgetManager->HandleMouseDown(event.mX, event.mY, event.mValue);
            else
                mWidgetManager->HandleMouseUp(event.mX, event.mY, event.mValue);
            continue;
        }
        switch (event.mKind) {
        case DemoEventStream::MOUSE_MOVE:
            mWidgetManager->HandleMouseMove(event.mX, event.mY);
            break;
        case DemoEventStream::ACTIVATION:
            mHasFocus = event.mFlag;
            UpdateActiveState();
            if (mHasFocus && !mIsWindowed)
                mWidgetManager->MarkTreeDirty();
            // Losing the focus while a page is pending is taken as the sign that the page has
            // opened.
            if (mPendingUrl && !mHasFocus)
                WebPageOpened(mUrl);
            break;
        case DemoEventStream::MINIMIZED:
            // Acts only on a change, so a repeated event with the same state neither mutes nor
            // unmutes a second time.
            if (!mShutdown && event.mFlag != mMinimizedState) {
                mMinimizedState = event.mFlag;
                if (mMinimizedState) {
                    Mute(true);
                } else {
                    Unmute(true);
                    mWidgetManager->MarkTreeDirty();
                }
            }
            UpdateActiveState();
            break;
        case DemoEventStream::KEY_DOWN:
            // The live way: a key the developer keys took (a screenshot)
            // is taken again at its update and reaches no widget.
            ApplyKeyDown(event.mValue, false);
            break;
        case DemoEventStream::KEY_UP:
            mWidgetManager->HandleKeyUp(event.mValue);
            break;
        case DemoEventStream::CHARACTER:
            mWidgetManager->HandleKeyChar(static_cast<char16_t>(event.mValue));
            break;
        case DemoEventStream::CLOSE:
            ShutdownApp();
            break;
        case DemoEventStream::MOUSE_ENTERED:
            mMouseIn = true;
            ApplyCursor();
            break;
        case DemoEventStream::MOUSE_LEFT:
            mWidgetManager->HandleMouseExit(event.mX, event.mY);
            mMouseIn = false;
            ApplyCursor();
            break;
        case DemoEventStream::LOADING_FINISHED:
            // Only noted here. DemoAllowsUpdate completes the loading once the loader thread of
            // this run has finished as well.
            mDemoLoadingCompleteSeen = true;
            break;
        case DemoEventStream::MOUSE_WHEEL:
            mWidgetManager->HandleMouseWheel(event.mValue);
            break;
        case DemoEventStream::DISPLAY_MODE:
            mIsWindowed = event.mFlag;
            mRefreshRate = RecordedRefreshRate(event.mValue);
            break;
        default:
            break; // fillers, and answers nobody asked for
        }
    }
}

void VornAppBase::EndCutDemo()
{
    ErrorMessageBox("Invalid demo file.\nIts events end at update " + std::to_string(mDemo.mStampUpdate) +
                    ", before the end of the recording at update " + std::to_string(mDemoEndUpdateCount) + ". (" +
                    mDemoFileName + ")");
    // The same exit code as for a demo whose header cannot be read, so a caller sees one failure
    // code for both.
    mExitCode = kDemoFailureExitCode;
    ShutdownApp();
}

// ---- Recording the input path ----

void VornAppBase::RecordDemoInput(const WindowMessage& message)
{
    // The counterpart of ApplyDemoEvents: it turns window messages into events stamped with the
    // current update. Nothing is written once shutdown has begun.
    if (!mRecordingDemo || mShutdown)
        return;
    const int update = mUpdateCount;
    const uint32_t id = message.message;
    const bool isMain = message.window != nullptr && message.window == mMainWindow.get();
    const bool isInvisible = message.window != nullptr && message.window == mInvisWindow.get();

    // The Windows mouse messages from move to middle button up have consecutive numbers, so one
    // range test covers them.
    if (id >= WM_MOUSEMOVE && id <= WM_MBUTTONUP) {
        // The position goes first, because the button event that may follow is written without
        // one. The words are read as signed, since a position left of or above the window is
        // negative.
        mDemo.WriteMouseMove(update, low_word_signed(message.lparam), high_word_signed(message.lparam));
        if (IsButtonDown(id) || IsButtonUp(id))
            mDemo.WriteMouseButton(update, IsButtonDown(id), ClickCount(id));
        return;
    }
    switch (id) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        mDemo.WriteKey(update, true, static_cast<int>(message.wparam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        mDemo.WriteKey(update, false, static_cast<int>(message.wparam));
        break;
    case WM_CHAR:
        mDemo.WriteCharacter(update, static_cast<char16_t>(message.wparam));
        break;
    case WM_MOUSEWHEEL:
        // The signed high word holds the wheel's travel, and the division turns it into notches:
        // -240 becomes -2.
        mDemo.WriteWheel(update, high_word_signed(static_cast<intptr_t>(message.wparam)) / WHEEL_DELTA);
        break;
    case WM_SIZE:
        // Size and activation messages count only for the main window, while a close is recorded
        // from the invisible window too.
        if (isMain)
            mDemo.WriteMinimized(update, message.wparam == SIZE_MINIMIZED);
        break;
    case WM_CLOSE:
        if (isMain || isInvisible)
            mDemo.WriteEvent(update, DemoEventStream::CLOSE);
        break;
    case WM_ACTIVATEAPP:
        if (isMain)
            mDemo.WriteActivation(update, message.wparam != 0);
        break;
    default:
        break;
    }
}

void VornAppBase::RecordDemoMouseCrossing(bool entered)
{
    if (mRecordingDemo && !mShutdown)
        mDemo.WriteEvent(mUpdateCount, entered ? DemoEventStream::MOUSE_ENTERED : DemoEventStream::MOUSE_LEFT);
}

// ---- The loop and the display ----

bool VornAppBase::DemoAllowsUpdate()
{
    // Loading ends at the recorded update, not when this machine's loader happens to be done. It
    // takes both the finished thread and the event from the demo, so a faster machine does not get
    // ahead of the recording.
    if (mLoaderThreadFinished && !mLoadingComplete && mDemoLoadingCompleteSeen) {
        mLoadingComplete = true;
        set_current_thread_priority(ThreadPriority::Normal);
        mThrottleForLoading = false;
        LoaderThreadFinished();
        AskScreenSaverPermission();
    }
    // The flags differ when the recording had finished loading and this run has not. Updates then
    // wait for the loader, which keeps the update count in step with the events.
    if (mLoadingComplete != mDemoLoadingCompleteSeen)
        return false;
    // A header read and not yet applied holds the events of this update.
    return mDemo.mEventPending || mDemo.mStampUpdate != mUpdateCount;
}

void VornAppBase::RecordDemoLoadingFinished()
{
    if (mRecordingDemo)
        mDemo.WriteEvent(mUpdateCount, DemoEventStream::LOADING_FINISHED);
}

void VornAppBase::RecordDemoDisplayMode()
{
    if (mRecordingDemo)
        mDemo.WriteDisplayMode(mUpdateCount, mIsWindowed, mRefreshRate);
}

void VornAppBase::ReadDemoDisplayMode()
{
    if (!mPlayingDemo)
        return;
    ReadDemoEventHeader();
    mDemo.mEventPending = true;
    mIsWindowed = mDemo.mBuffer.ReadBool();
    mRefreshRate = RecordedRefreshRate(mDemo.mBuffer.ReadByte());
}

// ---- Answers ----

void VornAppBase::DemoAnswerBuffer(Buffer& buffer)
{
    // Recording stores the live answer, and playback overwrites the buffer with the stored one. In
    // a run without a demo, or after the user closed it, the buffer is left alone and the live
    // answer stands.
    if (mRecordingDemo)
        mDemo.WriteData(mUpdateCount, buffer);
    else if (DemoAnswersQuestions())
        mDemo.ReadData(mUpdateCount, buffer);
}

bool VornAppBase::DemoAnswersQuestions() const
{
    return mRecordingDemo || (mPlayingDemo && !mDemoClosedByUser);
}

void VornAppBase::DemoAnswerText(std::string& text)
{
    if (!DemoAnswersQuestions())
        return;
    // The recording run goes on with the text as played back: no longer
    // than its length field holds.
    Buffer scratch;
    scratch.WriteText(std::string_view(text).substr(0, DemoEventStream::kMaxText));
    DemoAnswerBuffer(scratch);
    // Reading starts at the front again, whether the scratch buffer still holds the live text or
    // was filled from the demo. Both runs so take the text by the same route.
    scratch.RewindRead();
    text = scratch.ReadText();
}

void VornAppBase::DemoAnswerFlag(bool& flag)
{
    // Outside a demo the flag is returned untouched. Within one, the caller must ask in the same
    // order as the recording did, because answers are taken from the stream in sequence.
    if (!DemoAnswersQuestions())
        return;
    Buffer scratch;
    scratch.WriteBool(flag);
    DemoAnswerBuffer(scratch);
    scratch.RewindRead();
    flag = scratch.ReadBool();
}

void VornAppBase::SyncDemoString(std::string& value) { DemoAnswerText(value); }

void VornAppBase::SyncDemoBool(bool& value) { DemoAnswerFlag(value); }

bool VornAppBase::ReadFileToBuffer(const std::string& path, Buffer& buffer, bool doNotRecord)
{
    // In playback the contents come from the demo and the disk is not touched, so the file need
    // not exist on this machine. With doNotRecord the real file is read in every mode. After the
    // user has closed the demo, the read answers false.
    if (mPlayingDemo && !doNotRecord)
        return !mDemoClosedByUser && mDemo.ReadFileRead(mUpdateCount, buffer);

    bool success = false;
    if (std::unique_ptr<std::streambuf> file = OpenDataFile(path)) {
        std::string bytes;
        char chunk[65536];
        // Read in pieces until nothing more comes, so the size need not be known beforehand.
        for (std::streamsize got; (got = file->sgetn(chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<size_t>(got));
        // Reached only when the file opened; on a failure the caller's buffer keeps its earlier
        // contents.
        buffer.Reset();
        buffer.AssignBytes(bytes.data(), bytes.size());
        success = true;
    }
    // A failed read is recorded as well, so that playback answers false at the same point.
    if (mRecordingDemo && !doNotRecord)
        mDemo.WriteFileRead(mUpdateCount, success, buffer);
    return success;
}

bool VornAppBase::ReadDemoRegistryWrite()
{
    // After the user has closed the demo, a write answers true without using the stream, while a
    // read below answers false, as if the value were not there.
    return mDemoClosedByUser || mDemo.ReadRegistryWrite(mUpdateCount);
}

bool VornAppBase::ReadDemoRegistryRead(uint32_t* type, void* data, uint32_t& length)
{
    return !mDemoClosedByUser && mDemo.ReadRegistryRead(mUpdateCount, type, data, length);
}

void VornAppBase::RecordDemoRegistryWrite(bool success)
{
    if (mRecordingDemo)
        mDemo.WriteRegistryWrite(mUpdateCount, success);
}

void VornAppBase::RecordDemoRegistryRead(bool success, uint32_t type, const void* data, uint32_t length)
{
    if (mRecordingDemo)
        mDemo.WriteRegistryRead(mUpdateCount, success, type, data, length);
}

} // namespace Vorn
