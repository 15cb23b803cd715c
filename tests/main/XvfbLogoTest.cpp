// The game's first logo on a real window of a virtual X display.

#include "GameInProcess.h"

#include "main/GameApp.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/files/Folders.h"
#include "platform/window/Window.h"
#include "support/OnPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr char kChildVariable[] = "VANTREL_XVFB_LOGO_CHILD";

} // namespace

// The check runs in a child test under xvfb-run, so that the virtual display
// ends with it; the display libraries keep a few allocations to the end of
// the process, so the child does not look for leaks.
TEST(XvfbLogo, TheFirstLogoShowsInTheWindow)
{
    if (!testsupport::on_path("Xvfb") || !testsupport::on_path("xvfb-run"))
        GTEST_SKIP() << "no Xvfb on PATH";
    testsupport::TempDir folder;
    const std::string marker = folder.file("reached");
    const std::string command = std::string(kChildVariable) + "='" + marker +
                                "' ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                                platform::program_path() + "' --gtest_filter=XvfbLogo.Child > '" +
                                folder.file("output.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    if (!fs::exists(marker))
        GTEST_SKIP() << "the virtual display did not start:\n" << testsupport::read_file(folder.file("output.txt"));
    EXPECT_EQ(status, 0) << testsupport::read_file(folder.file("output.txt"));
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
    // Three seconds of game time: the first logo has faded well in.
    while (app.mUpdateCount < 300 && !app.mShutdown)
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
