// The game's first logo on a real window of a virtual X display.

#include "GameInProcess.h"

#include "main/GameApp.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/window/Window.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
    app.InitApp();
    testsupport::write_file(marker, "window made");
    app.mMainWindow->show();
    // The first logo fades in over its first second or two; a slow build
    // (sanitizers, a loaded machine) gets there after many more updates, so
    // the window is read every few updates until the emblem is there.
    platform::SurfacePresenter::Frame frame;
    const auto at = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * frame.width + x]; };
    uint32_t centre = 0; // the publisher's orange emblem
    const auto emblem_shows = [&] {
        const int red = (centre >> 16) & 0xFF;
        const int blue = centre & 0xFF;
        return red > 120 && red - blue > 60;
    };
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up && !app.mShutdown && !emblem_shows())
    {
        for (int step = 0; step < 5; ++step)
            app.RunUntilUpdate();
        ASSERT_TRUE(platform::SurfacePresenter::read_frame(*app.mMainWindow, frame));
        ASSERT_EQ(frame.width, 1024);
        centre = at(400, 300);
    }
    EXPECT_TRUE(emblem_shows()) << std::hex << centre;
    EXPECT_EQ(at(900, 700) & 0xFFFFFF, 0u) << "the background beside the 800 by 600 logo";
}
