/*
 * Draws a picture that follows the tip of a disappearance stroke. The stroke is held weakly, so
 * this renderer does not keep it alive and reports itself finished once the stroke is gone or
 * done.
 */
#include "gui/level/BrushRenderer.h"

#include "gui/level/DisappearanceByBrushRenderer.h"
#include "gui/level/LevelsDrawing.h"
#include "vantr/Expect.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

BrushRenderer::BrushRenderer(GameDesktop& desktop, int plane, std::weak_ptr<DisappearanceByBrushRenderer> disappearance,
                             std::shared_ptr<Vorn::MemoryImage> image, const math::Point2<int>& offset)
    : BasicGameRenderer(&desktop, levels_drawing::brush),
      m_disappearance(std::move(disappearance)),
      m_image(std::move(image)),
      m_offset(offset)
{
    // The parameter hides the inherited field of the same name, so this-> is needed.
    this->plane = plane;
}

bool BrushRenderer::finished() const
{
    const std::shared_ptr<DisappearanceByBrushRenderer> disappearance = m_disappearance.lock();
    return !disappearance || disappearance->finished();
}

void BrushRenderer::draw(Vorn::Graphics& graphics)
{
    const std::shared_ptr<DisappearanceByBrushRenderer> disappearance = m_disappearance.lock();
    // The lock taken above keeps the stroke alive for the whole draw; an expired one is reported
    // and nothing is painted.
    if (!VANTR_EXPECT(!m_disappearance.expired()) || !disappearance || !m_image)
        return;
    const math::Point2<float> at = disappearance->brush_point();
    // The offset shifts the picture relative to the brush point.
    graphics.DrawImageF(*m_image, at.x + float(m_offset.x), at.y + float(m_offset.y));
}

} // namespace vantr::game::gui
