#pragma once

#include "gui/app/ImageCache.h"
#include "gui/render/BasicGameRenderer.h"
#include "vantr/Point2.h"

#include <memory>

namespace vantr::game::gui {

class GameDesktop;
class Ghost;

// A ghost foul on the scene. While it lives the scene takes no clicks, the
// level clock runs faster and a life bar slides in under the scene; clicks
// on the ghost's visible pixels wear its life down and make it hurry for a
// while. With no life left it leaves, and the scene takes clicks again
// once it is gone.
class GhostRenderer : public BasicGameRenderer
{
public:
    GhostRenderer(GameDesktop& desktop, std::shared_ptr<Ghost> ghost);
    ~GhostRenderer() override;
    GhostRenderer(const GhostRenderer&) = delete;
    GhostRenderer& operator=(const GhostRenderer&) = delete;

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    // Fully shown and with life left.
    bool takes_clicks() const;
    // Whether the screen point lies on a pixel of the ghost's image at least
    // "game/@ghost_alpha_threshold" opaque.
    bool hit_test(const math::Point2<int>& point) const;
    // A press at `point`; heard before anything else handles it.
    void on_click(const math::Point2<int>& point);

    float life() const { return m_life; }
    float speed_factor() const { return m_speed_factor; }
    const std::shared_ptr<Ghost>& ghost() const { return m_ghost; }
    // The life bar's slide below its place, shared by every ghost and kept
    // from level to level: 150 hidden, shrinking while a ghost lives.
    static int bar_offset();
    static void set_bar_offset(int offset);

private:
    void draw_life_bar(Vorn::Graphics& graphics);

    std::shared_ptr<Ghost> m_ghost;
    float m_life = 1.0f;
    float m_speed_factor = 1.0f;
    float m_damage_time = 0.0f;
    ImageCache m_images;
};

} // namespace vantr::game::gui
