#pragma once

#include "gui/app/SessionControllerBase.h"

#include <memory>
#include <string>

namespace vantr::game::gui {

// The single-player controller: owns the session and runs the start flow,
// logos, then the loading screen, then the main menu.
class SingleSessionController : public SessionControllerBase
{
public:
    SingleSessionController(ScreenSystem* screen_system, core::Profiles* profiles);
    // The same with the player files kept in `user_data_folder` (ending in a
    // separator) rather than the application's.
    SingleSessionController(ScreenSystem* screen_system, core::Profiles* profiles,
                            const std::string& user_data_folder);
    // The session goes first, then the live and the slot screens.
    ~SingleSessionController() override;

    // Shows the logos.
    void on_started() override;
    // The logos popped themselves: the loading screen comes.
    void on_logos_done();
    // Everything is loaded: the logos are freed and the main menu comes.
    void on_loading_done();

private:
    std::unique_ptr<core::SingleSession> m_session;
};

} // namespace vantr::game::gui
