/*
 * Wipes a picture away with a brush, optionally after a second picture has faded in over it. The
 * constructor either waits in the fade stage or goes straight to brushing, and start_brushing() is
 * the one step from the first to the second. m_stage then decides what update() advances and what
 * the draw methods show. The brush sprite has its own method, draw_top(), so a caller can put it
 * above other things.
 */
#include "gui/render/DisappearanceByBrush.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

// Ends in a slash because sound names are appended to it directly.
const std::string g_sounds = "data/sound/game/TasksList/DisappearanceByBrush/";

} // namespace

DisappearanceByBrush::DisappearanceByBrush(std::shared_ptr<Vorn::MemoryImage> image,
                                           std::shared_ptr<Vorn::MemoryImage> image_appear,
                                           const DisappearanceByBrushParams& params)
    : m_image(std::move(image)),
      m_image_appear(std::move(image_appear)),
      m_brush_sprite(lumora::skin()->image_by_path("data/gui/effects/TaskElementDisappearance/brush")),
      m_params(params)
{
    if (m_image_appear)
        lumora::play_sound(g_sounds + "image_appear");
    else
        start_brushing();
}

void DisappearanceByBrush::start_brushing()
{
    std::string file = m_params.brush_path_fname;
    // The second picture is painted at full strength into m_image itself before the brush receives
    // it, so the wipe removes both together. This changes the image for everyone who shares the
    // pointer, and m_image must exist here.
    if (m_image_appear) {
        Vorn::Graphics g(m_image.get());
        g.DrawImage(*m_image_appear, 0, 0);
        file += "/brush_data__element_image.dat";
    } else {
        file += "/brush_data__element_text.dat";
    }
    m_stage = 1;
    m_brush.set_image(m_image);
    m_brush.load_brush_data(file);
    m_brush.start(BrushEffect::kWipe, m_params.playing_time);
    lumora::play_sound(g_sounds + "brush");
}

void DisappearanceByBrush::update(float dt)
{
    if (m_stage == 1) {
        m_brush.update_play(dt);
        return;
    }
    if (m_params.image1_appear_time > 0.0f) {
        // The alpha climbs 255 units over the appear time: with 0.5 seconds, a step of 0.1 adds
        // 51. A time of zero or less skips the fade, and brushing starts at the first update.
        m_image_appear_alpha = std::min(255.0f, m_image_appear_alpha + dt * 255.0f / m_params.image1_appear_time);
        if (m_image_appear_alpha < 255.0f)
            return;
    }
    start_brushing();
}

void DisappearanceByBrush::draw_fading(Vorn::Graphics& graphics, float x, float y, bool integer)
{
    if (m_stage == 1) {
        if (const auto& current = m_brush.current_image())
            integer ? graphics.DrawImage(*current, int(x), int(y)) : graphics.DrawImageF(*current, x, y);
        return;
    }
    if (!VANTR_EXPECT(m_image_appear))
        return;
    if (m_image)
        integer ? graphics.DrawImage(*m_image, int(x), int(y)) : graphics.DrawImageF(*m_image, x, y);
    // The colour and the colorize switch are set on a copy, so the caller's graphics keeps its own
    // state.
    Vorn::Graphics g(graphics);
    g.SetColor(Vorn::Color(255, 255, 255, int(m_image_appear_alpha)));
    g.SetColorizeImages(true);
    integer ? g.DrawImage(*m_image_appear, int(x), int(y)) : g.DrawImageF(*m_image_appear, x, y);
}

void DisappearanceByBrush::draw(Vorn::Graphics& graphics, const math::Point2<int>& at)
{
    draw_fading(graphics, float(at.x), float(at.y), true);
}

void DisappearanceByBrush::draw(Vorn::Graphics& graphics, const math::Point2<float>& at)
{
    draw_fading(graphics, at.x, at.y, false);
}

void DisappearanceByBrush::draw_top(Vorn::Graphics& graphics, const math::Point2<float>& at, bool integer)
{
    if (m_stage != 1 || !m_brush_sprite)
        return;
    // The brush position is relative to the picture: a brush at (30, 10), a picture at (100, 50)
    // and a shift of (-8, -8) put the sprite at (122, 52).
    const math::Point2<float> brush = m_brush.brush_position();
    const float x = brush.x + at.x + float(m_params.brush_shift.x);
    const float y = brush.y + at.y + float(m_params.brush_shift.y);
    integer ? graphics.DrawImage(*m_brush_sprite, int(x), int(y)) : graphics.DrawImageF(*m_brush_sprite, x, y);
}

// The stage is tested first, so the effect cannot count as over while the second picture is still
// fading in.
bool DisappearanceByBrush::finished() const
{
    return m_stage == 1 && m_brush.finished();
}

} // namespace vantr::game::gui
