/*
 * Checks that a run recorded to a demo file plays back the same, whatever the clock, files,
 * clipboard and live input do meanwhile. DemoSession wires a TestApp to two windows and a logging
 * widget, feeds it scripted messages by update number, and gathers what the run saw into one list
 * of lines. Most tests record in one session, let it end, then open a second session on the same
 * path in play mode and compare the two. That order matters, because playback can only read a demo
 * that Run has already written. The other tests drive a TestApp directly for damaged files, mode
 * switches, file names and a playback the user closed.
 */
#include "AppTestKit.h"

#include "framework/app/util/MersenneTwister.h"
#include "platform/system/FakeClock.h"
#include "platform/system/Rand.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using apptest::InputWidget;
using apptest::TestApp;

namespace {

using Script = std::map<int, std::vector<WindowMessage>>;

// One run of an application with its two hidden windows and a focused
// widget, driven update by update as the main loop drives it: input first
// and updates through the main loop, in which the game asks its outside
// sources (a file, the clipboard, a flag of the hardware test).
class DemoSession
{
public:
    // Exactly one of the two demo flags is set, from play. No demo work happens here: a test can
    // still change fields such as mDebugKeysEnabled before Run or StartDemo.
    DemoSession(const std::string& demoFile, bool play)
    {
        app.mWidth = 200;
        app.mHeight = 100;
        app.mProductVersion = "test 1.0";
        app.mDemoFileName = demoFile;
        app.mPlayingDemo = play;
        app.mRecordingDemo = !play;
        app.mMainWindow = std::make_unique<Window>(L"Main", 200, 100, Window::Placement{50, 50, false, false});
        app.mMainWindow->set_user_data(&app);
        app.mInvisWindow = std::make_unique<Window>(L"Invisible", 1, 1, Window::Placement{0, 0, false, false});
        app.mInvisWindow->set_user_data(&app);
        // Both rectangles are the same, so coordinates pass through unscaled: a press sent at 12,9
        // is logged by the widget as 12,9.
        app.mWidgetManager->SetMouseRects(Vorn::IntRect(0, 0, 200, 100), Vorn::IntRect(0, 0, 200, 100));
        app.mWidgetManager->AddChild(&widget);
        app.mWidgetManager->SetFocus(&widget);
        // Messages left over from making the windows, or from an earlier session, would otherwise
        // mix with the script.
        WindowMessage stale;
        while (peek_message(stale)) {
        }
        app.mOnUpdate = [this] { AskOutsideSources(); };
    }
    // The widget is declared after app and so is destroyed before it. Without this call the widget
    // manager would be left holding a pointer to a dead widget.
    ~DemoSession() { app.mWidgetManager->RemoveChild(&widget); }

    // What the run did, in order. The main loop runs on the injected clock;
    // the script's messages reach the window procedure once the update
    // count reaches their update.
    std::vector<std::string> Run(const Script& script, int updates)
    {
        // The demo has to start before the two random draws below. Playback is expected to log the
        // same numbers as the recording, although the clock and the earlier draws differ between
        // the runs.
        app.StartDemo();
        app.ResetClock();
        Log("random " + std::to_string(Vorn::MersenneTwister::Instance().Next()));
        Log("runtime random " + std::to_string(platform::rand()));
        auto next = script.begin();
        // A pass need not run an update, so the update count alone can't bound the loop. The guard
        // turns a stuck run into a short log and a failed comparison instead of a hang.
        for (int guard = 0; app.mUpdateCount < updates && !app.mShutdown && guard < 100000; ++guard) {
            // At most one script entry goes out in a pass, ahead of that pass's PumpStep. An entry
            // with key 2 is sent on the first pass that finds the count at 2 or more, so a key the
            // count has already gone past is still sent.
            if (next != script.end() && next->first <= app.mUpdateCount) {
                for (WindowMessage message : next->second) {
                    // Scripts leave the window null. Filling it in on the copy lets the script
                    // stay const and name no session's window.
                    message.window = app.mMainWindow.get();
                    app.WindowProc(message);
                }
                ++next;
            }
            app.PumpStep();
        }
        // A recording must be in the file before a second session opens the same path.
        app.WriteDemoFile();
        // The widget's lines are added after all the update lines. When each input arrived is
        // still compared, through the input counts that AskOutsideSources logs.
        for (const std::string& line : widget.mLog)
            Log(line);
        return mLog;
    }

    std::string mFileToRead;
    std::string mClipboard = "live clipboard";
    bool mTestFailed = false;
    TestApp app;
    InputWidget widget{200, 100};

private:
    // Runs from the application's update hook. Each update logs how many inputs the widget has had
    // so far, so an input replayed one update late makes the logs differ even if the inputs
    // themselves are equal. The file is asked for on update 4, the clipboard and the test flag on
    // update 6.
    void AskOutsideSources()
    {
        const int update = app.mUpdateCount;
        Log("update " + std::to_string(update) + " inputs " + std::to_string(widget.mLog.size()));
        if (update == 4) {
            Vorn::Buffer content;
            const bool read = app.ReadFileToBuffer(mFileToRead, content, false);
            Log("file " + std::to_string(read) + " " + content.ReadText());
        }
        if (update == 6) {
            // Both calls below take their argument by reference and may replace it, so they get
            // copies and the session's own live values stay as the test set them. In playback,
            // "other clipboard" goes in and "live clipboard" comes out.
            std::string text = mClipboard;
            app.DemoAnswerText(text);
            Log("clipboard " + text);
            bool failed = mTestFailed;
            app.SyncDemoBool(failed);
            Log("test failed " + std::to_string(failed));
        }
    }
    void Log(const std::string& line) { mLog.push_back(line); }

    std::vector<std::string> mLog;
};

class DemoTest : public ::testing::Test
{
protected:
    // Recorder and player of a test share this path, inside a folder that belongs to that test
    // alone.
    std::string DemoPath() const { return dir.file("session.dmo"); }

    FakeClock clock{1'000'000'000};
    testsupport::TempDir dir;
};

} // namespace

// Everything the recording took from outside is changed before playback: the clock, the file, the
// clipboard, the flag and the input. Equal logs then mean the answers came from the demo.
TEST_F(DemoTest, PlaybackRepeatsTheRecordedRunWhateverTheLiveWorldDoes)
{
    const std::string file = dir.file("level.txt");
    // The file must hold text in the Buffer's own format, because AskOutsideSources gets it back
    // with ReadText.
    Vorn::Buffer original;
    original.WriteText("level one");
    testsupport::write_file(file, std::string(reinterpret_cast<const char*>(original.DataPointer()),
                                              original.ByteLength()));

    // Covers presses, releases, keys, a character, the wheel and a move to -5,3 outside the
    // window. Moves and key releases leave no line in the widget's log, so these nine messages
    // give the six lines of expectedInput.
    const Script recorded = {
        {0, {{nullptr, WM_MOUSEMOVE, 0, make_lparam(10, 10)}, {nullptr, WM_LBUTTONDOWN, 0, make_lparam(12, 9)}}},
        {2, {{nullptr, WM_LBUTTONUP, 0, make_lparam(150, 80)}, {nullptr, WM_KEYDOWN, 'Q', 1}}},
        {5, {{nullptr, WM_CHAR, 0x0416, 1}, {nullptr, WM_MOUSEWHEEL, make_wparam(0, -120), 0}}},
        {30,
         {{nullptr, WM_MOUSEMOVE, 0, make_lparam(-5, 3)},
          {nullptr, WM_RBUTTONDBLCLK, 0, make_lparam(190, 95)},
          {nullptr, WM_KEYUP, 'Q', 1}}},
    };
    std::vector<std::string> recordedLog;
    {
        // The block ends the recording session, windows included, before the playback session is
        // made.
        DemoSession session(DemoPath(), false);
        session.mFileToRead = file;
        clock.advance_ms(777); // another tick count, another seed
        platform::srand(12345); // and what this process drew before
        recordedLog = session.Run(recorded, 40);
    }

    // The world has changed since: other file content, clipboard, test result and input.
    testsupport::write_file(file, "changed");
    // None of this may show up in the played log: neither a press at 1,1 nor the key Z.
    const Script live = {{1, {{nullptr, WM_LBUTTONDOWN, 0, make_lparam(1, 1)}, {nullptr, WM_KEYDOWN, 'Z', 1}}}};
    clock.advance_ms(5000);
    DemoSession playback(DemoPath(), true);
    playback.mFileToRead = file;
    playback.mClipboard = "other clipboard";
    playback.mTestFailed = true;
    const std::vector<std::string> playedLog = playback.Run(live, 40);

    // Compares the whole run at once: both random numbers, the input count of each update, the
    // outside answers and the widget's input.
    EXPECT_EQ(playedLog, recordedLog);
    const std::vector<std::string> expectedInput = {"down 12,9 1", "up 150,80 1", "key 81",
                                                    "char 1046",   "wheel -1",    "down 190,95 -2"};
    EXPECT_EQ(playback.widget.mLog, expectedInput);
    // Two runs that both failed to read the file would also have equal logs. These two checks make
    // sure the recording really held the live answers.
    EXPECT_NE(std::find(recordedLog.begin(), recordedLog.end(), "file 1 level one"), recordedLog.end());
    EXPECT_NE(std::find(recordedLog.begin(), recordedLog.end(), "clipboard live clipboard"), recordedLog.end());
    EXPECT_EQ(playback.app.mDemoEndUpdateCount, 40);
}

// Fast-forwarded to the recording's end, playback never waits for the clock
// and still ends each pass of the loop at an update, after the events of
// that update: what an application does after every pass (its own ticks)
// sees the run as it was recorded.
TEST_F(DemoTest, FastForwardedPlaybackRunsAnUpdateAPassWithEachUpdatesInput)
{
    // Updates 1, 3 and 7 have input and the ones between have none, so playback must get through
    // both kinds one at a time.
    const Script script = {
        {1, {{nullptr, WM_KEYDOWN, 'X', 1}}},
        {3, {{nullptr, WM_MOUSEMOVE, 0, make_lparam(7, 8)}, {nullptr, WM_KEYUP, 'X', 1}}},
        {7, {{nullptr, WM_CHAR, 'x', 1}}},
    };
    std::vector<int> liveUpdates;
    {
        DemoSession session(DemoPath(), false);
        session.Run(script, 10);
        liveUpdates = session.app.mForwardedUpdates;
    }
    DemoSession playback(DemoPath(), true);
    TestApp& app = playback.app;
    // Set before StartDemo, after which the target is 10, the number of updates recorded. The loop
    // is written out here instead of using Run because the test needs the flag PumpStep gives back
    // for each pass.
    app.SetDemoFastForward();
    app.StartDemo();
    ASSERT_EQ(app.mDemoTargetUpdateCount, 10);
    std::vector<int> passEnds;
    for (int guard = 0; app.mUpdateCount < 10 && guard < 1000; ++guard) {
        // A pass may end without an update and is then left out of passEnds. A pass that ran two
        // updates would show as a gap, such as 1, 3.
        bool updated = false;
        app.PumpStep(&updated);
        if (updated)
            passEnds.push_back(app.mUpdateCount);
    }
    EXPECT_EQ(passEnds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(app.mForwardedUpdates, liveUpdates);
    EXPECT_EQ(app.mSleepCount, 0) << "no wait for the clock";
}

// Looks at the messages handed to the application itself, where the first test looked at what the
// widget made of them. This also covers moves, key releases and the pointer leaving, which the
// widget doesn't log.
TEST_F(DemoTest, TheApplicationIsHandedTheSameInputLiveAndReplayed)
{
    const Script script = {
        {1, {{nullptr, WM_LBUTTONDBLCLK, MK_LBUTTON, make_lparam(20, 30)}, {nullptr, WM_SYSKEYDOWN, 'X', 1}}},
        {2, {{nullptr, WM_KEYDOWN, 'X', 1 | KEY_PREVIOUS_STATE_BIT}, {nullptr, WM_CHAR, 'x', 1}}},
        {3, {{nullptr, WM_MBUTTONDOWN, 0, make_lparam(7, 8)}, {nullptr, WM_MOUSEWHEEL, make_wparam(0, -240), 0}}},
        {4, {{nullptr, WM_RBUTTONDBLCLK, 0, make_lparam(9, 9)}, {nullptr, WM_KEYUP, 'X', 1}}},
        // Where the pointer already is: no move is recorded, none handed over.
        {5, {{nullptr, WM_MOUSEMOVE, 0, make_lparam(9, 9)}, {nullptr, WM_RBUTTONUP, 0, make_lparam(9, 9)}}},
        {6, {{nullptr, WM_MOUSELEAVE, 0, 0}}},
    };
    std::vector<WindowMessage> live;
    std::vector<int> liveUpdates;
    {
        DemoSession session(DemoPath(), false);
        session.Run(script, 10);
        // Copied out because the session ends with this block.
        live = session.app.mForwarded;
        liveUpdates = session.app.mForwardedUpdates;
    }
    DemoSession playback(DemoPath(), true);
    playback.Run({}, 10);

    // The window is left out of the line, since it belongs to one session and would differ between
    // the runs.
    const auto line = [](uint32_t message, uintptr_t wparam, intptr_t lparam) {
        return std::to_string(message) + " " + std::to_string(wparam) + " " + std::to_string(lparam);
    };
    const auto text = [&](const std::vector<WindowMessage>& messages) {
        std::vector<std::string> lines;
        for (const WindowMessage& m : messages)
            lines.push_back(line(m.message, m.wparam, m.lparam));
        return lines;
    };
    // The script has 11 messages and 13 are expected: three moves are put in ahead of buttons at a
    // new place, and the move to 9,9 on update 5 is dropped because the pointer is there already.
    // The MK_LBUTTON sent with the double click is not handed on, while the key's repeat bit is.
    const std::vector<std::string> expected = {
        // a button comes after a move to it, where it moved; system keys are plain keys
        line(WM_MOUSEMOVE, 0, make_lparam(20, 30)),
        line(WM_LBUTTONDBLCLK, 0, make_lparam(20, 30)),
        line(WM_KEYDOWN, 'X', 1),
        line(WM_KEYDOWN, 'X', 1 | KEY_PREVIOUS_STATE_BIT),
        line(WM_CHAR, 'x', 1),
        line(WM_MOUSEMOVE, 0, make_lparam(7, 8)),
        line(WM_MBUTTONDOWN, 0, make_lparam(7, 8)),
        line(WM_MOUSEWHEEL, make_wparam(0, -240), 0),
        line(WM_MOUSEMOVE, 0, make_lparam(9, 9)),
        line(WM_RBUTTONDBLCLK, 0, make_lparam(9, 9)),
        line(WM_KEYUP, 'X', 1),
        line(WM_RBUTTONUP, 0, make_lparam(9, 9)),
        line(WM_MOUSELEAVE, 0, 0),
    };
    EXPECT_EQ(text(live), expected);
    EXPECT_EQ(text(playback.app.mForwarded), expected);
    EXPECT_EQ(playback.app.mForwardedUpdates, liveUpdates) << "each on the same update";
    // The pointer leaves in the script's entry for update 6, which ties the recorded update
    // numbers to the script's keys.
    EXPECT_EQ(liveUpdates.back(), 6);
}

// F3 and F11 go in together, but only F3 reaches the widget. The test sets the developer keys by
// hand in both sessions, so the replayed keys meet the same state as the live ones.
TEST_F(DemoTest, WithTheDeveloperKeysOnAReplayedKeyTakesThemAsItDidLive)
{
    constexpr int kF3 = VK_F1 + 2;  // the overlay: taken, and passed on
    constexpr int kF11 = VK_F1 + 10; // a screenshot: taken only
    const Script script = {{2, {{nullptr, WM_KEYDOWN, kF3, 1}, {nullptr, WM_KEYDOWN, kF11, 1}}},
                           {3, {{nullptr, WM_KEYDOWN, 'Q', 1}}}};
    std::vector<std::string> live;
    {
        DemoSession session(DemoPath(), false);
        session.app.mDebugKeysEnabled = true;
        session.Run(script, 6);
        live = session.widget.mLog;
        EXPECT_TRUE(session.app.mShowStatsOverlay);
    }
    DemoSession playback(DemoPath(), true);
    playback.app.mDebugKeysEnabled = true;
    playback.Run({}, 6);
    const std::vector<std::string> expected = {"key " + std::to_string(kF3), "key 81"};
    EXPECT_EQ(live, expected);
    EXPECT_EQ(playback.widget.mLog, expected);
    EXPECT_TRUE(playback.app.mShowStatsOverlay);
}

// The close goes in once the count is 3 and ends the run before a further update, so playback also
// stops at 3 although 10 updates were asked for.
TEST_F(DemoTest, ClosingTheWindowIsReplayedAsShutdown)
{
    {
        DemoSession session(DemoPath(), false);
        session.Run({{3, {{nullptr, WM_CLOSE, 0, 0}}}}, 10);
        EXPECT_TRUE(session.app.mShutdown);
    }
    DemoSession playback(DemoPath(), true);
    playback.Run({}, 10);
    EXPECT_TRUE(playback.app.mShutdown);
    EXPECT_EQ(playback.app.mUpdateCount, 3);
}

TEST_F(DemoTest, ADamagedDemoStopsTheProgramWithItsMessage)
{
    // The length is given because the bytes end in a zero, at which a string built from the bare
    // literal would stop.
    testsupport::write_file(DemoPath(), std::string("\x78\xEF\xBE\x42\x02\x00", 6));
    TestApp app;
    app.mDemoFileName = DemoPath();
    app.mPlayingDemo = true;
    // The exit happens in a child process, so the test program survives it. The text is a pattern
    // matched against the child's error output, hence the escaped dot.
    EXPECT_EXIT(app.StartDemo(), ::testing::ExitedWithCode(TestApp::kDemoFailureExitCode), "Invalid demo file\\.");
}

// The mode set last wins and clears the other. The second half follows the name that StartDemo
// settles on for the demo file.
TEST_F(DemoTest, ModesExcludeEachOtherAndRelativeNamesGoToTheUsersDataFolder)
{
    {
        TestApp app;
        app.SetDemoMode(Vorn::CommandLineHost::DemoMode::Play);
        app.SetDemoMode(Vorn::CommandLineHost::DemoMode::Record);
        EXPECT_TRUE(app.mRecordingDemo);
        EXPECT_FALSE(app.mPlayingDemo);
        app.SetDemoMode(Vorn::CommandLineHost::DemoMode::Play);
        EXPECT_FALSE(app.mRecordingDemo);
        EXPECT_TRUE(app.mPlayingDemo);
    }
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards saved
    // is only used to tell whether the variable existed.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    TestApp app;
    app.mCompanyName = "Maker";
    app.mProductName = "Game";
    app.StartDemo();
    EXPECT_EQ(app.mDemoFileName, dir.path().string() + "/Maker/Game/vornapp.dmo");
    // An absolute name must come through unchanged, whatever the data folder is.
    app.mDemoFileName = "/abs/x.dmo";
    app.StartDemo();
    EXPECT_EQ(app.mDemoFileName, "/abs/x.dmo");
    // The environment is shared by the whole process, so later tests must find it as it was,
    // including a variable that was not set at all.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// While mDemoClosedByUser is set, the four calls must leave the demo stream alone: the text stays
// live, a registry write counts as done, and the registry and file reads fail.
TEST_F(DemoTest, AfterTheUserClosedTheWindowPlaybackAnswersFromNoStream)
{
    TestApp app;
    app.mPlayingDemo = true;
    Vorn::Buffer recorded;
    recorded.WriteText("recorded");
    // Builds a stream by hand with a single recorded answer, then rewinds it so that the next read
    // would find that answer.
    app.mDemo.WriteData(0, recorded);
    app.mDemo.mBuffer.RewindRead();
    app.mDemo.mStampUpdate = 0;

    app.mDemoClosedByUser = true;
    std::string text = "live";
    app.DemoAnswerText(text);
    EXPECT_EQ(text, "live");
    EXPECT_TRUE(app.ReadDemoRegistryWrite()) << "writes report success";
    uint32_t length = 4;
    char data[4] = {};
    EXPECT_FALSE(app.ReadDemoRegistryRead(nullptr, data, length));
    Vorn::Buffer file;
    EXPECT_FALSE(app.ReadFileToBuffer(dir.file("any"), file, false));

    // With the flag cleared, the same call returns the recorded text. Had one of the calls above
    // read from the stream, the answer would no longer be next.
    app.mDemoClosedByUser = false;
    app.DemoAnswerText(text);
    EXPECT_EQ(text, "recorded") << "the stream was left where it was";
}

TEST_F(DemoTest, ARecordedRefreshRateIsKeptToTheDisplaysRange)
{
    {
        DemoSession session(DemoPath(), false);
        // A display-mode event with a rate of 0, as a damaged demo could hold.
        session.app.mOnUpdate = [&session] {
            if (session.app.mUpdateCount == 2) {
                session.app.mRefreshRate = 0;
                session.app.RecordDemoDisplayMode();
            }
        };
        session.Run({}, 10);
    }
    // A refresh step of 1000 / 0 ms would never fall due.
    DemoSession playback(DemoPath(), true);
    playback.Run({}, 10);
    // The recorded 0 comes out as 60, and reaching update 10 shows that playback carried on past
    // the event of update 2.
    EXPECT_EQ(playback.app.mRefreshRate, 60);
    EXPECT_EQ(playback.app.mUpdateCount, 10);
}
