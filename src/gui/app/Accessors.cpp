/*
 * Walks from the running application to its screen system, session controller, session and then
 * the campaign or player. Each step builds on the one before and passes its null on without
 * another report, so a missing link is reported once, where it was first found. The
 * campaign_player overload that takes a screen system reports nothing.
 */
#include "gui/app/Accessors.h"

#include "core/CampaignPlayer.h"
#include "core/SingleSession.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "vantr/Expect.h"

namespace vantr::game::gui {

ScreenSystem* screen_system()
{
    ScreenSystem* system = game_app().game_screen_system();
    if (!system)
        expect_failed("game_app().screen_system()");
    return system;
}

core::SingleSession* session()
{
    ScreenSystem* system = screen_system();
    if (!system)
        return nullptr;
    if (!system->session_controller()) {
        expect_failed("screen_system().session_controller()");
        return nullptr;
    }
    return system->session_controller()->session();
}

core::CampaignBase* campaign()
{
    core::SingleSession* current = session();
    // A session without a campaign gives null with no report.
    return current ? current->campaign() : nullptr;
}

std::shared_ptr<core::CampaignPlayer> campaign_player()
{
    core::SingleSession* current = session();
    if (!current)
        return nullptr;
    if (!current->profile()) {
        expect_failed("session().profile()");
        return nullptr;
    }
    // Only the profile is checked here; the result of player() is returned as it comes.
    return current->player();
}

std::shared_ptr<core::CampaignPlayer> campaign_player(ScreenSystem* screen_system)
{
    if (!screen_system || !screen_system->session_controller() || !screen_system->session_controller()->session())
        return nullptr;
    return screen_system->session_controller()->session()->player();
}

math::Point2<int> cursor_position()
{
    ScreenSystem* system = screen_system();
    return system ? system->mouse_position() : math::Point2<int>();
}

} // namespace vantr::game::gui
