#pragma once

#include "gui/render/ContourParams.h"

namespace vantr::game::gui {

// How the object drawer outlines an object: the common skin's
// "menu/game/ObjDrawer/contour_params" ("color", "width", "alpha0",
// "alpha1"), read each time it is needed; drawer outlines are never smooth.
// Without a common skin every value is zero: no outline.
ContourParams drawer_contour_params();

} // namespace vantr::game::gui
