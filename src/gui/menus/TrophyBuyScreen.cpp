/*
 * Offers one trophy for sale and reports acceptance through a callback, without taking any points
 * itself. The screen keeps its own copy of the item, so the opener's object may go away while the
 * question is open. Its text has two lines, name and price, and the icon is drawn over the base
 * screen.
 */
#include "gui/menus/TrophyBuyScreen.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "gui/app/Accessors.h"
#include "gui/app/ImageCache.h"
#include "logic/ScoreEvent.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

const std::string g_path = "menu/TrophyBuyScreen";

} // namespace

TrophyBuyScreen::TrophyBuyScreen(ScreenSystem* system, const core::Trophy& item)
    : ConfirmationScreen(system, g_path, true), m_player(campaign_player(system)),
      m_images(std::make_unique<ImageCache>()), m_item(item)
{
    lumora::Skin& skin = *lumora::skin();
    set_text(skin.text("menu/trophies/@" + item.fname) + L"\n" +
             skin.text_with(g_path + "/@text", {{L"%cost%", std::to_wstring(item.price)}}));
    // Points are read once, at construction, and a missing player or progress counts as 0. With a
    // price of 50, 49 points disable OK and 50 leave it enabled.
    const int points = m_player && m_player->progress() ? m_player->progress()->score(logic::bonus_good_clicks) : 0;
    if (points < item.price)
        ok_button().set_enabled(false);
}

TrophyBuyScreen::~TrophyBuyScreen() = default;

void TrophyBuyScreen::set_notify(std::function<void(const core::Trophy&)> notify)
{
    m_notify = std::move(notify);
}

// The room checks the points again: Enter reaches here with OK disabled.
void TrophyBuyScreen::on_forward()
{
    // Called through a local copy, so replacing m_notify during the call cannot destroy the
    // running function.
    if (const std::function<void(const core::Trophy&)> notify = m_notify)
        notify(m_item);
    pop_self();
}

void TrophyBuyScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    ConfirmationScreen::on_screen_control_draw(graphics);
    const std::string path = "data/gui/trophy/icons/" + m_item.fname;
    const std::shared_ptr<Vorn::MemoryImage> icon = m_images->load_image(path);
    if (!icon) {
        expect_failed(("Could not load image: " + path).c_str());
        return;
    }
    const math::Point2<int> at = lumora::skin()->position(g_path + "/icon");
    graphics->DrawImage(*icon, at.x, at.y);
}

} // namespace vantr::game::gui
