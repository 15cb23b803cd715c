#pragma once

#include <cstdint>
#include <functional>

namespace maintest {

// A frame's pixel, 0xRRGGBB, at a point of the game's 1024 x 768 frame.
using FramePixel = std::function<std::uint32_t(int x, int y)>;

// The publisher's logo as the player sees it in the frame, faded in or
// fully shown: its orange emblem on the frame's middle, the logo as a whole
// centred there and inside the 800 x 600 picture the logo screen draws
// into the frame's top-left corner, and no edge of that picture showing:
// the pixels either side of x = 800 and of y = 600 alike, within
// `tolerance` in each channel (0 for the frame itself, more for a scaled
// copy of it).
void expect_first_logo_centred(const FramePixel& rgb, int tolerance = 0);

} // namespace maintest
