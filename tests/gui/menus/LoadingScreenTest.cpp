// The loading screen loads the group "Common" of the demo data behind its
// animation; the bar and the percentage follow the smaller of the loaded
// share and the share of the minimum time, and the screen closes only when
// both are complete (or at once with fast loading, or by its continue
// button when it does not close by itself).

#include "DemoDataApp.h"
#include "QuietController.h"

#include "gui/app/LoadingAnimation.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/LoadingScreen.h"
#include "platform/window/WindowMessage.h"
#include "lumora/ResourceManager.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantr::game::gui;
using menutest::DemoDataApp;
using menutest::ManualClock;
using menutest::shows;

namespace {

// The skin path for the tests that build the animation alone, without the screen around it.
constexpr char kAnimation[] = "menu/QuorvanelLoading";


// Sets up the system and its controller but no screen. A test that changes the configuration or
// the common skin does so first and then calls show(), so that the screen is built with the new
// values.
class Loading : public testing::Test
{
protected:
    DemoDataApp app;
    ManualClock clock;
    int done = 0;
    // The screen works with the system and reads the clock by reference, so both are declared
    // before it and outlive it.
    std::unique_ptr<LoadingScreen> screen;

    void SetUp() override
    {
        app.make_screen_system();
        app.system->set_pending_controller(
            std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list));
    }

    void show()
    {
        screen = std::make_unique<LoadingScreen>(app.system.get(), "menu/loading", clock);
        screen->set_done_callback([this] { ++done; });
        app.system->push_screen(screen.get());
    }

    // One game tick after the clock moved on by `ms`.
    void tick(std::uint64_t ms)
    {
        // The clock moves before the tick, so the tick already sees the new time. tick(0) gives
        // the screen a step while no time passes, which separates loading from waiting.
        clock.ms += ms;
        app.system->calculate();
    }

    vantr::lumora::ResourceManager& resources() { return *app.resource_manager(); }
};

} // namespace

TEST_F(Loading, ThePercentageIsTheSmallerOfTheLoadedAndTheTimeShare)
{
    LoadingAnimation animation(kAnimation, clock);
    ASSERT_FLOAT_EQ(animation.min_time(), 0.5f) << "the demo skin's minimum time";
    struct Case
    {
        std::uint64_t ms;
        float loaded;
        int percent;
        bool finished;
    };
    // With a minimum of 500 ms, 125 ms is a share of 25 percent. At 250 ms the time share is 50,
    // but only 0.3 is loaded, so 30 shows. 499 ms makes 99.8, which is cut to 99 and not rounded
    // up. The last case shows that finished() follows the time alone: it is true at 1000 ms
    // although half is still to load.
    const Case cases[] = {
        {0, 1.0f, 0, false},   {125, 1.0f, 25, false}, {250, 0.3f, 30, false},
        {499, 1.0f, 99, false}, {500, 1.0f, 100, true}, {1000, 0.5f, 50, true},
    };
    for (const Case& c : cases) {
        clock.ms = c.ms;
        animation.set_progress(c.loaded);
        EXPECT_EQ(animation.percent(), c.percent) << c.ms << " ms";
        EXPECT_EQ(animation.finished(), c.finished) << c.ms << " ms";
    }
}

TEST_F(Loading, TheAnimationReadsItsElementsInSkinOrder)
{
    LoadingAnimation animation(kAnimation, clock);
    const auto& elements = animation.elements();
    // An assertion that ends the test, because the lines below index up to the third element.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].appear_type, LoadingAnimation::kAppearByAlpha);
    EXPECT_EQ(elements[1].appear_type, LoadingAnimation::kAppearLeftToRight);
    EXPECT_TRUE(elements[0].started) << "the first element plays at once";
    EXPECT_FALSE(elements[1].started);
    EXPECT_FLOAT_EQ(elements[2].start_time, 0.2f);
    EXPECT_FALSE(elements[2].hide_at_end);
    ASSERT_TRUE(elements[2].spot->frame_image()) << "the text element is rendered into an image";
}

TEST_F(Loading, TheBarIsRevealedFromTheLeftInStepWithTheMinimumTime)
{
    LoadingAnimation animation(kAnimation, clock);
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    Vorn::Graphics graphics(&frame);
    constexpr uint32_t kBar = 0xDC8C1E;
    constexpr uint32_t kBack = 0x14143C;
    // The sweep runs from the label's x (212) to x_max (812) over the
    // minimum time, 1 s here: the background has faded in by its middle.
    animation.set_min_time(1.0f);
    // Half of the minimum time puts the sweep's edge at 212 + 600 · 0.5 = 512. The points 510 and
    // 514 lie two pixels to either side of it.
    clock.ms = 500;
    animation.draw(graphics);
    EXPECT_TRUE(shows(frame, 213, 405, kBar));
    EXPECT_TRUE(shows(frame, 510, 405, kBar));
    EXPECT_TRUE(shows(frame, 514, 405, kBack)) << "half revealed";
    EXPECT_TRUE(shows(frame, 100, 100, kBack)) << "the background has faded in";
    // Past the end of the sweep, where the bar must stay whole. The same frame is drawn over
    // again.
    clock.ms = 1200;
    animation.draw(graphics);
    EXPECT_TRUE(shows(frame, 800, 405, kBar)) << "whole once the minimum time is over";
}

TEST_F(Loading, AGroupLoadedEarlyClosesOnlyOnceTheMinimumTimeIsOver)
{
    show();
    // The first step does the loading, with the clock still at 0.
    tick(0);
    EXPECT_EQ(resources().loaded_count(), resources().total_count()) << "the clock stood still: one slice took all";
    EXPECT_GE(resources().total_count(), 30u);
    EXPECT_EQ(screen->animation().percent(), 0) << "the time share holds the percentage back";
    // The demo skin's minimum time is half a second.
    for (int i = 0; i < 4; ++i)
        tick(100);
    // Four ticks make 400 of the 500 ms; the fifth reaches the minimum exactly, and that is
    // already enough.
    EXPECT_FALSE(screen->done());
    tick(100);
    EXPECT_TRUE(screen->done());
    EXPECT_TRUE(screen->closing());
    EXPECT_EQ(done, 0) << "the pop and the callback come a frame later";
    tick(10);
    EXPECT_EQ(done, 1);
    // One tick more, to show that the callback is not repeated.
    tick(10);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(app.system->empty());
}

TEST_F(Loading, FastLoadingClosesAsSoonAsTheGroupIsLoaded)
{
    // Set before show(), so that the screen finds the value when it is built.
    DemoDataApp::configure("debug/@fast_game_loading", "true");
    show();
    // No time has passed at all, so the screen can be closing only because the minimum time is
    // left out.
    tick(0);
    EXPECT_TRUE(screen->closing());
    tick(0);
    EXPECT_EQ(done, 1);
}

TEST_F(Loading, WithoutClosingByItselfTheContinueButtonClosesTheScreen)
{
    DemoDataApp::configure("loading_screen/@close_auto", "false");
    show();
    tick(0);
    EXPECT_FALSE(screen->continue_button().is_visible());
    // Twice the minimum time. The group was loaded in the tick before, so now both shares are
    // complete and the button may appear.
    tick(1000);
    EXPECT_TRUE(screen->done());
    EXPECT_TRUE(screen->continue_button().is_visible());
    // A second more without a click: a screen that closed by itself after a delay would be caught
    // here.
    tick(1000);
    EXPECT_FALSE(screen->closing()) << "it waits for the button";
    const auto at = screen->continue_button().position();
    using namespace platform;
    // A point ten pixels in from the button's top left corner, packed into one value as mouse
    // messages carry it.
    const intptr_t where = make_lparam(at.x + 10, at.y + 10);
    // The pointer moves onto the button first, then presses and releases at the same point, in the
    // order a window reports a click.
    app.system->handle_message(WM_MOUSEMOVE, 0, where);
    app.system->handle_message(WM_LBUTTONDOWN, 0, where);
    app.system->handle_message(WM_LBUTTONUP, 0, where);
    EXPECT_TRUE(screen->closing());
    // The release only starts the closing; as with closing by itself, the callback waits for the
    // next tick.
    EXPECT_EQ(done, 0);
    tick(10);
    EXPECT_EQ(done, 1);
}

TEST_F(Loading, TheCommonSkinsMinimumTimeOverridesTheAnimations)
{
    // Only the minimum time is given here. The common skin has to be created again from this file
    // before show(), or the screen would be built with the demo's half second.
    testsupport::write_file(app.folder.path() / "common.xml",
                            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                            "<menu><loading loading_time_min=\"3\"/></menu>\n");
    vantr::lumora::set_common_skin_file("common.xml");
    vantr::lumora::create_common_skin(app.resource_manager());
    show();
    EXPECT_FLOAT_EQ(screen->animation().min_time(), 3.0f);
    // Two seconds would be plenty for the demo skin's own minimum, so a screen still open shows
    // that the three seconds count.
    tick(2000);
    EXPECT_FALSE(screen->done());
    tick(1000);
    EXPECT_TRUE(screen->done());
}

// Stands outside the fixture because a manifest goes in through the application's constructor, and
// the fixture builds its application with the demo's own. The group "Common" exists here but lists
// nothing, so the loaded share would be 0 of 0.
TEST(LoadingWithoutResources, AnEmptyGroupShowsAllLoadedOnceTheTimeIsOver)
{
    DemoDataApp app("<?xml version=\"1.0\"?>\n<ResourceManifest>\n"
                    "<Resources id=\"Init\">\n"
                    "<SetDefaults path=\"data/fonts\" idprefix=\"\"/>\n"
                    "<Font id=\"menu/loading/font\" path=\"loading18.txt\"/>\n"
                    "<Font id=\"menu/loading_progress/font\" path=\"loading18b.txt\"/>\n"
                    "</Resources>\n<Resources id=\"Common\"/>\n</ResourceManifest>\n");
    app.make_screen_system();
    app.system->set_pending_controller(
        std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list));
    ManualClock clock;
    // A local object pushed by its address. It is declared after the application and the clock, so
    // it is destroyed before them.
    LoadingScreen screen(app.system.get(), "menu/loading", clock);
    app.system->push_screen(&screen);
    app.system->calculate();
    EXPECT_EQ(app.resource_manager()->total_count(), 0u);
    EXPECT_EQ(screen.animation().percent(), 0) << "held back by the time share";
    // Beyond the minimum time, so only the loaded share could still hold the percentage down.
    clock.ms = 1000;
    app.system->calculate();
    EXPECT_EQ(screen.animation().percent(), 100) << "nothing to load counts as all loaded";
    EXPECT_TRUE(screen.closing());
}
