#pragma once

#include "vantr/Point2.h"

#include <string>

namespace vantr::game::gui {

// A wipe by a brush: the folder of its path files, how long the brush runs,
// how long the second image fades in first, and where the brush sprite sits
// relative to the brush's point.
struct DisappearanceByBrushParams
{
    std::string brush_path_fname;
    float playing_time = 0.0f;
    float image1_appear_time = 0.0f;
    math::Point2<int> brush_shift;

    // From the common skin; true only when "brush_path_fname",
    // "playing_time" and "image1_appear_time" are all there.
    bool load(const std::string& path);
};

} // namespace vantr::game::gui
