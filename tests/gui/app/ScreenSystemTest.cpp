// The game's screen system: its controller starts on the first tick and is
// fed every tick after; screens pushed through the controller live until
// the tick that carries out their pop; the free accessors log what is
// missing; the screens' music follows the common skin.

#include "GuiTestApp.h"

#include "gui/app/Accessors.h"
#include "gui/app/BasicScreen.h"
#include "gui/app/ControllerRegistry.h"
#include "gui/app/ScreenFactories.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "framework/app/widgets/WidgetManager.h"
#include "platform/window/WindowMessage.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantr::game;
using guitest::GuiTestApp;

namespace {

// Counts the calls of the two hooks and does nothing else. Neither override calls the base class,
// so whatever the base does at the start or on a tick stays out of these tests, and the stack
// holds just the screens a test pushes.
class CountingController : public gui::SessionControllerBase
{
public:
    using SessionControllerBase::SessionControllerBase;
    int started = 0;
    int ticks = 0;
    void on_started() override { ++started; }
    void on_tick() override { ++ticks; }
};

// A screen with nothing added to BasicScreen. The default path leads to the empty <plain/>
// element, which names no playlist; another path picks other settings.
class PlainScreen : public gui::BasicScreen
{
public:
    PlainScreen(gui::ScreenSystem* system, const std::string& path = "menu/plain") : BasicScreen(system, path) {}
};

class ScreenSystemRun : public testing::Test
{
protected:
    GuiTestApp app;
    // Kept by the test as well, so that the counters and the number of live screens can be read.
    // It is declared after app, so this reference is released before the application is destroyed.
    std::shared_ptr<CountingController> controller;

    void SetUp() override
    {
        app.make_skins("", "<plain/><music playlist=\"music/menu.txt\" playlist_random=\"true\"/>"
                           "<same playlist=\"music/menu.txt\"/>");
        app.make_screen_system();
        controller = std::make_shared<CountingController>(app.system.get(), &app.profile_list);
        // The controller is only handed over here and starts in the first calculate() of a test.
        // Screens pushed before that call therefore wait for the same tick as the start.
        app.system->set_pending_controller(controller);
    }
};

TEST_F(ScreenSystemRun, TheControllerStartsOnTheFirstTickAndIsFedOnEveryTick)
{
    EXPECT_FALSE(app.system->ready()) << "an empty stack before the start must not end the game";
    EXPECT_EQ(controller->started, 0);
    app.system->calculate();
    EXPECT_TRUE(app.system->ready());
    EXPECT_EQ(controller->started, 1);
    EXPECT_EQ(controller->ticks, 1);
    // The first tick counted as both start and tick, so two more bring the ticks to 3 and leave
    // the starts at 1.
    app.system->calculate();
    app.system->calculate();
    EXPECT_EQ(controller->started, 1);
    EXPECT_EQ(controller->ticks, 3);
}

TEST_F(ScreenSystemRun, TheSingleControllerIsMadeOnceAndWaitsForTheFirstTick)
{
    // A second application is needed because the fixture's system already has a pending
    // controller. This one was given none, so session_controller() has to make its own.
    GuiTestApp other;
    other.make_screen_system();
    const auto single = other.system->session_controller();
    ASSERT_TRUE(single);
    EXPECT_EQ(other.system->registry().get_single(), single) << "kept under its class name";
    // Asking for creation again must hand back the same instance. A second controller would bring
    // a second session with it.
    EXPECT_EQ(other.system->registry().create_single(), single);
    EXPECT_NE(single->session(), nullptr) << "the controller builds the session";
    EXPECT_FALSE(other.system->ready());
}

TEST_F(ScreenSystemRun, ALiveScreenIsFreedOnTheTickThatCarriesOutItsPop)
{
    auto screen = std::make_shared<PlainScreen>(app.system.get());
    // Observes the screen without keeping it alive. Once the test drops its own reference below,
    // expiry shows exactly when the controller lets go.
    const std::weak_ptr<PlainScreen> watch = screen;
    controller->push_screen(screen);
    screen.reset();
    app.system->calculate();
    ASSERT_FALSE(watch.expired()) << "the controller keeps a pushed screen";
    EXPECT_EQ(app.system->top_screen(), watch.lock().get());
    EXPECT_EQ(controller->live_screen_count(), 1u);

    app.system->calculate();
    EXPECT_FALSE(watch.expired()) << "a screen on the stack stays";
    // The pop is only a request. The screen must outlive it, since the stack still refers to it
    // until the next calculate() takes it off; the controller may release it then, not earlier.
    app.system->pop_screen();
    EXPECT_FALSE(watch.expired()) << "not at the request";
    app.system->calculate();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(controller->live_screen_count(), 0u);
    EXPECT_TRUE(app.system->empty());
}

TEST_F(ScreenSystemRun, ScreensPushedStraightOntoTheSystemAreNotLiveScreens)
{
    PlainScreen screen(app.system.get());
    // The system gets a plain pointer and the controller is not told, so the test stays the owner
    // and the live count remains 0. The modal screen below goes through the controller and counts
    // as 1, although both are on the same stack.
    app.system->push_screen(&screen);
    app.system->calculate();
    EXPECT_EQ(controller->live_screen_count(), 0u);
    auto modal = std::make_shared<PlainScreen>(app.system.get());
    controller->push_modal_screen(modal);
    app.system->calculate();
    EXPECT_EQ(app.system->top_screen(), modal.get());
    EXPECT_TRUE(modal->is_modal());
    EXPECT_EQ(controller->live_screen_count(), 1u);
    controller->push_screen(nullptr);
    EXPECT_EQ(controller->live_screen_count(), 1u) << "a screen that could not be made is not pushed";
}

TEST_F(ScreenSystemRun, AScreenNamesItsMusicAndTheApplicationKeepsAPlaylistThatPlays)
{
    PlainScreen silent(app.system.get(), "menu/plain");
    PlainScreen music(app.system.get(), "menu/music");
    EXPECT_EQ(music.playlist(), "music/menu.txt");
    EXPECT_TRUE(music.playlist_random());
    app.system->push_screen(&silent);
    app.system->calculate();
    EXPECT_TRUE(app.playlists.empty()) << "a screen without a playlist keeps the music that plays";
    app.system->push_screen(&music);
    app.system->calculate();
    // The application records each playlist it is told to play as a pair of name and random flag.
    // The silent screen left no entry, so the first one belongs to the music screen.
    ASSERT_EQ(app.playlists.size(), 1u);
    EXPECT_EQ(app.playlists[0], std::make_pair(std::string("music/menu.txt"), true));

    music.set_playlist("music/menu.txt");
    EXPECT_EQ(app.playlists.size(), 1u) << "the same name changes nothing";
    // The flag has to be set before the name: a new name is applied at once and takes the current
    // flag with it. In the opposite order the second entry would still say true.
    music.set_playlist_random(false);
    music.set_playlist("music/other.txt");
    ASSERT_EQ(app.playlists.size(), 2u) << "another name applies at once";
    EXPECT_EQ(app.playlists[1], std::make_pair(std::string("music/other.txt"), false));
}

TEST_F(ScreenSystemRun, APoppedScreenIsClosed)
{
    PlainScreen screen(app.system.get());
    app.system->push_screen(&screen);
    app.system->calculate();
    EXPECT_FALSE(screen.closed());
    EXPECT_EQ(screen.screen_system(), app.system.get());
    EXPECT_EQ(screen.session_controller(), controller.get());
    app.system->pop_screen();
    app.system->calculate();
    EXPECT_TRUE(screen.closed());
}

TEST_F(ScreenSystemRun, KeysAreReadFromTheFrameworksKeyTable)
{
    constexpr int kKeyD = 68;
    EXPECT_FALSE(app.system->is_key_down(kKeyD));
    // The key goes straight to the widget manager and not through handle_message(), which shows
    // that is_key_down() reads the manager's table and keeps no copy fed by window messages.
    app.mWidgetManager->HandleKeyDown(kKeyD);
    EXPECT_TRUE(app.system->is_key_down(kKeyD)) << "as a played-back key sets it";
    app.mWidgetManager->HandleKeyUp(kKeyD);
    EXPECT_FALSE(app.system->is_key_down(kKeyD));
}

TEST(ScreenAccessors, LogWhatIsMissingAndAnswerNull)
{
    GuiTestApp app;
    {
        // This log lives in its own block, so it ends before the screen system is made. Each of
        // the two accessors reports the missing system once, which gives the count of 2.
        testsupport::ProcessLog log;
        EXPECT_EQ(gui::screen_system(), nullptr);
        EXPECT_EQ(gui::session(), nullptr);
        EXPECT_EQ(log.count("EXPECT: game_app().screen_system()"), 2u);
    }
    app.make_screen_system();
    // A new log for the second half; the counts below cover only what happens once a screen system
    // exists.
    testsupport::ProcessLog log;
    EXPECT_EQ(gui::screen_system(), app.system.get());
    EXPECT_EQ(gui::session(), app.system->session_controller()->session());
    EXPECT_EQ(gui::campaign_player(), nullptr) << "nobody is logged in";
    EXPECT_EQ(log.count("EXPECT: session().profile()"), 1u);
    EXPECT_EQ(gui::campaign_player(app.system.get()), nullptr);
    EXPECT_EQ(log.count("EXPECT: session().profile()"), 1u) << "the form with a screen system does not check";
    // The position comes from the last mouse message. make_lparam() packs both coordinates into
    // one value, and different numbers for x and y would show a mix-up.
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(321, 123));
    EXPECT_EQ(gui::cursor_position(), (vantr::math::Point2<int>{321, 123}));
}

} // namespace
