/*
 * Drives the display device through its own calls, on a simulated machine whose desktop, limits
 * and failures each test sets through display_machine(). The usual path is to make a device, set a
 * cooperative level, set a mode if full screen, then create surfaces and read back descriptions or
 * pixels. That order matters, and several tests check the code that a call answers when it comes
 * too early. The fixture holds the device and the flip chain, so the full-screen tests share one
 * way in.
 */
#include "DisplayTestSupport.h"

#include "platform/display/ClientRectOnScreen.h"
#include "platform/display/DisplayClipper.h"
#include "platform/display/DisplayModule.h"
#include "platform/system/LibraryLoader.h"
#include "platform/window/Window.h"

#include <optional>

using namespace platform;

namespace {

// Asks for a primary without giving a size or format, since those come from the desktop or the
// mode. A back buffer needs the count, its flag and the flip and complex caps together, so they
// are set in one place.
SurfaceDescription primary_request(bool with_back_buffer)
{
    SurfaceDescription d;
    d.flags = DDSD_CAPS;
    d.caps = DDSCAPS_PRIMARYSURFACE;
    if (with_back_buffer) {
        d.flags |= DDSD_BACKBUFFERCOUNT;
        d.caps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        d.back_buffer_count = 1;
    }
    return d;
}

// The window is declared first and so destroyed last, after the surfaces and the device that was
// given its address.
class DisplayDeviceTest : public DisplayTest
{
protected:
    // Full screen in the given mode with a primary and its back buffer.
    void enter_full_screen(int width, int height, int bits)
    {
        device = make_device();
        // The order is fixed: a mode can be set only at the exclusive level, and the primary takes
        // its size and format from the mode in force when it is created.
        ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(device->set_display_mode(width, height, bits, 0), DD_OK);
        ASSERT_EQ(device->create_surface(primary_request(true), primary), DD_OK);
        ASSERT_EQ(primary->get_attached_surface(DDSCAPS_BACKBUFFER, back), DD_OK);
    }

    Window window{"Display", 320, 240};
    std::shared_ptr<DisplayDevice> device;
    std::shared_ptr<DisplaySurface> primary;
    std::shared_ptr<DisplaySurface> back;
};

} // namespace

TEST_F(DisplayDeviceTest, WindowedPrimaryHasTheDesktopsSizeAndFormat)
{
    struct Case { PixelFormat desktop; };
    const Case cases[] = {{PixelFormat::x8r8g8b8()}, {PixelFormat::x8b8g8r8()}, {PixelFormat::r5g6b5()},
                          {PixelFormat::r8g8b8()}};
    for (const auto& c : cases) {
        display_machine().desktop_format = c.desktop;
        device = make_device();
        std::shared_ptr<DisplaySurface> surface;
        // The request itself is good and succeeds below. It is refused here only because no
        // cooperative level has been set.
        EXPECT_EQ(device->create_surface(primary_request(false), surface), DDERR_NOCOOPERATIVELEVELSET);
        ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_NORMAL), DD_OK);
        ASSERT_EQ(device->create_surface(primary_request(false), surface), DD_OK);
        SurfaceDescription d;
        surface->get_description(d);
        EXPECT_EQ(d.width, 1024);
        EXPECT_EQ(d.height, 768);
        EXPECT_EQ(d.pixel_format, c.desktop) << "a 24-bit desktop gives a 24-bit primary: the caller refuses it";
        EXPECT_EQ(d.caps, DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY);

        // `surface` still holds the primary, so a second one is refused. With a back buffer the
        // missing exclusive level is reported instead, which fixes the order of the two checks.
        std::shared_ptr<DisplaySurface> second;
        EXPECT_EQ(device->create_surface(primary_request(false), second), DDERR_PRIMARYSURFACEALREADYEXISTS);
        EXPECT_EQ(device->create_surface(primary_request(true), second), DDERR_NOEXCLUSIVEMODE)
            << "a flip chain needs full screen";
        EXPECT_EQ(surface->flip(DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
        // Releasing the test's handle must be enough to free the primary: the device may not keep
        // it alive by itself.
        surface.reset();
        EXPECT_EQ(device->create_surface(primary_request(false), surface), DD_OK) << "released, it can be made again";
    }
}

TEST_F(DisplayDeviceTest, FullScreenModesGiveSixteenOrThirtyTwoBitPrimaries)
{
    // `sixteen_bit` is the layout the machine uses for 16-bit modes. The last row sets it too but
    // expects x8r8g8b8, so the setting must not affect a 32-bit mode.
    struct Case { int bits; PixelFormat sixteen_bit; PixelFormat expected; };
    const Case cases[] = {
        {16, PixelFormat::r5g6b5(), PixelFormat::r5g6b5()},
        {16, PixelFormat::x1r5g5b5(), PixelFormat::x1r5g5b5()},
        {32, PixelFormat::r5g6b5(), PixelFormat::x8r8g8b8()},
    };
    for (const auto& c : cases) {
        display_machine().sixteen_bit_format = c.sixteen_bit;
        enter_full_screen(640, 480, c.bits);
        // The mode, the front buffer and the back buffer are described separately, because all
        // three have to agree on the format.
        SurfaceDescription mode, front, behind;
        device->get_display_mode(mode);
        primary->get_description(front);
        back->get_description(behind);
        EXPECT_EQ(mode.width, 640);
        EXPECT_EQ(mode.pixel_format, c.expected);
        EXPECT_EQ(front.width, 640);
        EXPECT_EQ(front.height, 480);
        EXPECT_EQ(front.pixel_format, c.expected);
        EXPECT_EQ(front.back_buffer_count, 1u);
        EXPECT_EQ(behind.pixel_format, c.expected);
        EXPECT_TRUE(behind.caps & DDSCAPS_BACKBUFFER);
        EXPECT_TRUE(front.caps & DDSCAPS_FRONTBUFFER);

        // Surfaces without a format of their own follow the mode.
        SurfaceDescription offscreen;
        make(*device, plain(8, 8))->get_description(offscreen);
        EXPECT_EQ(offscreen.pixel_format, c.expected);
        // Both surfaces go before the next round replaces the device that made them.
        primary.reset();
        back.reset();
    }
}

TEST_F(DisplayDeviceTest, RefusesModesAndLevelsItCannotSet)
{
    device = make_device();
    // No level has been set yet, so even a mode that could be set is refused.
    EXPECT_EQ(device->set_display_mode(640, 480, 16, 0), DDERR_NOEXCLUSIVEMODE);
    // Full screen needs a window, and exclusive without the full-screen flag is not a level of its
    // own. Neither refusal prevents the proper request that follows.
    EXPECT_EQ(device->set_cooperative_level(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DDERR_INVALIDPARAMS);
    EXPECT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    // With the exclusive level granted, these refusals can come only from the mode: 24 bits is not
    // offered, and a width of zero is no mode.
    EXPECT_EQ(device->set_display_mode(640, 480, 24, 0), DDERR_INVALIDMODE);
    EXPECT_EQ(device->set_display_mode(0, 480, 16, 0), DDERR_INVALIDMODE);

    std::shared_ptr<DisplaySurface> surface;
    // Asked for at the exclusive level, so the missing-level answer cannot hide the one for the
    // count.
    SurfaceDescription two_back = primary_request(true);
    two_back.back_buffer_count = 2;
    EXPECT_EQ(device->create_surface(two_back, surface), DDERR_INVALIDPARAMS) << "one back buffer only";
    // A primary's size is not the caller's to choose. The width flag alone is enough for a
    // refusal, without a height.
    SurfaceDescription sized = primary_request(false);
    sized.flags |= DDSD_WIDTH;
    sized.width = 10;
    EXPECT_EQ(device->create_surface(sized, surface), DDERR_INVALIDPARAMS);
}

TEST_F(DisplayDeviceTest, ProvokedFailuresAnswerTheirCodes)
{
    // The machine's code has to come back from create unchanged, with the pointer left empty.
    const ResultCode no_hardware = display_result(563);
    display_machine().creation_result = no_hardware;
    std::shared_ptr<DisplayDevice> refused;
    EXPECT_EQ(DisplayDevice::create(refused), no_hardware);
    EXPECT_FALSE(refused);

    // Back to the defaults first, or the creation failure set above would also stop make_device.
    display_machine() = {};
    // Four failures are armed at once, and each may show only in its own call. The one for the
    // display mode waits until the end of the test, because a mode cannot be tried before the
    // exclusive level is granted.
    display_machine().exclusive_result = DDERR_EXCLUSIVEMODEALREADYSET;
    display_machine().display_mode_result = DDERR_UNSUPPORTEDMODE;
    display_machine().monitor_frequency_result = DDERR_UNSUPPORTED;
    display_machine().video_memory_result = DDERR_GENERIC;
    device = make_device();
    EXPECT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
              DDERR_EXCLUSIVEMODEALREADYSET);
    EXPECT_EQ(device->set_cooperative_level(&window, DDSCL_NORMAL), DD_OK) << "a window is still possible";
    uint32_t hertz = 0, total = 0, free = 0;
    EXPECT_EQ(device->get_monitor_frequency(hertz), DDERR_UNSUPPORTED);
    EXPECT_EQ(device->get_available_video_memory(DDSCAPS_VIDEOMEMORY, total, free), DDERR_GENERIC);

    // Only the exclusive failure is lifted. The mode failure still stands, so the level is now
    // granted and set_display_mode answers the armed code.
    display_machine().exclusive_result = DD_OK;
    device = make_device();
    ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    EXPECT_EQ(device->set_display_mode(1024, 768, 16, 0), DDERR_UNSUPPORTEDMODE);
}

TEST_F(DisplayDeviceTest, ReportsTheMonitorFrequencyAsTheMachineHasIt)
{
    for (const uint32_t rate : {0u, 59u, 60u, 85u, 120u}) {
        display_machine().monitor_frequency = rate;
        device = make_device();
        // A value that is none of the rates, so a call that succeeds without writing its result is
        // caught, even when the expected rate is 0.
        uint32_t hertz = 12345;
        ASSERT_EQ(device->get_monitor_frequency(hertz), DD_OK);
        EXPECT_EQ(hertz, rate) << "clamping is the caller's";
    }
    // The device is left from the last round, where the machine reports 120. Reading 75 therefore
    // shows that the rate given with the mode takes precedence over the monitor's.
    ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(device->set_display_mode(800, 600, 16, 75), DD_OK);
    uint32_t hertz = 0;
    device->get_monitor_frequency(hertz);
    EXPECT_EQ(hertz, 75u) << "a mode with its own rate";
}

TEST_F(DisplayDeviceTest, CountsVideoMemoryAndIdentifiesTheAdapter)
{
    // A budget of 1048576 bytes, small enough for the test to use up with two surfaces.
    display_machine().video_memory_bytes = 1u << 20;
    display_machine().adapter.description = "Radeon 9200";
    display_machine().adapter.device_identifier[15] = 0x42;
    device = make_device();
    uint32_t total = 0, free = 0;
    ASSERT_EQ(device->get_available_video_memory(DDSCAPS_VIDEOMEMORY, total, free), DD_OK);
    EXPECT_EQ(total, 1u << 20);
    EXPECT_EQ(free, 1u << 20);

    // 256 × 256 pixels of 4 bytes take 262144 bytes and leave 786432 free.
    auto video = make(*device, plain(256, 256, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY));
    ASSERT_TRUE(video);
    device->get_available_video_memory(DDSCAPS_VIDEOMEMORY, total, free);
    EXPECT_EQ(free, (1u << 20) - 256u * 256u * 4u);
    // 512 × 512 × 4 is exactly the whole budget, so it is refused only because the first surface
    // still holds a quarter of it. The same size in system memory succeeds.
    std::shared_ptr<DisplaySurface> too_big;
    EXPECT_EQ(device->create_surface(plain(512, 512, DDSCAPS_VIDEOMEMORY), too_big), DDERR_OUTOFVIDEOMEMORY);
    EXPECT_TRUE(make(*device, plain(512, 512, DDSCAPS_SYSTEMMEMORY))) << "system memory is not counted";
    // Dropping the handle returns the bytes, and the free count is back at the full budget.
    video.reset();
    device->get_available_video_memory(DDSCAPS_VIDEOMEMORY, total, free);
    EXPECT_EQ(free, 1u << 20) << "given back when the surface goes";

    // The description and one identifier byte were changed above. The driver name was not, so it
    // must still be the default adapter's.
    AdapterIdentifier adapter;
    ASSERT_EQ(device->get_device_identifier(adapter, 0), DD_OK);
    EXPECT_EQ(adapter.description, "Radeon 9200");
    EXPECT_EQ(adapter.driver, DisplayMachine::default_adapter().driver);
    EXPECT_EQ(adapter.device_identifier[15], 0x42);
}

TEST_F(DisplayDeviceTest, FlipSwapsTheBuffersAndGoesBackToTheFirst)
{
    enter_full_screen(64, 48, 16);
    // Different values in the two buffers show which memory each handle refers to. After a flip
    // the handles stay as they are and the contents have changed places.
    set_pixel(*primary, 0, 0, 0x1111);
    set_pixel(*back, 0, 0, 0x2222);
    ASSERT_EQ(primary->flip(DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(pixel_at(*primary, 0, 0), 0x2222u);
    EXPECT_EQ(pixel_at(*back, 0, 0), 0x1111u);

    // A lock on the back buffer alone blocks the flip, even though flip is called on the primary
    // and asks to wait. The lock is released before the next step.
    SurfaceDescription locked;
    ASSERT_EQ(back->lock(nullptr, locked, DDLOCK_WAIT), DD_OK);
    EXPECT_EQ(primary->flip(DDFLIP_WAIT), DDERR_SURFACEBUSY);
    back->unlock();

    // One flip has succeeded so far, so the second buffer is showing and this call brings the
    // first one back. If it flipped every time, the second call would show 0x2222 again.
    ASSERT_EQ(device->flip_to_gdi_surface(), DD_OK);
    EXPECT_EQ(pixel_at(*primary, 0, 0), 0x1111u);
    ASSERT_EQ(device->flip_to_gdi_surface(), DD_OK);
    EXPECT_EQ(pixel_at(*primary, 0, 0), 0x1111u) << "already showing the first buffer";
    // The chain is followed from the front only: the back buffer has no back buffer of its own.
    std::shared_ptr<DisplaySurface> attached;
    EXPECT_EQ(back->get_attached_surface(DDSCAPS_BACKBUFFER, attached), DDERR_NOTFOUND);
}

TEST_F(DisplayDeviceTest, LostSurfacesRefuseUntilRestored)
{
    enter_full_screen(64, 48, 16);
    auto offscreen = make(*device, plain(8, 8));
    set_pixel(*offscreen, 1, 1, 0x7777);
    device->lose_all_surfaces();

    SurfaceDescription d;
    BlitEffects fill;
    // The primary, its back buffer and an off-screen surface must all refuse in the same way, for
    // locks as well as fills.
    for (DisplaySurface* surface : {primary.get(), back.get(), offscreen.get()}) {
        EXPECT_EQ(surface->is_lost(), DDERR_SURFACELOST);
        EXPECT_EQ(surface->lock(nullptr, d, DDLOCK_WAIT), DDERR_SURFACELOST);
        EXPECT_EQ(surface->blit(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DDERR_SURFACELOST);
    }
    EXPECT_EQ(primary->flip(DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(offscreen->blit(nullptr, primary.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST)
        << "a lost source refuses too";

    // Restoring the primary brings its back buffer along, while the off-screen surface stays lost
    // until its own restore.
    ASSERT_EQ(primary->restore(), DD_OK);
    EXPECT_EQ(back->is_lost(), DD_OK) << "the flip chain comes back together";
    EXPECT_EQ(primary->flip(DDFLIP_WAIT), DD_OK);
    // Restoring gives back usable memory, not the picture: the 0x7777 written before the loss now
    // reads as 0, so a caller has to draw again.
    ASSERT_EQ(offscreen->restore(), DD_OK);
    EXPECT_EQ(pixel_at(*offscreen, 1, 1), 0u) << "a restored surface's old pixels are gone";
}

TEST_F(DisplayDeviceTest, ChangingTheModeLosesSurfacesMadeInTheOldOne)
{
    enter_full_screen(64, 48, 16);
    // Two surfaces that differ in one thing: the first follows the display mode's format, the
    // second names its own. The mode change below treats them differently on restore.
    auto display_format = make(*device, plain(8, 8));
    auto own_format = make(*device, with_format(8, 8, PixelFormat::a8r8g8b8()));
    ASSERT_EQ(device->set_display_mode(64, 48, 16, 0), DD_OK);
    EXPECT_EQ(display_format->is_lost(), DD_OK) << "the same mode again changes nothing";

    // Size stays and only the depth goes from 16 to 32 bits, which is enough to lose the surfaces.
    ASSERT_EQ(device->set_display_mode(64, 48, 32, 0), DD_OK);
    EXPECT_EQ(display_format->is_lost(), DDERR_SURFACELOST);
    // This surface and the primary hold the old mode's 16-bit format, so they cannot come back
    // while the 32-bit mode is set.
    EXPECT_EQ(display_format->restore(), DDERR_WRONGMODE);
    EXPECT_EQ(primary->restore(), DDERR_WRONGMODE);
    EXPECT_EQ(own_format->restore(), DD_OK) << "a format of its own is still good";

    // Nobody sets a mode here. Giving up the exclusive level is what returns the display to 1024
    // pixels wide and the desktop's format.
    ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_NORMAL), DD_OK);
    SurfaceDescription mode;
    device->get_display_mode(mode);
    EXPECT_EQ(mode.width, 1024) << "leaving full screen brings the desktop's mode back";
    EXPECT_EQ(mode.pixel_format, PixelFormat::x8r8g8b8());
}

TEST_F(DisplayDeviceTest, VideoMemoryDrawingFinishesBeforeCallsThatDoNotWait)
{
    device = make_device();
    ASSERT_EQ(device->set_cooperative_level(nullptr, DDSCL_NORMAL), DD_OK);
    BlitEffects fill;
    SurfaceDescription d;
    // The same steps run for both kinds of memory. Only a video memory surface still counts as
    // drawing after a fill; one in system memory is finished when the call returns.
    for (const bool video : {true, false}) {
        auto surface = make(*device, plain(8, 8, video ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY));
        auto source = make(*device, plain(8, 8));
        // DDBLT_WAIT does not wait for the fill itself to finish, so the video surface is still
        // busy at the next call.
        ASSERT_EQ(surface->blit(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
        const ResultCode expected = video ? DDERR_WASSTILLDRAWING : DD_OK;
        // The busy surface is the source here: reading from it without a wait flag is refused just
        // as locking it is.
        EXPECT_EQ(source->blit(nullptr, surface.get(), nullptr, 0, nullptr), expected) << video;
        // In system memory this lock succeeds and stays out until the unlock at the end of the
        // round. In video memory it is refused and leaves nothing to unlock.
        ASSERT_EQ(surface->lock(nullptr, d, 0), expected) << video;
        // The waiting lock finishes the drawing and is released, and the last lock stays out. Both
        // kinds of memory therefore reach the final unlock with exactly one lock to release.
        if (video) {
            ASSERT_EQ(surface->lock(nullptr, d, DDLOCK_WAIT), DD_OK);
            surface->unlock();
            EXPECT_EQ(surface->lock(nullptr, d, 0), DD_OK) << "waiting finished the drawing";
        }
        surface->unlock();
    }
}

TEST_F(DisplayDeviceTest, ClipperKeepsPrimaryBlitsInsideTheWindow)
{
    device = make_device();
    ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_NORMAL), DD_OK);
    ASSERT_EQ(device->create_surface(primary_request(false), primary), DD_OK);
    std::shared_ptr<DisplayClipper> clipper;
    ASSERT_EQ(device->create_clipper(0, clipper), DD_OK);
    // Asked before set_clipper, so there is nothing to return yet.
    std::shared_ptr<DisplayClipper> none;
    EXPECT_EQ(primary->get_clipper(none), DDERR_NOCLIPPERATTACHED);
    ASSERT_EQ(clipper->set_window(0, &window), DD_OK);
    ASSERT_EQ(primary->set_clipper(clipper), DD_OK);

    // A fill over the whole desktop lands only on the window's client area.
    BlitEffects fill;
    fill.fill_color = 0x00ABCDEF;
    // Reaches past the desktop on every side. With the clipper attached the area is cut down to
    // the window instead of being refused as a bad rectangle.
    const SurfaceRect everywhere{-100, -100, 5000, 5000};
    ASSERT_EQ(primary->blit(&everywhere, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
    const SurfaceRect client = client_rect_on_screen(window);
    // Right and bottom are exclusive, so the last filled pixel lies one before each.
    EXPECT_EQ(pixel_at(*primary, client.left, client.top), 0x00ABCDEFu);
    EXPECT_EQ(pixel_at(*primary, client.right - 1, client.bottom - 1), 0x00ABCDEFu);
    // A window at the desktop's edge has no pixel beyond it to read, hence the two guards. The
    // pixels outside must still hold the 0 they started with.
    if (client.left > 0) {
        EXPECT_EQ(pixel_at(*primary, client.left - 1, client.top), 0u);
    }
    if (client.bottom < 768) {
        EXPECT_EQ(pixel_at(*primary, client.left, client.bottom), 0u);
    }
}

TEST_F(DisplayDeviceTest, DisplayLibraryIsLoadableByName)
{
    // The module has to be registered before it can be loaded by name.
    register_display_module();
    LibraryModule* module = load_library("DDRAW.DLL");
    ASSERT_NE(module, nullptr);
    for (const char* entry : {"DirectDrawCreate", "DirectDrawCreateEx"}) {
        // The entry comes back untyped and is cast to the creation signature, which both names
        // share. Each must really make a device, not merely be found.
        const auto create = reinterpret_cast<CreateDisplayEntry>(get_proc_address(module, entry));
        ASSERT_NE(create, nullptr) << entry;
        std::shared_ptr<DisplayDevice> made;
        EXPECT_EQ(create(made), DD_OK);
        EXPECT_TRUE(made);
    }
    // The devices made above are gone by now, each at the end of its round, so none outlives the
    // library. Unregistering keeps the module from staying behind for later tests.
    free_library(module);
    unregister_builtin_module("ddraw.dll");
}
