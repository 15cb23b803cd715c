#pragma once

#include "framework/graphics/Color.h"
#include "vantr/lumora/gui/AnimationFrame.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// How the object drawer outlines an object: the common skin's
// "menu/game/ObjDrawer/contour_params". Named apart from the task list's
// ContourParams (other keys, other members): two classes of one name in one
// program share one inline constructor, which wrote past the smaller one.
struct ObjContour
{
    Vorn::Color color{0, 0, 0, 255};
    // Pixels; also the margin by which an outline exceeds its frame.
    int width = 0;
    int alpha0 = 0;
    int alpha1 = 0;

    static ObjContour read();
};

// A new image of the frame's rectangle grown by the width on each side:
// every pixel that is not visible (with the alpha factor) and lies within
// the width of a visible pixel of the frame gets the colour, its alpha
// running from alpha0 at the picture to alpha1 at the width.
std::shared_ptr<Vorn::MemoryImage> create_contour(Vorn::MemoryImage& image, const lumora::AnimationFrame& frame,
                                                  float alpha_factor, const ObjContour& params);

} // namespace vantr::game::gui
