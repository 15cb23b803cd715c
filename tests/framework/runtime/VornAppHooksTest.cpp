#include "StartupTestApp.h"

#include "framework/app/SystemInfo.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix3.h"
#include "framework/raster/TriangleFillerTable.h"
#include "framework/resources/ImageLib.h"
#include "framework/sound/DSoundManager.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using runtimetest::StartupApp;
using runtimetest::StartupTest;

namespace {

constexpr uint32_t kRgb = 0xFFFFFF;

// The pixel of the image's memory bits (read back from a display image).
uint32_t PixelAt(Vorn::MemoryImage& image, int x, int y)
{
    const uint32_t* bits = image.GetBits();
    return bits != nullptr ? bits[y * image.mWidth + x] & kRgb : 0xDEADBEEF;
}

void Fill(Vorn::Image& image, const Vorn::Color& color)
{
    Vorn::Graphics g(&image);
    g.SetColor(color);
    g.FillRect(0, 0, image.mWidth, image.mHeight);
}

// A started 320 x 240 application.
class StartedApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.mWidth = 320;
        app.mHeight = 240;
        app.InitApp();
        ASSERT_NE(app.mDisplay, nullptr);
    }

    StartupTest env;
    StartupApp app{env.mFolder};
};

// A sound manager without sound that keeps the windows it is handed.
class WindowRecordingSound : public Vorn::DSoundManager
{
public:
    WindowRecordingSound() : DSoundManager(nullptr) {}
    void SetWindow(platform::Window* window, bool windowed) override { mWindows.emplace_back(window, windowed); }

    std::vector<std::pair<platform::Window*, bool>> mWindows;
};

} // namespace

// The F3 overlay: a black box of 50 by (font height + 4) pixels, 10 pixels
// in from the bottom right, with the frame rate in white.
TEST_F(StartedApp, TheStatisticsOverlayIsDrawnWithTheSystemFont)
{
    Vorn::DDImage& screen = *app.mDisplay->GetScreenImage();
    Fill(screen, Vorn::Color(0, 0, 255));
    app.mShowStatsOverlay = true;
    Vorn::Graphics g(&screen);
    app.DrawStatsOverlays(g, 320, 240);

    ASSERT_NE(app.mOverlayFont, nullptr);
    const int height = app.mOverlayFont->Height() + 4;
    EXPECT_GE(height, 10) << "an 8-point face";
    const int left = 320 - 50 - 10;
    const int top = 240 - height - 10;
    EXPECT_EQ(PixelAt(screen, left, top), 0u);
    EXPECT_EQ(PixelAt(screen, left + 49, top + height - 1), 0u);
    const uint32_t blue = PixelAt(screen, 0, 0); // as the screen's format keeps it
    EXPECT_EQ(PixelAt(screen, left - 1, top), blue) << "nothing beside the box";
    EXPECT_EQ(PixelAt(screen, left, top + height), blue) << "nothing below the box";
    int white = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + 50; ++x)
            white += PixelAt(screen, x, y) > 0xC0C0C0 ? 1 : 0;
    EXPECT_GT(white, 10) << "the text \"FPS: 0\"";
}

// The image dump keeps a 64 by 64 JPEG thumbnail and a PNG copy of each image.
TEST(VornAppHooks, TheImageDumpWritesJpegThumbnailsAndPngCopies)
{
    StartupTest env;
    testsupport::TempDir data;
    Vorn::SetCommonDataFolder(data.path().string());
    {
        StartupApp app(env.mFolder);
        Vorn::MemoryImage image(app.mAppImages);
        image.Create(16, 8);
        Fill(image, Vorn::Color(255, 0, 0));
        app.DumpImageList();

        const std::string folder = Vorn::CommonDataFolder() + "_dump/";
        const auto thumb = Vorn::ImageLib::DecodeImageFile(folder + "thumb0000.jpg", false);
        ASSERT_NE(thumb, nullptr) << Vorn::ImageLib::LastError();
        EXPECT_EQ(thumb->mWidth, 64);
        EXPECT_EQ(thumb->mHeight, 64);
        const uint32_t centre = thumb->mBits[32 * 64 + 32];
        EXPECT_GT((centre >> 16) & 0xFF, 0xE0u) << std::hex << centre;
        EXPECT_LT((centre >> 8) & 0xFF, 0x20u) << std::hex << centre;
        EXPECT_LT(centre & 0xFF, 0x20u) << std::hex << centre;

        const auto copy = Vorn::ImageLib::DecodeImageFile(folder + "img0000.png", false);
        ASSERT_NE(copy, nullptr) << Vorn::ImageLib::LastError();
        EXPECT_EQ(copy->mWidth, 16);
        EXPECT_EQ(copy->mHeight, 8);
    }
    Vorn::SetCommonDataFolder("");
}

// A new main window of a mode switch becomes the sound manager's window; a
// switch that keeps the window hands nothing over.
TEST_F(StartedApp, ASwitchedScreenModeHandsTheNewWindowToTheSoundManager)
{
    auto sound = std::make_unique<WindowRecordingSound>();
    const WindowRecordingSound& recorded = *sound;
    app.mSoundManager = std::move(sound);

    app.ChangeScreenMode(false);
    ASSERT_EQ(recorded.mWindows.size(), 1u);
    EXPECT_EQ(recorded.mWindows[0], std::make_pair(app.mMainWindow.get(), false));

    app.ChangeScreenMode(false);
    EXPECT_EQ(recorded.mWindows.size(), 1u) << "the same mode keeps its window";

    app.ChangeScreenMode(true);
    ASSERT_EQ(recorded.mWindows.size(), 2u);
    EXPECT_EQ(recorded.mWindows[1], std::make_pair(app.mMainWindow.get(), true));
}

// The program stores the rasteriser's fillers right after InitApp; from
// then on transformed images reach the display's screen.
TEST_F(StartedApp, AMatrixBlitDrawsOnTheScreenOnceTheFillersAreStored)
{
    Vorn::FillTriangleTable();
    Vorn::MemoryImage source(app.mAppImages);
    source.Create(8, 8);
    Fill(source, Vorn::Color(255, 255, 255));
    Vorn::DDImage& screen = *app.mDisplay->GetScreenImage();
    Fill(screen, Vorn::Color(0, 0, 0));

    Vorn::Matrix3 doubled;
    doubled.LoadIdentity();
    doubled.m[0][0] = doubled.m[1][1] = 2;
    Vorn::Graphics g(&screen);
    g.DrawImageMatrix(source, doubled, Vorn::Rect(0, 0, 8, 8), 160, 120);

    // 16 by 16 pixels centred on (160, 120).
    for (const auto& [x, y] : {std::pair{153, 113}, std::pair{160, 120}, std::pair{166, 126}})
        EXPECT_GT(PixelAt(screen, x, y), 0xF0F0F0u) << x << "," << y;
    for (const auto& [x, y] : {std::pair{150, 120}, std::pair{170, 120}, std::pair{160, 110}})
        EXPECT_EQ(PixelAt(screen, x, y), 0u) << x << "," << y;
}
