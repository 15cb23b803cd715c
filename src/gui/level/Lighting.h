#pragma once

#include "vantr/Point2.h"

#include <string>

namespace Vorn {
class Graphics;
}

namespace vantr::game::logic {
class MaterialObj;
}

namespace vantr::game::gui {

// The level's darkening and light-source layer, drawn over the scene's
// objects and under the blots and the panel.
class Lighting
{
public:
    virtual ~Lighting() = default;

    // The darkening image by file name; empty: none.
    virtual void load(const std::string& darkening_image) = 0;
    virtual void draw(Vorn::Graphics& graphics) = 0;
    // A light source's image is stamped at each point.
    virtual void add_light_point(const math::Point2<int>& point) = 0;
    virtual void remove_light_point(const math::Point2<int>& point) = 0;
    // The level's objects were created or restored: their light sources count.
    virtual void on_init_game_objs() = 0;
    virtual void on_light_source_changed(const logic::MaterialObj& obj) = 0;
};

} // namespace vantr::game::gui
