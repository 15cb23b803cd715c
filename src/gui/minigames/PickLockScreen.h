#pragma once

#include "lumora/gui/ImageTextPushButton.h"

#include <string>

namespace vantr::game::gui {

class PickLockPanelGame;

// The pick-lock game's developer panel: four buttons that, while held,
// tilt the plane the lock is drawn on towards one of its in-plane axes.
// Without "debug/@cheating" the buttons are hidden and the panel idles.
class PickLockScreen
{
public:
    PickLockScreen(lumora::Control& root, PickLockPanelGame& game, const std::string& skin_path);

    void step(float dt);

    lumora::ImageTextPushButton& tilt_x_up() { return m_x_up; }
    lumora::ImageTextPushButton& tilt_x_down() { return m_x_down; }
    lumora::ImageTextPushButton& tilt_y_up() { return m_y_up; }
    lumora::ImageTextPushButton& tilt_y_down() { return m_y_down; }

private:
    PickLockPanelGame& m_game;
    lumora::ImageTextPushButton m_x_up;
    lumora::ImageTextPushButton m_x_down;
    lumora::ImageTextPushButton m_y_up;
    lumora::ImageTextPushButton m_y_down;
};

} // namespace vantr::game::gui
