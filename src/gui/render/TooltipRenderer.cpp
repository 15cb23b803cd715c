/*
 * Turns a tooltip control into a picture once and then plays it through three phases: fade in,
 * stay, fade out. The constructor does all the skin and layout work, and the control is gone when
 * it returns. After that update and draw pick the phase by the same tests in the same order, so
 * they must be changed together. The renderer is finished when the fade-out is.
 */
#include "gui/render/TooltipRenderer.h"

#include "gui/render/AppearanceByAlpha.h"
#include "gui/render/DisappearanceByAlpha.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/LevelsDrawing.h"
#include "gui/render/TooltipPlacement.h"
#include "logic/GameActionCreateTooltip.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextTooltip.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

constexpr float kDefaultLifeTime = 10;

DisappearanceByAlphaParams fade_params(const std::string& path)
{
    DisappearanceByAlphaParams params;
    params.load(*lumora::skin(), path);
    return params;
}

} // namespace

TooltipRenderer::TooltipRenderer(GameDesktop& desktop, const logic::GameActionCreateTooltip& tooltip)
    : BasicGameRenderer(&desktop, levels_drawing::text)
{
    lumora::Skin& skin = *lumora::skin();
    // The skin may set how long the tooltip stays; otherwise it is ten seconds, counted from the
    // end of the fade-in.
    m_life_time = skin.float_value_or(tooltip.skin, "life_time", kDefaultLifeTime);
    lumora::TextTooltip control(tooltip.skin, skin.text(tooltip.text));
    // Default options: an overlap of 20, no width limit and no new layout after a mirroring.
    TooltipPlacement::place(control, tooltip.position, {});
    desktop.add_control(control);
    m_position = control.position();
    const math::Dimensions2<int> size = control.dimensions();
    m_image = std::make_shared<Vorn::MemoryImage>();
    m_image->Create(size.width, size.height);
    // The image is cleared first so that whatever the control leaves unpainted stays empty.
    m_image->Clear();
    {
        // The inner scope ends the drawing context before the image is put to use.
        Vorn::Graphics graphics(m_image.get());
        control.draw_into(graphics, 0, 0);
    }
    // The control is a local object, so it has to leave the desktop before the constructor ends
    // and destroys it.
    control.remove_from_parent();

    const DisappearanceByAlphaParams appear = fade_params(tooltip.skin + "/AppearanceByAlphaParams");
    m_appearance = std::make_unique<AppearanceByAlpha>(m_image, 0.0f, appear);
    // The fade-out starts from the alpha at which the fade-in ends, so the two join without a
    // jump.
    m_disappearance = std::make_unique<DisappearanceByAlpha>(m_image, appear.alpha_dst,
                                                             fade_params(tooltip.skin + "/DisappearanceByAlphaParams"));
}

// Defined here, where both fade classes are complete, because the header only declares them and
// unique_ptr needs the full types to delete them.
TooltipRenderer::~TooltipRenderer() = default;

bool TooltipRenderer::finished() const
{
    return m_disappearance->finished();
}

void TooltipRenderer::update(float seconds)
{
    // One phase advances per call; time left over when a phase ends is not carried into the next.
    if (!m_appearance->finished())
        m_appearance->update(seconds);
    else if (m_life_time > 0)
        m_life_time -= seconds;
    else if (!m_disappearance->finished())
        m_disappearance->update(seconds);
}

void TooltipRenderer::draw(Vorn::Graphics& graphics)
{
    if (!m_appearance->finished()) {
        m_appearance->draw(graphics, m_position);
    } else if (m_life_time > 0) {
        // The stay draws the image without applying an alpha, so a fade-in that ended below 255
        // would show a sudden jump in brightness.
        if (m_appearance->params().alpha_dst != 255)
            expect_failed("m_appearance->params().alpha_dst == 255");
        graphics.DrawImage(*m_image, m_position.x, m_position.y);
    } else if (!m_disappearance->finished()) {
        m_disappearance->draw(graphics, m_position);
    }
}

} // namespace vantr::game::gui
