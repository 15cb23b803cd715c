/*
 * Collects a typed name and hands it to the opener through one callback, where an empty string
 * means cancel. Each edit runs name_acceptable to open or close OK, and on_forward runs it again
 * before telling. Both the check and the answer use the narrow text from name(), so the string
 * that was looked up among the profiles is the string the opener receives.
 */
#include "gui/menus/NewPlayerScreen.h"

#include "core/Profiles.h"
#include "core/SingleSession.h"
#include "gui/app/SessionControllerBase.h"
#include "vantr/TextConversion.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/new-player";

const vantr::lumora::ConfigValueReadOnly<int> g_name_max_width("new_player_screen/@name_max_width", 100);

} // namespace

NewPlayerScreen::NewPlayerScreen(ScreenSystem* system, bool cancel_allowed)
    : ScreenWithPushEffect<BasicModalScreen>(system, kPath),
      m_edit(std::make_unique<vantr::lumora::EditBox>(control().widget(), kPath + "/edit")),
      m_ok(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/ok")),
      m_cancel(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/cancel")),
      m_cancel_allowed(cancel_allowed)
{
    m_ok->set_callback([this] { on_forward(); });
    m_cancel->set_callback([this] { on_back(); });
    m_edit->set_callback([this] { on_name_changed(); });
    m_edit->set_max_width(g_name_max_width.value());
    // Without cancel, OK moves to the middle and keeps its height: on a screen 800 wide, a button
    // 200 wide goes to x = 300.
    if (!m_cancel_allowed) {
        m_ok->set_position({(dimensions().width - m_ok->dimensions().width) / 2, m_ok->position().y});
        m_cancel->hide();
    }
    m_ok->disable();

    vantr::lumora::Skin& skin = *vantr::lumora::skin();
    const std::string text_path = kPath + "/text";
    m_text.set_font(skin.path_font(text_path + "/font"));
    m_text.set_color(skin.color(text_path));
    m_text.set_text(skin.text(text_path));
    m_text.set_dimensions({1024, 768});
    // The centring below reads the text's dimensions, so the font, the text and the layout must be
    // in place first.
    m_text.update_layout();
    m_text.set_position(
        {(dimensions().width - m_text.dimensions().width) / 2, skin.int_value(text_path, "position_y")});
}

NewPlayerScreen::~NewPlayerScreen() = default;

void NewPlayerScreen::set_notify(std::function<void(const std::string&)> notify)
{
    m_notify = std::move(notify);
}

void NewPlayerScreen::on_activated()
{
    ScreenWithPushEffect<BasicModalScreen>::on_activated();
    m_edit->set_focus();
}

std::string NewPlayerScreen::name() const
{
    return vantr::wide_to_ansi(m_edit->text());
}

bool NewPlayerScreen::name_acceptable() const
{
    const std::string typed = name();
    return !typed.empty() && !session_controller()->session()->profiles()->exists(typed);
}

void NewPlayerScreen::on_name_changed()
{
    m_ok->set_enabled(name_acceptable());
}

void NewPlayerScreen::on_forward()
{
    if (name_acceptable())
        tell(name());
}

void NewPlayerScreen::on_back()
{
    // Hiding the button does not stop a direct call of this method, so the flag is tested here
    // too.
    if (m_cancel_allowed)
        tell(std::string());
}

void NewPlayerScreen::tell(const std::string& name) const
{
    // The copy keeps the function alive while it runs, even if it replaces m_notify or destroys
    // this screen.
    if (const std::function<void(const std::string&)> notify = m_notify)
        notify(name);
}

void NewPlayerScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    ScreenWithPushEffect<BasicModalScreen>::on_screen_control_draw(graphics);
    m_text.draw(graphics);
}

} // namespace vantr::game::gui
