/*
 * Passes button presses to the radio game and follows the game's stage. The wave buttons act
 * through callbacks, while the key's look is compared with the last one in step. During the
 * change-over step hides the wave buttons and draw paints them and the key by hand, both from the
 * game's background alpha.
 */
#include "gui/minigames/RadioScreen.h"

#include "minigames/common/RadioPanelGame.h"
#include "vantr/Expect.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"

namespace vantr::game::gui {

namespace {

// The stages (RadioPanelGame::stage) the panel draws apart from tuning.
constexpr int kChangingOver = 1;
constexpr int kSending = 2;

} // namespace

RadioScreen::RadioScreen(lumora::Control& root, RadioPanelGame& game, const std::string& skin_path)
    : m_game(game),
      m_length_up(root, skin_path + "/inc_wave_user_length"),
      m_length_down(root, skin_path + "/dec_wave_user_length"),
      m_amplitude_up(root, skin_path + "/inc_wave_user_amplitude"),
      m_amplitude_down(root, skin_path + "/dec_wave_user_amplitude"),
      m_submit(root, skin_path + "/submit_wave_user"),
      m_key(root, skin_path + "/transmitter_switch")
{
    // The callbacks hold this, so the panel must stay at the address where it was built.
    m_length_up.set_callback([this] { m_game.inc_wave_user_length(); });
    m_length_down.set_callback([this] { m_game.dec_wave_user_length(); });
    m_amplitude_up.set_callback([this] { m_game.inc_wave_user_amplitude(); });
    m_amplitude_down.set_callback([this] { m_game.dec_wave_user_amplitude(); });
    m_submit.set_callback([this] { m_game.submit_wave_user(); });
    m_key.hide();
    // Taken as the starting look, so that the first step has a real value to compare with.
    m_last_key_look = m_key.image_state();
    m_submit.hide();
}

void RadioScreen::step()
{
    const int stage = m_game.stage();
    if (stage == kChangingOver && m_game.background_1_alpha() > 0) {
        m_length_up.hide();
        m_length_down.hide();
        m_amplitude_up.hide();
        m_amplitude_down.hide();
    }
    if (stage == kSending)
        m_key.set_visible(true);
    const int look = m_key.image_state();
    if (look == m_last_key_look)
        return;
    // Only entering or leaving the selected look counts; a change between two other looks is just
    // remembered.
    if (look == lumora::BasicButton::kSelected)
        m_game.transmitter_pressed();
    else if (m_last_key_look == lumora::BasicButton::kSelected)
        m_game.transmitter_released();
    m_last_key_look = look;
}

void RadioScreen::draw(Vorn::Graphics& graphics)
{
    if (m_game.stage() != kChangingOver)
        return;
    // At alpha 64 the key is drawn with 64 and the wave buttons with 191. The game's value must
    // stay within 0 to 255, or one of the two leaves that range.
    const int alpha = static_cast<int>(m_game.background_1_alpha());
    const Vorn::Color colour = graphics.GetColor();
    const bool colourise = graphics.GetColorizeImages();
    graphics.SetColorizeImages(true);
    draw_normal_look(graphics, m_key, alpha);
    for (lumora::ImageTextPushButton* button : {&m_length_up, &m_length_down, &m_amplitude_up, &m_amplitude_down})
        draw_normal_look(graphics, *button, 255 - alpha);
    // The graphics object belongs to the caller, so its colour and colourise flag are put back for
    // whatever is drawn next.
    graphics.SetColor(colour);
    graphics.SetColorizeImages(colourise);
}

void RadioScreen::draw_normal_look(Vorn::Graphics& graphics, lumora::ImageTextPushButton& button, int alpha)
{
    Vorn::Image* image = button.image(lumora::BasicButton::kNormal);
    if (!image) {
        expect_failed("image");
        return;
    }
    graphics.SetColor(Vorn::Color(255, 255, 255, alpha));
    const math::Point2<int> at = button.position();
    graphics.DrawImage(*image, at.x, at.y);
}

} // namespace vantr::game::gui
