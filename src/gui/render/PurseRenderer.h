#pragma once

#include "gui/render/BasicGameRenderer.h"
#include "logic/GamePacketClient.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// The purse at the cursor that a coin prize fills: it empties over a short
// time and, as its fill sinks past each threshold, lets one coin fly with
// an equal share of what is left. A living purse takes later prizes
// itself. What no coin carried is credited as it ends, or at once when the
// level is closed under it; the level does not end while it lives.
class PurseRenderer : public BasicGameRenderer
{
public:
    PurseRenderer(GameDesktop& desktop, int amount);
    ~PurseRenderer() override;
    PurseRenderer(const PurseRenderer&) = delete;
    PurseRenderer& operator=(const PurseRenderer&) = delete;

    bool finished() const override { return m_fill <= 0; }
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    // Refills and shows the prize's score.
    void add_coins(int amount);

    float fill() const { return m_fill; }
    int amount() const { return m_amount; }
    unsigned coins_left() const { return m_coins_left; }
    const std::vector<float>& coin_thresholds() const { return m_coin_thresholds; }

private:
    logic::GamePacketClient m_client;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    lumora::AnimationSpot m_spot;
    float m_fill = 0;
    std::vector<float> m_coin_thresholds;
    unsigned m_coins_left = 0;
    int m_amount = 0;
    int m_prizes_received = 0;

    void on_coin_prize(logic::GameAction& action);
    void on_level_closing();
    void credit();
};

} // namespace vantr::game::gui
