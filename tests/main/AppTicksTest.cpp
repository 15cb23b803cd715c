// The shell's game ticks over an injected clock: whole ticks of "app/@dt",
// the screens' input handed over at the next tick, a hover once the mouse
// has rested, a clean floating-point state for every tick; and the window
// procedure's switch of the developer overlay; sounds still playing end with
// the shell.

#include "GameInProcess.h"

#include "framework/app/widgets/WidgetManager.h"
#include "platform/window/KeyTable.h"
#include "platform/window/Window.h"
#include "platform/window/WindowMessage.h"
#include "lumora/App.h"
#include "lumora/Sounds.h"
#include "lumora/TickSource.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/LumoraVisualHoldersManager.h"
#include "lumora/gui/ScreenSystem.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <memory>

using namespace vantr::lumora;
using vantr::math::Point2;

namespace {

// Milliseconds that move only when the test says so.
class ManualClock : public TickSource
{
public:
    std::uint64_t now_ms = 0;
    std::uint64_t ticks() const override { return now_ms; }
    std::uint64_t frequency() const override { return 1000; }
};

// A control that counts the events offered to it and offers a tooltip while
// the mouse rests on it.
class TipSpot : public Control
{
public:
    std::shared_ptr<Control> tip = std::make_shared<Control>();
    int events = 0;
    std::shared_ptr<Control> tooltip() override { return tip; }
    ActivationResult activate(const events::Event&) override
    {
        ++events;
        return ActivationResult(false);
    }
};

class CountingScreen : public BasicScreen
{
public:
    explicit CountingScreen(ScreenSystem& system) : BasicScreen(&system, "")
    {
        control().set_dimensions({1024, 768});
        control().add_control(spot);
        spot.set_position({100, 100});
        spot.set_dimensions({50, 50});
        spot.tip->set_dimensions({20, 10});
    }

    int calculated = 0;
    bool rounding_was_nearest = true;
    TipSpot spot;

    void on_calculate() override
    {
        BasicScreen::on_calculate();
        ++calculated;
        rounding_was_nearest = rounding_was_nearest && std::fegetround() == FE_TONEAREST;
    }
};

// The adapter's shell with a plain screen system, timed by the test.
class Shell : public App
{
public:
    Shell(const TickSource& clock, const testsupport::TempDir& folder) : App(clock)
    {
        mProgramFolder = folder.path().string();
        mCompanyName = "Vantrel58";
        mProductName = "Vantrel.AppTicks";
        mRegKey = "Vantrel58\\Vantrel.AppTicks";
        mWidth = 1024;
        mHeight = 768;
        mCommandLineParsed = true;
    }
    std::unique_ptr<ScreenSystem> system;

    bool should_quit() override { return false; }
    ScreenSystem* create_screen_system() override
    {
        system = std::make_unique<ScreenSystem>(mWidgetManager.get(), resource_manager());
        return system.get();
    }
    int frames_asked = 0;
    bool DrawFrame() override
    {
        ++frames_asked;
        return App::DrawFrame();
    }
    // Moves the clock on and runs the ticks that are due.
    void at(ManualClock& clock, std::uint64_t now_ms)
    {
        clock.now_ms = now_ms;
        tick();
    }
};

class AppTicks : public testing::Test
{
protected:
    ManualClock clock;
    maintest::GameInProcess env;
    Shell app{clock, env.folder};

    void SetUp() override { app.InitApp(); }

    // Pushes the screen and runs the tick that carries the push out; the
    // push's own move of nothing (where the pointer is) is not counted.
    void show(CountingScreen& screen)
    {
        app.system->push_screen(&screen);
        app.at(clock, 33);
        screen.spot.events = 0;
    }
};

} // namespace

TEST_F(AppTicks, WholeTicksAreTakenFromTheClockAtMostFiveAtOnce)
{
    ASSERT_EQ(app.tick_ms(), 33u);
    CountingScreen screen(*app.system);
    app.system->push_screen(&screen);
    app.at(clock, 20);
    EXPECT_EQ(screen.calculated, 0) << "20 ms: no tick yet";
    app.at(clock, 40);
    EXPECT_EQ(screen.calculated, 1) << "40 ms: one tick, 7 ms kept";
    app.at(clock, 65);
    EXPECT_EQ(screen.calculated, 1) << "7 + 25 ms is not a tick";
    app.at(clock, 66);
    EXPECT_EQ(screen.calculated, 2);
    app.at(clock, 1066);
    EXPECT_EQ(screen.calculated, 7) << "a second without ticks: five";

    std::fesetround(FE_UPWARD);
    app.at(clock, 1099);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_TRUE(screen.rounding_was_nearest) << "every tick starts from the default environment";
}

TEST_F(AppTicks, WhileADemoRecordsOrPlaysEveryTickIsFollowedByAFrame)
{
    CountingScreen screen(*app.system);
    app.system->push_screen(&screen);
    app.mUpdatedSinceDraw = true;
    app.at(clock, 33);
    EXPECT_EQ(app.frames_asked, 0) << "live, the loop draws at its own pace";
    app.at(clock, 40);
    EXPECT_TRUE(app.mUpdatedSinceDraw) << "live, an update without a tick is drawn by the loop";
    for (const bool recording : {true, false}) {
        app.mRecordingDemo = recording;
        app.mPlayingDemo = !recording;
        const int before = app.frames_asked;
        app.mUpdatedSinceDraw = true;
        app.at(clock, clock.now_ms + 20);
        EXPECT_EQ(app.frames_asked, before) << "no tick, no frame";
        // Nor one of the loop's, at whatever moment between the updates
        // the machine finds time and after whatever input came by then.
        EXPECT_FALSE(app.mUpdatedSinceDraw) << "no tick, no frame of the loop's";
        app.at(clock, clock.now_ms + 80);
        EXPECT_EQ(app.frames_asked, before + 1) << "two ticks, then their frame";
    }
    app.mPlayingDemo = false;
}

TEST_F(AppTicks, LiveFramesBetweenTicksAreLeftOutWhileTheyShowNothingNew)
{
    CountingScreen screen(*app.system);
    app.system->push_screen(&screen);
    // An update at `now_ms`, then the loop's frame if it is still asked for.
    const auto update_at = [&](std::uint64_t now_ms) {
        app.mUpdatedSinceDraw = true;
        app.at(clock, now_ms);
        if (!app.mUpdatedSinceDraw)
            return false;
        app.DrawFrame();
        return true;
    };
    EXPECT_TRUE(update_at(33)) << "a tick's frame";
    EXPECT_TRUE(update_at(43)) << "between ticks, until one such frame showed nothing new";
    EXPECT_FALSE(update_at(53));
    EXPECT_TRUE(update_at(66)) << "every tick's frame";
    EXPECT_FALSE(update_at(76));

    // A tick whose frame the loop did not get to before the next update
    // still gets it.
    app.mUpdatedSinceDraw = true;
    app.at(clock, 99);
    EXPECT_TRUE(update_at(109));

    // Once a second one is drawn to see whether they still repeat.
    int checks = 0;
    for (std::uint64_t now = 110; now < 1110; now += 10) {
        const int ticks = screen.calculated;
        checks += update_at(now) && screen.calculated == ticks ? 1 : 0;
    }
    EXPECT_GE(checks, 1);
    EXPECT_LE(checks, 2);
}

TEST_F(AppTicks, TheScreensHearTheInputAtTheNextTickAndAHoverOnceTheMouseRested)
{
    CountingScreen screen(*app.system);
    show(screen);
    ASSERT_EQ(screen.calculated, 1);

    app.ForwardInputMessage({app.mMainWindow.get(), platform::WM_MOUSEMOVE, 0, platform::make_lparam(120, 130)});
    EXPECT_EQ(screen.spot.events, 0) << "queued for the next tick";
    app.at(clock, 66);
    EXPECT_EQ(screen.spot.events, 1);
    EXPECT_EQ(app.system->input().position(), (Point2<int>{120, 130}));

    // The move came at 33 ms; the hover time is 400 ms.
    Vorn::WidgetManager& manager = *app.mWidgetManager;
    for (std::uint64_t now = 99; now < 433; now += 33) {
        app.at(clock, now);
        EXPECT_EQ(manager.mPopupCommandWidget, nullptr) << "at " << now << " ms";
    }
    app.at(clock, 462);
    ASSERT_NE(manager.mPopupCommandWidget, nullptr) << "rested for 429 ms";
    EXPECT_EQ(screen.spot.tip->position(), (Point2<int>{120 - 10, 130 - 10 + 2})) << "above the cursor";
    EXPECT_EQ(screen.spot.events, 1) << "a hover is no event";
}

TEST_F(AppTicks, AMouseThatLeftTheWindowBeforeTheHoverTimeGetsNoHover)
{
    CountingScreen screen(*app.system);
    show(screen);
    platform::Window& window = *app.mMainWindow;
    // Through the window procedure and the framework's input queue, as live.
    const auto send = [&](std::uint32_t message, intptr_t lparam) {
        window.procedure()({&window, message, 0, lparam});
        app.ProcessInputQueue(false);
    };
    send(platform::WM_MOUSEMOVE, platform::make_lparam(120, 130));
    app.at(clock, 66);
    ASSERT_EQ(screen.spot.events, 1);
    send(platform::WM_MOUSELEAVE, 0);

    Vorn::WidgetManager& manager = *app.mWidgetManager;
    for (std::uint64_t now = 99; now <= 1000; now += 33) {
        app.at(clock, now);
        ASSERT_EQ(manager.mPopupCommandWidget, nullptr) << "at " << now << " ms";
    }
    send(platform::WM_MOUSEMOVE, platform::make_lparam(121, 130));
    app.at(clock, 1033);
    app.at(clock, 1500);
    EXPECT_NE(manager.mPopupCommandWidget, nullptr) << "back in, a rest hovers again";
}

TEST_F(AppTicks, ControlAndHSwitchTheOverlayWhichThenTakesTheScreensInput)
{
    LumoraVisualHoldersManager overlay;
    LumoraVisualHoldersManager::publish(&overlay);
    CountingScreen screen(*app.system);
    show(screen);
    platform::Window& window = *app.mMainWindow;
    const auto key = [&](std::uint32_t message, int code) {
        window.procedure()({&window, message, static_cast<uintptr_t>(code), 1});
    };

    key(platform::WM_KEYDOWN, 'H');
    EXPECT_FALSE(overlay.is_active()) << "H alone";
    key(platform::WM_KEYDOWN, platform::VK_CONTROL);
    key(platform::WM_KEYDOWN, 'H');
    EXPECT_TRUE(overlay.is_active());
    app.ForwardInputMessage({&window, platform::WM_MOUSEMOVE, 0, platform::make_lparam(120, 130)});
    app.at(clock, 66);
    EXPECT_EQ(screen.spot.events, 0) << "the overlay's alone";

    key(platform::WM_KEYDOWN, 'H');
    EXPECT_FALSE(overlay.is_active());
    key(platform::WM_KEYUP, platform::VK_CONTROL);
    key(platform::WM_KEYDOWN, 'H');
    EXPECT_FALSE(overlay.is_active()) << "the Control key was up at that message";
    LumoraVisualHoldersManager::publish(nullptr);
}

TEST(AppSounds, AShellThatEndsTakesItsPlayingSoundsWithIt)
{
    ManualClock clock;
    maintest::GameInProcess env;
    // The next shell's sound manager often lands where the last one was: a
    // handle of the old one must not reach into it.
    int handle = 0;
    for (int run = 0; run < 4; ++run) {
        Shell app(clock, env.folder);
        app.InitApp();
        EXPECT_FALSE(is_sound_playing(handle)) << "run " << run;
        handle = play_sound("data/sounds/menu/button_activated");
        ASSERT_NE(handle, 0);
    }
}
