/*
 * Lets the user pick, add or remove a player profile of the current session. The rows are rebuilt
 * in profile order at each activation, so a row number doubles as an index into the profiles, and
 * login and removal both depend on that match. Adding and removing go through modal screens that
 * answer by callback, and the session is touched only once the answer arrives.
 */
#include "gui/menus/SelectPlayerScreen.h"

#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/SingleSession.h"
#include "gui/app/ProfileFileName.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/ConfirmRemovePlayerScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "vantr/TextConversion.h"
#include "lumora/gui/Control_Impl_.h"

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/select-player";

} // namespace

SelectPlayerScreen::SelectPlayerScreen(ScreenSystem* system)
    : ScreenWithPushEffect<BasicModalScreen>(system, kPath),
      m_ok(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/ok")),
      m_new_player(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/new-player")),
      m_remove_player(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/remove-player")),
      m_list(std::make_unique<vantr::lumora::ListBox>(control().widget(), kPath + "/list-box"))
{
    m_ok->set_callback([this] { on_forward(); });
    m_new_player->set_callback([this] { new_player(); });
    m_remove_player->set_callback([this] { remove_player(); });
    m_list->set_activate_callback([this](int row) { log_in_row(row); });
}

SelectPlayerScreen::~SelectPlayerScreen() = default;

void SelectPlayerScreen::on_activated()
{
    ScreenWithPushEffect<BasicModalScreen>::on_activated();
    fill_list();
}

void SelectPlayerScreen::on_calculate()
{
    ScreenWithPushEffect<BasicModalScreen>::on_calculate();
    // -1 means no row is selected. Both buttons follow the selection from here, so the list needs
    // no callback for a mere change of row.
    const bool selected = m_list->selected_index() != -1;
    m_ok->set_enabled(selected);
    m_remove_player->set_enabled(selected);
}

void SelectPlayerScreen::on_forward()
{
    log_in_row(m_list->selected_index());
}

void SelectPlayerScreen::on_back()
{
    screen_system()->pop_screen();
}

void SelectPlayerScreen::fill_list()
{
    core::SingleSession& session = *session_controller()->session();
    const core::Profiles& profiles = *session.profiles();
    m_list->clear();
    for (unsigned i = 0; i < profiles.size(); ++i)
        m_list->add_line(vantr::ansi_to_wide(profiles.at(i)->name()));
    // An index of size() or more means the last player is not in the list, and the first row is
    // selected instead. With three profiles, index 1 selects row 1, while index 3 selects row 0.
    const unsigned last = profiles.index_of(session.last_logged_profile());
    if (last < profiles.size()) {
        if (static_cast<int>(last) < m_list->line_count())
            m_list->SetSelection(static_cast<int>(last));
    } else if (m_list->line_count() > 0) {
        m_list->SetSelection(0);
    }
}

void SelectPlayerScreen::log_in_row(int row)
{
    if (row == -1)
        return;
    screen_system()->pop_screen();
    core::SingleSession& session = *session_controller()->session();
    // The reset comes before the switch even when the chosen player is the one already logged in.
    session.reset_current_profile();
    session.set_current_profile(session.profiles()->at(static_cast<unsigned>(row)));
}

void SelectPlayerScreen::new_player()
{
    NewPlayerScreen* screen = session_controller()->new_player_screen(true);
    screen->set_notify([this](const std::string& name) { on_new_player_entered(name); });
    screen_system()->push_modal_screen(screen);
}

void SelectPlayerScreen::on_new_player_entered(const std::string& name)
{
    // Closes the name entry screen. An empty name ends here with the list still open; a real one
    // goes on to the second pop below, which closes the list too.
    screen_system()->pop_screen();
    if (name.empty())
        return;
    core::SingleSession& session = *session_controller()->session();
    session.profiles()->add(std::make_shared<core::Profile>(name));
    // The session gets the profile that the collection returns for this name, not the object
    // created above.
    session.set_current_profile(session.profiles()->find(name));
    screen_system()->pop_screen();
}

void SelectPlayerScreen::remove_player()
{
    // Only the name goes to the dialog. The row is read again when the answer comes, so the
    // selection has to stay put while the dialog is up.
    const int row = m_list->selected_index();
    if (row == -1)
        return;
    const std::string name = session_controller()->session()->profiles()->at(static_cast<unsigned>(row))->name();
    ConfirmRemovePlayerScreen* screen = session_controller()->confirm_remove_player_screen(name);
    screen->set_notify([this] { on_remove_confirmed(); });
    screen_system()->push_modal_screen(screen);
}

void SelectPlayerScreen::on_remove_confirmed()
{
    const int row = m_list->selected_index();
    core::SingleSession& session = *session_controller()->session();
    core::Profiles& profiles = *session.profiles();
    // This shared pointer keeps the profile alive to the end of the method, and a null one stops
    // the removal before anything is changed.
    const std::shared_ptr<core::Profile> profile = profiles.at(static_cast<unsigned>(row));
    if (!profile)
        return;
    // The player must not stay logged in: whatever it would save on its
    // way out would land in a profile that no longer exists.
    if (session.profile() == profile)
        session.reset_current_profile();
    remove_player_pictures(session.user_data_folder(), profile->name());
    profiles.remove_at(static_cast<unsigned>(row));
}

} // namespace vantr::game::gui
