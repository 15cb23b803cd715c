#include "gui/menus/ConfirmRemovePlayerScreen.h"

#include "vantr/TextConversion.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const char kPath[] = "menu/confirm-remove-player";

} // namespace

ConfirmRemovePlayerScreen::ConfirmRemovePlayerScreen(ScreenSystem* system, const std::string& player_name)
    : ConfirmationScreen(system, kPath, true)
{
    vantr::lumora::Skin& skin = *vantr::lumora::skin();
    const std::string name_path = std::string(kPath) + "/name";
    Vorn::Font* font = skin.path_font(name_path + "/font");
    const std::wstring name = vantr::ansi_to_wide(player_name);
    m_name.set_font(font);
    m_name.set_color(skin.color(name_path));
    m_name.set_text(name);
    // The spot's size is the rendered line with its margins: a width of the bare
    // text would clip the last letters, and centring the whole line centres the text.
    const int width = m_name.size().width;
    m_name.set_dimensions(m_name.size());
    m_name.set_position({(dimensions().width - width) / 2, skin.position(name_path).y});
}

ConfirmRemovePlayerScreen::~ConfirmRemovePlayerScreen() = default;

void ConfirmRemovePlayerScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    ConfirmationScreen::on_screen_control_draw(graphics);
    m_name.draw(graphics);
}

} // namespace vantr::game::gui
