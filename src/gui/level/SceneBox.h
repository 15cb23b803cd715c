#pragma once

#include "vantr/Box2.h"

namespace vantr::game::gui {

// The part of the desktop's box in which the scene shows: the panel's box
// is cut away. A cut moves one side only, and only where the panel spans
// the whole other extent and lies on that side: a panel as wide as the
// desktop along its bottom moves the bottom up to the panel's top; a panel
// that spans neither extent leaves the box whole.
math::Box2<int> cut_panel(const math::Box2<int>& desktop, const math::Box2<int>& panel);

} // namespace vantr::game::gui
