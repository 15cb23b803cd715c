#pragma once

#include "lumora/gui/ImageTextPushButton.h"

#include <string>

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

class RadioPanelGame;

// The radio game's buttons on the host screen: four that change the
// player's wave while the game tunes, a submit button that stays hidden
// (the game changes over to sending by itself), and the transmitter key,
// shown once the game sends. The key is polled by its look at every step,
// so a press and release within one step is not seen.
class RadioScreen
{
public:
    RadioScreen(lumora::Control& root, RadioPanelGame& game, const std::string& skin_path);

    void step();
    // During the change-over the wave buttons fade out as the key fades in.
    void draw(Vorn::Graphics& graphics);

    lumora::ImageTextPushButton& wave_length_up() { return m_length_up; }
    lumora::ImageTextPushButton& wave_length_down() { return m_length_down; }
    lumora::ImageTextPushButton& wave_amplitude_up() { return m_amplitude_up; }
    lumora::ImageTextPushButton& wave_amplitude_down() { return m_amplitude_down; }
    lumora::ImageTextPushButton& transmitter_key() { return m_key; }
    lumora::ImageTextPushButton& submit() { return m_submit; }

private:
    RadioPanelGame& m_game;
    lumora::ImageTextPushButton m_length_up;
    lumora::ImageTextPushButton m_length_down;
    lumora::ImageTextPushButton m_amplitude_up;
    lumora::ImageTextPushButton m_amplitude_down;
    lumora::ImageTextPushButton m_submit;
    lumora::ImageTextPushButton m_key;
    int m_last_key_look;

    void draw_normal_look(Vorn::Graphics& graphics, lumora::ImageTextPushButton& button, int alpha);
};

} // namespace vantr::game::gui
