#pragma once

#include "gui/render/EffectRendererSimple.h"
#include "logic/GamePacketClient.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::game::gui {

// A radial burst of stars whose size grows as they fly, set up by a common
// skin element. While it lives the level does not end.
class ExplosionRenderer : public EffectRendererSimple
{
public:
    ExplosionRenderer(GameDesktop& desktop, const math::Point2<float>& centre, const std::string& skin_path,
                      int level, std::function<void()> on_complete);
    // Tells the completion callback.
    ~ExplosionRenderer() override;
    ExplosionRenderer(const ExplosionRenderer&) = delete;
    ExplosionRenderer& operator=(const ExplosionRenderer&) = delete;

    void update(float seconds) override;

    float scale() const { return m_scale; }

private:
    logic::GamePacketClient m_client;
    std::function<void()> m_on_complete;
    float m_scale = 1;
    float m_scaling_speed;
    float m_scaling_accel;
};

// An explosion at the stars' level; the caller adds it to the desktop.
std::shared_ptr<ExplosionRenderer> make_explosion(GameDesktop& desktop, const math::Point2<float>& centre,
                                                  const std::string& skin_path);

} // namespace vantr::game::gui
