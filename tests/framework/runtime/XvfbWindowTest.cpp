#include "StartupTestApp.h"

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "platform/files/Folders.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/window/Window.h"
#include "support/OnPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr char kChildVariable[] = "VANTREL_XVFB_CHILD";

} // namespace

// Opens the game's window on a virtual X display and reads back the frame
// it shows. The check itself runs in a child test under xvfb-run, so that
// the virtual display ends with it. The display libraries keep a few
// allocations to the end of the process, so the child does not look for leaks.
TEST(XvfbWindow, TheWindowOpensAt1024By768AndShowsThePresentedFrame)
{
    if (!testsupport::on_path("Xvfb") || !testsupport::on_path("xvfb-run"))
        GTEST_SKIP() << "no Xvfb on PATH";
    testsupport::TempDir folder;
    const std::string marker = folder.file("reached");
    const std::string command = std::string(kChildVariable) + "='" + marker +
                                "' ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                                platform::program_path() +
                                "' --gtest_filter=XvfbWindow.Child > '" + folder.file("output.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    if (!fs::exists(marker))
        GTEST_SKIP() << "the virtual display did not start:\n" << testsupport::read_file(folder.file("output.txt"));
    EXPECT_EQ(status, 0) << testsupport::read_file(folder.file("output.txt"));
}

TEST(XvfbWindow, Child)
{
    const char* marker = std::getenv(kChildVariable);
    if (marker == nullptr)
        GTEST_SKIP() << "runs only under the virtual display";
    runtimetest::StartupTest env;
    runtimetest::StartupApp app(env.mFolder);
    app.mWidth = 1024;
    app.mHeight = 768;
    app.InitApp();
    testsupport::write_file(marker, "window made");

    ASSERT_TRUE(app.mIsPhysWindowed);
    EXPECT_EQ(app.mMainWindow->width(), 1024);
    EXPECT_EQ(app.mMainWindow->height(), 768);
    app.mMainWindow->show();

    Vorn::Graphics graphics(app.mDisplay->GetScreenImage());
    graphics.SetColor(Vorn::Color(0, 0, 255));
    graphics.FillRect(0, 0, 1024, 768);
    graphics.SetColor(Vorn::Color(255, 0, 0));
    graphics.FillRect(0, 0, 16, 16);
    app.PresentFrame(nullptr);

    platform::SurfacePresenter::Frame frame;
    ASSERT_TRUE(platform::SurfacePresenter::read_frame(*app.mMainWindow, frame));
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    const auto at = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * frame.width + x] & 0xF0F0F0; };
    EXPECT_EQ(at(4, 4), 0xF00000u) << "the red corner";
    EXPECT_EQ(at(512, 384), 0x0000F0u) << "the blue rest";
    EXPECT_EQ(at(1023, 767), 0x0000F0u);
}
