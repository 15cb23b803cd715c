/*
 * Presses debug keys on a test application and checks their effect on speed, overlays, profiling
 * and screenshots, along with the texts and measurements behind them. Modifiers are held by
 * writing into the widget manager's key table before ApplyDebugKey is called, and the result is
 * read from the application's fields or from pixels of an image it drew on. A fake clock supplies
 * the time. The message box answerer, the display machine and the common data folder are shared by
 * the process, so tests that change them put them back.
 */
#include "AppTestKit.h"

#include "framework/app/StatsOverlayText.h"
#include "framework/app/SystemInfo.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "platform/display/DisplayMachine.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/FakeClock.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using apptest::TestApp;
using namespace platform;

namespace {

// Function key codes are consecutive, so the tests write F2 as VK_F1 + 1, F8 as VK_F1 + 7 and F11
// as VK_F1 + 10.
constexpr int VK_F3 = VK_F1 + 2;

class DebugKeysTest : public ::testing::Test
{
protected:
    // Marks keys as down in the table that ApplyDebugKey consults for modifiers. Nothing here
    // releases them, so they stay held for the following calls of the same test.
    void Hold(std::initializer_list<int> keys)
    {
        for (int key : keys)
            app.mWidgetManager->mKeyDown[key] = true;
    }

    // Comes before the application, which therefore takes its start time from the fake clock.
    FakeClock clock{1'000'000'000};
    TestApp app;
};

} // namespace

TEST_F(DebugKeysTest, F10SetsSpeedOrSingleSteppingCtrlFirst)
{
    struct Case
    {
        std::initializer_list<int> held;
        double speed;
        int singleStep;
    };
    // Plain F10 selects single stepping and Shift+F10 ends it. Ctrl changes the speed and leaves
    // the stepping mode alone, even with Shift held too.
    const Case cases[] = {
        {{}, 1.0, 1},
        {{VK_SHIFT}, 1.0, 0},
        {{VK_CONTROL}, 0.25, 2},
        {{VK_CONTROL, VK_SHIFT}, 0.25, 2},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        // Starts at 2, a value F10 does not set, so a row can tell an untouched mode from one set
        // to 0 or 1.
        fresh.mSingleStepMode = 2;
        for (int key : c.held)
            fresh.mWidgetManager->mKeyDown[key] = true;
        EXPECT_TRUE(fresh.ApplyDebugKey(VK_F10));
        EXPECT_EQ(fresh.mUpdateSpeed, c.speed);
        EXPECT_EQ(fresh.mSingleStepMode, c.singleStep);
    }
    // The fixture's application goes from 1.0 to 0.25 on the first press and back on the second.
    Hold({VK_CONTROL});
    app.ApplyDebugKey(VK_F10);
    app.ApplyDebugKey(VK_F10);
    EXPECT_EQ(app.mUpdateSpeed, 1.0) << "a second Ctrl+F10 goes back";
    EXPECT_FALSE(app.ApplyDebugKey('Q'));
}

TEST_F(DebugKeysTest, F3TogglesAndShiftF3CyclesTheOverlays)
{
    // F3 acts and yet returns false, unlike F10, so the result does not tell whether a key had an
    // effect.
    EXPECT_FALSE(app.ApplyDebugKey(VK_F3));
    EXPECT_TRUE(app.mShowStatsOverlay);
    app.ApplyDebugKey(VK_F3);
    EXPECT_FALSE(app.mShowStatsOverlay);

    // From hidden, Shift+F3 shows the overlay and moves to mode 1 in one press. While it is shown,
    // the next press changes the mode and does not hide it.
    Hold({VK_SHIFT});
    app.ApplyDebugKey(VK_F3);
    EXPECT_TRUE(app.mShowStatsOverlay);
    EXPECT_EQ(app.mStatsOverlayMode, 1) << "the position overlay";
    app.ApplyDebugKey(VK_F3);
    EXPECT_TRUE(app.mShowStatsOverlay);
    EXPECT_EQ(app.mStatsOverlayMode, 0) << "the frame rate again";
}

TEST_F(DebugKeysTest, AltRWithoutReloaderClearsTheKeyTable)
{
    // The whole table is emptied, the Alt key included, so a key pressed next is not taken as an
    // Alt combination.
    Hold({VK_MENU, 'X'});
    EXPECT_FALSE(app.ApplyDebugKey('R'));
    EXPECT_FALSE(app.mWidgetManager->IsKeyDown('X'));
    EXPECT_FALSE(app.mWidgetManager->IsKeyDown(VK_MENU));
}

TEST_F(DebugKeysTest, FrameRateShowsZeroFirstThenFramesPerSecond)
{
    Vorn::StatsOverlayText overlay;
    // FrameRate counts a frame on each call after the first and recalculates once a second has
    // passed, so it has to be called exactly once per frame.
    overlay.Restart();
    EXPECT_EQ(overlay.FrameRate(), "FPS: 0");
    // 59 frames of 16 ms make 944 ms, still under a second, so the text stays at zero.
    for (int frame = 0; frame < 59; ++frame) {
        clock.advance_ms(16);
        EXPECT_EQ(overlay.FrameRate(), "FPS: 0");
    }
    clock.advance_ms(100); // 60 frames in 1044 ms
    // 60 * 1000 / 1044 is 57.4, cut to 57. Counting the first call as a frame would give 58.
    EXPECT_EQ(overlay.FrameRate(), "FPS: 57");
    EXPECT_EQ(Vorn::StatsOverlayText::Position(-3, 40), "-3,40");
    // 362,100 updates of 10 ms are left, which is 3,621 seconds: one hour and 21 seconds.
    EXPECT_EQ(Vorn::StatsOverlayText::DemoTimeLeft(400000, 37900, 10), "01:00:21");
}

TEST_F(DebugKeysTest, NextScreenshotFollowsTheLargestNumber)
{
    testsupport::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    EXPECT_EQ(TestApp::NextScreenshotNumber(folder), 1);
    // Three of these do not count: one has another extension, one another prefix and one a letter
    // after its digits. The largest of the rest is 7, so the answer is 8, and the gap between 1
    // and 7 is not filled.
    for (const char* name : {"image1.png", "image7.png", "image12.jpg", "photo30.png", "image9x.png"})
        testsupport::write_file(dir.file(name), "x");
    EXPECT_EQ(TestApp::NextScreenshotNumber(folder), 8);
}

TEST_F(DebugKeysTest, DiagnosticTextAndVideoStatsKeepTheirLayout)
{
    app.mProductName = "Game";
    app.mProductVersion = "1.2";
    app.mIsWindowed = false;
    // 3,725 seconds since the application was constructed, shown below as 01:02:05.
    clock.advance_ms((3600 + 2 * 60 + 5) * 1000);
    const std::string text = app.GetDiagnosticText();
    // The whole text has to match, so an added or reordered line fails. The thread id differs
    // between runs and is matched as hexadecimal digits.
    EXPECT_TRUE(std::regex_match(text, std::regex("Product: Game\r\nVersion: 1.2\r\nTime Loaded: 01:02:05\r\n"
                                                  "Fullscreen: Yes\r\nPrimary ThreadId: [0-9A-F]+\r\n")))
        << text;

    const std::string stats = app.VideoStatsText();
    // Without a display or images the text falls back to its unsupported and zero forms, and the
    // part ahead of the sound count is compared exactly.
    EXPECT_EQ(stats.substr(0, stats.find("Num Sounds")),
              "3D-Mode is Off (3D is Unsupported on this system)\r\n\r\nNum Images: 0\r\n");
    EXPECT_NE(stats.find("Video Memory: 0/0 KB\r\nTexture Memory: 0 KB\r\nA8R8G8B8: 0 - 0 KB\r\n"), std::string::npos);
}

TEST_F(DebugKeysTest, F2RunsTheProfilerAndShowsItsResults)
{
    std::vector<platform::MessageBoxRequest> shown;
    // Collects each message box request instead of showing it. The callback refers to the local
    // vector, so the previous answerer has to be back before the test returns.
    const auto previous = platform::set_message_box_answerer([&](const platform::MessageBoxRequest& request) {
        shown.push_back(request);
        return 1;
    });
    // The first F2 starts profiling without a message; the second stops it and shows the results.
    EXPECT_FALSE(app.ApplyDebugKey(VK_F1 + 1));
    EXPECT_TRUE(app.mFrameProfiler.IsProfiling());
    clock.advance_ms(250);
    app.ApplyDebugKey(VK_F1 + 1);
    EXPECT_FALSE(app.mFrameProfiler.IsProfiling());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Perf Results");
    // Only the 12 characters of the heading are compared, as the measured times follow them.
    EXPECT_EQ(shown[0].text.substr(0, 12), "Total Time: ");

    Hold({VK_SHIFT});
    app.ApplyDebugKey(VK_F1 + 7); // Shift+F8 without a display: 3D stays off
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, "Mode Switch");
    EXPECT_EQ(shown[1].text, "3D-Mode: OFF");
    platform::set_message_box_answerer(previous);
}

TEST_F(DebugKeysTest, ImageMemoryCountsEachBufferAnImageHolds)
{
    Vorn::MemoryImage image(app.mAppImages);
    image.mWidth = 100;
    image.mHeight = 100;
    // Sizes are worked out from the width, the height and which buffers exist, not from what was
    // allocated. That is why a native buffer of one element is enough to be counted.
    image.mColorTable = std::make_unique<uint32_t[]>(256);
    image.mNativeData = std::make_unique<uint32_t[]>(1);
    auto memory = TestApp::MeasureImage(image);
    // One byte of index for each of the 10,000 pixels, plus 256 colours of 4 bytes.
    EXPECT_EQ(memory.mPalette, 10000 + 1024);
    EXPECT_EQ(memory.mNativeAlpha, 1024) << "a palette image's native alpha is its table";
    EXPECT_EQ(memory.Total(), 10000 + 1024 + 1024);

    // With the table gone, the native buffer still set from above is measured as a full 32-bit
    // copy: 100 * 100 * 4 is 40,000 bytes.
    image.mColorTable.reset();
    image.mBits = std::make_unique<uint32_t[]>(100 * 100 + 1);
    image.mRLAlphaTable = std::make_unique<uint8_t[]>(1);
    memory = TestApp::MeasureImage(image);
    EXPECT_EQ(memory.mBits, 40000);
    EXPECT_EQ(memory.mNativeAlpha, 40000);
    // One byte per pixel, although the array holds a single byte.
    EXPECT_EQ(memory.mRLAlpha, 10000);
}

TEST_F(DebugKeysTest, ImageListPageHasARowPerImageAndTotals)
{
    Vorn::MemoryImage image(app.mAppImages);
    image.mWidth = 2;
    image.mHeight = 3;
    // The extra element at the end is not counted: the page reports 2 * 3 * 4 = 24 bytes.
    image.mBits = std::make_unique<uint32_t[]>(2 * 3 + 1);
    image.mHasAlpha = true;
    image.mFilePath = "images/a";
    // The time is passed in as text, which keeps the page identical from run to run.
    const std::string html = TestApp::ImageListHtml({&image}, "Thu Dec 17 19:00:00 2026");
    // In an image's row an absent buffer leaves a blank cell, whereas the totals row prints 0 for
    // it. A flag that is set prints its name.
    const std::string expected =
        "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Thu Dec 17 19:00:00 2026\n</B></FONT><BR>\n"
        "Total Image Allocation: 24 bytes<BR><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4><TR>\n"
        "<TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=64 HEIGHT=64></A></TD>\n"
        "<TD ALIGN=RIGHT>2 x 3<BR>24 bytes</TD>\n"
        "<TD>mBits<BR>24</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n"
        "<TD>&nbsp;</TD>\n<TD>HasAlpha</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n"
        "<TD>images/a</TD>\n</TR>\n"
        "<TD>Totals</TD>\n<TD>24</TD>\n<TD>24</TD>\n<TD>0</TD>\n<TD>0</TD>\n<TD>0</TD>\n"
        "<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n"
        "<TD>0</TD>\n<TD>0</TD>\n<TD>0</TD>\n<TD>&nbsp;</TD>\n</TABLE></CENTER></BODY></HTML>\n";
    EXPECT_EQ(html, expected);
}

namespace {

// A font of fixed metrics that draws nothing.
class BarFont : public Vorn::Font
{
public:
    // The overlay's box is 14 pixels high with this font, 4 more than the height set here.
    BarFont()
    {
        mAscent = 8;
        mHeight = 10;
    }
    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<BarFont>(*this); }
};

class OverlayApp : public TestApp
{
public:
    std::unique_ptr<Vorn::Font> MakeOverlayFont() override { return std::make_unique<BarFont>(); }
};

// Reads one pixel, row by row from the top left. The position is not checked, so it must lie
// inside the image.
uint32_t PixelAt(Vorn::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.mWidth + x]; }

} // namespace

TEST_F(DebugKeysTest, OverlaysSitAtTheBottomRightWithTheDemoTimeAbove)
{
    OverlayApp overlayApp;
    Vorn::MemoryImage screen;
    screen.Create(200, 100);
    Vorn::Graphics g(&screen);
    overlayApp.DrawStatsOverlays(g, 200, 100);
    // Reads (165, 83), the middle of where the box would be.
    EXPECT_EQ(PixelAt(screen, 190 - 25, 90 - 7) >> 24, 0u) << "hidden: nothing drawn";

    // The box keeps 10 pixels from both edges: its left is 200 - 10 - 50 = 140 and its top 100 -
    // 10 - 14 = 76.
    overlayApp.ApplyDebugKey(VK_F3);
    overlayApp.DrawStatsOverlays(g, 200, 100);
    // A 50 x 14 opaque black box from (140, 76) to (189, 89).
    EXPECT_EQ(PixelAt(screen, 140, 76), 0xFF000000u);
    EXPECT_EQ(PixelAt(screen, 189, 89), 0xFF000000u);
    EXPECT_EQ(PixelAt(screen, 139, 76) >> 24, 0u);
    EXPECT_EQ(PixelAt(screen, 140, 60) >> 24, 0u) << "no demo: nothing above";

    overlayApp.mPlayingDemo = true;
    overlayApp.DrawStatsOverlays(g, 200, 100);
    // The demo time above it: from (140, 100 - 14 - 14 - 15) to (189, 70).
    EXPECT_EQ(PixelAt(screen, 140, 57), 0xFF000000u);
    EXPECT_EQ(PixelAt(screen, 189, 70), 0xFF000000u);
    // Row 56 is just above the upper box. Its last row is 70 and the lower box starts at 76, which
    // leaves a gap of five rows.
    EXPECT_EQ(PixelAt(screen, 140, 56) >> 24, 0u);
}

namespace {

// Draws each text as a 10 by 10 bar in its colour.
class SolidBarFont : public BarFont
{
public:
    void DrawString(Vorn::Graphics& g, int x, int y, const std::wstring&, const Vorn::Color& color,
                    const Vorn::Rect&) override
    {
        g.SetColor(color);
        // The given y is the baseline, so the bar starts an ascent above it, as a glyph would.
        g.FillRect(x, y - mAscent, 10, mHeight);
    }
    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<SolidBarFont>(*this); }
};

class SolidOverlayApp : public TestApp
{
public:
    std::unique_ptr<Vorn::Font> MakeOverlayFont() override { return std::make_unique<SolidBarFont>(); }
};

} // namespace

TEST_F(DebugKeysTest, AHiddenOverlayLeavesNothingBehindOnAScreenNoWidgetCovers)
{
    SolidOverlayApp overlayApp;
    Vorn::MemoryImage screen;
    screen.Create(200, 100);
    // The manager draws to this image but has no widgets, so nothing would paint over a leftover
    // overlay.
    overlayApp.mWidgetManager->mImage = &screen;
    overlayApp.ApplyDebugKey(VK_F3);
    // Moves the last present a second into the past, which makes one due although nothing has
    // changed.
    overlayApp.mLastPresentStart = platform::time_get_time() - 1000;
    ASSERT_TRUE(overlayApp.DrawFrame());
    // The alpha is masked off because the black box alone is opaque too; only the text's bar has
    // colour here.
    ASSERT_NE(PixelAt(screen, 145, 80) & 0xFFFFFF, 0u) << "the overlay's text";

    // Hidden right after a present: the screen changed, so it is presented
    // now, without the overlay.
    overlayApp.ApplyDebugKey(VK_F3);
    EXPECT_TRUE(overlayApp.DrawFrame());
    // The wiped area is opaque black, while the pixel beside it still holds the zero of the fresh
    // image.
    EXPECT_EQ(PixelAt(screen, 145, 80), 0xFF000000u);
    EXPECT_EQ(PixelAt(screen, 139, 80), 0u) << "only the overlay's area is wiped";
    EXPECT_EQ(overlayApp.mChangedFrameCount, 1) << "the first present only put the overlay on an unchanged screen";

    // Nothing changes any more: the screen is presented once a second, and
    // those presents are not frames drawn.
    overlayApp.mLastPresentStart = platform::time_get_time() - 1000;
    EXPECT_TRUE(overlayApp.DrawFrame());
    // Three frames were presented, but only the one that removed the overlay counts as changed.
    EXPECT_EQ(overlayApp.mDrawCount, 3);
    EXPECT_EQ(overlayApp.mChangedFrameCount, 1);
}

namespace {

// Keeps what it would save as PNG files.
class ScreenshotApp : public TestApp
{
public:
    std::vector<std::pair<std::string, uint32_t>> mSaved; // path, first pixel
    bool SavePngFile(const std::string& path, const uint32_t* pixels, int width, int height) override
    {
        // An image without pixels is recorded as 0, so the buffer is not read when it may hold
        // nothing.
        mSaved.emplace_back(path, width * height > 0 ? pixels[0] : 0);
        return true;
    }
};

// Fills its whole size with black.
class BlackWidget : public Vorn::Widget
{
public:
    // Has the size of the test's screen, so the first pixel tells whether it was drawn.
    BlackWidget()
    {
        mWidth = 64;
        mHeight = 48;
    }
    void Draw(Vorn::Graphics& g) override
    {
        g.SetColor(Vorn::Color(0, 0, 0));
        g.FillRect(0, 0, mWidth, mHeight);
    }
};

} // namespace

TEST_F(DebugKeysTest, F11SavesTheScreenAsTheNextNumberedImage)
{
    // The display machine is shared, so it is reset both here and after the application has gone.
    platform::display_machine() = {};
    platform::display_machine().desktop_width = 1024;
    platform::display_machine().desktop_height = 768;
    testsupport::TempDir dir;
    Vorn::SetCommonDataFolder(dir.path().string());
    {
        ScreenshotApp shooter;
        shooter.mWidth = 64;
        shooter.mHeight = 48;
        shooter.mFakePresent = false;
        shooter.CreateMainWindow();
        Vorn::DDImage* screen = shooter.mDisplay->GetScreenImage();
        ASSERT_NE(screen, nullptr);
        Vorn::Graphics g(screen);
        g.SetColor(Vorn::Color(255, 255, 255));
        g.FillRect(0, 0, 64, 48);
        // The folder already holds number 4, so the first shot has to become number 5.
        testsupport::write_file(dir.file("_screenshots/image4.png"), "x");

        shooter.ApplyDebugKey(VK_F1 + 10);
        ASSERT_EQ(shooter.mSaved.size(), 1u);
        EXPECT_EQ(shooter.mSaved[0].first, Vorn::CommonDataFolder() + "_screenshots/image5.png");
        // Compared with a lower bound rather than exact white, which leaves room for small colour
        // differences.
        EXPECT_GT(shooter.mSaved[0].second & 0xFFFFFF, 0xF0F0F0u) << "the white screen as drawn";
        // The pixels read for the shot are released again afterwards.
        EXPECT_EQ(screen->mBits, nullptr) << "the screen keeps no copy";

        // A black widget changed since the last frame: live, the shot is
        // the screen as it stands; in a demo, the frame of its update.
        BlackWidget changed;
        shooter.mWidgetManager->AddChild(&changed);
        shooter.ApplyDebugKey(VK_F1 + 10);
        shooter.mPlayingDemo = true;
        shooter.ApplyDebugKey(VK_F1 + 10);
        // The widget is a local destroyed before the application, so the manager must let go of it
        // first.
        shooter.mWidgetManager->RemoveChild(&changed);
        ASSERT_EQ(shooter.mSaved.size(), 3u);
        EXPECT_GT(shooter.mSaved[1].second & 0xFFFFFF, 0xF0F0F0u);
        // Black shows that the pending widget was drawn before this shot; the shot before it was
        // still white.
        EXPECT_EQ(shooter.mSaved[2].second & 0xFFFFFF, 0u);
    }
    Vorn::SetCommonDataFolder("");
    platform::display_machine() = {};
}
