/*
 * Judges the logo's place in a frame from its pixels alone, read through a callback, so the same
 * checks serve a live frame and a scaled copy. It looks at the colour in the middle, then for a
 * visible seam along the picture's edges, then at the box around all that differs from the
 * background. The checks are expectations that do not stop the function, so one bad frame reports
 * everything wrong with it.
 */
#include "LogoLayout.h"

#include "Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace maintest {

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

// The orange of the publisher's emblem, however far it has faded in over
// the black: more red than green, more green than blue.
bool orange(std::uint32_t rgb)
{
    const int red = static_cast<int>(rgb >> 16);
    const int green = static_cast<int>(rgb >> 8 & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    // The floor of 40 keeps out near-black pixels, whose channel order says little: 0x804010
    // passes with 128, 64 and 16, while 0x281005 fails with red at just 40.
    return red > 40 && red > green && green > blue;
}

} // namespace

void expect_first_logo_centred(const FramePixel& rgb, int tolerance)
{
    const std::uint32_t middle = rgb(kFrameWidth / 2, kFrameHeight / 2);
    EXPECT_TRUE(orange(middle)) << std::hex << middle << ": the emblem on the frame's middle";

    int edge_pixels = 0;
    // The seam is followed over the whole frame, past the picture's corner too, where both sides
    // are background and agree.
    for (int y = 0; y < kFrameHeight; ++y)
        edge_pixels += near_colour(rgb(kPictureWidth - 1, y), rgb(kPictureWidth, y), tolerance) ? 0 : 1;
    for (int x = 0; x < kFrameWidth; ++x)
        edge_pixels += near_colour(rgb(x, kPictureHeight - 1), rgb(x, kPictureHeight), tolerance) ? 0 : 1;
    EXPECT_EQ(edge_pixels, 0) << "pixels unlike their neighbours across the picture's right or bottom edge";

    // What is not the screen's black background.
    const std::uint32_t background = rgb(kFrameWidth - 1, kFrameHeight - 1);
    // The box starts inside out, so the first differing pixel sets all four sides. Were there
    // none, 1024 + -1 would still pass as centred; the check of the orange middle is what rejects
    // an empty frame.
    int left = kFrameWidth, top = kFrameHeight, right = -1, bottom = -1;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            if (!near_colour(rgb(x, y), background, tolerance)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(background, 0u) << "the background black";
    // A centred span has ends adding up to 1023, such as 200 and 823. The 6 applies to that sum,
    // so the centre itself may be off by 3 pixels.
    EXPECT_NEAR(left + right, kFrameWidth - 1, 6) << "the logo from x " << left << " to " << right;
    EXPECT_NEAR(top + bottom, kFrameHeight - 1, 6) << "the logo from y " << top << " to " << bottom;
    EXPECT_LT(right, kPictureWidth - 1) << "the logo within its picture";
    EXPECT_LT(bottom, kPictureHeight - 1) << "the logo within its picture";
}

} // namespace maintest
