#pragma once

#include "vantr/Point2.h"

#include <cstdint>

namespace vantr::game::gui {

struct BrushParams;

// The painting board's pixels as a brush stroke sees them (0xAARRGGBB,
// rows of `width`). Only pixels inside the board and over a light pixel of
// the mask (red + green + blue above 300) are painted.
struct BrushCanvas
{
    int width = 0;
    int height = 0;
    std::uint32_t* paint = nullptr;  // the picture
    // The stroke being drawn; for the eraser, the picture as the stroke began.
    std::uint32_t* stroke = nullptr;
    // Without a mask nothing can be painted.
    const std::uint32_t* mask = nullptr;
    int mask_width = 0;
    int mask_height = 0;

    static bool light(std::uint32_t pixel);
    bool paintable(int x, int y) const;

    // The brush drawn along a → b (board coordinates) in the colour
    // (0xRRGGBB). The brush raises the stroke's alpha to the brush's, never
    // adding up, so a stroke does not darken over itself; the eraser lowers
    // the picture's alpha below the stroke's reference by the brush's, so
    // one stroke erases a spot once however often it passes. True when a
    // pixel was touched.
    bool paint_segment(math::Point2<int> a, math::Point2<int> b, const BrushParams& params, std::uint32_t rgb,
                       bool eraser) const;
};

} // namespace vantr::game::gui
