// The game's first logo on a real window of a virtual X display.

#include "GameInProcess.h"

#include "main/GameApp.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/window/Window.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

using vantr::game::GameApp;

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr char kChildVariable[] = "VANTREL_XVFB_LOGO_CHILD";

} // namespace

// The check runs in a child test under xvfb-run, so that the virtual display
// ends with it.
TEST(XvfbLogo, TheFirstLogoShowsInTheWindow)
{
    const testsupport::XvfbChildResult child = testsupport::run_under_xvfb(kChildVariable, "XvfbLogo.Child");
    if (!child.started)
        GTEST_SKIP() << "no virtual display:\n" << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
}

TEST(XvfbLogo, Child)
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
    // In a window, as the player's configuration can ask.
    std::filesystem::create_directories(std::filesystem::path(app.user_config_path()).parent_path());
    testsupport::write_file(app.user_config_path(), "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                                                    "  <screen full_screen=\"false\"/>\n</root>\n");
    app.InitApp();
    testsupport::write_file(marker, "window made");
    app.mMainWindow->show();
    // The logos advance by drawn frames: after 100 the first has faded in
    // (61 frames) and holds (until 122), however slowly the frames come.
    while (app.mDrawCount < 100 && app.mUpdateCount < 5000 && !app.mShutdown)
        app.RunUntilUpdate();

    platform::SurfacePresenter::Frame frame;
    ASSERT_TRUE(platform::SurfacePresenter::read_frame(*app.mMainWindow, frame));
    ASSERT_EQ(frame.width, 1024);
    const auto at = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * frame.width + x]; };
    const uint32_t centre = at(400, 300); // the publisher's orange emblem
    const int red = (centre >> 16) & 0xFF;
    const int blue = centre & 0xFF;
    EXPECT_GT(red, 120) << std::hex << centre;
    EXPECT_GT(red - blue, 60) << std::hex << centre;
    EXPECT_EQ(at(900, 700) & 0xFFFFFF, 0u) << "the background beside the 800 by 600 logo";
}
