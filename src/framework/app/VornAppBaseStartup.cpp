// The life of VornAppBase from initialisation to the end of its run: InitApp,
// StartApp with its run statistics, and the single-instance rule.

#include "framework/app/VornAppBase.h"

#include "framework/app/CommandLine.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/SystemInfo.h"
#include "framework/app/widgets/WidgetManager.h"
#include "platform/system/Clock.h"
#include "platform/window/Cursor.h"
#include "platform/window/DisplayConnection.h"
#include "platform/system/DebugOutput.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramFolderFiles.h"
#include "platform/system/ProcessCommandLine.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageQueue.h"
#include "platform/sound/SoundModule.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace Vorn {

namespace {

// The program's two cursor pictures, 32 by 32, rows from the top: 'X' black,
// 'o' white, anything else transparent; rows not given are transparent.
constexpr std::string_view kHandCursor[] = {
    "", "", "", "",
    "          XX",
    "         XooX",
    "         XooX",
    "         XooX",
    "         XooX",
    "         XooXXX",
    "         XooXooXXX",
    "         XooXooXooXX",
    "     XXX XooXooXooXoX",
    "     XooXXooooooooXoX",
    "      XoXoooooooooooX",
    "       XooooooooooooX",
    "       XoooooooooooX",
    "        XooooooooooX",
    "        XoooooooooX",
    "         XooooooooX",
    "         XooooooooX",
    "         XXXXXXXXXX",
};

constexpr std::string_view kDraggingCursor[] = {
    "", "", "",
    "               X",
    "              XoX",
    "             XoooX",
    "              XoX",
    "       X      XoX      X",
    "      XX      XoX      XX",
    "     XoXXXXXXXXoXXXXXXXXoX",
    "    XoooooooooooooooooooooX",
    "     XoXXXXXXXXoXXXXXXXXoX",
    "      XX      XoX      XX",
    "       X      XoX      X",
    "              XoX",
    "             XoooX",
    "              XoX",
    "               X",
};

// Turns the rows into 32 by 32 pixels with alpha in the top byte. The buffer starts at 0, so
// blanks and rows not given stay transparent. Columns past 32 are cut, while the number of rows
// must not exceed 32. An 'X' in row 4, column 10 lands at index 4 * 32 + 10 = 138.
template <size_t Rows>
std::unique_ptr<platform::Cursor> MakeCursor(const std::string_view (&rows)[Rows], int hotX, int hotY)
{
    constexpr int kSize = 32;
    std::vector<uint32_t> pixels(kSize * kSize, 0);
    for (size_t y = 0; y < Rows; ++y) {
        for (size_t x = 0; x < rows[y].size() && x < kSize; ++x) {
            const char c = rows[y][x];
            if (c == 'X' || c == 'o')
                pixels[y * kSize + x] = c == 'X' ? 0xFF000000 : 0xFFFFFFFF;
        }
    }
    return std::make_unique<platform::Cursor>(std::move(pixels), kSize, kSize, hotX, hotY);
}

// Whether this start is the screen saver's, in which the single-instance
// rule is off: the mode read from the command line, or where it was not
// read yet, the command line looked at without acting on it.
bool StartedAsScreenSaver(bool commandLineParsed, bool screenSaverMode)
{
    // InitApp asks this before it reads the command line itself, so the stored mode counts only if
    // the parsing was done earlier.
    if (commandLineParsed)
        return screenSaverMode;
    bool screenSaver = false;
    if (const std::optional<std::string> parameters = CommandLine::ParametersOf(platform::process_command_line()))
        CommandLine::Split(*parameters, [&](const std::string& name, const std::string&) {
            // The earlier result is kept in the condition; without it, a parameter after the
            // switch would set the answer back to false.
            screenSaver = screenSaver || name == "-screensaver";
        });
    return screenSaver;
}

} // namespace

void VornAppBase::LibraryCloser::operator()(platform::LibraryModule* module) const
{
    platform::free_library(module);
}

platform::LibraryModule* VornAppBase::LoadSoundLibrary()
{
    platform::register_sound_module();
    return platform::load_library("dsound.dll");
}

std::string VornAppBase::DefaultProgramFolder() { return platform::program_folder(); }

// Brings the application up in a fixed order: the single-instance check, stored settings, command
// line, folders, demo, windows, then sound. The later steps use what the earlier ones set, so
// moving one means checking what it reads. After a shutdown request it does no more than note the
// main thread.
void VornAppBase::InitApp()
{
    mMainThreadId = std::this_thread::get_id();
    if (mShutdown)
        return;

    if (!mDDrawLibrary || !mDSoundLibrary) {
        platform::message_box(nullptr,
                              LookupText("APP_REQUIRES_DIRECTX",
                                         L"This application requires DirectX to run.  You can get DirectX at "
                                         L"http://www.microsoft.com/directx"),
                              LookupText("YOU_NEED_DIRECTX", L"You need DirectX"), platform::MB_ICONERROR);
        ExitNow(kFatalStartupExitCode);
    }

    // A copy started while another runs ends before the application reads
    // or writes anything of the player's (its hooks below load them).
    mNotifyMessage = platform::register_window_message("Notify" + mProductName);
    // The lock and the message are both named after the product, so two copies of it meet on the
    // same names.
    mInstanceLock = std::make_unique<platform::SingleInstance>(mProductName + "Mutex");
    if (mInstanceLock->already_running() && !StartedAsScreenSaver(mCommandLineParsed, mScreenSaverMode))
        HandleSecondInstance();

    BeforeInitHook();
    // The settings must be in before CreateMainWindow and the volume calls below, which use the
    // screen mode, the position and the volumes read here.
    LoadRegistrySettings();

    if (IsWindowsVistaOrLater()) {
        std::string common = platform::all_users_data_folder();
        if (!common.empty()) {
            while (!common.empty() && (common.back() == '/' || common.back() == '\\'))
                common.pop_back();
            SetCommonDataFolder(common + "\\" + mCompanyName + "\\" + mProductName + "\\");
        }
    }

    if (!mCommandLineParsed)
        ReadProcessCommandLine();
    // Done after the command line, which may be what sets the mode. With the flag off,
    // HandleSecondInstance returns at once.
    if (mScreenSaverMode)
        mSingleInstance = false;
    if (!KeepWorkingFolderHook(mProgramFolder))
        platform::set_current_folder(mProgramFolder);
    // The files named without a folder go where the program works now.
    platform::ProgramFolderFiles::process().set_working_folder(platform::current_folder());
    MountDataArchive();

    // The random seeds, the demo file's place and, when playing, its header.
    StartDemo();

    platform::Window::Placement hidden;
    hidden.visible = false;
    // A hidden window of one pixel that shares the main window's procedure. ProcessInputQueue
    // treats a WM_CLOSE for it like one for the main window.
    mInvisWindow = std::make_unique<platform::Window>(mTitle, 1, 1, hidden);
    mInvisWindow->set_user_data(this);
    mInvisWindow->set_procedure(&FrameworkWindowProc);
    // The hot spots are column and row in the pictures above: (11, 4) lies in the top row of the
    // fingertip, (15, 10) where the two arrows cross.
    mHandCursor = MakeCursor(kHandCursor, 11, 4);
    mDraggingCursor = MakeCursor(kDraggingCursor, 15, 10);

    BeforeScreenSetupHook();
    // The size is read after the hook, so that a hook which changes it is taken into account.
    mWidgetManager->SetMouseRects(IntRect(0, 0, mWidth, mHeight), IntRect(0, 0, mWidth, mHeight));

    if (mIsWindowed) {
        const platform::SurfaceRect desktop = platform::desktop_work_area();
        // A game that fills the work area in either direction has no room for a window. Equality
        // counts: 800 by 600 on a work area 800 wide goes to full screen. mWindowedUnavailable
        // then also turns off the Alt+Enter switch in ApplyKeyDown.
        if (mWidth >= static_cast<int>(desktop.width()) || mHeight >= static_cast<int>(desktop.height())) {
            mIsWindowed = false;
            mWindowedUnavailable = true;
        }
    }

    CreateMainWindow();
    if (mPlayingDemo)
        ReadDemoDisplayMode();

    CreateSoundManager();
    // The volumes loaded from the registry can be applied only now that the sound manager and the
    // music interface are there, each after its own.
    SetSfxVolume(mSfxVolume);
    InstallMusicInterface();
    SetMusicVolume(mMusicVolume);

    // ApplyCursor shows no system cursor for number 11.
    if (mScreenSaverMode)
        SelectCursor(11);
    AfterInitHook();
    mInitialized = true;
    CrashReporter::RefreshDiagnosticText();
}

void VornAppBase::HandleSecondInstance()
{
    if (!mSingleInstance)
        return;
    // The running copy picks this up in PollSecondInstance.
    if (mInstanceLock)
        mInstanceLock->notify_first();
    // Started from a terminal, an end without a window would look like a failure.
    std::fprintf(stderr, "%s is already running: its window is brought to the front.\n", mProductName.c_str());
    ExitNow(0);
}

// Takes the notifications until none is left and posts one window message for each. WindowProc
// recognises its number and calls HandleNotifyMessage. A notification that comes while there is no
// main window is used up without effect.
void VornAppBase::PollSecondInstance()
{
    while (mInstanceLock && mInstanceLock->take_notification()) {
        if (mMainWindow && mNotifyMessage != 0)
            platform::post_message({mMainWindow.get(), mNotifyMessage, 0, 0});
    }
}

// Runs the game from the first show of the window to the saving of the settings, and returns when
// the main loop has ended. InitApp must have run before, as it creates the window and the sound.
void VornAppBase::StartApp()
{
    if (mShutdown)
        return;
    StartCursorThread();
    StartLoaderThread();
    if (mMainWindow) {
        mMainWindow->show();
        mMainWindow->raise();
    }

    const uint32_t start = platform::time_get_time();
    mLoopRunning = true;
    // Both times start at the same moment as the loop, so that the first idle time and the first
    // timer gap are not measured from an older value.
    mLastInputTime = start;
    mLastTimerTick = start;
    RunMainLoop();
    ProcessDeferredDeletes();
    // From here WindowProc presents no more frames on WM_PAINT, and ApplyQueuedMessage drops timer
    // ticks.
    mLoopRunning = false;
    // The loop ended in order, but not because the player asked for it.
    if (platform::DisplayConnection::lost() && mExitCode == 0)
        mExitCode = kDisplayLostExitCode;
    // The loading thread works on this object, so it must be finished before the exit hook and the
    // end of the application. A std::thread destroyed while still joinable would terminate the
    // program.
    WaitForLoaderThread();

    const uint32_t elapsed = platform::elapsed_ms(start, platform::time_get_time());
    char line[64];
    // The format must fit the type of the value, as nothing converts it: %g for the double, %d for
    // the ints. Text beyond 63 characters would be cut.
    const auto write = [&](const char* format, auto value) {
        std::snprintf(line, sizeof line, format, value);
        platform::output_debug_string(line);
    };
    write("Seconds       = %g\r\n", elapsed / 1000.0);
    write("Sleep Count   = %d\r\n", mSleepCount);
    write("Update Count  = %d\r\n", mUpdateCount);
    write("Draw Count    = %d\r\n", mDrawCount);
    write("Draw Time     = %d\r\n", mDrawTimeTotal);
    write("Screen Blt    = %d\r\n", mLastPresentDuration);
    // Summed in 64 bits, because two large int times could overflow. A total of 0 skips the line
    // and with it a division by zero. Example: 600 changed frames in 9000 + 1000 ms give 600 *
    // 1000 / 10000 = 60.
    const long long drawAndBlt = static_cast<long long>(mDrawTimeTotal) + mLastPresentDuration;
    if (drawAndBlt > 0)
        write("Avg FPS       = %d\r\n", static_cast<int>(mChangedFrameCount * 1000LL / drawAndBlt));

    BeforeExitHook();
    // Follows the hook, so that settings changed there are still written.
    SaveRegistrySettings();
}

} // namespace Vorn
