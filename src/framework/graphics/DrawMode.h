#pragma once

namespace Vorn {

// The draw mode passed unchanged from the drawing context to every image
// operation. Memory images draw only the first two; any other value draws
// nothing where a mode is consulted.
enum DrawMode
{
    DRAWMODE_NORMAL = 0,   // alpha blending
    DRAWMODE_ADDITIVE = 1, // channel sums saturated at 255
    DRAWMODE_MULTIPLY = 2, // surface images only
};

} // namespace Vorn
