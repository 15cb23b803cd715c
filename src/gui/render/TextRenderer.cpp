/*
 * Shows a block of text that rises and fades, and can object to the level ending meanwhile. The
 * constructor ties a query handler to the session's packets. From then on update moves life time,
 * alpha and position forward together, and draw reads the result.
 */
#include "gui/render/TextRenderer.h"

#include "core/SingleSession.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/LevelsDrawing.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Bool.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

constexpr int kLevelEndQuery = 27;
const math::Vector2<float> kVelocity{0, -15};

} // namespace

TextRenderer::TextRenderer(GameDesktop& desktop, std::vector<std::wstring> lines, const math::Point2<float>& position,
                           Vorn::Font* font, int red, int green, int blue, int /*alpha*/)
    : BasicGameRenderer(&desktop, levels_drawing::text), m_lines(std::move(lines)), m_position(position),
      m_red(red), m_green(green), m_blue(blue), m_font(font)
{
    m_client.set_sender(&desktop.session().packets_sender());
    m_client.connect(kLevelEndQuery, [this](logic::GameAction& action) {
        // The flag is cleared here but not set to true, so a text that objects is not overruled by
        // another that does not.
        if (auto data = action.data<logic::GameActionData_Bool>(); data && !m_lets_level_end)
            data->value = false;
    });
}

void TextRenderer::update(float seconds)
{
    m_life_time -= seconds;
    // Alpha loses 85 a second from 255, so it reaches 0 just as the three seconds of life run out.
    m_alpha += seconds * m_alpha_speed;
    m_position = m_position + kVelocity * seconds;
}

void TextRenderer::draw(Vorn::Graphics& graphics)
{
    if (!m_font)
        return;
    graphics.SetDrawMode(Vorn::DRAWMODE_NORMAL);
    graphics.SetFont(m_font);
    // The last update can overshoot and leave alpha below zero, hence the clamp.
    graphics.SetColor(Vorn::Color(m_red, m_green, m_blue, std::max(0, int(m_alpha))));
    float y = m_position.y;
    // Going from last to first keeps the last line at m_position.y: with a font height of 20 and y
    // at 300, three lines land at 300, 280 and 260.
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
        const float x = m_position.x - float(m_font->StringWidth(*line)) / 2;
        graphics.DrawString(*line, int(x), int(y));
        y -= float(m_font->Height());
    }
}

} // namespace vantr::game::gui
