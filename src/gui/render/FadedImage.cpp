/*
 * Draws an image at a given opacity between a state push and pop, so mode and colour changes do
 * not leak into later drawing.
 */
#include "gui/render/FadedImage.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

void draw_faded_image(Vorn::Graphics& graphics, Vorn::MemoryImage& image, const math::Point2<int>& point, float alpha)
{
    graphics.PushState();
    graphics.SetDrawMode(Vorn::DRAWMODE_NORMAL);
    graphics.SetColorizeImages(true);
    // Fractions are cut, then the range is enforced: 254.9 gives 254, 300 gives 255.
    graphics.SetColor(Vorn::Color(255, 255, 255, std::clamp(int(alpha), 0, 255)));
    graphics.DrawImage(image, point.x, point.y);
    graphics.PopState();
}

} // namespace vantr::game::gui
