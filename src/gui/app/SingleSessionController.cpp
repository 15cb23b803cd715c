/*
 * Chains the start of a single-player run through callbacks: on_started shows the logos, their end
 * calls on_logos_done, and the loading screen's end calls on_loading_done, which opens the main
 * menu. The session is owned here, while the base class is given a raw pointer to it.
 */
#include "gui/app/SingleSessionController.h"

#include "core/SingleSession.h"
#include "framework/resources/AppDataFolder.h"
#include "gui/app/ScreenSystem.h"

#include "gui/menus/LoadingScreen.h"
#include "gui/menus/LogoScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "vantr/LogChannel.h"

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Quenix.SingleSessionController", LogChannel::kInfo, 0);

} // namespace

SingleSessionController::SingleSessionController(ScreenSystem* screen_system, core::Profiles* profiles)
    : SingleSessionController(screen_system, profiles, Vorn::GetAppDataFolder())
{
}

SingleSessionController::SingleSessionController(ScreenSystem* screen_system, core::Profiles* profiles,
                                                 const std::string& user_data_folder)
    : SessionControllerBase(screen_system, profiles),
      m_session(std::make_unique<core::SingleSession>(profiles, user_data_folder))
{
    set_session(m_session.get());
}

SingleSessionController::~SingleSessionController()
{
    // A run closed while loading still holds the logos.
    delete_logo_screen();
    // The base class destructor runs after this body, so its pointer is cleared before the session
    // it refers to is freed.
    set_session(nullptr);
    m_session.reset();
}

void SingleSessionController::on_started()
{
    show_logo_screen(screen_system(), [this] { on_logos_done(); });
}

void SingleSessionController::on_logos_done()
{
    LoadingScreen* loading = loading_screen("menu/loading");
    // Set before the push, so a load that finishes at once is still reported.
    loading->set_done_callback([this] { on_loading_done(); });
    screen_system()->push_screen(loading);
}

void SingleSessionController::on_loading_done()
{
    delete_logo_screen();
    screen_system()->push_screen(main_menu_screen());
}

} // namespace vantr::game::gui
