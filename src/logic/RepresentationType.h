#pragma once

namespace vantr::game::logic {

// Which image stands for a presentation: its own contour, its icon or its
// part picture (the image play mode's "contour", "icon" and "part").
enum RepresentationType
{
    representation_contour = 0,
    representation_icon = 1,
    representation_part = 2,
};

} // namespace vantr::game::logic
