/*
 * Drives DDInterface on a simulated display machine and checks what reaches the screen. A test
 * sets up the machine, lets Init build the surfaces, paints the draw surface, calls Redraw and
 * reads the shown frame back through SurfacePresenter. Tests with a table of cases call SetUp and
 * TearDown themselves for each row, inside the pair that gtest runs around the whole test, so both
 * must bear being repeated. The host object m_app outlives the rows, and a setting that SetUp
 * doesn't put back carries over to the next one.
 */
#include "DisplayTestHost.h"

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/D3DTester.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DisplayRGBOrder.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/DebugOutput.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"
#include "platform/display/PixelFormat.h"
#include "platform/system/RegistryKey.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/window/Window.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace Vorn;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A background in which every pixel differs from its neighbours, so that a
// hole or a stale cursor shows.
uint32_t background(int x, int y)
{
    // A step to the right adds 7 to red and 3 to green, a step down adds 131 to red and 5 to blue,
    // all modulo 256: (1,0) gives 0x070300 and (0,1) gives 0x830005. The top byte stays 0.
    return static_cast<uint32_t>((x * 7 + y * 131) & 0xFF) << 16 | static_cast<uint32_t>((x * 3) & 0xFF) << 8 |
           static_cast<uint32_t>((y * 5) & 0xFF);
}

// No background pixel of a 320 x 240 frame has this red: green and blue are both 0 only at (0,0)
// and (256,0), and red is 0 there too.
constexpr uint32_t kCursorColour = 0xFFFF0000;
constexpr int kCursorSize = 16;

class DDInterfaceTest : public DisplayTestHost
{
protected:
    void SetUp() override
    {
        // The base goes first because it resets the machine and the registry folder that the rest
        // builds on.
        DisplayTestHost::SetUp();
        // Set on every SetUp because some tests enlarge the application to 1024 x 768 and m_app
        // keeps that between rows.
        m_app.mWidth = kWidth;
        m_app.mHeight = kHeight;
        m_debug.clear();
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes.
        platform::set_debug_output_sink([this](std::string_view text) { m_debug += text; });
    }

    void TearDown() override
    {
        // The display was handed a raw pointer to the window in Init, so it is destroyed before
        // the window. The sink goes last of the three and still catches what they report on the
        // way out.
        m_display.reset();
        m_window.reset();
        platform::set_debug_output_sink({});
        DisplayTestHost::TearDown();
    }

    // Makes a new window and display and returns the result code of Init. `machine` runs after
    // SetUp has reset the machine and before either object exists, so its changes are in place
    // when they are built. The size comes from m_app and must be set before the call.
    int init(bool windowed, const std::function<void()>& machine = {})
    {
        // An empty std::function throws when called; leaving it out means the machine as SetUp
        // made it.
        if (machine)
            machine();
        m_window = std::make_unique<platform::Window>("Display", m_app.mWidth, m_app.mHeight);
        m_display = std::make_unique<DDInterface>(m_app);
        return m_display->Init(m_window.get(), windowed);
    }

    // Writes `colour(x, y)` into every pixel of a 32-bit surface.
    static void paint(platform::DisplaySurface& surface, const std::function<uint32_t(int, int)>& colour)
    {
        platform::SurfaceDescription locked;
        // A fatal assertion returns from paint alone; the calling test is marked as failed but
        // runs on.
        ASSERT_EQ(surface.lock(nullptr, locked, platform::DDLOCK_WAIT), platform::DD_OK);
        // The rows are written as 32-bit values, which would run past the end of each row on a
        // 16-bit surface. Full-screen tests that paint must therefore ask for a 32-bit mode.
        ASSERT_EQ(locked.pixel_format.bit_count, 32u);
        for (int y = 0; y < locked.height; ++y) {
            // The pitch counts bytes and may exceed width * 4, so it is applied to the byte
            // pointer before the cast.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.surface) + y * locked.pitch);
            for (int x = 0; x < locked.width; ++x)
                row[x] = colour(x, y);
        }
        // The lock has to end before Redraw can copy from the surface.
        surface.unlock();
    }

    // The first pixel of the shown frame that differs from `expected`, or "".
    std::string shown_differs(const std::function<uint32_t(int, int)>& expected)
    {
        platform::SurfacePresenter::Frame frame;
        if (!platform::SurfacePresenter::read_frame(*m_window, frame))
            return "no frame";
        // The size is compared first, since `expected` is defined in application pixels and a
        // scaled frame would give a misleading pixel position.
        if (frame.width != m_app.mWidth || frame.height != m_app.mHeight)
            return "frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if ((frame.pixels[static_cast<size_t>(y) * frame.width + x] & 0xFFFFFF) != (expected(x, y) & 0xFFFFFF))
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
        return "";
    }

    std::unique_ptr<platform::Window> m_window;
    std::unique_ptr<DDInterface> m_display;
    std::string m_debug;  // what the display told the debugger
};

} // namespace

TEST_F(DDInterfaceTest, ResultCodesOfInitialisation)
{
    using platform::display_machine;
    // Each row breaks at most one thing, so the code and the text can be traced to a single step
    // of Init. An unsupported colour depth is told by its code alone and leaves the error string
    // empty.
    const struct {
        const char* name;
        std::function<void()> machine;
        bool windowed;
        int result;
        std::string error;
    } cases[] = {
        {"32-bit desktop", {}, true, DDInterface::RESULT_OK, ""},
        {"16-bit desktop", [] { display_machine().desktop_format = platform::PixelFormat::r5g6b5(); }, true,
         DDInterface::RESULT_OK, ""},
        {"24-bit desktop", [] { display_machine().desktop_format = platform::PixelFormat::r8g8b8(); }, true,
         DDInterface::RESULT_INVALID_COLORDEPTH, ""},
        {"full screen", {}, false, DDInterface::RESULT_OK, ""},
        {"exclusive mode refused", [] { display_machine().exclusive_result = platform::DDERR_NOEXCLUSIVEMODE; }, false,
         DDInterface::RESULT_EXCLUSIVE_FAIL, "SetCooperativeLevel FullScreen: DDERR_NOEXCLUSIVEMODE"},
        {"mode refused", [] { display_machine().display_mode_result = platform::DDERR_UNSUPPORTEDMODE; }, false,
         DDInterface::RESULT_DISPCHANGE_FAIL, "SetDisplayMode FullScreen: DDERR_UNSUPPORTEDMODE"},
        {"no display object", [] { display_machine().creation_result = platform::DDERR_GENERIC; }, true,
         DDInterface::RESULT_DD_CREATE_FAIL, "DirectDrawCreateEx: DSERR_GENERIC"},
        {"no video memory", [] { display_machine().video_memory_bytes = 0; }, false,
         DDInterface::RESULT_SURFACE_FAIL, "CreateSurface FullScreen Primary: DDERR_OUTOFVIDEOMEMORY"},
    };
    for (const auto& c : cases) {
        // Puts back the desktop size and the debug sink that the TearDown of the previous row
        // cleared.
        SetUp();
        EXPECT_EQ(init(c.windowed, c.machine), c.result) << c.name;
        EXPECT_EQ(m_display->mErrorString, c.error) << c.name;
        // Only a full success may set the flag; a failure halfway through must leave it false.
        EXPECT_EQ(m_display->mInitialized, c.result == DDInterface::RESULT_OK) << c.name;
        TearDown();
    }
    EXPECT_STREQ(DDInterface::ResultName(DDInterface::RESULT_INVALID_COLORDEPTH), "RESULT_INVALID_COLORDEPTH");
    // A code that has no name of its own gets the same fallback as a number that is no code at
    // all.
    EXPECT_STREQ(DDInterface::ResultName(DDInterface::RESULT_3D_FAIL), "RESULT_UNKNOWN");
    EXPECT_STREQ(DDInterface::ResultName(-1), "RESULT_UNKNOWN");
}

TEST_F(DDInterfaceTest, EitherDisplayEntryPointServesAndNeitherFails)
{
    // With only the newer entry point hidden, Init has to fall back to DirectDrawCreate, which
    // yields mDD but no mDD7. The base TearDown shows the libraries again.
    platform::set_entry_point_hidden("ddraw.dll", "DirectDrawCreateEx", true);
    {
        // Neither image tables nor a window are given; a windowed Init must manage without both.
        // The scope ends this display before the whole module is hidden.
        DisplayHost older(nullptr);
        older.mWidth = kWidth;
        older.mHeight = kHeight;
        DDInterface display(older);
        EXPECT_EQ(display.Init(nullptr, true), DDInterface::RESULT_OK);
        EXPECT_EQ(display.mDD7, nullptr);
        EXPECT_NE(display.mDD, nullptr);
    }
    platform::set_module_hidden("ddraw.dll", true);
    DisplayHost none(nullptr);
    DDInterface display(none);
    EXPECT_EQ(display.Init(nullptr, true), DDInterface::RESULT_DD_CREATE_FAIL);
    // The error names the older entry point, the last one left to try.
    EXPECT_EQ(display.mErrorString, "DirectDrawCreate: DDERR_NODIRECTDRAWSUPPORT");
    EXPECT_FALSE(display.Redraw());
}

TEST_F(DDInterfaceTest, RefreshRateIsKeptBetween60And100Hertz)
{
    // The rate is clamped to 60 to 100, and the frame time is 1000 / rate in whole milliseconds:
    // 75 Hz gives 13, 85 Hz gives 11. `broken` is expected when the reported rate lies outside the
    // range or the query fails, in which case the reported 75 is ignored and 60 is used.
    const struct {
        uint32_t hertz;
        platform::ResultCode result;
        uint32_t rate;
        uint32_t milliseconds;
        bool broken;
    } cases[] = {
        {0, platform::DD_OK, 60, 16, true},   {59, platform::DD_OK, 60, 16, true},
        {60, platform::DD_OK, 60, 16, false}, {75, platform::DD_OK, 75, 13, false},
        {85, platform::DD_OK, 85, 11, false}, {100, platform::DD_OK, 100, 10, false},
        {120, platform::DD_OK, 100, 10, true}, {75, platform::DDERR_UNSUPPORTED, 60, 16, true},
    };
    for (const auto& c : cases) {
        SetUp();
        // SetUp doesn't reset this flag, and the rows before the 60 Hz one leave it true.
        m_app.mVSyncBroken = false;
        ASSERT_EQ(init(true, [&] {
                      platform::display_machine().monitor_frequency = c.hertz;
                      platform::display_machine().monitor_frequency_result = c.result;
                  }),
                  DDInterface::RESULT_OK);
        EXPECT_EQ(m_display->mRefreshRate, c.rate) << c.hertz;
        EXPECT_EQ(m_display->mMillisecondsPerFrame, c.milliseconds) << c.hertz;
        EXPECT_EQ(m_app.mVSyncBroken, c.broken) << c.hertz;
        TearDown();
    }
}

TEST_F(DDInterfaceTest, PixelFormatAndClampTablesFollowThePrimarySurface)
{
    // A window takes the format of the desktop, while full screen here takes the machine's 16-bit
    // format even on a 32-bit desktop. Shifts and widths are listed red, green, blue; in 5-6-5 red
    // starts at bit 11, green at bit 5 and blue at bit 0.
    const struct {
        const char* name;
        bool windowed;
        platform::PixelFormat desktop;
        platform::PixelFormat sixteen;
        int bits;
        int shifts[3];
        int widths[3];
        bool rgbOrder;
    } cases[] = {
        {"X8R8G8B8 window", true, platform::PixelFormat::x8r8g8b8(), platform::PixelFormat::r5g6b5(), 32,
         {16, 8, 0}, {8, 8, 8}, true},
        {"X8B8G8R8 window", true, platform::PixelFormat::x8b8g8r8(), platform::PixelFormat::r5g6b5(), 32,
         {0, 8, 16}, {8, 8, 8}, false},
        {"5-6-5 full screen", false, platform::PixelFormat::x8r8g8b8(), platform::PixelFormat::r5g6b5(), 16,
         {11, 5, 0}, {5, 6, 5}, true},
        {"5-5-5 full screen", false, platform::PixelFormat::x8r8g8b8(), platform::PixelFormat::x1r5g5b5(), 16,
         {10, 5, 0}, {5, 5, 5}, true},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_EQ(init(c.windowed, [&] {
                      platform::display_machine().desktop_format = c.desktop;
                      platform::display_machine().sixteen_bit_format = c.sixteen;
                  }),
                  DDInterface::RESULT_OK)
            << c.name;
        const DDInterface& d = *m_display;
        EXPECT_EQ(d.mBitCount, c.bits) << c.name;
        // Both sides are turned into std::array so that the values are compared and not the
        // addresses of the arrays.
        EXPECT_EQ((std::array{d.mRedShift, d.mGreenShift, d.mBlueShift}), std::to_array(c.shifts)) << c.name;
        EXPECT_EQ((std::array{d.mRedBits, d.mGreenBits, d.mBlueBits}), std::to_array(c.widths)) << c.name;
        // This is a global, so it outlives each display; the one row that expects false stands
        // between rows that expect true, and a stale value would show.
        EXPECT_EQ(gDisplayRGBOrder, c.rgbOrder) << c.name;
        // A table has an entry for every sum of two channel values, from 0 to 2 * max, and holds
        // sums above max at max. For 6-bit green, max is 63 and there are 127 entries: entry 62
        // gives 62, entry 63 gives 63 and the last, 126, gives 63 again.
        for (int channel = 0; channel < 3; ++channel) {
            const auto& table = d.mClampTables.Table(channel);
            const int max = (1 << c.widths[channel]) - 1;
            ASSERT_EQ(table.size(), static_cast<size_t>(2 * max + 1)) << c.name;
            EXPECT_EQ(table[static_cast<size_t>(max)], max) << c.name;
            EXPECT_EQ(table[static_cast<size_t>(max - 1)], max - 1) << c.name;
            EXPECT_EQ(table.back(), max) << c.name;
        }
        TearDown();
    }
}

TEST_F(DDInterfaceTest, APresentShowsTheDrawnFrame)
{
    for (const bool windowed : {true, false}) {
        SetUp();
        // Full screen: a 32-bit mode of the desktop's size shows the colours
        // exactly and unscaled.
        m_app.mFullscreenBits = 32;
        // This comes after SetUp, which puts back 320 x 240, and before init, which sizes the
        // window from these fields.
        if (!windowed) {
            m_app.mWidth = 1024;
            m_app.mHeight = 768;
        }
        ASSERT_EQ(init(windowed), DDInterface::RESULT_OK);
        paint(*m_display->mDrawSurface, background);
        ASSERT_TRUE(m_display->Redraw()) << m_display->mErrorString;
        EXPECT_EQ(shown_differs(background), "") << (windowed ? "window" : "full screen");
        EXPECT_EQ(m_display->GetScreenImage()->mSurface, m_display->mDrawSurface);
        TearDown();
    }
}

TEST_F(DDInterfaceTest, AFrameAlikeToTheOneShownIsLeftOutOnlyWhereAsked)
{
    // Flipping every colour bit changes every pixel, so none of the earlier frame can pass for the
    // new one.
    const auto inverse = [](int x, int y) { return ~background(x, y) & 0xFFFFFF; };
    ASSERT_EQ(init(true), DDInterface::RESULT_OK);
    paint(*m_display->mDrawSurface, background);
    m_display->mShowOnlyChangedFrame = true;
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_FALSE(m_display->mLastRedrawRepeated) << "nothing was shown before";
    EXPECT_EQ(shown_differs(background), "");

    // A frame that is left out still counts as a successful Redraw; only mLastRedrawRepeated tells
    // the difference.
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_TRUE(m_display->mLastRedrawRepeated);

    // No cursor image is set, yet a new position alone is enough for the frame to be shown again.
    m_display->SetCursorPos(20, 30);
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_FALSE(m_display->mLastRedrawRepeated) << "the cursor moved";
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_TRUE(m_display->mLastRedrawRepeated);

    paint(*m_display->mDrawSurface, inverse);
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_FALSE(m_display->mLastRedrawRepeated) << "the frame changed";
    EXPECT_EQ(shown_differs(inverse), "");

    // With the option off, the same unchanged frame is presented and isn't reported as a repeat.
    m_display->mShowOnlyChangedFrame = false;
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_FALSE(m_display->mLastRedrawRepeated) << "shown again when not asked";
}

TEST_F(DDInterfaceTest, ALostSurfaceFailsThePresentUntilInitialisedAgain)
{
    for (const bool windowed : {true, false}) {
        SetUp();
        ASSERT_EQ(init(windowed), DDInterface::RESULT_OK);
        ASSERT_TRUE(m_display->Redraw());
        m_display->mDD->lose_all_surfaces();
        EXPECT_FALSE(m_display->Redraw());
        // The text names the way the frame was presented, since a window and a full-screen flip
        // fail in different calls.
        EXPECT_EQ(m_display->mErrorString,
                  windowed ? "Redraw Windowed: DDERR_SURFACELOST" : "Redraw FullScreen Flip: DDERR_SURFACELOST");
        // The same display object and window are used again; a second Init must replace the lost
        // surfaces by itself.
        ASSERT_EQ(m_display->Init(m_window.get(), windowed), DDInterface::RESULT_OK);
        EXPECT_TRUE(m_display->Redraw());
        TearDown();
    }
}

TEST_F(DDInterfaceTest, NothingIsPresentedBeforeInitialisation)
{
    DDInterface display(m_app);
    EXPECT_FALSE(display.Redraw());
    EXPECT_EQ(display.GetScreenImage(), nullptr);
    // The defaults match what Init falls back to when the monitor gives no usable rate, so frame
    // timing has sensible values from the start.
    EXPECT_EQ(display.mRefreshRate, 60u);
    EXPECT_EQ(display.mMillisecondsPerFrame, 16u);
    display.SetCursorPos(10, 10);  // no surfaces: only remembered
    EXPECT_EQ(display.mNextCursorX, 10);
}

TEST_F(DDInterfaceTest, FullScreenWith3DIsPillarBoxedOnAWiderDesktop)
{
    // With 3D on a wider desktop the desktop mode is kept and the 4:3 picture is centred: 1080 * 4
    // / 3 = 1440 wide, with (1920 - 1440) / 2 = 240 on either side. A 1280 x 1024 desktop is
    // narrower than 4:3, so the mode is the application's own, as it is without 3D.
    const struct {
        int desktopWidth, desktopHeight;
        bool is3D;
        int modeWidth, modeHeight;
        Rect presentation;
    } cases[] = {
        {1920, 1080, true, 1920, 1080, Rect(240, 0, 1440, 1080)},
        {1280, 1024, true, 1024, 768, Rect(0, 0, 1024, 768)},
        {1920, 1080, false, 1024, 768, Rect(0, 0, 1024, 768)},
    };
    for (const auto& c : cases) {
        SetUp();
        platform::display_machine().desktop_width = c.desktopWidth;
        platform::display_machine().desktop_height = c.desktopHeight;
        m_app.mWidth = 1024;
        m_app.mHeight = 768;
        // The objects are made here and not through init() because mIs3D has to be set between
        // construction and Init.
        m_window = std::make_unique<platform::Window>("Display", 1024, 768);
        m_display = std::make_unique<DDInterface>(m_app);
        m_display->mIs3D = c.is3D;
        // From a window on the 32-bit desktop into the 16-bit mode, as a
        // player's switch goes: the bars are cleared in the mode's own format.
        ASSERT_EQ(m_display->Init(m_window.get(), true), DDInterface::RESULT_OK) << m_display->mErrorString;
        ASSERT_EQ(m_display->mBitCount, 32);
        ASSERT_EQ(m_display->Init(m_window.get(), false), DDInterface::RESULT_OK) << m_display->mErrorString;
        platform::SurfaceDescription mode;
        // Reads the mode from the display object itself, so the check doesn't rest on what
        // DDInterface believes it has set.
        m_display->mDD->get_display_mode(mode);
        EXPECT_EQ(mode.width, c.modeWidth) << c.desktopWidth << " " << c.is3D;
        EXPECT_EQ(mode.height, c.modeHeight);
        EXPECT_EQ(m_display->mPresentationRect, c.presentation);
        EXPECT_EQ(m_app.mPresentationRect, Rect(0, 0, 1024, 768)) << "the application centres its own";
        EXPECT_EQ(m_display->mIsWidescreen, c.presentation.mX != 0);
        char display[64];
        // The aspect is taken from the display under test; this line checks the mode size and the
        // layout of the report, not the ratio.
        std::snprintf(display, sizeof display, "Display is           %4d x %4d [%2d:%2d]\n", c.modeWidth,
                      c.modeHeight, m_display->mDisplayAspect.mNumerator, m_display->mDisplayAspect.mDenominator);
        EXPECT_NE(m_debug.find("Application requests 1024 x  768 [ 4: 3]\n"), std::string::npos) << m_debug;
        EXPECT_NE(m_debug.find(display), std::string::npos) << m_debug;
        TearDown();
    }
}

TEST_F(DDInterfaceTest, TheHardwareTestDecides3D)
{
    // 67 MB of video memory with the screen: below a threshold of 100 MB
    // the test warns (recommended) or fails (minimum).
    const struct {
        const char* name;
        int minimum;
        int recommended;
        bool is3D;
    } cases[] = {
        {"passes", 6, 14, true},
        {"warns on a first run", 6, 100, false},
        {"fails", 100, 100, false},
    };
    for (const auto& c : cases) {
        SetUp();
        m_app.mAutoEnable3D = true;
        m_app.mMinVidMemory3D = c.minimum;
        m_app.mRecommendedVidMemory3D = c.recommended;
        // Initialisation succeeds in all three rows: failing the hardware test costs only 3D, not
        // the display.
        ASSERT_EQ(init(true), DDInterface::RESULT_OK)
            << c.name << ": " << m_display->mErrorString;
        ASSERT_NE(m_display->mD3DTester, nullptr) << c.name;
        // SetUp deletes the stored Test3D key, which makes each row a first run whatever the row
        // before it recorded.
        EXPECT_TRUE(m_display->mD3DTester->IsFirstRun()) << c.name;
        EXPECT_EQ(m_display->mIs3D, c.is3D) << c.name;
        // The test runs once per display.
        D3DTester* tester = m_display->mD3DTester.get();
        m_display->Init(m_window.get(), true);
        EXPECT_EQ(m_display->mD3DTester.get(), tester) << c.name;
        TearDown();
    }

    // The last row ended with TearDown, so the fixture is built again; the TearDown that gtest
    // runs closes this one.
    SetUp();
    m_app.mAutoEnable3D = false;
    ASSERT_EQ(init(true), DDInterface::RESULT_OK);
    EXPECT_EQ(m_display->mD3DTester, nullptr) << "no test unless 3D is wanted";
}

TEST_F(DDInterfaceTest, A3DRuntimeFailureEndsThePresentAnd3D)
{
    m_app.mAutoEnable3D = true;
    ASSERT_EQ(init(true), DDInterface::RESULT_OK);
    ASSERT_TRUE(m_display->mIs3D);
    EXPECT_TRUE(m_display->Redraw());
    // Stands in for a failed drawing call: Redraw looks at this global text, and when it isn't
    // empty it reports failure and switches 3D off.
    gLast3DError = "DrawPrimitive: DDERR_SURFACELOST";
    EXPECT_FALSE(m_display->Redraw());
    EXPECT_FALSE(m_display->mIs3D);
    // The text would otherwise outlast this test and end the presents that follow.
    gLast3DError.clear();
    ASSERT_EQ(m_display->Init(m_window.get(), true), DDInterface::RESULT_OK);
    // mAutoEnable3D is still true here; the earlier failure has to outweigh it.
    EXPECT_FALSE(m_display->mIs3D) << "the next initialisation runs without 3D";
    EXPECT_TRUE(m_display->Redraw());
}

TEST_F(DDInterfaceTest, TheSoftwareCursorIsDrawnMovedAndTakenOut)
{
    ASSERT_EQ(init(true), DDInterface::RESULT_OK);
    MemoryImage cursor(m_app.Images());
    cursor.Create(kCursorSize, kCursorSize);
    std::fill(cursor.GetBits(), cursor.GetBits() + kCursorSize * kCursorSize, kCursorColour);
    cursor.BitsChanged();
    // The result tells whether the image changed, so setting the same one a second time gives
    // false.
    EXPECT_TRUE(m_display->SetCursorImage(&cursor));
    EXPECT_FALSE(m_display->SetCursorImage(&cursor));

    int cursorX = 100, cursorY = 80;
    // Captures the position by reference and so follows every later move. The cursor is centred on
    // its position: at (100, 80) it covers x 92 to 107 and y 72 to 87.
    const auto expected = [&](int x, int y) {
        const bool underCursor = x >= cursorX - kCursorSize / 2 && x < cursorX + kCursorSize / 2 &&
                                 y >= cursorY - kCursorSize / 2 && y < cursorY + kCursorSize / 2;
        return underCursor ? kCursorColour : background(x, y);
    };
    paint(*m_display->mDrawSurface, background);
    m_display->SetCursorPos(cursorX, cursorY);
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_EQ(shown_differs(expected), "") << "drawn in the present";
    EXPECT_TRUE(m_display->mHasOldCursorArea);

    // The draw surface itself keeps no cursor.
    platform::SurfaceDescription locked;
    // Finding the background at the cursor's centre shows that the cursor is added on the way to
    // the screen and not drawn into the application's own frame.
    ASSERT_EQ(m_display->mDrawSurface->lock(nullptr, locked, platform::DDLOCK_WAIT), platform::DD_OK);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.surface) + cursorY * locked.pitch);
    EXPECT_EQ(row[cursorX] & 0xFFFFFF, background(cursorX, cursorY));
    m_display->mDrawSurface->unlock();

    // Between frames: small moves overlap the old cursor, large ones do not,
    // and the corner shows only the quarter inside the window.
    const int moves[][2] = {{110, 85}, {95, 70}, {300, 200}, {0, 0}, {5, 3}, {160, 120}};
    for (const auto& move : moves) {
        cursorX = move[0];
        cursorY = move[1];
        // No Redraw follows: SetCursorPos itself must restore the pixels under the old cursor and
        // draw the new one. Comparing the whole frame catches remains of either.
        m_display->SetCursorPos(cursorX, cursorY);
        EXPECT_EQ(shown_differs(expected), "") << "after a move to " << cursorX << "," << cursorY;
    }

    // A present while the cursor is on the screen.
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_EQ(shown_differs(expected), "") << "after a present";

    // Taking the image away is checked after a Redraw, which must leave no trace of the cursor at
    // its last position.
    m_display->SetCursorImage(nullptr);
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_EQ(shown_differs(background), "") << "without a cursor image";
}

TEST_F(DDInterfaceTest, VideoOnlyDrawPutsTheScreenImageOnTheBackSurface)
{
    ASSERT_EQ(init(true), DDInterface::RESULT_OK);
    ASSERT_NE(m_display->mSecondarySurface, nullptr);
    m_display->SetVideoOnlyDraw(true);
    DDImage* screen = m_display->GetScreenImage();
    EXPECT_EQ(screen->mSurface, m_display->mSecondarySurface);
    EXPECT_TRUE(screen->mVideoOnly);
    EXPECT_TRUE(screen->mVideoMemory);
    // Only the back surface is painted, so a correct frame proves that Redraw no longer copies the
    // draw surface over it.
    paint(*m_display->mSecondarySurface, background);
    ASSERT_TRUE(m_display->Redraw());
    EXPECT_EQ(shown_differs(background), "");

    // Switching back must restore both the surface and the flag, or the application would go on
    // drawing to the back surface.
    m_display->SetVideoOnlyDraw(false);
    EXPECT_EQ(m_display->GetScreenImage()->mSurface, m_display->mDrawSurface);
    EXPECT_FALSE(m_display->GetScreenImage()->mVideoOnly);
}
