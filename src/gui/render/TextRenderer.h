#pragma once

#include "gui/render/BasicGameRenderer.h"
#include "logic/GamePacketClient.h"
#include "vantr/Point2.h"

#include <string>
#include <vector>

namespace Vorn {
class Font;
}

namespace vantr::game::gui {

// A few centred lines over the scene that drift upwards and fade out over
// three seconds of play: pop-up scores and the bonus task's failure.
class TextRenderer : public BasicGameRenderer
{
public:
    // `position`: the centre x of the lines and the baseline of the last.
    // The colour's alpha is not drawn: the text fades from opaque.
    TextRenderer(GameDesktop& desktop, std::vector<std::wstring> lines, const math::Point2<float>& position,
                 Vorn::Font* font, int red, int green, int blue, int alpha);

    bool finished() const override { return m_life_time <= 0; }
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    // False: the level does not end while the text shows.
    void set_lets_level_end(bool lets) { m_lets_level_end = lets; }

    const std::vector<std::wstring>& lines() const { return m_lines; }
    const math::Point2<float>& position() const { return m_position; }
    float alpha() const { return m_alpha; }

private:
    logic::GamePacketClient m_client;
    bool m_lets_level_end = true;
    std::vector<std::wstring> m_lines;
    math::Point2<float> m_position;
    float m_life_time = 3;
    int m_red, m_green, m_blue;
    Vorn::Font* m_font;
    float m_alpha = 255;
    float m_alpha_speed = -85;
};

} // namespace vantr::game::gui
