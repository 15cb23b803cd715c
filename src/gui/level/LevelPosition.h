#pragma once

#include "vantr/Point2.h"

#include <string>

namespace vantr::game::logic {
class Game;
class Place;
class PlacePosition;
}

namespace vantr::game::gui {

// Where a place's point is on the screen: through its plane's offset (which
// scrolls with the view), then through its window. A plane or window the
// level does not have adds nothing.
math::Point2<float> level_position(const logic::Game& game, const logic::PlacePosition& position);

// Where a picture of the named presentation has its top-left corner when its
// junction point sits on the place's point, moved by `offset`. A
// presentation the catalogue lacks has no junction point to take off.
math::Point2<float> object_position(const logic::Game& game, const logic::PlacePosition& position,
                                    const std::string& presentation_name, const math::Point2<float>& offset);

// The position of a place that may be changed: the one the place shows in
// the game's present state of its parent. A place without positions shows
// a default one that all such places share; it is given one of its own.
logic::PlacePosition& editable_position(const logic::Game& game, logic::Place& place);

} // namespace vantr::game::gui
