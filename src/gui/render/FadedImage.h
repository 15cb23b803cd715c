#pragma once

#include "vantr/Point2.h"

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

// Draws the whole image at `point` tinted white of `alpha` (0 to 255): its
// own colours at that opacity. The context's state is kept.
void draw_faded_image(Vorn::Graphics& graphics, Vorn::MemoryImage& image, const math::Point2<int>& point, float alpha);

} // namespace vantr::game::gui
