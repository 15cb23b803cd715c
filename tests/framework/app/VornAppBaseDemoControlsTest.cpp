/*
 * Exercises the controls for moving through a demo during playback. A key, a marker or a typed
 * time sets mDemoTargetUpdateCount, and repeated calls of RunDemoFastForward bring mUpdateCount up
 * to it, at most one update per call, until it returns false. A target of 0 means that none is
 * set. Times are measured back from the demo's end at 100 updates a second. The window tests post
 * their input in advance, because showing a window handles messages until it closes.
 */
#include "AppTestKit.h"

#include "framework/app/widgets/WindowFrame.h"

#include "platform/system/FakeClock.h"
#include "platform/window/MessageQueue.h"
#include "platform/system/Registry.h"
#include "platform/window/Window.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using apptest::TestApp;

namespace {

// The registry store in a folder of its own while it exists.
class RegistryFolder
{
public:
    RegistryFolder() { platform::Registry::instance().set_config_folder(m_folder.path()); }
    ~RegistryFolder() { platform::Registry::instance().set_config_folder(m_saved); }

private:
    testsupport::TempDir m_folder;
    // Initialised before the constructor's body runs, so it holds the former folder and not the
    // temporary one.
    const std::filesystem::path m_saved = platform::Registry::instance().config_folder();
};

class DemoControlsTest : public ::testing::Test
{
protected:
    // Playback stands at update 1,000 of 100,000, which leaves room for targets both behind and
    // ahead.
    DemoControlsTest()
    {
        app.mPlayingDemo = true;
        app.mDemoEndUpdateCount = 100000;
        app.mUpdateCount = 1000;
    }

    platform::FakeClock clock{1'000'000'000};
    TestApp app;
};

} // namespace

TEST_F(DemoControlsTest, KeysSetSpeedPauseAndTargets)
{
    struct Case
    {
        const char16_t* keys;
        double speed;
        int target;
        bool paused;
    };
    // Each plus multiplies the speed by 1.5, so two give 2.25; minus divides by it and the equals
    // sign returns to 1. P toggles the pause in either case. Digits aim at a distance from the
    // end: 4 stops 12,000 updates before it, which is two minutes, and 0 runs to the end itself.
    // An unknown key changes nothing.
    const Case cases[] = {
        {u"++", 2.25, 0, false},
        {u"++=", 1.0, 0, false},
        {u"-", 1.0 / 1.5, 0, false},
        {u"Pp", 1.0, 0, false},
        {u"p", 1.0, 0, true},
        {u"n", 1.0, 1001, false},
        {u"0", 1.0, 100000, false},
        {u"4", 1.0, 100000 - 12000, false},
        {u"9", 1.0, 100000 - 500, false},
        {u"8", 1.0, 100000 - 1000, false},
        {u"x", 1.0, 0, false},
    };
    for (const Case& c : cases) {
        // Speed, pause and target build up over the keys of one row, so each row needs its own
        // application.
        TestApp fresh;
        fresh.mDemoEndUpdateCount = 100000;
        fresh.mUpdateCount = 1000;
        for (const char16_t* key = c.keys; *key; ++key)
            fresh.HandleDemoPlaybackKey(*key);
        const std::string keys(c.keys, c.keys + std::char_traits<char16_t>::length(c.keys));
        EXPECT_DOUBLE_EQ(fresh.mUpdateSpeed, c.speed) << keys.size() << " keys, first " << keys[0];
        EXPECT_EQ(fresh.mDemoTargetUpdateCount, c.target) << keys[0];
        EXPECT_EQ(fresh.mDemoPaused, c.paused) << keys[0];
    }
}

TEST_F(DemoControlsTest, FastForwardRunsToTheTargetMutedAndDrawsOncePerSecond)
{
    app.mDemo.mBuffer.WriteBits(0, 1); // a stream that holds no event
    app.mDemo.mBuffer.RewindRead();
    app.mDemoEndUpdateCount = 1500;
    app.mDemoTargetUpdateCount = 1500;
    apptest::InputWidget changing(10, 10);
    // The widget asks to be redrawn after each update, so it is the drawing limit, not a lack of
    // changes, that keeps the number of presents low.
    changing.mDirtyEachUpdate = true;
    app.mWidgetManager->AddChild(&changing);
    bool oneAtATime = true;
    const int firstPresents = app.mPresents;
    // The loop's last part stores the count again after each pass, so before holds the value ahead
    // of the next call. A pass may also run no update, for instance one that just draws.
    for (int before = app.mUpdateCount; app.RunDemoFastForward(1.0f); before = app.mUpdateCount)
        oneAtATime = oneAtATime && app.mUpdateCount - before <= 1;
    EXPECT_EQ(app.mUpdateCount, 1500);
    EXPECT_TRUE(oneAtATime) << "an update a pass at most";
    EXPECT_EQ(app.mPresents, firstPresents + 1) << "one draw: the clock stands still";
    EXPECT_EQ(app.mMuteCount, 0) << "unmuted at the end";
    EXPECT_FALSE(app.mMutedForFastForward);
    ASSERT_FALSE(app.mMusicVolumes.empty());
    EXPECT_EQ(app.mMusicVolumes.front(), 0.0) << "muted while running";

    // A target behind is ignored; a single step runs one update and draws.
    app.mDemoTargetUpdateCount = 10;
    EXPECT_FALSE(app.RunDemoFastForward(1.0f));
    // Sets the target to 1,501, one past the current update, and the flag that makes this a single
    // step.
    app.HandleDemoPlaybackKey(u'n');
    const int presents = app.mPresents;
    while (app.RunDemoFastForward(1.0f)) {
    }
    EXPECT_EQ(app.mUpdateCount, 1501);
    EXPECT_FALSE(app.mDemoSingleStep);
    EXPECT_EQ(app.mMuteCount, 0) << "single steps are not muted";
    EXPECT_EQ(app.mPresents, presents + 1) << "drawn right after the step";
    // The widget is a local while the application lives on in the fixture, so it has to be taken
    // out before it is destroyed.
    app.mWidgetManager->RemoveChild(&changing);
}

TEST_F(DemoControlsTest, FastForwardLeavesAnUpdateTheApplicationDrewOrClearedUndrawn)
{
    // An application that draws its own frames after its ticks clears the
    // flag after each pass: seconds passing between its updates bring no
    // frame of the fast-forward's own.
    app.mDemo.mBuffer.WriteBits(0, 1);
    app.mDemo.mBuffer.RewindRead();
    app.mDemoEndUpdateCount = 1100;
    app.mDemoTargetUpdateCount = 1100;
    apptest::InputWidget changing(10, 10);
    changing.mDirtyEachUpdate = true;
    app.mWidgetManager->AddChild(&changing);
    // Cleared before the first pass too, so no earlier update is still waiting to be drawn.
    app.mUpdatedSinceDraw = false;
    const int presents = app.mPresents;
    while (app.RunDemoFastForward(1.0f)) {
        // More than the second between draws passes each time, so the cleared flag alone keeps
        // frames from being drawn.
        clock.advance_ms(1500);
        app.mUpdatedSinceDraw = false;
    }
    EXPECT_EQ(app.mUpdateCount, 1100);
    EXPECT_EQ(app.mPresents, presents);

    // Left undrawn, an update is drawn once the second has passed.
    app.mDemoTargetUpdateCount = 1101;
    // Here the flag is left set, and the same 1,500 ms now bring exactly one frame.
    while (app.RunDemoFastForward(1.0f))
        clock.advance_ms(1500);
    EXPECT_EQ(app.mPresents, presents + 1);
    app.mWidgetManager->RemoveChild(&changing);
}

TEST_F(DemoControlsTest, MarkersAheadAreListedWithTheirTimeToTheEnd)
{
    app.mDemoEndUpdateCount = 400000;
    // The first marker lies at the current update, 1,000, and already counts as passed. For the
    // second, 360,000 updates remain, or 3,600 seconds; for the third 1,000, or 10 seconds.
    app.mDemoMarkers = {{"passed", 1000}, {"door", 40000}, {"boss", 399000}};
    const auto entries = app.DemoMarkerEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, L"door (01:00:00)");
    EXPECT_EQ(entries[0].second, 40000);
    EXPECT_EQ(entries[1].first, L"boss (00:00:10)");

    app.JumpToDemoMarker(40000);
    EXPECT_EQ(app.mDemoTargetUpdateCount, 40000);
    // The list may be older than the playback position, so a jump to a marker that is now behind
    // leaves the target alone.
    app.mUpdateCount = 50000; // passed meanwhile
    app.mDemoTargetUpdateCount = 0;
    app.JumpToDemoMarker(40000);
    EXPECT_EQ(app.mDemoTargetUpdateCount, 0);
}

TEST_F(DemoControlsTest, JumpTimesCountBackFromTheEndAndAreKept)
{
    struct Case
    {
        const char* text;
        int seconds;
    };
    // Parts are hours, minutes and seconds counted from the right, and an empty part is 0, so
    // "1::" is an hour. Text that is no number gives 0.
    const Case cases[] = {{"1:30", 90}, {"2:00:00", 7200}, {"0:5", 5}, {"", 0}, {"abc", 0}, {"12", 12}, {"1::", 3600}};
    for (const Case& c : cases)
        EXPECT_EQ(TestApp::ParseDemoJumpTime(c.text), c.seconds) << c.text;

    // Keeps the stored jump time out of the user's own settings.
    const RegistryFolder registry;
    app.mRegKey = "Maker\\Game";
    app.JumpToDemoTime("0:5");
    // One second is added to the typed 5, and 6 * 100 updates are taken from the end.
    EXPECT_EQ(app.mDemoTargetUpdateCount, 100000 - 600) << "6 seconds before the end";
    // The text is kept as typed, not rewritten as 0:05.
    EXPECT_EQ(app.StoredDemoJumpTime(), "0:5");
}

TEST_F(DemoControlsTest, SoundSwitchTwiceRestoresBothVolumes)
{
    // One volume starts on and the other off with a saved level. The first press therefore
    // silences the music and brings the effects back to 0.3, and the second reverses both.
    app.SetMusicVolume(0.6);
    app.SetSfxVolume(0.0);
    app.mSavedSfxVolume = 0.3;
    app.HandleDemoPlaybackKey(u'S');
    EXPECT_EQ(app.GetMusicVolume(), 0.0);
    EXPECT_EQ(app.GetSfxVolume(), 0.3) << "each volume switches on its own";
    app.HandleDemoPlaybackKey(u's');
    EXPECT_EQ(app.GetMusicVolume(), 0.6);
    EXPECT_EQ(app.GetSfxVolume(), 0.0);
}

namespace {

// The controls' windows read the live input of the main window.
class DemoWindowsTest : public DemoControlsTest
{
protected:
    DemoWindowsTest()
    {
        app.mMainWindow = std::make_unique<platform::Window>(L"Main", 400, 400,
                                                             platform::Window::Placement{50, 50, false, false});
        // Ties the window to the application, so that messages for the window can be led back to
        // it.
        app.mMainWindow->set_user_data(&app);
        // Both rectangles are equal, so posted mouse positions are used without scaling.
        app.mWidgetManager->SetMouseRects(Vorn::IntRect(0, 0, 400, 400), Vorn::IntRect(0, 0, 400, 400));
        // The message queue is shared, so anything left in it would reach the first window ahead
        // of the test's own input.
        platform::WindowMessage stale;
        while (platform::peek_message(stale)) {
        }
    }
    // Queues the message without handling it; it waits there until a window's loop takes it.
    void Post(uint32_t message, uintptr_t wparam, intptr_t lparam = 0)
    {
        platform::post_message({app.mMainWindow.get(), message, wparam, lparam});
    }
};

} // namespace

TEST_F(DemoWindowsTest, DoubleClickOnAMarkerJumpsThere)
{
    app.mDemoMarkers = {{"passed", 10}, {"door", 40000}, {"boss", 60000}};
    // The list starts at (28, 46), below its window's title; its lines are
    // 16 pixels high.
    Post(platform::WM_LBUTTONDOWN, 0, platform::make_lparam(60, 46 + 20));
    Post(platform::WM_LBUTTONUP, 0, platform::make_lparam(60, 46 + 20));
    Post(platform::WM_LBUTTONDBLCLK, 0, platform::make_lparam(60, 46 + 20));
    // The click lies 20 pixels below the list's top. With lines of 16 pixels that is the second
    // line, which holds the marker at 60,000.
    app.ShowMarkerList();
    EXPECT_EQ(app.mDemoTargetUpdateCount, 60000) << "the second entry: the passed marker is not listed";
    EXPECT_EQ(app.mUpdateCount, 1000) << "no update ran";

    Post(platform::WM_CLOSE, 0);
    app.mDemoTargetUpdateCount = 0;
    app.ShowMarkerList();
    EXPECT_EQ(app.mDemoTargetUpdateCount, 0) << "closed without a choice";
    // The close message ends the marker window alone and does not shut the application down.
    EXPECT_FALSE(app.mShutdown);
}

// Each window shows over the game in a frame with its title, and closes
// without a choice.
TEST_F(DemoWindowsTest, TheWindowsAreTitled)
{
    std::vector<std::wstring> titles;
    // Runs while a window is on screen, notes its title and posts the message that closes it.
    // Without that message the calls below would wait for input.
    app.mOnPresent = [&] {
        for (Vorn::Widget* widget : app.mWidgetManager->mWidgets)
            if (auto* frame = dynamic_cast<Vorn::WindowFrame*>(widget))
                titles.push_back(frame->mTitle);
        Post(platform::WM_CLOSE, 0);
    };
    app.ShowMarkerList();
    app.ShowJumpToTime();
    // Each title appears once, so each window was presented a single time before it closed.
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"Marker List", L"Jump To Time"}));
    EXPECT_EQ(app.mDemoTargetUpdateCount, 0);
    EXPECT_TRUE(app.mWidgetManager->mWidgets.empty()) << "both windows are gone";
}

TEST_F(DemoWindowsTest, TypedTimeIsTakenWithEnterAndOfferedNextTime)
{
    const RegistryFolder registry;
    app.mRegKey = "Maker\\Game";
    // The characters and the Enter key are queued before the window opens and are read by its edit
    // field.
    for (char16_t c : std::u16string(u"1:30"))
        Post(platform::WM_CHAR, c);
    Post(platform::WM_KEYDOWN, 13);
    app.ShowJumpToTime();
    // 1:30 is 90 seconds; with the added second, 91 * 100 = 9,100 updates before the end.
    EXPECT_EQ(app.mDemoTargetUpdateCount, 100000 - 9100);

    // Offered again with all of it selected: typing replaces it.
    app.mDemoTargetUpdateCount = 0;
    for (char16_t c : std::u16string(u"5"))
        Post(platform::WM_CHAR, c);
    Post(platform::WM_KEYDOWN, 13);
    app.ShowJumpToTime();
    // Only the 5 counts, giving 6 seconds. Had it been appended to the offered text, the target
    // would be different.
    EXPECT_EQ(app.mDemoTargetUpdateCount, 100000 - 600);
    EXPECT_EQ(app.StoredDemoJumpTime(), "5");
}
