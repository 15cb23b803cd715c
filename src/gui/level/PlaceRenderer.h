#pragma once

#include "gui/level/BasicGameRenderer.h"

#include <memory>
#include <string>

namespace vantr::game::logic {
class Shape;
}

namespace vantr::game::gui {

// The renderer of a place's drawer: the developer's shape overlay outlines it.
class PlaceRenderer : public BasicGameRenderer
{
public:
    // The catalogue name of the place's object.
    virtual std::string obj_name() const = 0;
    // Null when the drawer has no shape.
    virtual std::shared_ptr<logic::Shape> shape() const = 0;
};

} // namespace vantr::game::gui
