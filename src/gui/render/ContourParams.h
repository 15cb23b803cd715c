#pragma once

#include "framework/graphics/Color.h"

#include <string>

namespace vantr::game::gui {

// How an object's outline looks: its colour, its width in pixels, its
// alpha next to the picture (alpha_0) and at its outer edge (alpha_1), and
// whether faint pixels of the picture count as farther away.
struct ContourParams
{
    Vorn::Color color{0, 0, 0};
    int width = 0;
    int alpha_0 = 0;
    int alpha_1 = 0;
    bool smooth = false;

    // From the common skin: "color" ("r;g;b"), "width", "alpha_0",
    // "alpha_1", "smooth".
    void load(const std::string& path);
};

} // namespace vantr::game::gui
