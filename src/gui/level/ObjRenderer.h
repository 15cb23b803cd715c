#pragma once

#include "gui/level/BasicGameRenderer.h"

#include <memory>

namespace Vorn {
class Image;
}

namespace vantr::game::logic {
class Shape;
}

namespace vantr::game::gui {

// The renderer of one material object of the level: what the level desktop
// and the level loading worker ask of it. The object's shape is the
// logic's hit test of the object.
class ObjRenderer : public BasicGameRenderer
{
public:
    virtual std::shared_ptr<logic::Shape> shape() const = 0;
    // Builds every picture the renderer draws. Runs once on the level
    // loading worker thread, before the level starts.
    virtual void create_images_cache() = 0;
    // Highlights the object for a used tip; an object that cannot show it
    // passes the tip to its linked object through the desktop's `show_tip`.
    virtual void show_tip() = 0;
    // The picture drawn now and its top-left corner, screen pixels; none
    // while the object is not drawn. Lessons leave it undarkened.
    virtual std::shared_ptr<Vorn::Image> current_image() const { return nullptr; }
    virtual math::Point2<float> current_position() const { return {}; }
};

} // namespace vantr::game::gui
