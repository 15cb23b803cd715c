/*
 * Draws the brush picture on the moving point of a disappearance stroke and builds the pair of
 * them for an object being taken. The brush holds the stroke through a weak pointer and locks it
 * on each use, so it neither keeps the stroke alive nor relies on being removed before it.
 * Position and lifetime both come from the stroke; the brush keeps no clock of its own.
 */
#include "gui/render/BrushRenderer.h"

#include "gui/app/ImageCache.h"
#include "gui/render/DisappearanceByBrushRenderer.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/LevelsDrawing.h"
#include "gui/render/ObjRenderer.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/MathHelpers.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Pelmar.BrushRenderer", LogChannel::kInfo, 0);

} // namespace

BrushRenderer::BrushRenderer(GameDesktop& desktop, int plane, std::weak_ptr<DisappearanceByBrushRenderer> disappearance,
                             std::shared_ptr<Vorn::MemoryImage> image, const math::Point2<int>& offset)
    : BasicGameRenderer(&desktop, levels_drawing::brush),
      m_disappearance(std::move(disappearance)),
      m_image(std::move(image)),
      m_offset(offset)
{
    this->plane = plane;
}

// A stroke that is already destroyed counts as finished, so the brush does not wait for something
// that can no longer report its end.
bool BrushRenderer::finished() const
{
    const std::shared_ptr<DisappearanceByBrushRenderer> disappearance = m_disappearance.lock();
    return !disappearance || disappearance->finished();
}

void BrushRenderer::draw(Vorn::Graphics& graphics)
{
    const std::shared_ptr<DisappearanceByBrushRenderer> disappearance = m_disappearance.lock();
    if (!disappearance) {
        expect_failed("!m_disappearance_renderer.expired()");
        return;
    }
    // A brush picture that is missing is not reported here: the stroke still plays, just without
    // its brush.
    if (!m_image)
        return;
    // The offset moves the picture from the stroke's point to its corner: a point of (100.5, 40)
    // with an offset of (-16, -16) draws at (84.5, 24).
    const math::Point2<float> at = disappearance->brush_point();
    graphics.DrawImageF(*m_image, at.x + float(m_offset.x), at.y + float(m_offset.y));
}

// The stroke is built on the picture and position the drawer has at this moment. Its data file and
// the brush picture come from the same "data_path" folder, and both renderers share the object's
// plane.
void make_brush_take_effect(GameDesktop& desktop, ObjRenderer& renderer, const std::string& skin_path)
{
    lumora::Skin& skin = *lumora::common_skin();
    const std::string folder = skin.string(skin_path, "data_path");
    auto disappearance = std::make_shared<DisappearanceByBrushRenderer>(
        desktop, renderer.plane, renderer.level, renderer.drawer().current_image(), renderer.drawer().position(),
        folder + "/brush_data.dat", skin.float_value(skin_path, "playing_time"));
    desktop.add_renderer(disappearance);
    desktop.add_renderer(std::make_shared<BrushRenderer>(desktop, renderer.plane, disappearance,
                                                         desktop.image_cache().load_image(folder + "/brush", true),
                                                         math::point2i_from_str(
                                                             skin.string(skin_path, "brush_shift_from_center"))));
}

} // namespace vantr::game::gui
