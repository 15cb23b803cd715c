#pragma once

#include "gui/level/BasicGameRenderer.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// The fairy that crosses the scene while the tip recharges. It hears the
// scene's clicks itself: a click within 69 whole pixels catches it (the
// click is claimed) and it flies to the panel's tip button.
class FairyRenderer : public BasicGameRenderer
{
public:
    // The fairy's centre, screen pixels.
    virtual math::Point2<float> position() const = 0;
    // The cel size of its current image.
    virtual math::Dimensions2<int> frame_size() const = 0;
    // The light drawn under it where a lesson points at it.
    virtual std::shared_ptr<Vorn::MemoryImage> hint_light() = 0;
};

} // namespace vantr::game::gui
