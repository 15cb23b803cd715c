#pragma once

#include "gui/menus/ConfirmationScreen.h"
#include "lumora/gui/StringSpot.h"

#include <string>

namespace vantr::game::gui {

// Asks before a player is removed, showing the player's name centred on
// its own line (font, colour and line at P + "/name").
class ConfirmRemovePlayerScreen : public ConfirmationScreen
{
public:
    ConfirmRemovePlayerScreen(ScreenSystem* system, const std::string& player_name);
    ~ConfirmRemovePlayerScreen() override;

    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    const vantr::lumora::StringSpot& name_spot() const { return m_name; }

private:
    vantr::lumora::StringSpot m_name;
};

} // namespace vantr::game::gui
