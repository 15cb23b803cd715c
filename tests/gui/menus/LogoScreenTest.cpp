// The logo screen: the three logos of the demo data fade one after another;
// a press skips them all, the developer switch skips them at once, and
// without logo files the start flow goes on at once. Ending, the screen
// pops itself and calls its callback once; it hides the system pointer,
// which the loading screen shows again.

#include "DemoDataApp.h"
#include "QuietController.h"

#include "gui/app/ScreenSystem.h"
#include "gui/menus/LogoScreen.h"
#include "platform/window/CursorDisplay.h"
#include "platform/window/WindowMessage.h"

#include "lumora/gui/BasicScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace vantr::game::gui;

namespace {

template <class App>
class LogoRun
{
public:
    App app;
    int done = 0;

    // `configure` runs once the application is there, before the logos show.
    explicit LogoRun(const std::function<void()>& configure = {})
    {
        if (configure)
            configure();
        platform::CursorDisplay::reset();
        app.make_screen_system();
        app.system->set_pending_controller(
            std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list));
        show_logo_screen(app.system.get(), [this] { ++done; });
    }
    ~LogoRun()
    {
        delete_logo_screen();
        platform::CursorDisplay::reset();
    }
    // Ticks, each followed by a drawn frame (the logos advance only on
    // drawn ticks), until the callback came or `limit` ticks have run;
    // answers the ticks run.
    int run(int limit)
    {
        Vorn::MemoryImage frame;
        frame.Create(1024, 768);
        Vorn::Graphics graphics(&frame);
        int ticks = 0;
        while (done == 0 && ticks < limit) {
            app.system->calculate();
            if (auto* top = dynamic_cast<vantr::lumora::BasicScreen*>(app.system->top_screen()))
                top->on_screen_control_draw(&graphics);
            ++ticks;
        }
        return ticks;
    }
};

class WithoutData : public guitest::GuiTestApp
{
public:
    WithoutData() { make_skins(""); }
};

} // namespace

TEST(LogoScreen, APressDuringTheFirstFadeEndsEveryLogoAndTheScreenPopsItselfOnce)
{
    LogoRun<menutest::DemoDataApp> run;
    EXPECT_EQ(platform::CursorDisplay::count(), -1) << "the system pointer is hidden";
    EXPECT_EQ(run.run(20), 20) << "the first logo is still fading in";
    run.app.system->handle_message(platform::WM_LBUTTONDOWN, 0, platform::make_lparam(300, 300));
    EXPECT_EQ(run.run(3), 1) << "over on the next tick";
    run.run(3);
    run.done = 0;
    run.app.system->calculate();
    EXPECT_EQ(run.done, 0) << "the queued pop took the screen off the top: no second call";
    EXPECT_TRUE(run.app.system->empty());
}

TEST(LogoScreen, TheDeveloperSwitchSkipsTheLogosOnTheFirstTick)
{
    LogoRun<menutest::DemoDataApp> run([] { menutest::DemoDataApp::configure("debug/@skip_logo", "true"); });
    EXPECT_EQ(run.run(10), 1);
}

TEST(LogoScreen, WithoutLogoFilesTheFlowGoesOnAtOnce)
{
    LogoRun<WithoutData> run;
    EXPECT_EQ(run.run(10), 1);
    EXPECT_EQ(run.done, 1);
}

TEST(LogoScreenDeathTest, AnExitWhileTheLogosShowEndsCleanly)
{
    // A run ended by the process's exit, not by the start flow, leaves the
    // logo screen held while everything under it is being torn down.
    EXPECT_EXIT(
        {
            auto* run = new LogoRun<menutest::DemoDataApp>;
            run->run(5);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}
