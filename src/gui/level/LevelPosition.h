#pragma once

#include "vantr/Point2.h"

namespace vantr::game::logic {
class Game;
class PlacePosition;
}

namespace vantr::game::gui {

// Where a place's point is on the screen: through its plane's offset (which
// scrolls with the view), then through its window. A plane or window the
// level does not have adds nothing.
math::Point2<float> level_position(const logic::Game& game, const logic::PlacePosition& position);

} // namespace vantr::game::gui
