/*
 * Puts a fresh profile in the session on top of the demo screens, and turns seconds and pixel
 * positions into the ticks and window messages the screen system takes.
 */
#include "CampaignFixture.h"

#include "core/CampaignPlayer.h"
#include "core/Profile.h"
#include "gui/app/ScreenSystem.h"
#include "platform/window/WindowMessage.h"
#include "lumora/ConfigDocument.h"

#include <cmath>

namespace campaigntest {

void CampaignFixture::SetUp()
{
    vantr::lumora::user_config().load("");
    DemoScreens::SetUp();
    auto profile = std::make_shared<vantr::game::core::Profile>("Ann");
    app.profile_list.add(profile);
    session().set_current_profile(profile);
}

void CampaignFixture::TearDown()
{
    vantr::lumora::user_config().load("");
}

vantr::game::core::CampaignProgressBase& CampaignFixture::progress() const
{
    return *session().player()->progress();
}

void CampaignFixture::run_for(float seconds)
{
    // Rounds up, so a part of a tick runs as a whole one: at 16 ms a tick, one second is 62.5 and
    // 63 ticks run.
    tick(static_cast<int>(std::ceil(seconds * 1000.0f / static_cast<float>(app.system->tick_ms()))));
}

void CampaignFixture::move_to(int x, int y)
{
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
}

void CampaignFixture::click_at(int x, int y)
{
    const intptr_t where = platform::make_lparam(x, y);
    // The move comes first so the pointer is already at the spot when the press arrives.
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, where);
    app.system->handle_message(platform::WM_LBUTTONDOWN, 1, where);
    app.system->handle_message(platform::WM_LBUTTONUP, 0, where);
}

} // namespace campaigntest
