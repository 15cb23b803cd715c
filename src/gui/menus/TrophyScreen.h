#pragma once

#include "gui/app/BasicScreen.h"
#include "vantr/Point2.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class ImageTextPushButton;
}

namespace vantr::game {
class CampaignManager;
}

namespace vantr::game::core {
class CampaignPlayer;
struct Trophy;
}

namespace vantr::game::gui {

class BasicRenderer;
class ImageCache;
class Tutor;

// The room where the player's bought trophies stand, each at its place and
// depth. Mode 0 views it ("/back"); mode 1 is the campaign's hub when
// the campaign map is switched off: trophies are bought from the sliding
// sales panel with the campaign's points and "/play" starts the next level.
// With the map on, mode 0 sells as well: the room is the only shop.
class TrophyScreen : public BasicScreen
{
public:
    class BuyInterface;

    enum Button
    {
        kPlay,
        kDone,
        kMenu,
        kBack,
        kShowBuyInterface,
        kButtonCount
    };

    static constexpr int kViewMode = 0;
    static constexpr int kPlayMode = 1;

    // Builds the renderer of one placed trophy from its image; `animate`
    // fades a fresh purchase in with its sparkle. The scene renderers are
    // installed here; without a maker, trophies count as bought but are
    // not drawn.
    using RendererMaker = std::function<std::shared_ptr<BasicRenderer>(
        const core::Trophy& trophy, const std::shared_ptr<Vorn::MemoryImage>& image, bool animate)>;

    TrophyScreen(ScreenSystem* system, int mode, bool continue_game);
    ~TrophyScreen() override;

    void set_renderer_maker(RendererMaker maker);

    void on_enabled() override;
    void on_disabled() override;
    void on_activated() override;
    void on_calculate() override;
    void on_select_press() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;
    void on_mouse_move(int x, int y) override;
    void on_back() override;

    // Pays the price from the campaign's points and places the trophy;
    // a price the points do not cover changes nothing.
    void buy_trophy(const core::Trophy& trophy, bool animate);
    // The logged-in player; null (logged "player") without one.
    std::shared_ptr<core::CampaignPlayer> player() const;

    int mode() const { return m_mode; }
    BuyInterface& buy_interface() const { return *m_buy_interface; }
    lumora::ImageTextPushButton& button(Button which) const { return *m_buttons[which]; }
    const std::vector<std::shared_ptr<BasicRenderer>>& renderers() const { return m_renderers; }

private:
    int m_mode;
    bool m_continue;
    // The sales panel, the points and purchases are on offer.
    bool m_sells = false;
    std::unique_ptr<lumora::ImageTextPushButton> m_buttons[kButtonCount];
    std::unique_ptr<ImageCache> m_images;
    std::unique_ptr<BuyInterface> m_buy_interface;
    math::Point2<int> m_mouse{-1, -1};
    std::vector<std::shared_ptr<BasicRenderer>> m_renderers;
    std::unique_ptr<Tutor> m_tutor;
    std::unique_ptr<CampaignManager> m_campaign_manager;
    bool m_hover = false;
    std::vector<std::unique_ptr<lumora::ImageTextPushButton>> m_level_buttons;
    RendererMaker m_make_renderer;

    void build_level_buttons();
    void play();
    void open_break_menu();
    void toggle_buy_interface();
    // Takes the price and adds the item to the player; false when the points do not cover it.
    bool pay(const core::Trophy& trophy);
    void place(const core::Trophy& trophy, const std::shared_ptr<Vorn::MemoryImage>& image, bool animate);
    void update_renderers(float dt);
    void draw_renderers(Vorn::Graphics& graphics, const core::Trophy* hovered,
                        const std::shared_ptr<Vorn::MemoryImage>& preview);
    void draw_money(Vorn::Graphics& graphics);
};

} // namespace vantr::game::gui
