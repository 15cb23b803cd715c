#pragma once

#include "gui/app/ImageCache.h"
#include "gui/render/BasicGameRenderer.h"
#include "gui/level/SmoothMovement.h"
#include "logic/GamePacketClient.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::logic {
class GameAction;
}

namespace vantr::game::gui {

class GameDesktop;

// The fairy that drifts through the scene for a while and flies off. It
// hears the scene's clicks itself (action 24): a click within 69 whole
// pixels of its centre catches it (the click goes no further) and it flies
// to the panel's tip button, fading over its last 100 pixels; once there it
// adds a part of a tip charge as it goes.
class FairyRenderer : public BasicGameRenderer
{
public:
    explicit FairyRenderer(GameDesktop& desktop);
    ~FairyRenderer() override;
    FairyRenderer(const FairyRenderer&) = delete;
    FairyRenderer& operator=(const FairyRenderer&) = delete;

    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    // The fairy's centre, screen pixels.
    math::Point2<float> position() const;
    // The cel size of its image.
    math::Dimensions2<int> frame_size() const;
    // The light drawn under it, also where a lesson points at it.
    std::shared_ptr<Vorn::MemoryImage> hint_light();
    // Action 24's payload is a `GameActionData_OnClick`.
    void on_click(logic::GameAction& action);
    bool caught() const { return m_caught; }
    float disappear_time() const { return m_disappear_time; }

private:
    math::Point2<float> tip_button_centre() const;
    void draw_light(Vorn::Graphics& graphics, int alpha);

    logic::GamePacketClient m_click_connection;
    ImageCache m_images;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    SmoothMovement m_movement;
    lumora::AnimationSpot m_spot;
    float m_disappear_time = 0.0f;
    std::shared_ptr<Vorn::MemoryImage> m_light;
    bool m_caught = false;
    bool m_leaving = false;
    float m_speed_after_click = 0.0f;
};

} // namespace vantr::game::gui
