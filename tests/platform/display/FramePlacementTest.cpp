#include "platform/display/FramePlacement.h"

#include <gtest/gtest.h>

using platform::FramePlacement;
using platform::SurfaceRect;

// Window pixels back to the frame's, for each way a 1024 x 768 frame may
// land: the pixel whose middle a window pixel's middle falls in.
TEST(FramePlacement, AWindowPixelGoesBackToTheFramePixelShownThere)
{
    const SurfaceRect frame{0, 0, 1024, 768};
    const FramePlacement stretched(frame, {0, 0, 1280, 1024});
    const FramePlacement bordered(frame, {0, 32, 1280, 992}); // 4:3 kept on a 5:4 screen
    const FramePlacement corner(frame, {0, 0, 1024, 768});
    const FramePlacement windowed(SurfaceRect{100, 50, 420, 290}); // pixel for pixel, partly off the desktop
    const struct
    {
        const FramePlacement* placement;
        int x, y;          // in the window
        int frame_x, frame_y;
    } cases[] = {
        {&stretched, 0, 0, 0, 0},
        {&stretched, 1279, 1023, 1023, 767},
        {&stretched, 640, 533, 512, 400}, // a button's middle
        {&stretched, 1100, 900, 880, 675}, // past 1024 and 768 in the window, inside the frame
        {&stretched, -5, 2000, -4, 1500},  // outside the window the scale goes on
        {&bordered, 640, 32, 512, 0},
        {&bordered, 640, 991, 512, 767},
        {&bordered, 0, 31, 0, -1}, // on the border above: just beside the frame
        {&bordered, 0, 0, 0, -26},
        {&corner, 700, 500, 700, 500},
        {&corner, 1200, 900, 1200, 900}, // beside the frame, right of and below it
        {&windowed, 7, 300, 7, 300},
        {&windowed, -3, -7, -3, -7},
    };
    for (const auto& c : cases) {
        int x = c.x;
        int y = c.y;
        c.placement->to_frame(x, y);
        EXPECT_EQ(x, c.frame_x) << "from " << c.x << "," << c.y;
        EXPECT_EQ(y, c.frame_y) << "from " << c.x << "," << c.y;
    }
}

TEST(FramePlacement, NothingShownYetOrAnEmptyPlaceLeavesThePointAsItIs)
{
    for (const FramePlacement& placement : {FramePlacement(), FramePlacement({0, 0, 1024, 768}, {10, 20, 10, 20})}) {
        int x = 300;
        int y = -7;
        placement.to_frame(x, y);
        EXPECT_EQ(x, 300 - placement.on_window().left);
        EXPECT_EQ(y, -7 - placement.on_window().top);
    }
}

// Full screen scales the mode to the output with its shape kept: 4:3 on a
// wider screen has bars beside it, on a narrower one above and below it.
TEST(FramePlacement, AFittedFrameKeepsItsShapeCentred)
{
    const struct
    {
        SurfaceRect frame;
        int width, height;
        SurfaceRect on_window;
    } cases[] = {
        {{0, 0, 1024, 768}, 1600, 900, {200, 0, 1400, 900}},
        {{0, 0, 1024, 768}, 1280, 1024, {0, 32, 1280, 992}},
        {{0, 0, 1024, 768}, 1024, 768, {0, 0, 1024, 768}},
        {{0, 0, 1600, 900}, 1600, 900, {0, 0, 1600, 900}}, // a mode already the screen's shape
        {{0, 0, 1600, 900}, 1024, 768, {0, 96, 1024, 672}},
        {{0, 0, 1024, 768}, 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const FramePlacement placement = FramePlacement::fitted(c.frame, c.width, c.height);
        EXPECT_EQ(placement.on_window(), c.on_window) << c.frame.right << " x " << c.frame.bottom << " in " << c.width
                                                      << " x " << c.height;
        EXPECT_EQ(placement, FramePlacement(c.frame, c.on_window));
    }
}
