#pragma once

#include "core/Trophy.h"
#include "gui/menus/ConfirmationScreen.h"

#include <functional>
#include <memory>

namespace vantr::game::core {
class CampaignPlayer;
}

namespace vantr::game::gui {

class ImageCache;

// Asks whether to buy an item of the trophy room's sales panel: its name,
// its price and its icon. OK tells the notification with the item and the
// room makes the purchase, checking the points itself; OK is disabled when
// the campaign's points do not cover the price.
class TrophyBuyScreen : public ConfirmationScreen
{
public:
    TrophyBuyScreen(ScreenSystem* system, const core::Trophy& item);
    ~TrophyBuyScreen() override;

    void set_notify(std::function<void(const core::Trophy&)> notify);

    void on_forward() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    const core::Trophy& item() const { return m_item; }

private:
    std::shared_ptr<core::CampaignPlayer> m_player;
    std::unique_ptr<ImageCache> m_images;
    core::Trophy m_item;
    std::function<void(const core::Trophy&)> m_notify;
};

} // namespace vantr::game::gui
