// The game on a real window of a virtual X display with no window manager,
// on a screen larger than the window: what the window shows on the screen is
// the game's own frame, and real pointer input lands where the player aims.

#include "GameInProcess.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/NewPlayerScreen.h"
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

// The game in the mode the player's configuration asks, up to its first
// logo; then the window's pixels on the screen against the game's frame,
// and a first player made by real keys and a click on the dialog's OK.
void play_the_first_start(bool fullScreen)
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
                                (fullScreen ? "true" : "false") + "\"/>\n</root>\n");
    app.InitApp();
    testsupport::write_file(marker, "window made");
    app.mMainWindow->show();
    ASSERT_EQ(app.mIsPhysWindowed, !fullScreen);
    // The logos advance by drawn frames: after 100 the first has faded in
    // (61 frames) and holds (until 122), however slowly the frames come.
    ASSERT_TRUE(run_until(app, [&] { return app.mDrawCount >= 100; }));
    app.PresentFrame(nullptr);

    testsupport::XServerProbe probe;
    const testsupport::XServerProbe::Capture shot = probe.capture(app.mMainWindow->sdl_window());
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    const uint32_t* frame = app.mDisplay->GetScreenImage()->GetBits();
    int differing = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (!maintest::near_colour(shot.at(x, y), frame[y * 1024 + x] & 0xFFFFFF))
                ++differing;
    EXPECT_EQ(differing, 0) << "pixels of the window unlike the game's frame";
    const uint32_t centre = shot.at(400, 300); // the publisher's orange emblem
    EXPECT_GT(static_cast<int>((centre >> 16) & 0xFF) - static_cast<int>(centre & 0xFF), 60) << std::hex << centre;

    int left = 0, top = 0;
    probe.origin(app.mMainWindow->sdl_window(), left, top);
    probe.move_pointer(left + 512, top + 384);
    probe.press("space");
    ASSERT_TRUE(run_until(app, [&] { return maintest::top_as<gui::NewPlayerScreen>(app) != nullptr; }));
    probe.type("Ann");
    const auto ok = maintest::middle(maintest::top_as<gui::NewPlayerScreen>(app)->ok_button());
    probe.click(left + ok.x, top + ok.y);
    EXPECT_TRUE(run_until(app, [&] { return maintest::top_as<gui::MainMenuScreen>(app) != nullptr; }))
        << "the click at the OK button's middle made no player";
}

} // namespace

// Each check runs in a child test on a virtual display of its own, which
// ends with it.
TEST(XvfbLogo, TheWindowShowsTheGamesFrameAndTakesClicksWhereTheyAim)
{
    for (const char* child_test : {"XvfbLogo.WindowedChild", "XvfbLogo.FullScreenChild"}) {
        const testsupport::XvfbChildResult child = testsupport::run_under_xvfb(kChildVariable, child_test);
        if (!child.xvfb_found)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(child.started) << child_test << ":\n" << child.output;
        EXPECT_EQ(child.status, 0) << child_test << ":\n" << child.output;
    }
}

TEST(XvfbLogo, WindowedChild) { play_the_first_start(false); }

TEST(XvfbLogo, FullScreenChild) { play_the_first_start(true); }
