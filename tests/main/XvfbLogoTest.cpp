// The game on a real window of a virtual X display larger than the window,
// with no window manager and with one that frames the window and makes it
// cover the screen in full screen (the frame stretched over a 5:4 screen,
// or pillar-boxed with 3D on a wide one): what the window shows on the
// screen is the game's own frame, and real pointer input lands where the
// player aims, on the frame's pixel under it.

#include "GameInProcess.h"
#include "LogoLayout.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "main/GameApp.h"
#include "platform/window/Window.h"
#include "support/XServerProbe.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using vantr::game::GameApp;
using vantr::math::Point2;
namespace gui = vantr::game::gui;

namespace {

constexpr char kChildVariable[] = "VANTREL_XVFB_LOGO_CHILD";

// Runs the game until the condition holds; false when a generous number of
// updates (half a minute of game time) went by first.
bool run_until(GameApp& app, const std::function<bool()>& condition)
{
    const int limit = app.mUpdateCount + 3000;
    while (!condition() && app.mUpdateCount < limit && !app.mShutdown)
        app.RunUntilUpdate();
    return condition();
}

// A start of the game on a virtual screen of its own.
struct Start
{
    const char* child;
    bool full_screen;
    bool managed;     // under a window manager
    bool accelerated; // the 3D device draws
    int screen_width;
    int screen_height;
};

const Start kStarts[] = {
    {"WindowedChild", false, false, false, 1280, 1024},
    {"FullScreenChild", true, false, false, 1280, 1024},
    {"WindowedChildManaged", false, true, false, 1280, 1024},
    // Covering the 5:4 screen, the frame is stretched over it.
    {"FullScreenChildManaged", true, true, false, 1280, 1024},
    // With 3D on a wider screen the mode is the screen's, the frame
    // pillar-boxed into it keeping 4:3.
    {"WideFullScreenChildManaged", true, true, true, 1600, 900},
};

// Where the game's 1024 x 768 frame lands in a window of `width` x `height`:
// the rectangle (left, top, frame_width, frame_height). Where a frame pixel's
// middle lands, and the frame pixel under a window pixel's middle.
struct Shown
{
    int width, height;
    int left, top, frame_width, frame_height;

    static Shown of(const Start& start)
    {
        if (!start.full_screen || !start.managed)
            return {1024, 768, 0, 0, 1024, 768}; // the window stays as made
        const int w = start.screen_width, h = start.screen_height;
        if (start.accelerated && w * 3 > h * 4) {
            const int frame_width = 1024 * h / 768;
            return {w, h, (w - frame_width) / 2, 0, frame_width, h};
        }
        return {w, h, 0, 0, w, h};
    }
    Point2<int> on_window(Point2<int> at) const
    {
        return {left + (2 * at.x + 1) * frame_width / 2048, top + (2 * at.y + 1) * frame_height / 1536};
    }
    Point2<int> in_frame(int x, int y) const
    {
        return {(2 * (x - left) + 1) * 1024 / (2 * frame_width), (2 * (y - top) + 1) * 768 / (2 * frame_height)};
    }
    bool scaled() const { return frame_width != 1024 || frame_height != 768; }
};

// The window's pixels against the frame's: each window pixel over the frame
// shows the frame pixel under it, black around it. Scaled, the filter blends
// neighbours, so only pixels amid eight neighbours of their own colour count.
void expect_frame_shown(const testsupport::XServerProbe::Capture& shot, const uint32_t* frame, const Shown& shown)
{
    const auto pixel = [&](int x, int y) { return frame[y * 1024 + x] & 0xFFFFFF; };
    int compared = 0;
    int differing = 0;
    int border = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (x < shown.left || y < shown.top || x >= shown.left + shown.frame_width ||
                y >= shown.top + shown.frame_height) {
                border += shot.at(x, y) != 0 ? 1 : 0;
                continue;
            }
            const Point2<int> at = shown.in_frame(x, y);
            if (shown.scaled()) {
                if (at.x < 1 || at.y < 1 || at.x > 1022 || at.y > 766)
                    continue;
                bool even = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        even = even && pixel(at.x + dx, at.y + dy) == pixel(at.x, at.y);
                if (!even)
                    continue;
            }
            ++compared;
            if (!maintest::near_colour(shot.at(x, y), pixel(at.x, at.y)))
                ++differing;
        }
    }
    EXPECT_GT(compared, shown.frame_width * shown.frame_height / 2);
    EXPECT_EQ(differing, 0) << "pixels of the window unlike the game's frame under them";
    EXPECT_EQ(border, 0) << "pixels beside the frame not black";
}

// The game in the mode the player's configuration asks, up to its first
// logo; then the window's pixels on the screen against the game's frame, a
// first player made by real keys and a click on the dialog's OK, and the
// main menu's Options pressed by a click on its middle. Where the window is
// larger than the frame, the pointer past 1024 x 768 window pixels is still
// over the frame, and the game keeps it in.
void play_the_first_start(const Start& start)
{
    const char* marker = std::getenv(kChildVariable);
    if (marker == nullptr)
        GTEST_SKIP() << "runs only under the virtual display";
    maintest::GameInProcess env;
    GameApp app;
    app.mProgramFolder = env.folder.path().string();
    app.mCompanyName = "Vantrel58";
    app.mProductName = "Vantrel.XvfbLogo";
    app.mRegKey = "Vantrel58\\Vantrel.XvfbLogo";
    app.mWidth = 1024;
    app.mHeight = 768;
    app.mCommandLineParsed = true;
    std::filesystem::create_directories(std::filesystem::path(app.user_config_path()).parent_path());
    testsupport::write_file(app.user_config_path(),
                            std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                                        "  <screen full_screen=\"") +
                                (start.full_screen ? "true" : "false") + "\"" +
                                (start.accelerated ? " acceleration_3d=\"true\"" : "") + "/>\n</root>\n");
    app.InitApp();
    // As in the game's own loop, the timer's ticks look where the pointer is.
    app.mLoopRunning = true;
    testsupport::write_file(marker, "window made");
    app.mMainWindow->show();
    ASSERT_EQ(app.mIsPhysWindowed, !start.full_screen);
    ASSERT_EQ(app.mMainWindow->managed(), start.managed);
    if (start.accelerated) {
        ASSERT_TRUE(app.Is3DAccelerated());
    }
    testsupport::XServerProbe probe;
    const Shown shown = Shown::of(start);
    // A window manager makes the full-screen window cover the screen in its
    // own time.
    int width = 0, height = 0;
    ASSERT_TRUE(run_until(app, [&] {
        probe.size(app.mMainWindow->sdl_window(), width, height);
        return width == shown.width && height == shown.height;
    })) << "the window is " << width << " x " << height;
    // The logos advance by drawn ticks, at most one a frame: after 100
    // frames the first is still on show (it stays for 183 drawn ticks),
    // fading in or shown, however slowly the frames come.
    ASSERT_TRUE(run_until(app, [&] { return app.mDrawCount >= 100; }));
    app.PresentFrame(nullptr);

    const testsupport::XServerProbe::Capture shot = probe.capture(app.mMainWindow->sdl_window());
    ASSERT_EQ(shot.width, shown.width);
    ASSERT_EQ(shot.height, shown.height);
    expect_frame_shown(shot, app.mDisplay->GetScreenImage()->GetBits(), shown);
    // The publisher's logo as the window shows it, each frame pixel where its middle lands.
    maintest::expect_first_logo_centred(
        [&](int x, int y) {
            const Point2<int> on = shown.on_window({x, y});
            return shot.at(on.x, on.y);
        },
        8);

    int left = 0, top = 0;
    probe.origin(app.mMainWindow->sdl_window(), left, top);
    const auto pointer_at = [&](Point2<int> at) {
        const Point2<int> on = shown.on_window(at);
        probe.move_pointer(left + on.x, top + on.y);
    };
    const auto click_at = [&](Point2<int> at) {
        const Point2<int> on = shown.on_window(at);
        probe.click(left + on.x, top + on.y);
    };
    pointer_at({512, 384});
    probe.press("space");
    ASSERT_TRUE(run_until(app, [&] { return maintest::top_as<gui::NewPlayerScreen>(app) != nullptr; }));
    probe.type("Ann");
    click_at(maintest::middle(maintest::top_as<gui::NewPlayerScreen>(app)->ok_button()));
    ASSERT_TRUE(run_until(app, [&] { return maintest::top_as<gui::MainMenuScreen>(app) != nullptr; }))
        << "the click at the OK button's middle made no player";

    // The game's pointer is where the player's is.
    Vorn::WidgetManager& widgets = *app.mWidgetManager;
    const auto pointer_reaches = [&](Point2<int> at) {
        return run_until(app, [&] {
            return std::abs(widgets.mLastMouseX - at.x) <= 1 && std::abs(widgets.mLastMouseY - at.y) <= 1;
        });
    };
    const Point2<int> options =
        maintest::middle(maintest::top_as<gui::MainMenuScreen>(app)->button(gui::MainMenuScreen::kOptions));
    pointer_at(options);
    EXPECT_TRUE(pointer_reaches(options)) << "the game's pointer at " << widgets.mLastMouseX << ","
                                          << widgets.mLastMouseY << " for " << options.x << "," << options.y;
    click_at(options);
    EXPECT_TRUE(run_until(app, [&] { return maintest::top_as<gui::OptionsScreen>(app) != nullptr; }))
        << "the click at the Options button's middle opened no options";

    if (shown.width > 1024) {
        // Near the frame's bottom right corner, past 1024 x 768 window
        // pixels: in the game after the timer's next look too.
        const Point2<int> corner{1000, 740};
        pointer_at(corner);
        EXPECT_TRUE(pointer_reaches(corner)) << "the pointer near the frame's corner is at " << widgets.mLastMouseX
                                             << "," << widgets.mLastMouseY;
        const uint32_t looked = app.mLastTimerTick;
        ASSERT_TRUE(run_until(app, [&] { return app.mLastTimerTick != looked; }));
        EXPECT_TRUE(app.mMouseIn) << "the game lost the pointer over its frame";
    }
}

} // namespace

// Each check runs in a child test on a virtual display of its own, which
// ends with it (and with its window manager).
TEST(XvfbLogo, TheWindowShowsTheGamesFrameAndTakesClicksWhereTheyAim)
{
    for (const Start& start : kStarts) {
        const std::string filter = std::string("XvfbLogo.") + start.child;
        const testsupport::XvfbChildResult child = testsupport::run_under_xvfb(
            kChildVariable, filter, {start.screen_width, start.screen_height, start.managed});
        if (!child.xvfb_found)
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(child.started) << filter << ":\n" << child.output;
        EXPECT_EQ(child.status, 0) << filter << ":\n" << child.output;
    }
}

TEST(XvfbLogo, WindowedChild) { play_the_first_start(kStarts[0]); }

TEST(XvfbLogo, FullScreenChild) { play_the_first_start(kStarts[1]); }

TEST(XvfbLogo, WindowedChildManaged) { play_the_first_start(kStarts[2]); }

TEST(XvfbLogo, FullScreenChildManaged) { play_the_first_start(kStarts[3]); }

TEST(XvfbLogo, WideFullScreenChildManaged) { play_the_first_start(kStarts[4]); }
