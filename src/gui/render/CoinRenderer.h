#pragma once

#include "gui/render/BasicGameRenderer.h"
#include "gui/render/EffectTimeline.h"
#include "logic/GamePacketClient.h"
#include "logic/InterpolatorsManager.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>
#include <set>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// One flying coin: from the cursor to the panel's purse along a bent,
// accelerating path, trailing stars. As it goes it credits its value to the
// player's campaign; on arrival it also shows the score and bursts. A level
// closed under it (action 37) takes the value at once and the coin then
// ends quietly. The level does not end while a coin flies.
class CoinRenderer : public BasicGameRenderer
{
public:
    CoinRenderer(GameDesktop& desktop, int value);
    ~CoinRenderer() override;
    CoinRenderer(const CoinRenderer&) = delete;
    CoinRenderer& operator=(const CoinRenderer&) = delete;

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    // The trail, under every coin of the group.
    void draw_underlay(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    void on_level_closing();

    int value() const { return m_value; }
    const logic::InterpolatorsManager& curves() const { return m_curves; }
    const EffectTimeline& trail() const { return m_trail; }
    // Trail times of the stars still to come.
    const std::multiset<float>& emissions() const { return m_emissions; }

private:
    logic::GamePacketClient m_client;
    logic::InterpolatorsManager m_curves;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    lumora::AnimationSpot m_spot;
    int m_value;
    float m_speed0;
    float m_speed;
    float m_acceleration;
    EffectTimeline m_trail;
    std::multiset<float> m_emissions;

    void emit_star();
    void credit();
};

} // namespace vantr::game::gui
