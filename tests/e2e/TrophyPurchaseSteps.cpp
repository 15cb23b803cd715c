/*
 * Buys one trophy through the game's own screens, starting at the main menu and ending there. The
 * offer's place is asked of the sales panel twice, first as the wait's condition and then as the
 * click's target. The purchase counts once the room is back on top and the session's player holds
 * the trophy, so the screenshot is taken after the dialog has gone.
 */
#include "TrophyPurchaseSteps.h"

#include "RunSteps.h"

#include "core/CampaignPlayer.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/BuyInterface.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/TrophyBuyScreen.h"
#include "gui/menus/TrophyScreen.h"
#include "core/SingleSession.h"
#include "platform/window/KeyTable.h"
#include "lumora/gui/ImageTextPushButton.h"

namespace maintest {

namespace gui = vantr::game::gui;
using vantr::math::Point2;

namespace {

// The middle of the slot's rectangle while the panel stands still and
// offers the slot's first item there; none otherwise.
std::optional<Point2<int>> offer_at(vantr::game::GameApp& app, int slot)
{
    const gui::TrophyScreen* room = top_as<gui::TrophyScreen>(app);
    if (!room || room->buy_interface().state() != gui::TrophyScreen::BuyInterface::kShown)
        return std::nullopt;
    const auto& offered = room->buy_interface().slot(slot);
    const Point2<int> at(int(offered.rect.center().x), int(offered.rect.center().y));
    // The panel's own hit test must find item {slot, 0} at the slot's middle; another item, or
    // none, gives no point and the wait goes on.
    const auto item = room->buy_interface().hit_test(at);
    if (!item || item->id != vantr::game::core::Trophy::Id{slot, 0})
        return std::nullopt;
    return at;
}

bool bought(vantr::game::GameApp& app, int slot)
{
    gui::ScreenSystem* system = app.game_screen_system();
    vantr::game::core::SingleSession* session =
        system && system->session_controller() ? system->session_controller()->session() : nullptr;
    // A missing session or player counts as not bought, so the wait simply continues.
    const auto player = session ? session->player() : nullptr;
    return player && player->bought_trophies().count({slot, 0}) == 1;
}

} // namespace

InputScript& buy_a_trophy(InputScript& script, int slot)
{
    return script.click(kMenuX, kTrophyRoomY)
        .when("the trophy room's offer", [slot](vantr::game::GameApp& app) { return offer_at(app, slot).has_value(); })
        .click_on([slot](vantr::game::GameApp& app) { return offer_at(app, slot).value_or(Point2<int>(0, 0)); })
        .when("the purchase dialog", settled<gui::TrophyBuyScreen>())
        .click_on(middle_of<gui::TrophyBuyScreen>([](gui::TrophyBuyScreen& dialog) { return &dialog.ok_button(); }))
        .when("the trophy bought", [slot](vantr::game::GameApp& app) {
            return top_is<gui::TrophyScreen>()(app) && bought(app, slot);
        }, 30)
        .move(kRestX, kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>(), 10);
}

} // namespace maintest
