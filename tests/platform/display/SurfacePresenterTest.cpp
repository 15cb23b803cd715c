/*
 * Draws to primary surfaces and reads back, through SurfacePresenter, the frame each window shows.
 * The windowed tests blit through a clipper tied to the window, while the full-screen ones set a
 * display mode and then flip or fill the primary. A block pattern of pure colours lets one
 * comparison serve several pixel formats. The last test also sends mouse events through SDL's
 * queue to check that pointer positions follow the same scaling as the picture.
 */
#include "DisplayTestSupport.h"

#include "platform/display/ClientRectOnScreen.h"
#include "platform/display/DisplayClipper.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Blocks of six pure colours, so every pixel format holds them exactly.
uint32_t pattern_argb(int x, int y)
{
    // Blocks are 7 wide and 5 high, and each row of blocks starts three colours further on. Pixel
    // (15, 6) has index 2 + 1 * 3 = 5, which is yellow. The uneven block size makes a swapped axis
    // or a shifted row show up.
    static const uint32_t colours[] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    return colours[(x / 7 + (y / 5) * 3) % 6];
}

// A channel that is not zero becomes the full mask, so this is right only for channels of 0 or
// 0xFF. Yellow in r5g6b5 gives 0xF800 | 0x07E0 = 0xFFE0.
uint32_t to_format(uint32_t argb, const PixelFormat& format)
{
    return ((argb & 0xFF0000) ? format.red_mask : 0) | ((argb & 0xFF00) ? format.green_mask : 0) |
           ((argb & 0xFF) ? format.blue_mask : 0);
}

// Fills the area under a single lock; the pattern starts at the area's own corner, not the
// surface's. The caller must keep the area inside the surface, as nothing is clipped here.
void draw_pattern(DisplaySurface& surface, int left, int top, int width, int height)
{
    SurfaceDescription d;
    ASSERT_EQ(surface.lock(nullptr, d, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
    const int bytes = d.pixel_format.bytes_per_pixel();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t value = to_format(pattern_argb(x, y), d.pixel_format);
            // Copies the low bytes of value, which hold the whole pixel on a little-endian
            // machine; rows are stepped by pitch, which may exceed width * bytes.
            std::memcpy(static_cast<uint8_t*>(d.surface) + (top + y) * d.pitch + (left + x) * bytes, &value, bytes);
        }
    }
    surface.unlock();
}

// A read-back colour in the surface's format: each channel's top bits, as
// widening to 8 bits may fill the low bits either way.
uint32_t from_argb(uint32_t argb, const PixelFormat& format)
{
    uint32_t value = 0;
    for (const auto& [mask, shift] : {std::pair{format.red_mask, 16}, {format.green_mask, 8}, {format.blue_mask, 0}}) {
        // The mask gives both the channel's width and its place, so it must be one unbroken run of
        // at most 8 bits. For red in r5g6b5, 0xFF >> 3 is 31, and 31 << 11 is 0xF800.
        const int bits = std::popcount(mask);
        const uint32_t channel = ((argb >> shift) & 0xFF) >> (8 - bits);
        value |= channel << std::countr_zero(mask);
    }
    return value;
}

// Empty when the frame shows the pattern everywhere, else the first difference.
std::string differences(const SurfacePresenter::Frame& frame, const PixelFormat& format)
{
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint32_t seen = frame.pixels[static_cast<size_t>(y) * frame.width + x];
            // Alpha must be fully opaque as well; it is checked apart because from_argb drops it.
            if ((seen >> 24) != 0xFF || from_argb(seen, format) != to_format(pattern_argb(x, y), format))
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(seen) +
                       " instead of " + std::to_string(pattern_argb(x, y));
        }
    }
    return {};
}

// Asks for a primary surface without giving a size or format. With a back buffer, the count flag,
// the count and the flip and complex caps are set together.
SurfaceDescription primary_request(bool with_back_buffer)
{
    SurfaceDescription d;
    d.flags = DDSD_CAPS | (with_back_buffer ? DDSD_BACKBUFFERCOUNT : 0);
    d.caps = DDSCAPS_PRIMARYSURFACE | (with_back_buffer ? DDSCAPS_FLIP | DDSCAPS_COMPLEX : 0);
    d.back_buffer_count = with_back_buffer ? 1 : 0;
    return d;
}

} // namespace

using SurfacePresenterTest = DisplayTest;

TEST_F(SurfacePresenterTest, WindowedBlitToThePrimaryShowsTheFrameInTheWindow)
{
    for (const PixelFormat& desktop : {PixelFormat::x8r8g8b8(), PixelFormat::r5g6b5()}) {
        // Set before the device is made, as the fixture requires; each pass builds its own window,
        // device and surfaces.
        display_machine().desktop_format = desktop;
        Window window("Windowed", 320, 240);
        auto device = make_device();
        ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_NORMAL), DD_OK);
        std::shared_ptr<DisplaySurface> primary;
        ASSERT_EQ(device->create_surface(primary_request(false), primary), DD_OK);
        std::shared_ptr<DisplayClipper> clipper;
        ASSERT_EQ(device->create_clipper(0, clipper), DD_OK);
        clipper->set_window(0, &window);
        primary->set_clipper(clipper);

        // The description names no pixel format, so draw_pattern goes by the one the lock reports.
        auto frame_source = make(*device, plain(320, 240, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY));
        draw_pattern(*frame_source, 0, 0, 320, 240);
        // The primary is addressed in desktop coordinates, so the blit needs the client area's
        // place on the screen, not a rectangle from 0, 0.
        const SurfaceRect client = client_rect_on_screen(window);
        ASSERT_EQ(primary->blit(&client, frame_source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);

        SurfacePresenter::Frame frame;
        ASSERT_TRUE(SurfacePresenter::read_frame(window, frame));
        EXPECT_EQ(frame.width, 320);
        EXPECT_EQ(frame.height, 240);
        EXPECT_EQ(differences(frame, desktop), "") << desktop.bit_count << " bits";

        // Writing through a lock shows when the last lock goes.
        SurfaceDescription d;
        // The lock covers the whole primary, so the window's first pixel is found from the client
        // corner, and it appears as pixels[0] of the frame.
        ASSERT_EQ(primary->lock(nullptr, d, DDLOCK_WAIT), DD_OK);
        const uint32_t white = to_format(0xFFFFFFFF, desktop);
        std::memcpy(static_cast<uint8_t*>(d.surface) + client.top * d.pitch + client.left * (desktop.bit_count / 8),
                    &white, desktop.bit_count / 8);
        primary->unlock();
        ASSERT_TRUE(SurfacePresenter::read_frame(window, frame));
        EXPECT_EQ(from_argb(frame.pixels[0], desktop), white);
    }
}

TEST_F(SurfacePresenterTest, AWindowPartlyOffTheDesktopShowsBlackWhereThePrimaryEnds)
{
    Window window("Half off", 320, 240);
    auto device = make_device();
    ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_NORMAL), DD_OK);
    std::shared_ptr<DisplaySurface> primary;
    ASSERT_EQ(device->create_surface(primary_request(false), primary), DD_OK);
    std::shared_ptr<DisplayClipper> clipper;
    ASSERT_EQ(device->create_clipper(0, clipper), DD_OK);
    clipper->set_window(0, &window);
    primary->set_clipper(clipper);
    BlitEffects white;
    white.fill_color = 0xFFFFFF;
    // Left and top are raised to 0 because the primary starts there. Right and bottom need no
    // limit, as a 320 x 240 window at the places used here ends well inside the desktop. A failed
    // ASSERT leaves only the lambda.
    const auto fill_window = [&] {
        const SurfaceRect client = client_rect_on_screen(window);
        const SurfaceRect shown{std::max(client.left, 0), std::max(client.top, 0), client.right, client.bottom};
        ASSERT_EQ(primary->blit(&shown, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &white), DD_OK);
    };
    // A whole frame first, then one that leaves a strip of the window
    // uncovered: nothing of the first may stay there.
    window.move_to(0, 0);
    fill_window();
    window.move_to(-100, -50);
    fill_window();

    SurfacePresenter::Frame frame;
    ASSERT_TRUE(SurfacePresenter::read_frame(window, frame));
    ASSERT_EQ(frame.width, 320);
    const auto at = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * frame.width + x]; };
    // At (-100, -50) the desktop's corner falls on window pixel (100, 50). Columns up to 99 and
    // rows up to 49 lie outside the primary and must be black, while pixel (100, 50) is the first
    // white one.
    EXPECT_EQ(at(99, 200), 0xFF000000u);
    EXPECT_EQ(at(200, 49), 0xFF000000u);
    EXPECT_EQ(at(100, 50), 0xFFFFFFFFu);
    EXPECT_EQ(at(319, 239), 0xFFFFFFFFu);
}

TEST_F(SurfacePresenterTest, FullScreenFlipShowsTheBackBuffer)
{
    // The last case runs in 32 bits, so its 16-bit format plays no part in the expected colours.
    const struct { int bits; PixelFormat sixteen_bit; } cases[] = {
        {16, PixelFormat::r5g6b5()}, {16, PixelFormat::x1r5g5b5()}, {32, PixelFormat::r5g6b5()}};
    for (const auto& c : cases) {
        display_machine().sixteen_bit_format = c.sixteen_bit;
        Window window("Full screen", 1024, 768);
        auto device = make_device();
        ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(device->set_display_mode(1024, 768, c.bits, 0), DD_OK);
        std::shared_ptr<DisplaySurface> primary, back;
        ASSERT_EQ(device->create_surface(primary_request(true), primary), DD_OK);
        ASSERT_EQ(primary->get_attached_surface(DDSCAPS_BACKBUFFER, back), DD_OK);
        // The pattern goes to the back buffer alone, so the frame can show it only if the flip
        // worked.
        draw_pattern(*back, 0, 0, 1024, 768);
        ASSERT_EQ(primary->flip(DDFLIP_WAIT), DD_OK);

        SurfacePresenter::Frame frame;
        ASSERT_TRUE(SurfacePresenter::read_frame(window, frame));
        EXPECT_EQ(frame.width, 1024);
        EXPECT_EQ(frame.height, 768);
        const PixelFormat format = c.bits == 16 ? c.sixteen_bit : PixelFormat::x8r8g8b8();
        EXPECT_EQ(differences(frame, format), "") << c.bits << " bits, red mask " << c.sixteen_bit.red_mask;
    }
}

// The pointer goes back through the stretch: a point of the window reads
// as the mode's pixel shown there.
TEST_F(SurfacePresenterTest, FullScreenStretchesASmallerModeOverTheDesktopAndThePointerWithIt)
{
    Window window("Stretched", 640, 480);
    auto device = make_device();
    ASSERT_EQ(device->set_cooperative_level(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(device->set_display_mode(512, 384, 16, 0), DD_OK);
    std::shared_ptr<DisplaySurface> primary;
    ASSERT_EQ(device->create_surface(primary_request(true), primary), DD_OK);
    const PixelFormat format = PixelFormat::r5g6b5();
    BlitEffects fill;
    const SurfaceRect left_half{0, 0, 256, 384}, right_half{256, 0, 512, 384};
    // Fill colours are in the surface's own format, so a channel's mask is that channel at full
    // strength.
    fill.fill_color = format.red_mask;
    ASSERT_EQ(primary->blit(&left_half, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
    fill.fill_color = format.blue_mask;
    ASSERT_EQ(primary->blit(&right_half, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);

    SurfacePresenter::Frame frame;
    ASSERT_TRUE(SurfacePresenter::read_frame(window, frame));
    ASSERT_EQ(frame.width, 1024) << "the window covers the desktop";
    ASSERT_EQ(frame.height, 768);
    // The 512 x 384 mode is doubled to 1024 x 768, so the halves meet at window column 512: column
    // 100 comes from mode column 50, and 900 from 450.
    EXPECT_EQ(frame.pixels[300 * 1024 + 100], 0xFFFF0000u);
    EXPECT_EQ(frame.pixels[300 * 1024 + 900], 0xFF0000FFu);
    EXPECT_EQ(frame.pixels[767 * 1024 + 1023], 0xFF0000FFu);

    WindowMessage message;
    // Empties the queue of messages from making the window and changing the mode, so that those
    // collected later come from the events pushed below.
    while (peek_message(message)) {
    }
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window.id();
    event.motion.x = 900;
    event.motion.y = 600;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    // SDL_Event is a union, so it is cleared before another member is filled in.
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = window.id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = 1023;
    event.button.y = 767;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    std::vector<WindowMessage> mouse;
    // Other messages may arrive in between; only the two kinds under test are kept, in order.
    while (peek_message(message))
        if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONDOWN)
            mouse.push_back(message);
    ASSERT_EQ(mouse.size(), 2u);
    EXPECT_EQ(mouse[0].lparam, make_lparam(450, 300));
    // The last window pixel must land on the last mode pixel: 1023 / 2 and 767 / 2 round down to
    // 511 and 383, still inside the mode.
    EXPECT_EQ(mouse[1].lparam, make_lparam(511, 383));
    // Releases the button and drains the queue, so the press is not left standing for whatever
    // runs next.
    event = {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.windowID = window.id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    while (peek_message(message)) {
    }
    int x = 1000, y = 10;
    Window::to_client(window.id(), x, y);
    EXPECT_EQ(x, 500) << "the same by the window's id, as other threads ask";
    EXPECT_EQ(y, 5);
}
