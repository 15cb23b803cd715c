/*
 * Plays a brush stroke that wipes a picture off the level scene. Construction hands the picture
 * and stroke data to the brush and starts it; after that each update moves the brush on, draw
 * shows the brush's current image, and the renderer is finished when the brush is.
 */
#include "gui/render/DisappearanceByBrushRenderer.h"

#include "vantr/LogChannel.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Pelmar.DisappearanceByBrushRenderer", LogChannel::kInfo, 0);

} // namespace

DisappearanceByBrushRenderer::DisappearanceByBrushRenderer(GameDesktop& desktop, int plane, int level,
                                                           const std::shared_ptr<Vorn::MemoryImage>& image,
                                                           const math::Point2<float>& position,
                                                           const std::string& brush_data, float playing_time)
    : BasicGameRenderer(&desktop, level), m_position(position)
{
    this->plane = plane;
    m_brush.set_image(image);
    m_brush.load_brush_data(brush_data);
    // From the full picture: the stroke takes it away.
    m_brush.start(BrushEffect::kWipe, playing_time);
}

bool DisappearanceByBrushRenderer::finished() const
{
    return m_brush.finished();
}

void DisappearanceByBrushRenderer::update(float seconds)
{
    m_brush.update_play(seconds);
}

void DisappearanceByBrushRenderer::draw(Vorn::Graphics& graphics)
{
    // The brush may have no current image, and then nothing is drawn; int() cuts the fractions of
    // the position.
    if (const std::shared_ptr<Vorn::MemoryImage>& image = m_brush.current_image())
        graphics.DrawImage(*image, int(m_position.x), int(m_position.y));
}

math::Point2<float> DisappearanceByBrushRenderer::brush_point() const
{
    // The brush counts from the picture's corner: (5, 8) on a picture at (100, 200) gives (105,
    // 208).
    const math::Point2<float> point = m_brush.brush_position();
    return {point.x + m_position.x, point.y + m_position.y};
}

} // namespace vantr::game::gui
